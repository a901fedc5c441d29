"""Item icons (one per item id), drawn into any context at any size; used by the item pictures,
the ball item overlays and the item buttons."""
import math

import cairo

from common import canvas, rounded_rect
from stage_draw import (OUTLINE, WHITE, hexc, mix, stroke_fill, vgrad, rgrad, star_path, paste)

RAINBOW = [hexc(c) for c in ("#e8302a", "#ff8c1a", "#ffd93b", "#3fae3a", "#19b5c9", "#2a5fe0", "#9a3fd0")]


def _ball(ctx, cx, cy, r, color, line=None):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(cx, cy, r, mix(color, WHITE, 0.55), mix(color, (0, 0, 0), 0.3),
                           fx=cx - r * 0.35, fy=cy - r * 0.35), line=line or max(1.5, r * 0.12))
    ctx.arc(cx - r * 0.35, cy - r * 0.4, r * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill()


def icon_slow(ctx, cx, cy, s):
    # a blue clock with a snail-slow hand
    r = s * 0.4
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(cx, cy, r, hexc("#dff4ff"), hexc("#4aa3e0")), line=s * 0.06)
    for k in range(12):
        a = k * math.pi / 6
        ctx.move_to(cx + r * 0.78 * math.cos(a), cy + r * 0.78 * math.sin(a))
        ctx.line_to(cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a))
    ctx.set_line_width(s * 0.03)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(s * 0.06)
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.62)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.42, cy + r * 0.2)
    ctx.stroke()
    # speed-down chevrons
    for k in range(2):
        ox = cx - r * 1.05 + k * s * 0.1
        ctx.move_to(ox, cy - r * 0.35)
        ctx.line_to(ox - s * 0.08, cy)
        ctx.line_to(ox, cy + r * 0.35)
    ctx.set_source_rgb(*hexc("#1b5fa0"))
    ctx.stroke()


def icon_stop(ctx, cx, cy, s):
    r = s * 0.42
    for i in range(8):
        a = math.pi / 8 + i * math.pi / 4
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()
    stroke_fill(ctx, vgrad(cy - r, cy + r, hexc("#ff7b6b"), hexc("#c41e1e")), line=s * 0.06)
    for dx in (-0.12, 0.12):
        rounded_rect(ctx, cx + dx * s - s * 0.06, cy - s * 0.2, s * 0.12, s * 0.4, s * 0.03)
        stroke_fill(ctx, WHITE, line=s * 0.03)


def icon_rainbow(ctx, cx, cy, s):
    r = s * 0.4
    for i, c in enumerate(RAINBOW):
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, i * 2 * math.pi / 7, (i + 1) * 2 * math.pi / 7)
        ctx.close_path()
        ctx.set_source_rgb(*c)
        ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(rgrad(cx, cy, r, WHITE, WHITE, 0.0, 0.0, fx=cx - r * 0.4, fy=cy - r * 0.4))
    g = cairo.RadialGradient(cx - r * 0.4, cy - r * 0.4, 0, cx, cy, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.8)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.1)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.25)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(s * 0.06)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()


def icon_bomb(ctx, cx, cy, s, mark=False):
    r = s * 0.32
    by = cy + s * 0.06
    _ball(ctx, cx - s * 0.03, by, r, hexc("#3b3f4a"), line=s * 0.05)
    rounded_rect(ctx, cx + r * 0.35, by - r * 1.2, s * 0.16, s * 0.14, s * 0.03)
    stroke_fill(ctx, hexc("#8a8f99"), line=s * 0.04)
    ctx.move_to(cx + r * 0.6, by - r * 1.2)
    ctx.curve_to(cx + r * 0.7, by - r * 1.7, cx + r * 1.1, by - r * 1.5, cx + r * 1.2, by - r * 1.8)
    ctx.set_line_width(s * 0.05)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    star_path(ctx, cx + r * 1.25, by - r * 1.9, s * 0.12, s * 0.05, 6)
    stroke_fill(ctx, hexc("#ffd23b"), line=s * 0.025)
    if mark:
        # target ring: a bomb you shoot
        ctx.arc(cx - s * 0.03, by, r * 0.55, 0, 2 * math.pi)
        ctx.set_line_width(s * 0.05)
        ctx.set_source_rgb(*hexc("#ff5a36"))
        ctx.stroke()
        ctx.move_to(cx - s * 0.03 - r * 0.85, by)
        ctx.line_to(cx - s * 0.03 + r * 0.85, by)
        ctx.move_to(cx - s * 0.03, by - r * 0.85)
        ctx.line_to(cx - s * 0.03, by + r * 0.85)
        ctx.set_line_width(s * 0.035)
        ctx.stroke()


