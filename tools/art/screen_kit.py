"""Drawing kit of the screen art: words pictures, wooden boards, chunky buttons, icons, digit fonts.

One look for every menu and overlay: thick dark outlines, warm light from the top left, soft
gradients, carved wood for panels, white bold words with a dark outline and a soft shadow.
"""
import io
import math
import os
import random

import cairo

from common import ASSETS, FONT_TEXT, FONT_TITLE, canvas, rounded_rect, save_png

OUTLINE = (0.17, 0.11, 0.05)          # #2b1d0e
WHITE = (1.0, 1.0, 1.0)
GOLD = (1.0, 0.82, 0.25)
PAPER = (1.0, 0.97, 0.86)

# Button palettes: (top colour, bottom colour)
GREEN = ((0.55, 0.86, 0.30), (0.20, 0.58, 0.12))
ORANGE = ((1.00, 0.74, 0.25), (0.90, 0.42, 0.06))
BLUE = ((0.42, 0.76, 1.00), (0.12, 0.42, 0.82))
RED = ((1.00, 0.48, 0.40), (0.78, 0.16, 0.14))
PURPLE = ((0.78, 0.56, 1.00), (0.46, 0.22, 0.78))
WOOD = ((0.86, 0.60, 0.32), (0.58, 0.35, 0.15))
TEAL = ((0.40, 0.90, 0.85), (0.08, 0.55, 0.58))


def rgb(c, k=1.0):
    return tuple(max(0.0, min(1.0, v * k)) for v in c)


def vgrad(y0, y1, top, bottom, alpha=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *top, alpha)
    g.add_color_stop_rgba(1, *bottom, alpha)
    return g


def save(surf, name):
    save_png(surf, name)
    return surf


def save_jpeg(surf, name, quality=88):
    """JPEG through Pillow (libjpeg is deterministic for the same pixels and settings)."""
    from PIL import Image
    w, h = surf.get_width(), surf.get_height()
    buf = surf.get_data()
    img = Image.frombuffer("RGBA", (w, h), bytes(buf), "raw", "BGRA", surf.get_stride(), 1)
    path = os.path.join(ASSETS, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out = io.BytesIO()
    img.convert("RGB").save(out, "JPEG", quality=quality, optimize=True)
    with open(path, "wb") as f:
        f.write(out.getvalue())


# ---------------------------------------------------------------- words

def _font(ctx, face, size):
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)


def _wrap(ctx, text, max_w):
    lines = []
    for para in text.split("\n"):
        words = para.split(" ")
        cur = ""
        for w in words:
            trial = (cur + " " + w).strip()
            if cur and ctx.text_extents(trial).x_advance > max_w:
                lines.append(cur)
                cur = w
            else:
                cur = trial
        lines.append(cur)
    return lines


