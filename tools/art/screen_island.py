"""Floating islands of the six big stages (stage map wheel, main menu descent)."""
import math
import random

import cairo

from screen_kit import BALL_COLOURS, OUTLINE, draw_ball, rgb, vgrad

# top colour, side rock colour, decoration kind, accent colour
THEMES = {
    1: ((0.47, 0.80, 0.30), (0.62, 0.46, 0.32), "tree", (0.25, 0.62, 0.2)),
    2: ((0.86, 0.58, 0.24), (0.55, 0.36, 0.22), "tree", (0.92, 0.35, 0.12)),
    3: ((0.96, 0.82, 0.52), (0.82, 0.52, 0.30), "cactus", (0.35, 0.65, 0.3)),
    4: ((0.94, 0.97, 1.00), (0.56, 0.62, 0.74), "pine", (0.22, 0.5, 0.42)),
    5: ((0.42, 0.32, 0.30), (0.36, 0.26, 0.25), "volcano", (1.0, 0.45, 0.1)),
    6: ((0.38, 0.32, 0.66), (0.28, 0.25, 0.45), "crystal", (0.4, 0.95, 1.0)),
}


def _tree(ctx, x, y, s, leaf, rnd):
    ctx.rectangle(x - s * 0.1, y - s * 0.5, s * 0.2, s * 0.5)
    ctx.set_source_rgb(0.45, 0.28, 0.14)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(1.2, s * 0.06))
    ctx.stroke()
    for dx, dy, r in ((0, -0.85, 0.42), (-0.28, -0.62, 0.3), (0.28, -0.62, 0.3)):
        ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
        ctx.new_sub_path()
    g = cairo.RadialGradient(x - s * 0.2, y - s * 1.0, s * 0.05, x, y - s * 0.7, s * 0.6)
    g.add_color_stop_rgb(0, *rgb(leaf, 1.4))
    g.add_color_stop_rgb(1, *rgb(leaf, 0.8))
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2.4, s * 0.12))
    ctx.stroke_preserve()
    ctx.set_source(g)
    ctx.fill()