def icon_back(ctx, cx, cy, s):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    r = s * 0.26
    ctx.arc_negative(cx + s * 0.02, cy + s * 0.02, r, math.radians(80), math.radians(-190))
    for width, color in ((s * 0.2, OUTLINE), (s * 0.12, hexc("#5fd35f"))):
        ctx.set_line_width(width)
        ctx.set_source_rgb(*color)
        ctx.stroke_preserve()
    ctx.new_path()
    tip = (cx - r - s * 0.02, cy - s * 0.02)
    ctx.move_to(tip[0] - s * 0.17, tip[1] - s * 0.02)
    ctx.line_to(tip[0] + s * 0.15, tip[1] - s * 0.02)
    ctx.line_to(tip[0] - s * 0.01, tip[1] + s * 0.2)
    ctx.close_path()
    stroke_fill(ctx, hexc("#5fd35f"), line=s * 0.04)


def icon_fire(ctx, cx, cy, s):
    ctx.move_to(cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.1, cy - s * 0.2, cx + s * 0.42, cy - s * 0.1, cx + s * 0.33, cy + s * 0.18)
    ctx.curve_to(cx + s * 0.28, cy + s * 0.42, cx - s * 0.28, cy + s * 0.42, cx - s * 0.33, cy + s * 0.18)
    ctx.curve_to(cx - s * 0.4, cy - s * 0.05, cx - s * 0.2, cy - s * 0.15, cx - s * 0.15, cy - s * 0.3)
    ctx.curve_to(cx - s * 0.05, cy - s * 0.15, cx - s * 0.02, cy - s * 0.3, cx, cy - s * 0.45)
    ctx.close_path()
    stroke_fill(ctx, vgrad(cy - s * 0.45, cy + s * 0.4, hexc("#ffe25a"), hexc("#ff4a1c")), line=s * 0.055)
    _ball(ctx, cx, cy + s * 0.14, s * 0.17, hexc("#ff8c1a"), line=s * 0.04)


def icon_palette(ctx, cx, cy, s, many=True):
    if many:
        for i, c in enumerate(RAINBOW[:5]):
            a = -math.pi / 2 + i * 2 * math.pi / 5
            _ball(ctx, cx + s * 0.22 * math.cos(a), cy + s * 0.22 * math.sin(a), s * 0.15, c, line=s * 0.035)
    else:
        # a brush with one drop of paint
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(40))
        rounded_rect(ctx, -s * 0.07, -s * 0.45, s * 0.14, s * 0.45, s * 0.05)
        stroke_fill(ctx, hexc("#b8743a"), line=s * 0.04)
        rounded_rect(ctx, -s * 0.1, -s * 0.02, s * 0.2, s * 0.1, s * 0.02)
        stroke_fill(ctx, hexc("#cfd3da"), line=s * 0.035)
        ctx.move_to(-s * 0.1, s * 0.08)
        ctx.curve_to(-s * 0.1, s * 0.3, s * 0.0, s * 0.4, s * 0.0, s * 0.45)
        ctx.curve_to(s * 0.0, s * 0.4, s * 0.1, s * 0.3, s * 0.1, s * 0.08)
        ctx.close_path()
        stroke_fill(ctx, hexc("#e8302a"), line=s * 0.04)
        ctx.restore()
        _ball(ctx, cx + s * 0.25, cy + s * 0.25, s * 0.13, hexc("#2a5fe0"), line=s * 0.035)


def icon_meteor(ctx, cx, cy, s):
    for k, c in enumerate((hexc("#ffe25a"), hexc("#ff9a2a"))):
        ctx.move_to(cx + s * 0.1, cy - s * 0.05)
        ctx.line_to(cx - s * 0.42 + k * 0.05 * s, cy + s * 0.4 - k * 0.08 * s)
        ctx.line_to(cx - s * 0.05, cy + s * 0.14)
        ctx.close_path()
        ctx.set_source_rgba(*c, 0.9)
        ctx.fill()
    r = s * 0.2
    ctx.arc(cx + s * 0.15, cy - s * 0.12, r, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(cx + s * 0.1, cy - s * 0.18, r * 1.3, hexc("#b08a6a"), hexc("#5a3b28")), line=s * 0.05)
    for (dx, dy, rr) in ((0.2, -0.18, 0.05), (0.08, -0.06, 0.04)):
        ctx.arc(cx + dx * s, cy + dy * s, rr * s, 0, 2 * math.pi)
        ctx.set_source_rgba(*OUTLINE, 0.5)
        ctx.fill()