def draw_words(ctx, lines, cx, top, size, face, fill, outline, line_h, shadow=True, align="center",
               left=0.0):
    """Draws lines of text with outline and soft shadow; cx is the centre (or left edge)."""
    _font(ctx, face, size)
    asc = ctx.font_extents()[0]
    for i, line in enumerate(lines):
        ext = ctx.text_extents(line)
        if align == "center":
            x = cx - ext.x_advance / 2
        elif align == "right":
            x = cx - ext.x_advance
        else:
            x = cx
        y = top + asc * 0.92 + i * line_h
        if shadow:
            for k, a in ((3, 0.10), (2, 0.14), (1, 0.18)):
                ctx.new_path()
                ctx.move_to(x + k * 0.6, y + k * 1.2)
                ctx.text_path(line)
                ctx.set_source_rgba(0, 0, 0, a)
                ctx.set_line_width(size * 0.22 + k)
                ctx.set_line_join(cairo.LINE_JOIN_ROUND)
                ctx.stroke()
        ctx.new_path()
        ctx.move_to(x, y)
        ctx.text_path(line)
        if outline is not None:
            ctx.set_source_rgb(*outline)
            ctx.set_line_width(size * 0.2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
        if isinstance(fill, tuple) and len(fill) == 2 and isinstance(fill[0], tuple):
            ctx.set_source(vgrad(y - asc, y, fill[0], fill[1]))
        else:
            ctx.set_source_rgb(*fill)
        ctx.fill()


def words(name, text, size=28, face=FONT_TEXT, fill=WHITE, outline=OUTLINE, max_w=380, pad=10,
          min_w=0, line_gap=1.18, align="center"):
    """A words picture sized to its text: white bold words with a dark outline and a soft shadow."""
    probe, pctx = canvas(4, 4)
    _font(pctx, face, size)
    lines = _wrap(pctx, text, max_w)
    width = max(pctx.text_extents(l).x_advance for l in lines)
    asc, desc = pctx.font_extents()[0], pctx.font_extents()[1]
    line_h = size * line_gap
    w = int(max(min_w, width + 2 * pad + size * 0.3))
    h = int(line_h * (len(lines) - 1) + asc + desc + 2 * pad)
    surf, ctx = canvas(w, h)
    cx = w / 2 if align == "center" else (pad if align == "left" else w - pad)
    draw_words(ctx, lines, cx, pad, size, face, fill, outline, line_h, align=align)
    if name:
        save(surf, name)
    return surf


def text_width(text, size, face=FONT_TEXT):
    _, ctx = canvas(4, 4)
    _font(ctx, face, size)
    return ctx.text_extents(text).x_advance


# ---------------------------------------------------------------- wood

def wood_board(w, h, radius=26, border=16, seed=1, tone=(0.80, 0.52, 0.26), inner=True, nails=True):
    """A carved wooden panel: dark outline, bevelled frame, recessed planks with grain."""
    surf, ctx = canvas(w, h)
    rnd = random.Random(seed)
    m = 6
    # drop shadow
    for k, a in ((6, 0.08), (4, 0.10), (2, 0.12)):
        rounded_rect(ctx, m + k * 0.3, m + k, w - 2 * m, h - 2 * m, radius)
        ctx.set_source_rgba(0, 0, 0, a)
        ctx.fill()
    # frame
    rounded_rect(ctx, m, m, w - 2 * m, h - 2 * m - 4, radius)
    ctx.set_source(vgrad(m, h - m, rgb(tone, 1.18), rgb(tone, 0.78)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
    # frame bevel highlight
    rounded_rect(ctx, m + 5, m + 4, w - 2 * m - 10, h - 2 * m - 14, radius - 4)
    ctx.set_source_rgba(1, 0.93, 0.75, 0.45)
    ctx.set_line_width(2.5)
    ctx.stroke()
    # carved groove running round the middle of the frame, with its lit lower lip
    g = border * 0.5
    if inner and border >= 10:
        rounded_rect(ctx, m + g, m + g - 1, w - 2 * (m + g), h - 2 * (m + g) - 4, max(4, radius - g))
        ctx.set_source_rgba(*rgb(tone, 0.45), 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
        rounded_rect(ctx, m + g + 1, m + g + 0.5, w - 2 * (m + g) - 2, h - 2 * (m + g) - 4, max(4, radius - g))
        ctx.set_source_rgba(1, 0.9, 0.7, 0.35)
        ctx.set_line_width(1)
        ctx.stroke()
    if inner:
        ix, iy = m + border, m + border
        iw, ih = w - 2 * (m + border), h - 2 * (m + border) - 4
        ir = max(6, radius - border + 4)
        ctx.save()
        rounded_rect(ctx, ix, iy, iw, ih, ir)
        ctx.clip()
        ctx.set_source(vgrad(iy, iy + ih, rgb(tone, 1.05), rgb(tone, 0.86)))
        ctx.paint()
        # planks and grain
        plank = 46
        y = iy
        n = 0
        while y < iy + ih:
            k = 0.96 + 0.08 * rnd.random()
            ctx.rectangle(ix, y, iw, plank)
            ctx.set_source_rgba(*rgb(tone, k), 0.35)
            ctx.fill()
            for _ in range(int(iw / 60) + 2):
                gx = ix + rnd.random() * iw
                gl = 30 + rnd.random() * 90
                gy = y + 6 + rnd.random() * (plank - 12)
                ctx.move_to(gx, gy)
                ctx.curve_to(gx + gl * 0.3, gy - 2, gx + gl * 0.7, gy + 2, gx + gl, gy)
                ctx.set_source_rgba(*rgb(tone, 0.62), 0.35)
                ctx.set_line_width(1.3)
                ctx.stroke()
            if rnd.random() < 0.5:
                kx, ky = ix + rnd.random() * iw, y + plank / 2
                ctx.save()
                ctx.translate(kx, ky)
                ctx.scale(1.8, 1)
                ctx.arc(0, 0, 3.5, 0, 2 * math.pi)
                ctx.restore()
                ctx.set_source_rgba(*rgb(tone, 0.55), 0.5)
                ctx.set_line_width(1.2)
                ctx.stroke()
            y += plank
            n += 1
            ctx.move_to(ix, y)
            ctx.line_to(ix + iw, y)
            ctx.set_source_rgba(*rgb(tone, 0.45), 0.55)
            ctx.set_line_width(2)
            ctx.stroke()
        # inner shadow at the top: the planks sit lower than the frame
        g = cairo.LinearGradient(0, iy, 0, iy + 18)
        g.add_color_stop_rgba(0, 0.2, 0.1, 0.0, 0.45)
        g.add_color_stop_rgba(1, 0.2, 0.1, 0.0, 0.0)
        ctx.set_source(g)
        ctx.paint()
        ctx.restore()
        rounded_rect(ctx, ix, iy, iw, ih, ir)
        ctx.set_source_rgba(*rgb(tone, 0.45), 1)
        ctx.set_line_width(3)
        ctx.stroke()
    if nails:
        for nx, ny in ((m + border / 2 + 2, m + border / 2 + 2), (w - m - border / 2 - 2, m + border / 2 + 2),
                       (m + border / 2 + 2, h - m - border / 2 - 6), (w - m - border / 2 - 2, h - m - border / 2 - 6)):
            ctx.arc(nx, ny, 4, 0, 2 * math.pi)
            g = cairo.RadialGradient(nx - 1.5, ny - 1.5, 0.5, nx, ny, 4)
            g.add_color_stop_rgb(0, 0.95, 0.9, 0.8)
            g.add_color_stop_rgb(1, 0.35, 0.30, 0.25)
            ctx.set_source(g)
            ctx.fill_preserve()
            ctx.set_source_rgb(*OUTLINE)
            ctx.set_line_width(1.2)
            ctx.stroke()
    return surf, ctx


def plaque(w, h, color=(0.96, 0.88, 0.66), radius=None, alpha=1.0, outline=True):
    """A small flat parchment/wood plaque, used behind labels and counters."""
    surf, ctx = canvas(w, h)
    r = radius if radius is not None else h / 2 - 2
    rounded_rect(ctx, 3, 4, w - 6, h - 7, r)
    ctx.set_source_rgba(0, 0, 0, 0.18 * alpha)
    ctx.fill()
    rounded_rect(ctx, 3, 2, w - 6, h - 7, r)
    ctx.set_source(vgrad(2, h - 5, rgb(color, 1.06), rgb(color, 0.82), alpha))
    ctx.fill_preserve()
    if outline:
        ctx.set_source_rgba(*OUTLINE, alpha)
        ctx.set_line_width(3)
        ctx.stroke()
    return surf, ctx


# ---------------------------------------------------------------- buttons

def button(w, h, palette=GREEN, shape="round", pressed=False, icon=None, label=None, label_size=None,
           icon_scale=1.0, face=FONT_TITLE):
    """A chunky button: outline, gradient body, gloss on the upper half, a base below it.
    The pressed look is darker, sits 2 px lower and has a smaller base/shadow."""
    surf, ctx = canvas(w, h)
    top, bottom = palette
    k = 0.82 if pressed else 1.0
    dy = 2 if pressed else 0
    base = 3 if pressed else 6
    m = 4
    bw, bh = w - 2 * m, h - 2 * m - 6

    def body(y):
        if shape == "circle":
            r = min(bw, bh) / 2
            ctx.new_path()
            ctx.arc(w / 2, y + bh / 2, r, 0, 2 * math.pi)
        else:
            rr = bh / 2 if shape == "round" else min(14, bh / 3)
            rounded_rect(ctx, m, y, bw, bh, rr)

    # shadow and base
    body(m + dy + base + 1)
    ctx.set_source_rgba(0, 0, 0, 0.22)
    ctx.fill()
    body(m + dy + base * 0.6)
    ctx.set_source_rgb(*rgb(bottom, 0.62 * k))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3.5)
    ctx.stroke()
    # body
    body(m + dy)
    ctx.set_source(vgrad(m + dy, m + dy + bh, rgb(top, k), rgb(bottom, k)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3.5)
    ctx.stroke()
    # gloss
    ctx.save()
    body(m + dy)
    ctx.clip()
    if shape == "circle":
        r = min(bw, bh) / 2
        ctx.save()
        ctx.translate(w / 2 - r * 0.1, m + dy + bh / 2 - r * 0.42)
        ctx.scale(r * 0.78, r * 0.48)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
    else:
        rr = (bh / 2 if shape == "round" else min(14, bh / 3)) - 3
        rounded_rect(ctx, m + 6, m + dy + 4, bw - 12, bh * 0.42, max(2, min(rr, bh * 0.21)))
    ctx.set_source_rgba(1, 1, 1, 0.35 if not pressed else 0.22)
    ctx.fill()
    ctx.restore()
    cy = m + dy + bh / 2
    if icon is not None:
        ctx.save()
        ctx.translate(w / 2, cy)
        s = min(bw, bh) * 0.5 * icon_scale
        icon(ctx, s)
        ctx.restore()
    if label:
        size = label_size or bh * 0.46
        _font(ctx, face, size)
        asc = ctx.font_extents()[0]
        draw_words(ctx, [label], w / 2, cy - asc * 0.5 - size * 0.06, size, face, WHITE, OUTLINE, size,
                   shadow=False)
    return surf


def button_pair(base, w, h, normal_suffix="_1.png", pressed_suffix="_2.png", **kw):
    save(button(w, h, pressed=False, **kw), base + normal_suffix)
    save(button(w, h, pressed=True, **kw), base + pressed_suffix)


# ---------------------------------------------------------------- icons (drawn around (0,0), size s)

def _ink(ctx, fill, lw=None, s=10):
    ctx.set_source_rgb(*fill)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(lw or max(2.0, s * 0.12))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def icon_play(ctx, s):
    ctx.move_to(-s * 0.35, -s * 0.55)
    ctx.line_to(s * 0.6, 0)
    ctx.line_to(-s * 0.35, s * 0.55)
    ctx.close_path()
    _ink(ctx, WHITE, s=s)


def icon_retry(ctx, s):
    """A circular arrow turning clockwise, its head at the top right."""
    r = s * 0.46
    a0, a1 = math.radians(-20), math.radians(290)
    ctx.new_path()
    ctx.arc(0, 0, r, a0, a1)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(s * 0.36)
    ctx.stroke()
    px, py = r * math.cos(a1), r * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)      # direction of travel at the end of the arc
    nx, ny = math.cos(a1), math.sin(a1)       # outwards
    ctx.move_to(px + tx * s * 0.42, py + ty * s * 0.42)
    ctx.line_to(px + nx * s * 0.34 - tx * s * 0.05, py + ny * s * 0.34 - ty * s * 0.05)
    ctx.line_to(px - nx * s * 0.34 - tx * s * 0.05, py - ny * s * 0.34 - ty * s * 0.05)
    ctx.close_path()
    _ink(ctx, WHITE, s=s)
    ctx.new_path()
    ctx.arc(0, 0, r, a0, a1 - 0.12)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(s * 0.18)
    ctx.stroke()


def icon_home(ctx, s):
    ctx.move_to(-s * 0.62, -s * 0.02)
    ctx.line_to(0, -s * 0.62)
    ctx.line_to(s * 0.62, -s * 0.02)
    ctx.line_to(s * 0.42, -s * 0.02)
    ctx.line_to(s * 0.42, s * 0.55)
    ctx.line_to(s * 0.12, s * 0.55)
    ctx.line_to(s * 0.12, s * 0.2)
    ctx.line_to(-s * 0.12, s * 0.2)
    ctx.line_to(-s * 0.12, s * 0.55)
    ctx.line_to(-s * 0.42, s * 0.55)
    ctx.line_to(-s * 0.42, -s * 0.02)
    ctx.close_path()
    _ink(ctx, WHITE, s=s)


def icon_close(ctx, s):
    for a in (45, -45):
        ctx.save()
        ctx.rotate(math.radians(a))
        rounded_rect(ctx, -s * 0.62, -s * 0.15, s * 1.24, s * 0.3, s * 0.15)
        ctx.restore()
        _ink(ctx, WHITE, s=s)
    ctx.save()
    ctx.rotate(math.radians(45))
    rounded_rect(ctx, -s * 0.55, -s * 0.09, s * 1.1, s * 0.18, s * 0.09)
    ctx.restore()
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def icon_note(ctx, s):
    ctx.move_to(-s * 0.15, s * 0.35)
    ctx.line_to(-s * 0.15, -s * 0.5)
    ctx.line_to(s * 0.5, -s * 0.62)
    ctx.line_to(s * 0.5, s * 0.22)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(s * 0.26)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(s * 0.1)
    ctx.stroke()
    for x, y in ((-s * 0.33, s * 0.38), (s * 0.32, s * 0.25)):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1.25, 1)
        ctx.arc(0, 0, s * 0.17, 0, 2 * math.pi)
        ctx.restore()
        _ink(ctx, WHITE, s=s)


def icon_speaker(ctx, s):
    ctx.move_to(-s * 0.6, -s * 0.2)
    ctx.line_to(-s * 0.3, -s * 0.2)
    ctx.line_to(s * 0.05, -s * 0.55)
    ctx.line_to(s * 0.05, s * 0.55)
    ctx.line_to(-s * 0.3, s * 0.2)
    ctx.line_to(-s * 0.6, s * 0.2)
    ctx.close_path()
    _ink(ctx, WHITE, s=s)
    for r in (0.3, 0.52):
        ctx.new_path()
        ctx.arc(s * 0.1, 0, s * r, -0.8, 0.8)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(s * 0.2)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*WHITE)
        ctx.set_line_width(s * 0.08)
        ctx.stroke()


def slashed(icon):
    def draw(ctx, s):
        icon(ctx, s)
        ctx.new_path()
        ctx.move_to(-s * 0.62, -s * 0.62)
        ctx.line_to(s * 0.62, s * 0.62)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(s * 0.3)
        ctx.stroke_preserve()
        ctx.set_source_rgb(0.95, 0.2, 0.15)
        ctx.set_line_width(s * 0.16)
        ctx.stroke()
    return draw


def icon_arrow(direction):
    def draw(ctx, s):
        ctx.save()
        if direction < 0:
            ctx.scale(-1, 1)
        ctx.move_to(-s * 0.5, -s * 0.2)
        ctx.line_to(0, -s * 0.2)
        ctx.line_to(0, -s * 0.55)
        ctx.line_to(s * 0.6, 0)
        ctx.line_to(0, s * 0.55)
        ctx.line_to(0, s * 0.2)
        ctx.line_to(-s * 0.5, s * 0.2)
        ctx.close_path()
        ctx.restore()
        _ink(ctx, WHITE, s=s)
    return draw


def icon_chevron(direction):
    def draw(ctx, s):
        ctx.save()
        if direction < 0:
            ctx.scale(-1, 1)
        ctx.move_to(-s * 0.3, -s * 0.6)
        ctx.line_to(s * 0.4, 0)
        ctx.line_to(-s * 0.3, s * 0.6)
        ctx.restore()
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(s * 0.42)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*WHITE)
        ctx.set_line_width(s * 0.22)
        ctx.stroke()
    return draw


