"""Effect frames and pictures of the stage: shadows, ice, power balls, timed items, bombs,
meteors, colour changes, fire, covers, clouds and screen tints."""
import math
import random

import cairo

from common import canvas, save_png, write_atlas, rounded_rect
from stage_draw import (OUTLINE, WHITE, hexc, mix, stroke_fill, vgrad, rgrad, star_path, words,
                        COUNTER_WORDS, counter_words, glow, paste, diamond_path)
from stage_balls import NORMAL
from stage_icons import ICONS, RAINBOW


def _seq(n, fn):
    return [fn(f, f / float(max(1, n - 1))) for f in range(n)]


def shadow():
    surf, ctx = canvas(40, 40)
    ctx.save()
    ctx.translate(20, 22)
    ctx.scale(1.0, 0.8)
    g = cairo.RadialGradient(0, 0, 4, 0, 0, 19)
    g.add_color_stop_rgba(0, 0.1, 0.06, 0.02, 0.55)
    g.add_color_stop_rgba(1, 0.1, 0.06, 0.02, 0.0)
    ctx.set_source(g)
    ctx.arc(0, 0, 19, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    return surf


def ice_cover(size=46, crack=0.0, alpha=1.0):
    surf, ctx = canvas(size, size)
    s = size / 46.0
    rounded_rect(ctx, 3 * s, 3 * s, 40 * s, 40 * s, 9 * s)
    g = cairo.LinearGradient(0, 0, size, size)
    g.add_color_stop_rgba(0, 0.9, 0.98, 1.0, 0.7 * alpha)
    g.add_color_stop_rgba(0.5, 0.55, 0.82, 0.98, 0.45 * alpha)
    g.add_color_stop_rgba(1, 0.8, 0.95, 1.0, 0.7 * alpha)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(2.2 * s)
    ctx.set_source_rgba(*hexc("#2d6a9a"), alpha)
    ctx.stroke()
    ctx.move_to(9 * s, 16 * s)
    ctx.line_to(14 * s, 9 * s)
    ctx.line_to(24 * s, 9 * s)
    ctx.set_line_width(3 * s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(1, 1, 1, 0.9 * alpha)
    ctx.stroke()
    if crack > 0:
        rnd = random.Random(7)
        for k in range(int(3 + 6 * crack)):
            x, y = 23 * s, 23 * s
            a = rnd.uniform(0, 2 * math.pi)
            ctx.move_to(x, y)
            for _ in range(3):
                a += rnd.uniform(-0.6, 0.6)
                x += math.cos(a) * 7 * s * crack
                y += math.sin(a) * 7 * s * crack
                ctx.line_to(x, y)
        ctx.set_line_width(1.4 * s)
        ctx.set_source_rgba(1, 1, 1, alpha)
        ctx.stroke()
    return surf


def ice_break(f, t):
    """Ice over a ball cracking and falling apart in shards (9 frames)."""
    surf, ctx = canvas(46, 46)
    if t < 0.35:
        paste(ctx, ice_cover(crack=t / 0.35), 23, 23)
        return surf
    u = (t - 0.35) / 0.65
    rnd = random.Random(11)
    for k in range(8):
        a = k * math.pi / 4 + rnd.uniform(-0.2, 0.2)
        d = 4 + 18 * u
        x, y = 23 + d * math.cos(a), 23 + d * math.sin(a) + 10 * u * u
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a + u * 3)
        ctx.move_to(-5, -3)
        ctx.line_to(5, -4)
        ctx.line_to(1, 5)
        ctx.close_path()
        ctx.restore()
        ctx.set_source_rgba(0.8, 0.95, 1.0, 1 - u)
        ctx.fill_preserve()
        ctx.set_line_width(1)
        ctx.set_source_rgba(*hexc("#2d6a9a"), 1 - u)
        ctx.stroke()
    return surf


def cloud_shape(ctx, cx, cy, w, h, top=WHITE, bottom=hexc("#c8d8ee"), line=3.0):
    lobes = [(-0.32, 0.1, 0.3), (-0.1, -0.15, 0.36), (0.18, -0.08, 0.32), (0.36, 0.12, 0.24), (0.0, 0.18, 0.3)]
    for (dx, dy, r) in lobes:
        ctx.new_sub_path()
        ctx.arc(cx + dx * w, cy + dy * h, r * min(w, h * 1.6), 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(line * 2)
    ctx.stroke_preserve()
    ctx.set_source(vgrad(cy - h / 2, cy + h / 2, top, bottom))
    ctx.fill()


def ball_cloud():
    surf, ctx = canvas(48, 44)
    cloud_shape(ctx, 24, 23, 44, 30, line=1.6)
    return surf


def boss_cloud():
    surf, ctx = canvas(300, 210)
    cloud_shape(ctx, 150, 108, 220, 140, top=hexc("#f4f4fa"), bottom=hexc("#9aa6be"), line=4)
    for (x, y) in ((118, 100), (176, 100)):
        ctx.arc(x, y, 9, 0, 2 * math.pi)
        ctx.set_source_rgba(*OUTLINE, 0.75)
        ctx.fill()
    ctx.move_to(126, 140)
    ctx.curve_to(140, 128, 156, 128, 170, 140)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(*OUTLINE, 0.75)
    ctx.stroke()
    return surf


def ring(size, color, width, alpha=1.0):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    g = cairo.RadialGradient(c, c, c - width * 2, c, c, c)
    g.add_color_stop_rgba(0, *color, 0)
    g.add_color_stop_rgba(0.6, *mix(color, WHITE, 0.5), alpha)
    g.add_color_stop_rgba(1, *color, 0)
    ctx.set_source(g)
    ctx.paint()
    return surf


def rays(size, color, n=12, alpha=0.85):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    for k in range(n):
        a = k * 2 * math.pi / n
        ctx.move_to(c, c)
        ctx.arc(c, c, c, a - 0.12, a + 0.12)
        ctx.close_path()
    g = cairo.RadialGradient(c, c, 0, c, c, c)
    g.add_color_stop_rgba(0, *mix(color, WHITE, 0.6), alpha)
    g.add_color_stop_rgba(1, *color, 0)
    ctx.set_source(g)
    ctx.fill()
    paste(ctx, glow(int(size * 0.6), color, alpha=alpha), c, c)
    return surf


def vignette(color, alpha_edge=0.75, w=400, h=240, frost=False):
    surf, ctx = canvas(w, h)
    ctx.save()
    ctx.scale(w / 2.0, h / 2.0)
    g = cairo.RadialGradient(1, 1, 0.55, 1, 1, 1.45)
    g.add_color_stop_rgba(0, *color, 0)
    g.add_color_stop_rgba(1, *color, alpha_edge)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    if frost:
        rnd = random.Random(3)
        for k in range(40):
            side = rnd.randint(0, 3)
            x = rnd.uniform(0, w) if side < 2 else (rnd.uniform(0, 30) if side == 2 else w - rnd.uniform(0, 30))
            y = rnd.uniform(0, h) if side >= 2 else (rnd.uniform(0, 25) if side == 0 else h - rnd.uniform(0, 25))
            star_path(ctx, x, y, rnd.uniform(3, 7), 1.2, 6)
            ctx.set_source_rgba(1, 1, 1, 0.7)
            ctx.fill()
    return surf


def warning():
    """The danger glow: drawn over the whole screen (400 x 240 at scale 2), red along the edges and
    clear in the middle, so nothing of the stage (the gun least of all) is covered."""
    w, h = 400, 240
    surf, ctx = canvas(w, h)
    red = hexc("#ff2a1a")
    # A soft band along each edge, strongest at the border.
    for x0, y0, x1, y1 in ((0, 0, 0, 34), (0, h, 0, h - 34), (0, 0, 30, 0), (w, 0, w - 30, 0)):
        g = cairo.LinearGradient(x0, y0, x1, y1)
        g.add_color_stop_rgba(0, *red, 0.8)
        g.add_color_stop_rgba(0.45, *red, 0.35)
        g.add_color_stop_rgba(1, *red, 0)
        ctx.set_source(g)
        ctx.paint()
    # The corners a little deeper, as a vignette.
    ctx.save()
    ctx.scale(w / 2.0, h / 2.0)
    g = cairo.RadialGradient(1, 1, 0.9, 1, 1, 1.42)
    g.add_color_stop_rgba(0, *red, 0)
    g.add_color_stop_rgba(1, *red, 0.45)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    return surf


def power_ball(kind):
    """The flying look of a power shot."""
    surf, ctx = canvas(48, 48)
    colors = {3: hexc("#ffffff"), 5: hexc("#ff7a3a"), 7: hexc("#ff5a1a"), 8: hexc("#d06aff"),
              11: hexc("#7a3ad0"), 12: hexc("#3aa0ff")}
    paste(ctx, glow(48, colors[kind]), 24, 24)
    ctx.arc(24, 24, 15, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(24, 22, 16, hexc("#fffbe8"), hexc("#f4c048")), line=2)
    ICONS[kind](ctx, 24, 24, 26)
    return surf


def stop_frame(f, t):
    """Stop item: a clock face whose hands freeze under a growing ice ring (9 frames)."""
    surf, ctx = canvas(80, 80)
    a = 1.0 if t < 0.75 else 1 - (t - 0.75) / 0.25
    r = 18 + 16 * min(1.0, t * 2)
    ctx.arc(40, 40, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*hexc("#d8322a"), 0.85 * a)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(*OUTLINE, a)
    ctx.stroke()
    for dx in (-7, 7):
        rounded_rect(ctx, 40 + dx - 3.5, 40 - r * 0.45, 7, r * 0.9, 2)
        ctx.set_source_rgba(1, 1, 1, a)
        ctx.fill()
    for k in range(8):
        ang = k * math.pi / 4 + t
        star_path(ctx, 40 + (r + 4) * math.cos(ang), 40 + (r + 4) * math.sin(ang), 4, 1.5, 6)
        ctx.set_source_rgba(0.85, 0.95, 1, a)
        ctx.fill()
    return surf


def key_frame(f, t, size=100):
    """Back item: a golden key turning backwards inside a ring of rewind arrows (14 frames)."""
    surf, ctx = canvas(size, size)
    s = size / 100.0
    c = size / 2.0
    ang = -t * 2 * math.pi
    fade = 1.0 if t < 0.8 else 1 - (t - 0.8) / 0.2
    for k in range(3):
        a0 = ang + k * 2 * math.pi / 3
        ctx.new_path()
        ctx.arc_negative(c, c, 42 * s, a0, a0 - 1.4)
        ctx.set_line_width(6 * s)
        ctx.set_source_rgba(*hexc("#5fd35f"), fade)
        ctx.stroke()
        ex, ey = c + 42 * s * math.cos(a0 - 1.4), c + 42 * s * math.sin(a0 - 1.4)
        ta = a0 - 1.4 - math.pi / 2
        ctx.move_to(ex + 9 * s * math.cos(ta), ey + 9 * s * math.sin(ta))
        ctx.line_to(ex + 7 * s * math.cos(ta + 2.3), ey + 7 * s * math.sin(ta + 2.3))
        ctx.line_to(ex + 7 * s * math.cos(ta - 2.3), ey + 7 * s * math.sin(ta - 2.3))
        ctx.close_path()
        ctx.fill()
    ctx.save()
    ctx.translate(c, c)
    ctx.rotate(ang * 0.5 - 0.6)
    gold = vgrad(-20 * s, 20 * s, hexc("#fff3a0"), hexc("#e09a10"))
    ctx.new_sub_path()
    ctx.arc(-16 * s, 0, 12 * s, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(-16 * s, 0, 5 * s, 2 * math.pi, 0)
    ctx.rectangle(-5 * s, -4 * s, 32 * s, 8 * s)
    ctx.rectangle(16 * s, 4 * s, 5 * s, 8 * s)
    ctx.rectangle(24 * s, 4 * s, 4 * s, 6 * s)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.set_source(gold)
    ctx.fill_preserve()
    ctx.set_line_width(2.2 * s)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.restore()
    return surf


def bomb_frame(f, t):
    """Explosion: a white flash, a lobed fireball cooling from yellow to red, sparks, debris and
    a smoke ring that drifts out and fades (14 frames, 128 px)."""
    surf, ctx = canvas(128, 128)
    c = 64
    rnd = random.Random(5)
    lobes = [(k * 2 * math.pi / 9 + rnd.uniform(-0.2, 0.2), rnd.uniform(0.38, 0.55)) for k in range(9)]
    if t > 0.25:
        u = (t - 0.25) / 0.75
        r = 30 + 26 * u
        for a, k in lobes:
            ctx.new_sub_path()
            ctx.arc(c + r * math.cos(a + 0.3), c + r * math.sin(a + 0.3), 10 + 10 * u, 0, 2 * math.pi)
        ctx.set_source_rgba(0.45, 0.42, 0.4, 0.75 * (1 - u))
        ctx.fill()
    fire = max(0.0, 1 - max(0.0, t - 0.35) / 0.5)
    if fire > 0:
        # drawn opaque on its own, then laid on with the fade, so the lobes never show through
        ball, bctx = canvas(128, 128)
        r = 16 + 30 * math.sqrt(min(t, 0.6) / 0.6)
        for a, k in lobes:
            bctx.new_sub_path()
            bctx.arc(c + r * 0.5 * math.cos(a), c + r * 0.5 * math.sin(a), r * k, 0, 2 * math.pi)
        bctx.new_sub_path()
        bctx.arc(c, c, r * 0.6, 0, 2 * math.pi)
        hot = mix(hexc("#ffe45a"), hexc("#e0301a"), min(1.0, t * 1.6))
        g = cairo.RadialGradient(c, c, 0, c, c, r * 1.1)
        g.add_color_stop_rgb(0, *mix(hot, WHITE, 0.6))
        g.add_color_stop_rgb(0.6, *hot)
        g.add_color_stop_rgb(1, *mix(hot, (0.3, 0.05, 0.0), 0.5))
        bctx.set_line_width(5)
        bctx.set_source_rgb(*OUTLINE)
        bctx.stroke_preserve()
        bctx.set_source(g)
        bctx.fill()
        ctx.set_source_surface(ball, 0, 0)
        ctx.paint_with_alpha(fire)
    if t < 0.3:
        paste(ctx, glow(int(50 + 220 * t), hexc("#fff6c0"), alpha=1 - t / 0.3), c, c)
    if t < 0.65:
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for k in range(12):
            a = k * math.pi / 6 + 0.2
            d0, d1 = 18 + 70 * t, 26 + 78 * t
            ctx.move_to(c + d0 * math.cos(a), c + d0 * math.sin(a))
            ctx.line_to(c + d1 * math.cos(a), c + d1 * math.sin(a))
        ctx.set_line_width(3)
        ctx.set_source_rgba(1, 0.9, 0.4, 1 - t / 0.65)
        ctx.stroke()
    for k in range(8):
        a = k * 2 * math.pi / 8 + 0.5
        d = 12 + 52 * t
        ctx.save()
        ctx.translate(c + d * math.cos(a), c + d * math.sin(a) + 14 * t * t)
        ctx.rotate(t * 6 + k)
        ctx.rectangle(-3, -2.5, 6, 5)
        ctx.restore()
        ctx.set_source_rgba(*hexc("#4a3020"), max(0.0, 1 - t * 1.1))
        ctx.fill()
    return surf


def change_frame(f, t, palette=None, size=48):
    """Colour change: a swirl of colours closing onto the ball and popping (10 frames)."""
    palette = palette or RAINBOW
    surf, ctx = canvas(size, size)
    c = size / 2.0
    a = max(0.0, 1 - t) if t > 0.6 else 1.0
    for k, col in enumerate(palette):
        ang = k * 2 * math.pi / len(palette) + t * 4
        d = (1 - t) * size * 0.38 + 3
        ctx.arc(c + d * math.cos(ang), c + d * math.sin(ang), size * 0.07 + 2 * t, 0, 2 * math.pi)
        ctx.set_source_rgba(*col, a)
        ctx.fill()
    if t > 0.5:
        paste(ctx, glow(int(size * (0.4 + 0.6 * t)), WHITE, alpha=1 - t + 0.2), c, c)
    return surf


def ice_change_frame(f, t):
    surf, ctx = canvas(48, 48)
    n = 6
    for k in range(n):
        ang = k * 2 * math.pi / n
        d = 20 * (1 - t) + 4
        x, y = 24 + d * math.cos(ang), 24 + d * math.sin(ang)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(ang)
        diamond_path(ctx, 0, 0, 5 + 2 * t)
        ctx.restore()
        ctx.set_source_rgba(0.85, 0.96, 1.0, 1.0 - max(0.0, t - 0.7) * 3)
        ctx.fill_preserve()
        ctx.set_line_width(1)
        ctx.set_source_rgba(*hexc("#2d6a9a"), 1.0 - max(0.0, t - 0.7) * 3)
        ctx.stroke()
    if t > 0.6:
        paste(ctx, ice_cover(size=46, alpha=(t - 0.6) / 0.4 * 0.8), 24, 24)
    return surf


def fire_debris(f, t):
    """A ball burning away: flames rise, then embers (8 frames, 40 px)."""
    surf, ctx = canvas(40, 40)
    rnd = random.Random(9)
    for k in range(6):
        x = 8 + k * 5 + rnd.uniform(-2, 2)
        h = (12 + rnd.uniform(0, 10)) * (1 - t * 0.7)
        y = 34 - 6 * t
        ctx.move_to(x - 4, y)
        ctx.curve_to(x - 5, y - h * 0.5, x - 1, y - h * 0.7, x, y - h)
        ctx.curve_to(x + 1, y - h * 0.7, x + 5, y - h * 0.5, x + 4, y)
        ctx.close_path()
        g = cairo.LinearGradient(0, y - h, 0, y)
        g.add_color_stop_rgba(0, 1, 0.95, 0.5, 1 - t)
        g.add_color_stop_rgba(1, 1, 0.3, 0.05, 1 - t * 0.8)
        ctx.set_source(g)
        ctx.fill()
    ctx.arc(20, 30, 9 * (1 - t) + 1, 0, 2 * math.pi)
    ctx.set_source_rgba(*hexc("#3a2418"), 1 - t)
    ctx.fill()
    for k in range(5):
        ctx.arc(10 + k * 5, 30 - 20 * t - k % 2 * 5, 1.6, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.7, 0.2, 1 - t)
        ctx.fill()
    return surf


def fog_frame(colour, f, t):
    """A coloured puff that wraps a ball and clears (8 frames, 120 px: the game shows it at half
    size over one ball and at full size over the area a colour ball repaints)."""
    surf, ctx = canvas(120, 120)
    rnd = random.Random(13)
    col = hexc(colour)
    a = math.sin(math.pi * min(1.0, t * 1.1))
    for k in range(9):
        ang = k * 2 * math.pi / 9 + rnd.uniform(-0.3, 0.3) + t
        d = 14 + 30 * t
        ctx.arc(60 + d * math.cos(ang), 60 + d * math.sin(ang), 18 + 10 * t, 0, 2 * math.pi)
        ctx.set_source_rgba(*mix(col, WHITE, 0.35), 0.7 * a)
        ctx.fill()
    paste(ctx, glow(76, col, alpha=a), 60, 60)
    for k in range(5):
        ang = k * 2 * math.pi / 5 + t * 2
        star_path(ctx, 60 + 42 * math.cos(ang), 60 + 42 * math.sin(ang), 7, 2.6, 4)
        ctx.set_source_rgba(1, 1, 1, a)
        ctx.fill()
    return surf


def shockwave(f, t):
    """A ground ring spreading from a meteor's landing (240 px; shown at half size it spans the
    120-point blast)."""
    surf, ctx = canvas(240, 240)
    r = 20 + 96 * t
    for w, col, al in ((18, hexc("#c8a070"), 0.7), (7, WHITE, 0.9)):
        ctx.save()
        ctx.translate(120, 120)
        ctx.scale(1.0, 0.55)
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_line_width(w * (1 - t) + 2)
        ctx.set_source_rgba(*col, al * (1 - t))
        ctx.stroke()
    rnd = random.Random(17)
    for k in range(10):
        a = k * 2 * math.pi / 10 + rnd.uniform(-0.3, 0.3)
        d = r * rnd.uniform(0.6, 1.0)
        ctx.arc(120 + d * math.cos(a), 120 + d * math.sin(a) * 0.55 - 28 * math.sin(math.pi * t), 5, 0, 2 * math.pi)
        ctx.set_source_rgba(*hexc("#7a5a3a"), 1 - t)
        ctx.fill()
    return surf


def rock():
    surf, ctx = canvas(84, 84)
    for k, col in enumerate((hexc("#ffe25a"), hexc("#ff8a1a"))):
        ctx.move_to(30 - k * 4, 30 - k * 4)
        ctx.line_to(80 - k * 6, 4 + k * 6)
        ctx.line_to(44 + k * 2, 50 - k * 2)
        ctx.close_path()
        ctx.set_source_rgba(*col, 0.8)
        ctx.fill()
    ctx.arc(30, 52, 22, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(24, 46, 28, hexc("#b08a6a"), hexc("#4a3020")), line=3)
    for (x, y, r) in ((24, 48, 5), (36, 60, 4), (36, 44, 3)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*OUTLINE, 0.45)
        ctx.fill()
    return surf


def black_hole():
    surf, ctx = canvas(110, 110)
    c = 55
    ctx.arc(c, c, 50, 0, 2 * math.pi)
    g = cairo.RadialGradient(c, c, 0, c, c, 52)
    g.add_color_stop_rgba(0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0.45, 0.12, 0.02, 0.25, 1)
    g.add_color_stop_rgba(0.85, 0.45, 0.2, 0.8, 0.6)
    g.add_color_stop_rgba(1, 0.45, 0.2, 0.8, 0)
    ctx.set_source(g)
    ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(5):
        ctx.new_path()
        a0 = k * 2 * math.pi / 5
        for i in range(30):
            t = i / 29.0
            a = a0 + t * 3.0
            r = 48 * (1 - 0.8 * t)
            (ctx.move_to if i == 0 else ctx.line_to)(c + r * math.cos(a), c + r * math.sin(a))
        ctx.set_line_width(3)
        ctx.set_source_rgba(0.85, 0.7, 1.0, 0.7)
        ctx.stroke()
    return surf


def bug_buff():
    surf, ctx = canvas(48, 48)
    paste(ctx, ring(48, hexc("#ff5a1a"), 6), 24, 24)
    for k in range(3):
        a = k * 2 * math.pi / 3
        x, y = 24 + 18 * math.cos(a), 24 + 18 * math.sin(a)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a + math.pi / 2)
        ctx.move_to(0, -6)
        ctx.line_to(5, 3)
        ctx.line_to(-5, 3)
        ctx.close_path()
        ctx.restore()
        stroke_fill(ctx, hexc("#ffd23a"), line=1.5)
    return surf


def hole_guard():
    """The hole-eater: a friendly chomping guard ball sitting on the hole."""
    surf, ctx = canvas(64, 64)
    paste(ctx, glow(64, hexc("#9aff6a"), alpha=0.7), 32, 32)
    ctx.arc(32, 32, 22, 0.5, 2 * math.pi - 0.5)
    ctx.line_to(32, 32)
    ctx.close_path()
    stroke_fill(ctx, rgrad(26, 24, 26, hexc("#d8ff9a"), hexc("#3aa63a")), line=3)
    ctx.arc(34, 20, 4, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    for k in range(3):
        ctx.move_to(46 + k * 1, 26 + k * 6)
        ctx.line_to(50, 28 + k * 6)
        ctx.line_to(46, 30 + k * 6)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return surf


def diamond_pic():
    surf, ctx = canvas(38, 38)
    ctx.move_to(8, 13)
    ctx.line_to(14, 5)
    ctx.line_to(24, 5)
    ctx.line_to(30, 13)
    ctx.line_to(19, 33)
    ctx.close_path()
    stroke_fill(ctx, vgrad(5, 33, hexc("#bff4ff"), hexc("#2a78e0")), line=2.2)
    ctx.move_to(8, 13)
    ctx.line_to(30, 13)
    ctx.move_to(14, 5)
    ctx.line_to(17, 13)
    ctx.line_to(19, 33)
    ctx.move_to(24, 5)
    ctx.line_to(21, 13)
    ctx.set_line_width(1.2)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.stroke()
    return surf


def build_small():
    write_atlas("yinying.plist", "yinying_sheet.png", {"yinying.png": shadow()})
    save_png(shadow(), "yinying.png")
    write_atlas("IceSplit.plist", "IceSplit.png", {"Iceball_%d.png" % f: s for f, s in enumerate(_seq(9, ice_break))})
    save_png(ice_cover(), "Ice.png")
    save_png(ball_cloud(), "Clound.png")
    save_png(boss_cloud(), "Boss_Clould.png")
    light = rays(90, hexc("#ffe45a"))
    save_png(light, "ui_Special_Light.png")
    eff = {"EffectBall_%d.png" % k: power_ball(k) for k in (3, 5, 7, 8, 11, 12)}
    eff["ui_Special_Light.png"] = light
    write_atlas("EffectBall.plist", "EffectBall.png", eff)
    combo = {name: counter_words(name) for name in COUNTER_WORDS}
    for f in range(6):
        combo["Combo_Spark_%d.png" % f] = change_frame(f, f / 5.0, [hexc("#fff27a"), hexc("#ffb41e"), WHITE])
    write_atlas("ComboSource.plist", "ComboSource.png", combo)
    save_png(warning(), "Warning.png")
    save_png(vignette(hexc("#5ab4ff"), 0.7, frost=True), "ui_Slow_Effect.png")
    save_png(ring(40, hexc("#ffe45a"), 5), "LightCircle.png")
    save_png(ring(64, hexc("#aef0ff"), 9), "Feedback_0.png")
    save_png(rays(200, hexc("#ffc23a"), 16), "taiyang1.png")
    save_png(bug_buff(), "Bug_Buff.png")
    save_png(hole_guard(), "SpecialBall.png")
    save_png(diamond_pic(), "Blue_Diamond.png")
    save_png(rock(), "Rock_0.png")
    save_png(black_hole(), "Big_Black_Hole_0.png")
    for f, s in enumerate(_seq(11, shockwave)):
        save_png(s, "Shockwave_%d.png" % f)


def build_items():
    write_atlas("Pause.plist", "Pause.png", {"Stop_%d.png" % f: s for f, s in enumerate(_seq(9, stop_frame))})
    keys = _seq(14, key_frame)
    write_atlas("Back_Animation.plist", "Back_Animation.png", {"Key_%d.png" % f: s for f, s in enumerate(keys)})
    save_png(keys[1], "Key_1.png")
    write_atlas("BombSource.plist", "BombSource.png", {"Bomb_%d.png" % f: s for f, s in enumerate(_seq(14, bomb_frame))})
    write_atlas("BossChangeColor.plist", "BossChangeColor.png",
                {"Change_%d.png" % f: s for f, s in enumerate(_seq(10, change_frame))})
    write_atlas("IceChangeColor.plist", "IceChangeColor.png",
                {"IceChange_%d.png" % f: s for f, s in enumerate(_seq(10, ice_change_frame))})
    write_atlas("BallFire.plist", "BallFire.png", {"FireDebris_%d.png" % f: s for f, s in enumerate(_seq(8, fire_debris))})
    for t, (_, colour, _) in NORMAL.items():
        frames = {"%d_Fog_%d.png" % (t, f): fog_frame(colour, f, f / 7.0) for f in range(8)}
        write_atlas("Color_%d.plist" % t, "Color_%d.png" % t, frames)


def jobs():
    return [(build_small, ()), (build_items, ())]