def beetle(ctx, cx, cy, s, phase=0.0, shell=None, top=None):
    """A beetle seen from above, head towards -y; phase 0..1 moves its legs."""
    shell = shell or hexc("#3d8f4a")
    top = top or mix(shell, WHITE, 0.35)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for side in (-1, 1):
        for k in range(3):
            sw = math.sin(2 * math.pi * (phase + k / 3.0 + (0.5 if side > 0 else 0))) * 0.08
            y0 = cy - s * 0.1 + k * s * 0.17
            ctx.move_to(cx + side * s * 0.2, y0)
            ctx.line_to(cx + side * s * 0.4, y0 + (sw - 0.05) * s)
            ctx.line_to(cx + side * s * 0.46, y0 + (sw + 0.04) * s)
    ctx.set_line_width(s * 0.07)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    # head and feelers
    ctx.arc(cx, cy - s * 0.3, s * 0.13, 0, 2 * math.pi)
    stroke_fill(ctx, hexc("#2e2a26"), line=s * 0.04)
    for side in (-1, 1):
        ctx.move_to(cx + side * s * 0.05, cy - s * 0.4)
        ctx.curve_to(cx + side * s * 0.1, cy - s * 0.5, cx + side * s * 0.2, cy - s * 0.5, cx + side * s * 0.22, cy - s * 0.46)
    ctx.set_line_width(s * 0.035)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    for side in (-1, 1):
        ctx.arc(cx + side * s * 0.06, cy - s * 0.34, s * 0.035, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    # shell
    ctx.save()
    ctx.translate(cx, cy + s * 0.06)
    ctx.scale(1.0, 1.22)
    ctx.arc(0, 0, s * 0.27, 0, 2 * math.pi)
    ctx.restore()
    stroke_fill(ctx, rgrad(cx - s * 0.08, cy - s * 0.06, s * 0.4, top, mix(shell, (0, 0, 0), 0.35)), line=s * 0.05)
    ctx.move_to(cx, cy - s * 0.26)
    ctx.line_to(cx, cy + s * 0.38)
    ctx.set_line_width(s * 0.035)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    for (dx, dy) in ((-0.12, 0.0), (0.12, 0.05), (-0.1, 0.18), (0.1, 0.22)):
        ctx.arc(cx + dx * s, cy + dy * s, s * 0.04, 0, 2 * math.pi)
        ctx.set_source_rgba(*OUTLINE, 0.55)
        ctx.fill()
    ctx.save()
    ctx.translate(cx - s * 0.1, cy - s * 0.08)
    ctx.scale(1.0, 1.6)
    ctx.arc(0, 0, s * 0.05, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()


def icon_bugs(ctx, cx, cy, s):
    beetle(ctx, cx, cy + s * 0.04, s * 0.95, 0.1)


def icon_erase(ctx, cx, cy, s):
    r = s * 0.4
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(cx, cy, r, hexc("#000000"), hexc("#6a2fb0")), line=s * 0.05)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(3):
        ctx.new_path()
        a0 = k * 2 * math.pi / 3
        for i in range(20):
            t = i / 19.0
            a = a0 + t * 2.4
            rr = r * (0.85 - 0.7 * t)
            (ctx.move_to if i == 0 else ctx.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
        ctx.set_line_width(s * 0.05)
        ctx.set_source_rgba(0.85, 0.7, 1.0, 0.9)
        ctx.stroke()


ICONS = {
    1: icon_slow, 2: icon_stop, 3: icon_rainbow, 4: icon_bomb,
    5: lambda c, x, y, s: icon_bomb(c, x, y, s, mark=True), 6: icon_back, 7: icon_fire,
    8: icon_palette, 9: icon_meteor, 10: icon_bugs, 11: icon_erase,
    12: lambda c, x, y, s: icon_palette(c, x, y, s, many=False), 13: icon_meteor,
}

# The item pictures the stage names, by item id.
ICON_FILES = {
    1: "SlowDown_Icon.png", 2: "Pause_Icon.png", 3: "FuctionBall_Icon.png", 4: "Bomb_Icon.png",
    5: "ShotBomb_Icon.png", 6: "Back_Icon.png", 7: "FireBall_Icon.png", 8: "MutiChangeColor_Icon.png",
    10: "Bugs_Icon.png", 11: "EraseColor_Icon.png", 12: "SingleChangeColor_Icon.png",
}


def icon_picture(item, size=56, disc=True):
    """An item picture: the icon on a light disc with an outline."""
    surf, ctx = canvas(size, size)
    c = size / 2.0
    if disc:
        ctx.arc(c, c, size * 0.46, 0, 2 * math.pi)
        stroke_fill(ctx, rgrad(c, c * 0.8, size * 0.5, hexc("#fff6d8"), hexc("#f0b545")), line=max(2, size * 0.05))
    ICONS[item](ctx, c, c, size * (0.78 if disc else 1.0))
    return surf