def icon_plus(ctx, s):
    for a in (0, 90):
        ctx.save()
        ctx.rotate(math.radians(a))
        rounded_rect(ctx, -s * 0.55, -s * 0.17, s * 1.1, s * 0.34, s * 0.12)
        ctx.restore()
        _ink(ctx, WHITE, s=s)
    rounded_rect(ctx, -s * 0.48, -s * 0.1, s * 0.96, s * 0.2, s * 0.08)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def icon_bubble(ctx, s):
    ctx.save()
    ctx.scale(1.0, 0.8)
    ctx.arc(0, -s * 0.08, s * 0.62, 0, 2 * math.pi)
    ctx.restore()
    ctx.move_to(-s * 0.3, s * 0.3)
    ctx.line_to(-s * 0.5, s * 0.72)
    ctx.line_to(s * 0.05, s * 0.42)
    ctx.close_path()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(s * 0.2)
    ctx.stroke_preserve()
    ctx.save()
    ctx.scale(1.0, 0.8)
    ctx.arc(0, -s * 0.08, s * 0.62, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(s * 0.2)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.fill()
    ctx.move_to(-s * 0.3, s * 0.3)
    ctx.line_to(-s * 0.5, s * 0.72)
    ctx.line_to(s * 0.05, s * 0.42)
    ctx.close_path()
    ctx.fill()
    for x in (-0.3, 0, 0.3):
        ctx.arc(x * s, -s * 0.06, s * 0.09, 0, 2 * math.pi)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()


def icon_cart(ctx, s):
    ctx.move_to(-s * 0.75, -s * 0.5)
    ctx.line_to(-s * 0.5, -s * 0.5)
    ctx.line_to(-s * 0.3, s * 0.2)
    ctx.line_to(s * 0.5, s * 0.2)
    ctx.line_to(s * 0.65, -s * 0.3)
    ctx.line_to(-s * 0.42, -s * 0.3)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(s * 0.26)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(s * 0.1)
    ctx.stroke()
    for x in (-0.22, 0.4):
        ctx.arc(x * s, s * 0.45, s * 0.13, 0, 2 * math.pi)
        _ink(ctx, WHITE, s=s)


def icon_check(ctx, s):
    ctx.move_to(-s * 0.55, 0)
    ctx.line_to(-s * 0.15, s * 0.42)
    ctx.line_to(s * 0.6, -s * 0.45)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(s * 0.45)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(s * 0.24)
    ctx.stroke()


def star_path(ctx, cx, cy, r, inner=0.48, points=5, rot=-90):
    ctx.new_path()
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def draw_star(ctx, cx, cy, r, filled=True, lw=None):
    """A chunky rounded gold star (or its empty slot)."""
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    star_path(ctx, cx, cy + r * 0.06, r, 0.5)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.set_line_width(lw or r * 0.2)
    ctx.stroke()
    star_path(ctx, cx, cy, r, 0.5)
    if filled:
        g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1)
        g.add_color_stop_rgb(0, 1.0, 0.97, 0.6)
        g.add_color_stop_rgb(0.5, 1.0, 0.8, 0.15)
        g.add_color_stop_rgb(1, 0.9, 0.5, 0.05)
    else:
        g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1)
        g.add_color_stop_rgb(0, 0.55, 0.45, 0.38)
        g.add_color_stop_rgb(1, 0.30, 0.22, 0.16)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(lw or max(2, r * 0.13))
    ctx.stroke()
    if filled:
        star_path(ctx, cx - r * 0.05, cy - r * 0.1, r * 0.55, 0.5)
        ctx.set_source_rgba(1, 1, 0.9, 0.45)
        ctx.fill()


