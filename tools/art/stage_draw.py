"""Drawing helpers of the stage art: colours, outlines, word pictures, digit fonts, glossy spheres,
glows, boards and buttons. Everything here is deterministic (no clocks, seeded randomness only)."""
import math

import cairo
import numpy as np

from common import canvas, rounded_rect, FONT_TITLE, FONT_TEXT, FONT_PLAIN

OUTLINE = (0x2b / 255.0, 0x1d / 255.0, 0x0e / 255.0)
WHITE = (1.0, 1.0, 1.0)


def hexc(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def lum(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


# ---------------------------------------------------------------- numpy <-> cairo

def to_np(surf):
    """Premultiplied float RGBA array (h, w, 4) of an ARGB32 surface."""
    surf.flush()
    h, w = surf.get_height(), surf.get_width()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, surf.get_stride() // 4, 4)[:, :w]
    bgra = buf.astype(np.float64) / 255.0
    return np.stack([bgra[..., 2], bgra[..., 1], bgra[..., 0], bgra[..., 3]], axis=-1)


def from_np(arr):
    """ARGB32 surface from a premultiplied float RGBA array."""
    h, w = arr.shape[:2]
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surf.get_stride()
    out = np.zeros((h, stride // 4, 4), dtype=np.uint8)
    a = np.clip(arr, 0.0, 1.0)
    a[..., :3] = np.minimum(a[..., :3], a[..., 3:4])
    q = np.round(a * 255.0).astype(np.uint8)
    out[:, :w, 0] = q[..., 2]
    out[:, :w, 1] = q[..., 1]
    out[:, :w, 2] = q[..., 0]
    out[:, :w, 3] = q[..., 3]
    surf.get_data()[:] = out.tobytes()
    surf.mark_dirty()
    return surf


def downsample(arr, k):
    h, w = arr.shape[0] // k, arr.shape[1] // k
    return arr[:h * k, :w * k].reshape(h, k, w, k, 4).mean(axis=(1, 3))


def scaled(surf, w, h):
    """A copy of surf stretched to w x h."""
    out, ctx = canvas(w, h)
    ctx.scale(w / surf.get_width(), h / surf.get_height())
    ctx.set_source_surface(surf, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return out


def with_alpha(surf, alpha):
    out, ctx = canvas(surf.get_width(), surf.get_height())
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint_with_alpha(alpha)
    return out


def blank(w, h):
    return canvas(w, h)[0]


# ---------------------------------------------------------------- basic shapes

def stroke_fill(ctx, fill, line=2.5, outline=OUTLINE):
    """Fills the current path (fill: rgb tuple or cairo pattern) and strokes it with the dark outline."""
    if isinstance(fill, tuple):
        ctx.set_source_rgb(*fill)
    else:
        ctx.set_source(fill)
    ctx.fill_preserve()
    ctx.set_line_width(line)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*outline)
    ctx.stroke()


def vgrad(y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    return g


def rgrad(cx, cy, r, inner, outer, inner_a=1.0, outer_a=1.0, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *inner, inner_a)
    g.add_color_stop_rgba(1, *outer, outer_a)
    return g


def glow(size, color, core=0.0, alpha=1.0):
    """A soft round glow: colour fading to transparent at the rim."""
    surf, ctx = canvas(size, size)
    c = size / 2.0
    g = cairo.RadialGradient(c, c, 0, c, c, c)
    g.add_color_stop_rgba(0, *mix(color, WHITE, 0.6), alpha)
    g.add_color_stop_rgba(max(core, 0.05), *color, alpha * 0.9)
    g.add_color_stop_rgba(1, *color, 0)
    ctx.set_source(g)
    ctx.paint()
    return surf


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def heart_path(ctx, cx, cy, s):
    ctx.move_to(cx, cy + 0.9 * s)
    ctx.curve_to(cx - 1.3 * s, cy + 0.0 * s, cx - 0.9 * s, cy - 1.1 * s, cx, cy - 0.45 * s)
    ctx.curve_to(cx + 0.9 * s, cy - 1.1 * s, cx + 1.3 * s, cy + 0.0 * s, cx, cy + 0.9 * s)
    ctx.close_path()


def drop_path(ctx, cx, cy, s):
    ctx.move_to(cx, cy - 1.05 * s)
    ctx.curve_to(cx + 0.35 * s, cy - 0.5 * s, cx + 0.8 * s, cy - 0.05 * s, cx + 0.8 * s, cy + 0.35 * s)
    ctx.arc(cx, cy + 0.35 * s, 0.8 * s, 0, math.pi)
    ctx.curve_to(cx - 0.8 * s, cy - 0.05 * s, cx - 0.35 * s, cy - 0.5 * s, cx, cy - 1.05 * s)
    ctx.close_path()


def leaf_path(ctx, cx, cy, s):
    ctx.move_to(cx - 0.9 * s, cy + 0.9 * s)
    ctx.curve_to(cx - 1.0 * s, cy - 0.5 * s, cx - 0.2 * s, cy - 1.0 * s, cx + 0.95 * s, cy - 0.95 * s)
    ctx.curve_to(cx + 1.0 * s, cy + 0.2 * s, cx + 0.5 * s, cy + 1.0 * s, cx - 0.9 * s, cy + 0.9 * s)
    ctx.close_path()


def moon_path(ctx, cx, cy, s):
    # crescent: outer circle arc minus an offset inner circle arc
    ctx.arc(cx, cy, s, math.radians(-60), math.radians(200))
    ctx.arc_negative(cx + 0.45 * s, cy - 0.3 * s, 0.8 * s, math.radians(190), math.radians(-50))
    ctx.close_path()


def diamond_path(ctx, cx, cy, s):
    ctx.move_to(cx, cy - s)
    ctx.line_to(cx + 0.75 * s, cy)
    ctx.line_to(cx, cy + s)
    ctx.line_to(cx - 0.75 * s, cy)
    ctx.close_path()


def spiral_path(ctx, cx, cy, s):
    """A spiral as a thick stroked line turned into an outline-able area (stroke only)."""
    pts = []
    for i in range(60):
        t = i / 59.0
        a = t * 3.2 * math.pi
        r = s * (0.12 + 0.88 * t)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)


def flower_path(ctx, cx, cy, s):
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        ctx.new_sub_path()
        ctx.arc(cx + 0.55 * s * math.cos(a), cy + 0.55 * s * math.sin(a), 0.42 * s, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(cx, cy, 0.35 * s, 0, 2 * math.pi)


def coin_path(ctx, cx, cy, s):
    """A coin: a ring with a star inside (drawn with the even-odd rule)."""
    ctx.arc(cx, cy, 0.95 * s, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(cx, cy, 0.72 * s, 0, 2 * math.pi)
    ctx.new_sub_path()
    star_path(ctx, cx, cy, 0.6 * s, 0.27 * s)


def bird_path(ctx, cx, cy, s):
    ctx.move_to(cx - 1.0 * s, cy - 0.2 * s)
    ctx.curve_to(cx - 0.6 * s, cy - 0.8 * s, cx - 0.2 * s, cy - 0.6 * s, cx, cy - 0.1 * s)
    ctx.curve_to(cx + 0.2 * s, cy - 0.6 * s, cx + 0.6 * s, cy - 0.8 * s, cx + 1.0 * s, cy - 0.2 * s)
    ctx.curve_to(cx + 0.6 * s, cy - 0.3 * s, cx + 0.3 * s, cy + 0.1 * s, cx, cy + 0.55 * s)
    ctx.curve_to(cx - 0.3 * s, cy + 0.1 * s, cx - 0.6 * s, cy - 0.3 * s, cx - 1.0 * s, cy - 0.2 * s)
    ctx.close_path()


SYMBOLS = {
    "star": lambda c, x, y, s: star_path(c, x, y, s, s * 0.45),
    "heart": heart_path, "drop": drop_path, "leaf": leaf_path, "moon": moon_path,
    "diamond": diamond_path, "spiral": spiral_path, "flower": flower_path, "coin": coin_path,
    "bird": bird_path,
}


def symbol_masks(name, size=96):
    """Fill and rim masks (float arrays size x size) of one ball symbol, centred, radius ~0.4 size."""
    s = size * 0.4
    fill_s, fctx = canvas(size, size)
    rim_s, rctx = canvas(size, size)
    for ctx in (fctx, rctx):
        # the coin's ring needs even-odd; overlapping petals need winding
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD if name == "coin" else cairo.FILL_RULE_WINDING)
        SYMBOLS[name](ctx, size / 2.0, size / 2.0, s)
    if name == "spiral":
        fctx.set_line_width(size * 0.12)
        fctx.set_line_cap(cairo.LINE_CAP_ROUND)
        fctx.stroke()
        rctx.set_line_width(size * 0.22)
        rctx.set_line_cap(cairo.LINE_CAP_ROUND)
        rctx.stroke()
    else:
        fctx.fill()
        rctx.set_line_width(size * 0.1)
        rctx.set_line_join(cairo.LINE_JOIN_ROUND)
        rctx.fill_preserve()
        rctx.stroke()
    return to_np(fill_s)[..., 3], to_np(rim_s)[..., 3]


# ---------------------------------------------------------------- glossy sphere

_LIGHT = np.array([-0.5, -0.62, 0.6])
_LIGHT = _LIGHT / np.linalg.norm(_LIGHT)
_HALF = _LIGHT + np.array([0.0, 0.0, 1.0])
_HALF = _HALF / np.linalg.norm(_HALF)


def sphere(base, theta, masks=None, size=40, ss=3, band=None, sym_color=None, rim_color=None,
           margin=1.6, gloss=1.0, decal=0.62):
    """A glossy ball picture (ARGB surface size x size) rolled by theta radians towards +x.
    The symbol (masks) sits at four points of the equator and two seams run between them, so
    every frame shows the roll."""
    n = size * ss
    r = (size / 2.0 - margin) * ss
    idx = (np.arange(n) + 0.5 - n / 2.0) / r
    x, y = np.meshgrid(idx, idx)
    d2 = x * x + y * y
    inside = d2 <= 1.0
    z = np.sqrt(np.clip(1.0 - d2, 0.0, 1.0))
    # body coordinates of each visible surface point (rotation about the picture's y axis)
    ct, st = math.cos(theta), math.sin(theta)
    bx = x * ct - z * st
    bz = x * st + z * ct
    by = y
    albedo = np.empty(x.shape + (3,))
    albedo[:] = base
    if band is not None:
        seam = np.minimum(np.abs(bx - bz), np.abs(bx + bz)) / math.sqrt(2.0)
        w = np.clip((0.075 - seam) / 0.03, 0.0, 1.0)[..., None]
        albedo = albedo * (1 - w) + np.array(band) * w
    if masks is not None:
        fill, rim = masks
        m = fill.shape[0]
        for cxyz, t1 in (((0, 0, 1), (1, 0, 0)), ((1, 0, 0), (0, 0, -1)),
                         ((0, 0, -1), (-1, 0, 0)), ((-1, 0, 0), (0, 0, 1))):
            dot = bx * cxyz[0] + bz * cxyz[2]
            ok = dot > 0.3
            safe = np.where(ok, dot, 1.0)
            u = (bx * t1[0] + bz * t1[2]) / safe / decal
            v = by / safe / decal
            iu = np.clip(((u + 1) * 0.5 * m).astype(int), 0, m - 1)
            iv = np.clip(((v + 1) * 0.5 * m).astype(int), 0, m - 1)
            valid = ok & (np.abs(u) < 1) & (np.abs(v) < 1)
            fa = np.where(valid, fill[iv, iu], 0.0)[..., None]
            ra = np.where(valid, rim[iv, iu], 0.0)[..., None]
            albedo = albedo * (1 - ra) + np.array(rim_color) * ra
            albedo = albedo * (1 - fa) + np.array(sym_color) * fa
    nx, ny, nz = x, y, z
    diff = np.clip(nx * _LIGHT[0] + ny * _LIGHT[1] + nz * _LIGHT[2], 0.0, 1.0)
    specular = np.clip(nx * _HALF[0] + ny * _HALF[1] + nz * _HALF[2], 0.0, 1.0) ** 60 * 0.9 * gloss
    soft = np.clip(nx * _HALF[0] + ny * _HALF[1] + nz * _HALF[2], 0.0, 1.0) ** 8 * 0.18 * gloss
    bounce = np.clip(nx * 0.5 + ny * 0.7 + nz * 0.3, 0.0, 1.0) ** 3 * 0.18
    rimdark = (1 - z) ** 3 * 0.35
    shade = (0.42 + 0.7 * diff - rimdark)[..., None]
    rgb = albedo * shade + (specular + soft + bounce)[..., None] * np.array([1.0, 1.0, 1.0])
    rgb = np.clip(rgb, 0.0, 1.0)
    out = np.zeros((n, n, 4))
    edge = np.sqrt(d2)
    ow = 1.3 * ss / r
    ring = (edge > 1.0) & (edge <= 1.0 + ow)
    out[inside, :3] = rgb[inside]
    out[inside, 3] = 1.0
    out[ring, :3] = OUTLINE
    out[ring, 3] = 1.0
    return from_np(downsample(out, ss))


# ---------------------------------------------------------------- words and fonts

def text_extent(ctx, text):
    xb, yb, w, h, xa, ya = ctx.text_extents(text)
    return xb, yb, w, h, xa


def words(text, size, color=WHITE, font=FONT_TITLE, outline=OUTLINE, max_w=None, pad=None,
          color2=None, stroke=None):
    """A words picture: bold text, white (or color) with a thick dark outline and a soft drop
    shadow, optionally a vertical colour gradient to color2; lines split on '\\n'."""
    lines = text.split("\n")
    pad = int(size * 0.35) if pad is None else pad
    stroke = max(2.0, size * 0.16) if stroke is None else stroke
    probe, pctx = canvas(4, 4)
    pctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    pctx.set_font_size(size)
    widths = [pctx.text_extents(t)[4] for t in lines]
    fe = pctx.font_extents()
    line_h = fe[0] + fe[1]
    scale = 1.0
    if max_w and max(widths) + 2 * pad > max_w:
        scale = (max_w - 2 * pad) / max(widths)
    w = int(math.ceil(max(widths) * scale + 2 * pad))
    h = int(math.ceil(line_h * scale * len(lines) + 2 * pad))
    surf, ctx = canvas(w, h)
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size * scale)
    for pass_ in ("shadow", "outline", "fill"):
        ctx.new_path()
        for i, t in enumerate(lines):
            tw = widths[i] * scale
            x = (w - tw) / 2.0
            yb = pad + fe[0] * scale + i * line_h * scale
            if pass_ == "shadow":
                ctx.move_to(x + size * 0.06, yb + size * 0.1)
            else:
                ctx.move_to(x, yb)
            ctx.text_path(t)
        if pass_ == "shadow":
            ctx.set_source_rgba(0, 0, 0, 0.35)
            ctx.set_line_width(stroke * 2 + 2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
            ctx.fill()
        elif pass_ == "outline":
            ctx.set_source_rgb(*outline)
            ctx.set_line_width(stroke * 2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke()
        else:
            if color2 is not None:
                ctx.set_source(vgrad(pad, h - pad, color, color2))
            else:
                ctx.set_source_rgb(*color)
            ctx.fill()
    return surf


# The combo and chain labels pop up over the moving chain: a heavy dark rim keeps them readable
# on any ground. Picture name -> (words, top colour, bottom colour).
COUNTER_WORDS = {
    "ui_comboX.png": ("Combo x", hexc("#fff27a"), hexc("#ff7a1e")),
    "ui_chainX.png": ("Chain x", hexc("#e4f8ff"), hexc("#3aa0ff")),
}


def counter_words(name):
    text, top, bottom = COUNTER_WORDS[name]
    return words(text, 30, color=top, color2=bottom, stroke=6.0, pad=12)


def digit_font(gw, gh, top, bottom, outline=OUTLINE, font=FONT_TITLE, stroke=None):
    """A digit strip of the 11 glyphs '0'..'9' and ':' (drawn as a slash, the fraction sign),
    each glyph exactly gw x gh, centred in its cell and fitted to it."""
    surf, ctx = canvas(gw * 11, gh)
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    stroke = max(1.2, gh * 0.09) if stroke is None else stroke
    chars = "0123456789/"
    # one font size for all digits, fitted to the widest digit and the cell height
    ctx.set_font_size(100)
    ext = [ctx.text_extents(c) for c in chars[:10]]
    wmax = max(e[2] for e in ext)
    hmax = max(e[3] for e in ext)
    fs = 100 * min((gw - 2 * stroke - 1) / wmax, (gh - 2 * stroke - 1) / hmax)
    ctx.set_font_size(fs)
    for i, ch in enumerate(chars):
        xb, yb, w, h, xa, ya = ctx.text_extents(ch)
        if ch == "/":
            sc = min(1.0, (gh - 2 * stroke - 1) / max(h, 1))
        else:
            sc = 1.0
        ox = i * gw + (gw - w * sc) / 2.0 - xb * sc
        oy = (gh - h * sc) / 2.0 - yb * sc
        ctx.save()
        ctx.rectangle(i * gw, 0, gw, gh)
        ctx.clip()
        ctx.save()
        ctx.translate(ox, oy)
        ctx.scale(sc, sc)
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.text_path(ch)
        ctx.restore()
        ctx.set_line_width(stroke * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*outline)
        ctx.stroke_preserve()
        ctx.set_source(vgrad(0, gh, top, bottom))
        ctx.fill()
        ctx.restore()
    return surf


# ---------------------------------------------------------------- panels and buttons

WOOD_LIGHT = hexc("#c98a4b")
WOOD_DARK = hexc("#8a5326")


def board(w, h, r=18, light=WOOD_LIGHT, dark=WOOD_DARK, seed=0):
    """A carved wooden board with a raised border and grain lines."""
    import random
    rnd = random.Random(seed)
    surf, ctx = canvas(w, h)
    rounded_rect(ctx, 3, 3, w - 6, h - 6, r)
    stroke_fill(ctx, vgrad(0, h, mix(light, WHITE, 0.1), dark), line=4)
    inset = max(8, min(w, h) * 0.08)
    rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, max(4, r - inset / 2))
    ctx.set_source(vgrad(inset, h - inset, mix(light, WHITE, 0.2), mix(light, dark, 0.4)))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    ctx.set_line_width(1.2)
    for i in range(int(h / 9)):
        yy = inset + (i + 0.5) * (h - 2 * inset) / max(1, int(h / 9))
        ctx.move_to(inset, yy)
        for k in range(1, 9):
            ctx.line_to(inset + k * (w - 2 * inset) / 8.0, yy + rnd.uniform(-2.0, 2.0))
        ctx.set_source_rgba(*dark, 0.25)
        ctx.stroke()
    ctx.restore()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*OUTLINE, 0.7)
    ctx.stroke()
    # bolts in the corners
    for (bx, by) in ((inset * 0.55, inset * 0.55), (w - inset * 0.55, inset * 0.55),
                     (inset * 0.55, h - inset * 0.55), (w - inset * 0.55, h - inset * 0.55)):
        ctx.arc(bx, by, max(2.0, inset * 0.22), 0, 2 * math.pi)
        stroke_fill(ctx, hexc("#e8d9a8"), line=1.2)
    return surf


def button(w, h, color, content=None, pressed=False, r=None):
    """A chunky rounded button; content(ctx, cx, cy, size) draws its face. The pressed look is
    darker, shifted down 2 px, with a smaller shadow."""
    surf, ctx = canvas(w, h)
    r = min(w, h) * 0.3 if r is None else r
    shadow = 2 if pressed else 5
    dy = 2 if pressed else 0
    body_h = h - 7
    rounded_rect(ctx, 3, 3 + shadow, w - 6, body_h - 2, r)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    c = mix(color, (0, 0, 0), 0.22) if pressed else color
    rounded_rect(ctx, 3, 2 + dy, w - 6, body_h - 2, r)
    stroke_fill(ctx, vgrad(2 + dy, body_h + dy, mix(c, WHITE, 0.35), mix(c, (0, 0, 0), 0.25)), line=2.5)
    # gloss on the upper half
    rounded_rect(ctx, 8, 5 + dy, w - 16, (body_h - 2) * 0.42, r * 0.7)
    g = cairo.LinearGradient(0, 5 + dy, 0, 5 + dy + body_h * 0.42)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.45 if not pressed else 0.25)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.set_source(g)
    ctx.fill()
    if content is not None:
        content(ctx, w / 2.0, 2 + dy + (body_h - 2) / 2.0, min(w, body_h))
    return surf


def paste(ctx, surf, cx, cy, scale=1.0, rot=0.0, alpha=1.0):
    """Draws surf centred at (cx, cy) with a scale, a rotation (radians) and an opacity."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(rot)
    ctx.scale(scale, scale)
    ctx.set_source_surface(surf, -surf.get_width() / 2.0, -surf.get_height() / 2.0)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def framed(surf, w, h):
    """surf centred on a w x h transparent canvas."""
    out, ctx = canvas(w, h)
    paste(ctx, surf, w / 2.0, h / 2.0)
    return out


__all__ = [n for n in dir() if not n.startswith("_")] + ["FONT_TITLE", "FONT_TEXT", "FONT_PLAIN"]