def _pine(ctx, x, y, s, leaf, rnd):
    ctx.rectangle(x - s * 0.08, y - s * 0.25, s * 0.16, s * 0.25)
    ctx.set_source_rgb(0.42, 0.27, 0.15)
    ctx.fill()
    for i, (w, top) in enumerate(((0.5, 0.75), (0.4, 1.0), (0.3, 1.2))):
        ctx.move_to(x - w * s, y - s * (0.2 + i * 0.3))
        ctx.line_to(x, y - s * (top + 0.1))
        ctx.line_to(x + w * s, y - s * (0.2 + i * 0.3))
        ctx.close_path()
        ctx.set_source(vgrad(y - s * 1.2, y, rgb(leaf, 1.3), rgb(leaf, 0.8)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(max(1.2, s * 0.06))
        ctx.stroke()
        ctx.move_to(x - w * s * 0.5, y - s * (0.25 + i * 0.3))
        ctx.line_to(x, y - s * (top + 0.1) + s * 0.12)
        ctx.line_to(x + w * s * 0.3, y - s * (0.28 + i * 0.3))
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.set_line_width(s * 0.08)
        ctx.stroke()


def _cactus(ctx, x, y, s, leaf, rnd):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for path in (((0, 0), (0, -1.0)), ((0, -0.45), (-0.3, -0.45), (-0.3, -0.75)),
                 ((0, -0.6), (0.28, -0.6), (0.28, -0.85))):
        ctx.move_to(x + path[0][0] * s, y + path[0][1] * s)
        for px, py in path[1:]:
            ctx.line_to(x + px * s, y + py * s)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(s * 0.26)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*leaf)
        ctx.set_line_width(s * 0.17)
        ctx.stroke()


def _crystal(ctx, x, y, s, col, rnd):
    for dx, h, w, tilt in ((-0.22, 0.7, 0.16, -0.25), (0.0, 1.1, 0.2, 0.0), (0.22, 0.8, 0.16, 0.3)):
        ctx.save()
        ctx.translate(x + dx * s, y)
        ctx.rotate(tilt)
        ctx.move_to(-w * s, 0)
        ctx.line_to(-w * s, -h * s * 0.75)
        ctx.line_to(0, -h * s)
        ctx.line_to(w * s, -h * s * 0.75)
        ctx.line_to(w * s, 0)
        ctx.close_path()
        ctx.set_source(vgrad(-h * s, 0, rgb(col, 1.3), rgb(col, 0.6)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(max(1.2, s * 0.06))
        ctx.stroke()
        ctx.move_to(-w * s * 0.4, -h * s * 0.1)
        ctx.line_to(-w * s * 0.4, -h * s * 0.7)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.set_line_width(s * 0.05)
        ctx.stroke()
        ctx.restore()


def _volcano(ctx, x, y, s, col, rnd):
    ctx.move_to(x - s * 0.7, y)
    ctx.line_to(x - s * 0.18, y - s * 0.8)
    ctx.line_to(x + s * 0.18, y - s * 0.8)
    ctx.line_to(x + s * 0.7, y)
    ctx.close_path()
    ctx.set_source(vgrad(y - s * 0.8, y, (0.5, 0.35, 0.3), (0.3, 0.2, 0.2)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(1.2, s * 0.06))
    ctx.stroke()
    ctx.move_to(x - s * 0.16, y - s * 0.78)
    ctx.curve_to(x - s * 0.1, y - s * 0.5, x - s * 0.2, y - s * 0.3, x - s * 0.12, y - s * 0.1)
    ctx.curve_to(x, y - s * 0.35, x + s * 0.05, y - s * 0.55, x + s * 0.16, y - s * 0.78)
    ctx.close_path()
    ctx.set_source_rgb(*col)
    ctx.fill()
    for i in range(3):
        ctx.arc(x + (i - 1) * s * 0.15, y - s * (0.95 + 0.12 * i), s * (0.12 + 0.04 * i), 0, 2 * math.pi)
        ctx.set_source_rgba(0.55, 0.5, 0.5, 0.7)
        ctx.fill()


DECOR = {"tree": _tree, "pine": _pine, "cactus": _cactus, "crystal": _crystal, "volcano": _volcano}


def _under_rim(ctx, cx, ty, tw, th, theme, rnd, w):
    lw = max(1.2, w * 0.006)
    for i in range(7):
        t = (i + 0.5) / 7
        a = math.pi * (0.12 + 0.76 * t)
        x = cx + tw * 0.96 * math.cos(a)
        y = ty + th * 0.96 * math.sin(a) + th * 0.2
        length = w * rnd.uniform(0.05, 0.11)
        if theme in (1, 2):
            ctx.move_to(x, y)
            ctx.curve_to(x - length * 0.2, y + length * 0.4, x + length * 0.2, y + length * 0.7, x, y + length)
            ctx.set_source_rgb(*rgb(THEMES[theme][3], 0.8))
            ctx.set_line_width(lw * 1.6)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
            ctx.arc(x, y + length, lw * 1.6, 0, 2 * math.pi)
            ctx.set_source_rgb(*rgb(THEMES[theme][3], 1.1))
            ctx.fill()
        elif theme == 4:
            ctx.move_to(x - w * 0.012, y)
            ctx.line_to(x, y + length * 0.8)
            ctx.line_to(x + w * 0.012, y)
            ctx.close_path()
            ctx.set_source(vgrad(y, y + length, (0.95, 0.99, 1.0), (0.6, 0.85, 1.0)))
            ctx.fill_preserve()
            ctx.set_source_rgba(*OUTLINE, 0.7)
            ctx.set_line_width(lw)
            ctx.stroke()
        elif theme == 5:
            ctx.move_to(x - w * 0.01, y)
            ctx.curve_to(x - w * 0.01, y + length * 0.5, x - w * 0.006, y + length * 0.6, x, y + length * 0.7)
            ctx.curve_to(x + w * 0.006, y + length * 0.6, x + w * 0.01, y + length * 0.5, x + w * 0.01, y)
            ctx.close_path()
            ctx.set_source(vgrad(y, y + length, (1.0, 0.8, 0.2), (1.0, 0.35, 0.05)))
            ctx.fill()
        elif theme == 6:
            ctx.move_to(x - w * 0.01, y)
            ctx.line_to(x, y + length * 0.9)
            ctx.line_to(x + w * 0.01, y)
            ctx.close_path()
            ctx.set_source(vgrad(y, y + length, (0.7, 1.0, 1.0), (0.9, 0.5, 1.0)))
            ctx.fill_preserve()
            ctx.set_source_rgba(*OUTLINE, 0.7)
            ctx.set_line_width(lw)
            ctx.stroke()


def _edge_tufts(ctx, cx, ty, tw, th, theme, rnd, w):
    top = THEMES[theme][0]
    lw = max(1.0, w * 0.004)
    for i in range(14):
        t = (i + rnd.uniform(0.2, 0.8)) / 14
        a = math.pi * (0.08 + 0.84 * t)
        x = cx + tw * 0.9 * math.cos(a)
        y = ty + th * 0.82 * math.sin(a)
        s = w * rnd.uniform(0.012, 0.02)
        if theme in (1, 2, 4):
            ctx.move_to(x - s, y)
            ctx.line_to(x - s * 0.5, y - s * 1.6)
            ctx.line_to(x, y - s * 0.4)
            ctx.line_to(x + s * 0.4, y - s * 1.9)
            ctx.line_to(x + s, y)
            ctx.close_path()
            ctx.set_source_rgb(*rgb(top, 0.78 if theme != 4 else 0.9))
            ctx.fill()
        else:
            ctx.save()
            ctx.translate(x, y - s * 0.3)
            ctx.scale(1.3, 0.8)
            ctx.arc(0, 0, s * 0.6, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgb(*rgb(top, 0.7))
            ctx.fill_preserve()
            ctx.set_source_rgba(*OUTLINE, 0.5)
            ctx.set_line_width(lw)
            ctx.stroke()


def draw_island(ctx, cx, cy, w, h, theme, seed=1, deco=1.0):
    """An island whose top surface is an ellipse centred at (cx, cy - h*0.12), w wide; the rock hangs below."""
    top, rock, kind, accent = THEMES[theme]
    rnd = random.Random(seed * 101 + theme)
    tw, th = w * 0.5, h * 0.2          # top ellipse radii
    ty = cy - h * 0.16
    # glow/shadow under the island
    g = cairo.RadialGradient(cx, cy + h * 0.2, 0, cx, cy + h * 0.2, w * 0.5)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.25)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.arc(cx, cy + h * 0.2, w * 0.5, 0, 2 * math.pi)
    ctx.fill()
    # rock underside: jagged cone
    ctx.new_path()
    ctx.move_to(cx - tw, ty)
    n = 9
    pts = []
    for i in range(n + 1):
        t = i / n
        x = cx - tw + 2 * tw * t
        depth = math.sin(t * math.pi) ** 0.8 * h * 0.62 + rnd.uniform(-h * 0.04, h * 0.04)
        pts.append((x, ty + th * 0.6 + depth * (0.55 if i % 2 else 1.0)))
    for x, y in pts:
        ctx.line_to(x, y)
    ctx.line_to(cx + tw, ty)
    ctx.close_path()
    ctx.set_source(vgrad(ty, ty + h * 0.7, rgb(rock, 1.1), rgb(rock, 0.55)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, w * 0.012))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    # strata lines
    for k in range(3):
        yy = ty + th + k * h * 0.1
        ctx.move_to(cx - tw * (0.85 - k * 0.2), yy)
        ctx.curve_to(cx - tw * 0.3, yy + h * 0.04, cx + tw * 0.3, yy - h * 0.02, cx + tw * (0.85 - k * 0.2), yy + h * 0.01)
        ctx.set_source_rgba(*rgb(rock, 0.5), 0.7)
        ctx.set_line_width(max(1.5, w * 0.008))
        ctx.stroke()
    # under the rim: roots and vines (green themes), icicles, lava drips or glowing shards
    _under_rim(ctx, cx, ty, tw, th, theme, rnd, w)
    # top surface
    ctx.save()
    ctx.translate(cx, ty)
    ctx.scale(tw, th)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vgrad(ty - th, ty + th, rgb(top, 1.15), rgb(top, 0.85)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, w * 0.012))
    ctx.stroke()
    # lip of the surface
    ctx.save()
    ctx.translate(cx, ty + th * 0.25)
    ctx.scale(tw * 0.98, th * 0.9)
    ctx.arc(0.0, 0.0, 1, 0.15, math.pi - 0.15)
    ctx.restore()
    ctx.set_source_rgba(*rgb(top, 0.65), 0.8)
    ctx.set_line_width(max(2, w * 0.014))
    ctx.stroke()
    # grass tufts / pebbles along the front edge of the surface
    _edge_tufts(ctx, cx, ty, tw, th, theme, rnd, w)
    # marble track: an arc of balls running into a dark pit
    hx, hy = cx + tw * 0.42, ty + th * 0.05
    g = cairo.RadialGradient(hx, hy, 1, hx, hy, w * 0.06)
    g.add_color_stop_rgb(0, 0.02, 0.0, 0.05)
    g.add_color_stop_rgb(1, 0.2, 0.12, 0.1)
    ctx.save()
    ctx.translate(hx, hy)
    ctx.scale(1, 0.55)
    ctx.arc(0, 0, w * 0.06, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(1.5, w * 0.008))
    ctx.stroke()
    br = w * 0.022
    for i in range(9):
        a = math.pi * (0.95 + i * 0.085)
        x = cx + tw * 0.55 * math.cos(a) - tw * 0.05
        y = ty + th * 0.55 * math.sin(a) * -0.9 + th * 0.05
        draw_ball(ctx, x, y, br, BALL_COLOURS[(i * 3 + theme) % 8])
    # decorations along the back of the surface
    fn = DECOR[kind]
    spots = [(-0.62, -0.25, 0.16), (-0.3, -0.55, 0.2), (0.1, -0.6, 0.17), (0.55, -0.35, 0.15)]
    if kind == "volcano":
        spots = [(-0.45, -0.4, 0.3), (0.35, -0.5, 0.16)]
    for dx, dy, s in spots:
        fn(ctx, cx + dx * tw, ty + dy * th, w * s * deco, accent, rnd)