def draw_coin(ctx, cx, cy, r):
    ctx.arc(cx + r * 0.05, cy + r * 0.12, r, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.22)
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, 1.0, 0.97, 0.65)
    g.add_color_stop_rgb(0.6, 1.0, 0.78, 0.18)
    g.add_color_stop_rgb(1, 0.85, 0.5, 0.05)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(1.5, r * 0.14))
    ctx.stroke()
    ctx.arc(cx, cy, r * 0.66, 0, 2 * math.pi)
    ctx.set_source_rgba(0.7, 0.4, 0.0, 0.7)
    ctx.set_line_width(max(1, r * 0.09))
    ctx.stroke()
    star_path(ctx, cx, cy, r * 0.42, 0.5)
    ctx.set_source_rgba(0.75, 0.42, 0.0, 0.85)
    ctx.fill()


def draw_heart(ctx, cx, cy, r, fill=(0.95, 0.22, 0.3), empty=False):
    def path():
        ctx.new_path()
        ctx.move_to(cx, cy + r * 0.85)
        ctx.curve_to(cx - r * 1.3, cy - r * 0.05, cx - r * 0.75, cy - r * 1.05, cx, cy - r * 0.45)
        ctx.curve_to(cx + r * 0.75, cy - r * 1.05, cx + r * 1.3, cy - r * 0.05, cx, cy + r * 0.85)
        ctx.close_path()
    path()
    if empty:
        ctx.set_source_rgb(0.45, 0.35, 0.33)
    else:
        g = cairo.RadialGradient(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r * 1.2)
        g.add_color_stop_rgb(0, *rgb(fill, 1.35))
        g.add_color_stop_rgb(1, *rgb(fill, 0.75))
        ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, r * 0.16))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    if not empty:
        ctx.save()
        ctx.translate(cx - r * 0.42, cy - r * 0.35)
        ctx.rotate(-0.6)
        ctx.scale(r * 0.22, r * 0.13)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.fill()


