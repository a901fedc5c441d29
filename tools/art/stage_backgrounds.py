"""Backgrounds of the six big stages (floating islands above the clouds), their logos,
decorations and holes, and the default stage background."""
import math
import random

import cairo
import numpy as np

from common import canvas, save_png, rounded_rect, FONT_TITLE
from stage_draw import (OUTLINE, WHITE, hexc, mix, stroke_fill, vgrad, rgrad, star_path, words,
                        glow, paste, to_np, from_np, leaf_path, flower_path)
from stage_effects import cloud_shape

W, H = 800, 480

THEMES = {
    1: {"title": "Sunny Meadow", "sky": ("#7cc8f5", "#e4f6ff"), "ground": ("#9ad65e", "#6cb640"),
        "cliff": ("#9a6a3a", "#5a3a1e"), "rim": "#7a7a70", "night": False},
    2: {"title": "Autumn Wood", "sky": ("#f7b978", "#ffeccc"), "ground": ("#d8a64e", "#b8782e"),
        "cliff": ("#7a4424", "#4a2410"), "rim": "#6a5040", "night": False},
    3: {"title": "Desert Canyon", "sky": ("#f7a860", "#fff0c8"), "ground": ("#f0c47c", "#d69a54"),
        "cliff": ("#b0602c", "#6a3014"), "rim": "#9a6a44", "night": False},
    4: {"title": "Snowy Peaks", "sky": ("#96bbee", "#eef6ff"), "ground": ("#f6faff", "#d4e2f4"),
        "cliff": ("#8494b4", "#4a5474"), "rim": "#8898b8", "night": False},
    5: {"title": "Fire Mountain", "sky": ("#4a1a2e", "#ff7a3c"), "ground": ("#7a5c50", "#54403a"),
        "cliff": ("#3a2420", "#1a0e0c"), "rim": "#3a2a26", "night": False},
    6: {"title": "Crystal Night", "sky": ("#14143e", "#4a3a8e"), "ground": ("#6a5aa8", "#433a80"),
        "cliff": ("#2e2458", "#150f30"), "rim": "#8a7ad0", "night": True},
}


def _noise(w, h, cells, seed):
    """Smooth value noise in 0..1 (bilinear upsampling of a seeded random grid)."""
    rnd = np.random.RandomState(seed)
    g = rnd.rand(cells + 2, cells + 2)
    ys = np.linspace(0, cells, h)
    xs = np.linspace(0, cells, w)
    y0 = np.floor(ys).astype(int)
    x0 = np.floor(xs).astype(int)
    fy = (ys - y0)[:, None]
    fx = (xs - x0)[None, :]
    fy = fy * fy * (3 - 2 * fy)
    fx = fx * fx * (3 - 2 * fx)
    a = g[y0][:, x0]
    b = g[y0][:, x0 + 1]
    c = g[y0 + 1][:, x0]
    d = g[y0 + 1][:, x0 + 1]
    return a * (1 - fx) * (1 - fy) + b * fx * (1 - fy) + c * (1 - fx) * fy + d * fx * fy