def draw_lock(ctx, cx, cy, s):
    ctx.new_path()
    ctx.arc(cx, cy - s * 0.15, s * 0.38, math.pi, 2 * math.pi)
    ctx.line_to(cx + s * 0.38, cy + s * 0.05)
    ctx.move_to(cx - s * 0.38, cy + s * 0.05)
    ctx.line_to(cx - s * 0.38, cy - s * 0.15)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(s * 0.26)
    ctx.stroke_preserve()
    ctx.set_source_rgb(0.78, 0.8, 0.84)
    ctx.set_line_width(s * 0.12)
    ctx.stroke()
    rounded_rect(ctx, cx - s * 0.55, cy - s * 0.05, s * 1.1, s * 0.8, s * 0.16)
    ctx.set_source(vgrad(cy - s * 0.05, cy + s * 0.75, (1.0, 0.82, 0.3), (0.82, 0.5, 0.08)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, s * 0.09))
    ctx.stroke()
    ctx.arc(cx, cy + s * 0.28, s * 0.1, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    ctx.rectangle(cx - s * 0.04, cy + s * 0.3, s * 0.08, s * 0.22)
    ctx.fill()


BALL_COLOURS = [(0.92, 0.20, 0.18), (1.0, 0.55, 0.08), (1.0, 0.86, 0.15), (0.35, 0.78, 0.2),
                (0.1, 0.75, 0.72), (0.2, 0.42, 0.95), (0.62, 0.3, 0.88), (0.93, 0.93, 0.9)]


def draw_ball(ctx, cx, cy, r, colour):
    ctx.arc(cx + r * 0.1, cy + r * 0.18, r, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05)
    g.add_color_stop_rgb(0, *rgb(colour, 1.45))
    g.add_color_stop_rgb(0.55, *colour)
    g.add_color_stop_rgb(1, *rgb(colour, 0.55))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(1.5, r * 0.12))
    ctx.stroke()
    ctx.save()
    ctx.translate(cx - r * 0.35, cy - r * 0.42)
    ctx.rotate(-0.5)
    ctx.scale(r * 0.36, r * 0.2)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill()


# ---------------------------------------------------------------- clouds and sky

def cloud_blob(ctx, cx, cy, w, h, rnd, alpha=1.0, shade=(0.80, 0.86, 0.96), light=(1, 1, 1), puffs=9):
    """A cartoon cloud: overlapping puffs, lit from the top left, flat-ish bottom."""
    circles = []
    for i in range(puffs):
        t = i / (puffs - 1) if puffs > 1 else 0.5
        x = cx - w / 2 + w * (0.12 + 0.76 * t) + rnd.uniform(-w * 0.04, w * 0.04)
        bulge = math.sin(t * math.pi)
        r = h * (0.28 + 0.3 * bulge) * rnd.uniform(0.85, 1.15)
        y = cy + h * 0.18 - r * 0.7 * bulge
        circles.append((x, y, r))
    ctx.save()
    for x, y, r in circles:
        ctx.arc(x, y + r * 0.1, r, 0, 2 * math.pi)
        ctx.new_sub_path()
    g = cairo.LinearGradient(0, cy - h / 2, 0, cy + h / 2)
    g.add_color_stop_rgba(0, *light, alpha)
    g.add_color_stop_rgba(1, *shade, alpha)
    ctx.set_source(g)
    ctx.fill()
    for x, y, r in circles:
        ctx.arc(x - r * 0.15, y - r * 0.2, r * 0.7, 0, 2 * math.pi)
        ctx.new_sub_path()
    ctx.set_source_rgba(1, 1, 1, 0.55 * alpha)
    ctx.fill()
    ctx.restore()