def _smooth_closed(ctx, pts):
    """A closed Catmull-Rom curve through the points."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for k in range(n):
        p0, p1, p2, p3 = pts[k - 1], pts[k], pts[(k + 1) % n], pts[(k + 2) % n]
        ctx.curve_to(p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0,
                     p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0, p2[0], p2[1])
    ctx.close_path()


def _island_path(ctx, seed, cx=400.0, cy=248.0, rx=430.0, ry=245.0, n=18):
    rnd = random.Random(seed)
    pts = []
    for k in range(n):
        a = k * 2 * math.pi / n
        wob = 1.0 + rnd.uniform(-0.025, 0.025)
        pts.append((cx + rx * wob * math.cos(a), cy + ry * wob * math.sin(a)))
    _smooth_closed(ctx, pts)


def _islet(ctx, x, y, w, th, seed):
    """A small floating islet: a grassy top over a rocky cone."""
    rnd = random.Random(seed)
    ctx.move_to(x - w / 2, y)
    ctx.curve_to(x - w / 3, y + w * 0.5, x - w * 0.1, y + w * 0.8, x + rnd.uniform(-4, 4), y + w * 0.95)
    ctx.curve_to(x + w * 0.15, y + w * 0.7, x + w / 3, y + w * 0.45, x + w / 2, y)
    ctx.close_path()
    stroke_fill(ctx, vgrad(y, y + w, hexc(th["cliff"][0]), hexc(th["cliff"][1])), line=2.5)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1.0, 0.32)
    ctx.arc(0, 0, w / 2, 0, 2 * math.pi)
    ctx.restore()
    stroke_fill(ctx, vgrad(y - w * 0.16, y + w * 0.16, mix(hexc(th["ground"][0]), WHITE, 0.2),
                           hexc(th["ground"][1])), line=2.5)


def background(b):
    th = THEMES[b]
    surf, ctx = canvas(W, H)
    ctx.set_source(vgrad(0, H, hexc(th["sky"][0]), hexc(th["sky"][1])))
    ctx.paint()
    rnd = random.Random(100 + b)
    if th["night"] or b == 5:
        for k in range(70):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.5)
            r = rnd.uniform(0.6, 1.8)
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 0.9, rnd.uniform(0.4, 0.9) if th["night"] else 0.25)
            ctx.fill()
    # far clouds below the island
    for k in range(7):
        x = rnd.uniform(-40, W + 40)
        y = rnd.choice([rnd.uniform(380, 500), rnd.uniform(-20, 40)])
        # night clouds are lit by the sky, not white
        top = mix(hexc(th["sky"][1]), WHITE, 0.3) if th["night"] else mix(WHITE, hexc(th["sky"][1]), 0.3)
        cloud_shape(ctx, x, y, rnd.uniform(160, 260), rnd.uniform(60, 90),
                    top=top, bottom=mix(hexc(th["sky"][1]), hexc(th["sky"][0]), 0.4), line=0.01)
    for k, (x, y, w) in enumerate(((40, 448, 60), (770, 30, 44), (22, 40, 36))):
        _islet(ctx, x, y, w, th, 300 + b + x)
        tree = decoration(b, 1 + k % 2)
        sc = w * 0.55 / tree.get_width()
        paste(ctx, tree, x, y - tree.get_height() * sc * 0.4, scale=sc)
    # cliff under the island
    ctx.save()
    ctx.translate(0, 26)
    _island_path(ctx, b)
    ctx.restore()
    ctx.set_source(vgrad(200, H + 30, hexc(th["cliff"][0]), hexc(th["cliff"][1])))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    # island top
    _island_path(ctx, b)
    ctx.set_source(vgrad(0, H, hexc(th["ground"][0]), hexc(th["ground"][1])))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke_preserve()
    # calm texture: soft, low-contrast patches so chains of balls stay readable
    ctx.save()
    ctx.clip()
    n1 = _noise(W, H, 7, b)
    n2 = _noise(W, H, 23, 50 + b)
    tex = np.zeros((H, W, 4))
    light = np.array(mix(hexc(th["ground"][0]), WHITE, 0.25))
    dark = np.array(mix(hexc(th["ground"][1]), (0, 0, 0), 0.12))
    m = np.clip((n1 * 0.7 + n2 * 0.3 - 0.5) * 2.2, -1, 1)
    a = np.abs(m)[..., None] * 0.22
    col = np.where(m[..., None] > 0, light, dark)
    tex[..., :3] = col * a
    tex[..., 3] = a[..., 0]
    ctx.set_source_surface(from_np(tex), 0, 0)
    ctx.paint()
    # a lighter lip just inside the edge, and a darker one where the ground turns to cliff
    _island_path(ctx, b)
    ctx.set_line_width(26)
    ctx.set_source_rgba(*mix(hexc(th["ground"][0]), WHITE, 0.45), 0.35)
    ctx.stroke()
    _island_path(ctx, b)
    ctx.set_line_width(8)
    ctx.set_source_rgba(*mix(hexc(th["ground"][1]), (0, 0, 0), 0.3), 0.5)
    ctx.stroke()
    # soft sun light from the top left
    g = cairo.RadialGradient(120, 40, 20, 120, 40, 600)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 0.18)
    g.add_color_stop_rgba(1, 1, 1, 0.9, 0.0)
    ctx.set_source(g)
    ctx.paint()
    # small details only along the rim
    for k in range(60):
        a_ = rnd.uniform(0, 2 * math.pi)
        x = 400 + 410 * math.cos(a_) * rnd.uniform(0.93, 0.99)
        y = 248 + 232 * math.sin(a_) * rnd.uniform(0.9, 0.98)
        _tuft(ctx, x, y, b, rnd)
    if b == 5:
        _lava_cracks(ctx, rnd)
    ctx.restore()
    return surf


def _lava_cracks(ctx, rnd):
    """Glowing cracks reaching in from the rim of the volcano island (the middle stays calm)."""
    for k in range(10):
        a = k * 2 * math.pi / 10 + rnd.uniform(-0.2, 0.2)
        x, y = 400 + 420 * math.cos(a), 248 + 236 * math.sin(a)
        pts = [(x, y)]
        for j in range(4):
            x += -math.cos(a) * rnd.uniform(14, 24) + rnd.uniform(-8, 8)
            y += -math.sin(a) * rnd.uniform(10, 18) + rnd.uniform(-8, 8)
            pts.append((x, y))
        for width, col, alpha in ((9, (1.0, 0.4, 0.05), 0.25), (3.5, (1.0, 0.55, 0.1), 0.9), (1.4, (1.0, 0.9, 0.5), 1.0)):
            ctx.move_to(*pts[0])
            for p in pts[1:]:
                ctx.line_to(*p)
            ctx.set_line_width(width)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_source_rgba(*col, alpha)
            ctx.stroke()


def _tuft(ctx, x, y, b, rnd):
    th = THEMES[b]
    if b in (1, 2):
        col = mix(hexc(th["ground"][1]), (0, 0, 0), 0.2)
        for k in range(3):
            ctx.move_to(x + (k - 1) * 3, y)
            ctx.line_to(x + (k - 1) * 5 + rnd.uniform(-1, 1), y - rnd.uniform(6, 10))
        ctx.set_line_width(2)
        ctx.set_source_rgba(*col, 0.7)
        ctx.stroke()
    elif b == 4:
        ctx.arc(x, y, rnd.uniform(2, 4), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    elif b == 6:
        star_path(ctx, x, y, rnd.uniform(2, 4), 1, 4)
        ctx.set_source_rgba(0.8, 0.95, 1, 0.8)
        ctx.fill()
    else:
        ctx.arc(x, y, rnd.uniform(1.5, 3), 0, 2 * math.pi)
        ctx.set_source_rgba(*OUTLINE, 0.35)
        ctx.fill()


def logo(b):
    th = THEMES[b]
    surf, ctx = canvas(160, 60)
    rounded_rect(ctx, 3, 6, 154, 48, 20)
    stroke_fill(ctx, vgrad(6, 54, mix(hexc(th["ground"][0]), WHITE, 0.3), hexc(th["cliff"][0])), line=3)
    ctx.arc(26, 30, 17, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(22, 26, 18, hexc("#fff6b0"), hexc("#ffb41e")), line=2.5)
    num = words(str(b), 22, pad=2)
    paste(ctx, num, 26, 31)
    paste(ctx, words(th["title"], 18, max_w=118, pad=3), 96, 30)
    return surf


# ---------------------------------------------------------------- decorations

def _tree(ctx, s, crown, trunk="#7a4a22", pine=False, snow=False):
    ctx.rectangle(s * 0.44, s * 0.6, s * 0.12, s * 0.36)
    stroke_fill(ctx, hexc(trunk), line=2.5)
    if pine:
        for k in range(3):
            y = s * (0.1 + k * 0.18)
            ctx.move_to(s * 0.5, y)
            ctx.line_to(s * (0.22 - k * 0.06), y + s * 0.32)
            ctx.line_to(s * (0.78 + k * 0.06), y + s * 0.32)
            ctx.close_path()
            stroke_fill(ctx, vgrad(y, y + s * 0.32, mix(hexc(crown), WHITE, 0.2), hexc(crown)), line=2.5)
            if snow:
                ctx.move_to(s * 0.5, y)
                ctx.line_to(s * (0.36 - k * 0.03), y + s * 0.14)
                ctx.line_to(s * (0.64 + k * 0.03), y + s * 0.14)
                ctx.close_path()
                ctx.set_source_rgb(1, 1, 1)
                ctx.fill()
        return
    for (dx, dy, r) in ((0.5, 0.34, 0.3), (0.3, 0.46, 0.2), (0.7, 0.46, 0.2)):
        ctx.new_sub_path()
        ctx.arc(s * dx, s * dy, s * r, 0, 2 * math.pi)
    ctx.set_line_width(5)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke_preserve()
    ctx.set_source(rgrad(s * 0.4, s * 0.25, s * 0.5, mix(hexc(crown), WHITE, 0.35), hexc(crown)))
    ctx.fill()


def _bush(ctx, s, col):
    for (dx, dy, r) in ((0.3, 0.65, 0.2), (0.5, 0.55, 0.25), (0.7, 0.65, 0.2)):
        ctx.new_sub_path()
        ctx.arc(s * dx, s * dy, s * r, 0, 2 * math.pi)
    ctx.set_line_width(5)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke_preserve()
    ctx.set_source(rgrad(s * 0.4, s * 0.45, s * 0.45, mix(hexc(col), WHITE, 0.35), hexc(col)))
    ctx.fill()


def _flower(ctx, s, petal, centre="#ffd23a"):
    ctx.move_to(s * 0.5, s * 0.95)
    ctx.line_to(s * 0.5, s * 0.5)
    ctx.set_line_width(3)
    ctx.set_source_rgb(*hexc("#3a8a2a"))
    ctx.stroke()
    leaf_path(ctx, s * 0.62, s * 0.76, s * 0.1)
    stroke_fill(ctx, hexc("#5fbf3a"), line=1.5)
    flower_path(ctx, s * 0.5, s * 0.42, s * 0.3)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    stroke_fill(ctx, hexc(petal), line=2)
    ctx.arc(s * 0.5, s * 0.42, s * 0.1, 0, 2 * math.pi)
    stroke_fill(ctx, hexc(centre), line=1.5)


def _mushroom(ctx, s, cap):
    rounded_rect(ctx, s * 0.4, s * 0.5, s * 0.2, s * 0.42, s * 0.06)
    stroke_fill(ctx, hexc("#f4ead0"), line=2.5)
    ctx.arc(s * 0.5, s * 0.55, s * 0.34, math.pi, 2 * math.pi)
    ctx.close_path()
    stroke_fill(ctx, rgrad(s * 0.4, s * 0.35, s * 0.4, mix(hexc(cap), WHITE, 0.3), hexc(cap)), line=2.5)
    for (dx, dy) in ((0.38, 0.4), (0.58, 0.34), (0.66, 0.47)):
        ctx.arc(s * dx, s * dy, s * 0.05, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()


def _rock(ctx, s, col):
    ctx.move_to(s * 0.12, s * 0.9)
    ctx.curve_to(s * 0.1, s * 0.5, s * 0.35, s * 0.35, s * 0.55, s * 0.4)
    ctx.curve_to(s * 0.8, s * 0.42, s * 0.92, s * 0.7, s * 0.9, s * 0.9)
    ctx.close_path()
    stroke_fill(ctx, rgrad(s * 0.38, s * 0.48, s * 0.6, mix(hexc(col), WHITE, 0.4), mix(hexc(col), (0, 0, 0), 0.15)), line=3)
    # a lit facet and a crack, so the stone reads as solid
    ctx.move_to(s * 0.25, s * 0.62)
    ctx.curve_to(s * 0.3, s * 0.5, s * 0.42, s * 0.45, s * 0.52, s * 0.47)
    ctx.set_line_width(max(2.0, s * 0.04))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.stroke()
    ctx.move_to(s * 0.66, s * 0.55)
    ctx.line_to(s * 0.6, s * 0.68)
    ctx.line_to(s * 0.68, s * 0.78)
    ctx.set_line_width(max(1.5, s * 0.025))
    ctx.set_source_rgba(*OUTLINE, 0.55)
    ctx.stroke()


def _crystal(ctx, s, col):
    for (dx, h, a) in ((0.5, 0.8, 0.0), (0.32, 0.5, -0.35), (0.68, 0.55, 0.35)):
        ctx.save()
        ctx.translate(s * dx, s * 0.92)
        ctx.rotate(a)
        ctx.move_to(-s * 0.08, 0)
        ctx.line_to(-s * 0.08, -s * h + s * 0.12)
        ctx.line_to(0, -s * h)
        ctx.line_to(s * 0.08, -s * h + s * 0.12)
        ctx.line_to(s * 0.08, 0)
        ctx.close_path()
        ctx.restore()
        stroke_fill(ctx, vgrad(0, s, mix(hexc(col), WHITE, 0.6), hexc(col)), line=2.5)


def _cactus(ctx, s, col="#4a9a3a"):
    rounded_rect(ctx, s * 0.42, s * 0.2, s * 0.16, s * 0.75, s * 0.08)
    stroke_fill(ctx, hexc(col), line=2.5)
    rounded_rect(ctx, s * 0.22, s * 0.4, s * 0.12, s * 0.3, s * 0.06)
    stroke_fill(ctx, hexc(col), line=2.5)
    rounded_rect(ctx, s * 0.66, s * 0.32, s * 0.12, s * 0.3, s * 0.06)
    stroke_fill(ctx, hexc(col), line=2.5)


def _snowman(ctx, s):
    for (dy, r) in ((0.72, 0.22), (0.4, 0.15)):
        ctx.arc(s * 0.5, s * dy, s * r, 0, 2 * math.pi)
        stroke_fill(ctx, rgrad(s * 0.45, s * dy - 5, s * r * 1.3, WHITE, hexc("#c8d8ee")), line=2.5)
    ctx.move_to(s * 0.5, s * 0.41)
    ctx.line_to(s * 0.66, s * 0.44)
    ctx.line_to(s * 0.5, s * 0.45)
    ctx.set_source_rgb(*hexc("#ff8a14"))
    ctx.fill()


def _lava_rock(ctx, s):
    _rock(ctx, s, "#4a3a36")
    ctx.move_to(s * 0.3, s * 0.85)
    ctx.line_to(s * 0.45, s * 0.6)
    ctx.line_to(s * 0.6, s * 0.75)
    ctx.line_to(s * 0.7, s * 0.55)
    ctx.set_line_width(3)
    ctx.set_source_rgb(1, 0.55, 0.1)
    ctx.stroke()


DECOS = {
    1: [(_tree, ("#4caf50",), 110), (_tree, ("#6cbf3a",), 96), (_bush, ("#5fbf3a",), 80), (_flower, ("#ff6a8a",), 50),
        (_flower, ("#ffd23a", "#ff8a14"), 50), (_mushroom, ("#e2262b",), 56), (_rock, ("#9a9a90",), 64), (_flower, ("#ffffff",), 46)],
    2: [(_tree, ("#e07a1e",), 110), (_tree, ("#c8401e",), 100), (_tree, ("#ffb43a",), 90), (_bush, ("#c86a2a",), 76),
        (_mushroom, ("#b0562a",), 56), (_mushroom, ("#ffb43a",), 48), (_rock, ("#8a7a6a",), 64), (_flower, ("#ffd23a", "#8a3a1a"), 50)],
    3: [(_cactus, ("#4a9a3a",), 100), (_cactus, ("#6aaa3a",), 80), (_rock, ("#c0703a",), 90), (_rock, ("#d8944a",), 64),
        (_bush, ("#a8a04a",), 64), (_flower, ("#ff6a8a",), 44), (_crystal, ("#f0c27a",), 60), (_rock, ("#a05a2a",), 110)],
    4: [(lambda c, s: _tree(c, s, "#3a7a5a", pine=True, snow=True), (), 110), (lambda c, s: _tree(c, s, "#4a8a6a", pine=True, snow=True), (), 90),
        (_snowman, (), 80), (_rock, ("#aab8cc",), 70), (_crystal, ("#bff0ff",), 70), (_bush, ("#e8f0ff",), 70),
        (_rock, ("#8898b8",), 100), (_crystal, ("#e0f6ff",), 50)],
    5: [(_lava_rock, (), 100), (_lava_rock, (), 70), (_rock, ("#3a2a26",), 90), (_crystal, ("#ff7a2a",), 70),
        (_crystal, ("#ffc23a",), 50), (_tree, ("#5a4a44",), 100), (_mushroom, ("#ff5a1a",), 50), (_rock, ("#5a4440",), 60)],
    6: [(_crystal, ("#9ff0ff",), 110), (_crystal, ("#e6b3ff",), 96), (_crystal, ("#ff9ae0",), 70), (_mushroom, ("#7ae8ff",), 60),
        (_mushroom, ("#d08aff",), 50), (_tree, ("#4a3aa8",), 110), (_rock, ("#5a4a9a",), 70), (_flower, ("#9ff0ff", "#ffffff"), 50)],
}


def decoration(b, k):
    fn, args, size = DECOS[b][k - 1]
    surf, ctx = canvas(size, size)
    # soft contact shadow
    ctx.save()
    ctx.translate(size * 0.5, size * 0.93)
    ctx.scale(1.0, 0.25)
    ctx.arc(0, 0, size * 0.36, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0.1, 0.06, 0.02, 0.25)
    ctx.fill()
    fn(ctx, size * 0.96, *args)
    return surf


def hole(b):
    th = THEMES[b]
    surf, ctx = canvas(80, 80)
    c = 40
    rnd = random.Random(200 + b)
    for k in range(12):
        a = k * 2 * math.pi / 12
        ctx.new_sub_path()
        ctx.arc(c + 31 * math.cos(a), c + 29 * math.sin(a), rnd.uniform(7, 9), 0, 2 * math.pi)
    ctx.set_line_width(4)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke_preserve()
    ctx.set_source(rgrad(c - 10, c - 10, 50, mix(hexc(th["rim"]), WHITE, 0.35), hexc(th["rim"])))
    ctx.fill()
    ctx.arc(c, c, 28, 0, 2 * math.pi)
    g = cairo.RadialGradient(c, c + 4, 2, c, c, 29)
    g.add_color_stop_rgb(0, 0, 0, 0)
    g.add_color_stop_rgb(0.7, 0.08, 0.05, 0.04)
    g.add_color_stop_rgb(1, *mix(hexc(th["rim"]), (0, 0, 0), 0.6))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    if b == 6:
        # a turning swirl: asymmetric arms so the turn reads
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for k in range(3):
            ctx.new_path()
            a0 = k * 2 * math.pi / 3
            for i in range(24):
                t = i / 23.0
                a = a0 + t * 3.4
                r = 26 * (1 - 0.85 * t)
                (ctx.move_to if i == 0 else ctx.line_to)(c + r * math.cos(a), c + r * math.sin(a))
            ctx.set_line_width(4 - 1.5 * (k == 2))
            ctx.set_source_rgba(0.7, 0.55, 1.0, 0.85)
            ctx.stroke()
        ctx.arc(c, c, 5, 0, 2 * math.pi)
        ctx.set_source_rgba(0.9, 0.8, 1.0, 0.9)
        ctx.fill()
    else:
        ctx.arc(c - 9, c - 11, 8, math.pi, 1.6 * math.pi)
        ctx.set_line_width(2)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.stroke()
    _hole_accent(ctx, b, c, rnd)
    return surf


def _hole_accent(ctx, b, c, rnd):
    """A touch of the big stage's theme on the rim of its hole."""
    if b == 1:
        for a in (-2.4, -1.9, 0.5, 2.2):
            _tuft(ctx, c + 34 * math.cos(a), c + 32 * math.sin(a) + 4, 1, rnd)
    elif b == 2:
        for a, col in ((-2.2, "#e07a1e"), (0.7, "#c8401e"), (2.6, "#ffb43a")):
            leaf_path(ctx, c + 32 * math.cos(a), c + 30 * math.sin(a), 5)
            stroke_fill(ctx, hexc(col), line=1.5)
    elif b == 4:
        # lumps of snow along the upper rim
        for k in range(7):
            a = math.radians(-165 + k * 25)
            ctx.new_sub_path()
            ctx.arc(c + 32 * math.cos(a), c + 30 * math.sin(a) - 1, rnd.uniform(5.5, 7.5), 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    elif b == 5:
        g = cairo.RadialGradient(c, c, 18, c, c, 30)
        g.add_color_stop_rgba(0, 1, 0.4, 0.05, 0.0)
        g.add_color_stop_rgba(1, 1, 0.45, 0.05, 0.65)
        ctx.arc(c, c, 29, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()


def build_bg(b):
    bg = background(b)
    save_png(bg, "StageBg_%d.png" % b)
    if b == 1:
        save_png(bg, "map_1_1.png")
    save_png(logo(b), "StageLogo_%d.png" % b)
    for k in range(1, 9):
        save_png(decoration(b, k), "Deco_%d_%d.png" % (b, k))
    save_png(hole(b), "hole_%d.png" % b)


def jobs():
    return [(build_bg, (b,)) for b in sorted(THEMES)]