def sky(ctx, w, h, top=(0.29, 0.58, 0.93), bottom=(0.78, 0.91, 1.0)):
    ctx.set_source(vgrad(0, h, top, bottom))
    ctx.paint()


def sun_glow(ctx, x, y, r, alpha=0.6):
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    g.add_color_stop_rgba(0, 1, 0.98, 0.85, alpha)
    g.add_color_stop_rgba(0.3, 1, 0.95, 0.7, alpha * 0.5)
    g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    ctx.set_source(g)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()


# ---------------------------------------------------------------- digit fonts

def digit_font(name, gw, gh, fill=WHITE, outline=OUTLINE, colon="/", face=FONT_TITLE, grad=None):
    """A strip of the 11 glyphs '0'..'9' and the one after '9' (drawn as colon), each gw x gh."""
    surf, ctx = canvas(gw * 11, gh)
    lw = max(1.5, gh * 0.1)
    _font(ctx, face, 100)
    h100 = ctx.text_extents("0").height
    size = 100 * (gh - lw - gh * 0.09 - 2) / h100
    _font(ctx, face, size)
    asc = ctx.font_extents()[0]
    # fit the widest digit into the cell
    widest = max(ctx.text_extents(c).width for c in "0123456789")
    scale_x = min(1.0, (gw - lw - gh * 0.09 - 1) / max(1, widest))
    for i, ch in enumerate("0123456789" + colon):
        ext = ctx.text_extents(ch)
        ctx.save()
        ctx.rectangle(i * gw, 0, gw, gh)
        ctx.clip()
        ctx.translate(i * gw + gw / 2, 0)
        ctx.scale(scale_x, 1)
        x = -(ext.x_bearing + ext.width / 2)
        y = (gh - ext.height) / 2 - ext.y_bearing if ch in "0123456789" else (gh * 0.5 + asc * 0.3)
        if ch not in "0123456789":
            y = (gh - ext.height) / 2 - ext.y_bearing
        ctx.new_path()
        ctx.move_to(x, y)
        ctx.text_path(ch)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        bold = gh * 0.09  # the font's strokes are thin at these sizes: widen them
        if outline is not None:
            ctx.set_source_rgb(*outline)
            ctx.set_line_width(lw + bold)
            ctx.stroke_preserve()
        if grad:
            ctx.set_source(vgrad(y + ext.y_bearing, y, grad[0], grad[1]))
        else:
            ctx.set_source_rgb(*fill)
        ctx.set_line_width(bold)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    save(surf, name)
    return surf
