"""Beetles, birds, coins and stones."""
import math
import random

import cairo

from common import canvas, save_png, write_atlas
from stage_draw import OUTLINE, WHITE, hexc, mix, stroke_fill, vgrad, rgrad, star_path, paste, glow
from stage_icons import beetle

BEETLE_FRAMES = 8


def beetle_frame(f, shell, top, size=56):
    surf, ctx = canvas(size, size)
    beetle(ctx, size / 2.0, size / 2.0 + 2, size * 0.92, phase=f / float(BEETLE_FRAMES), shell=shell, top=top)
    return surf


def bird_frame(f, size=80):
    """A round yellow-and-blue bird flapping (4 frames), facing right."""
    surf, ctx = canvas(size, size)
    s = size / 80.0
    flap = [-0.9, -0.3, 0.5, -0.1][f % 4]
    cx, cy = 40 * s, 44 * s
    # back wing
    ctx.save()
    ctx.translate(cx - 4 * s, cy - 4 * s)
    ctx.rotate(flap * 0.8 - 0.3)
    ctx.move_to(0, 0)
    ctx.curve_to(-10 * s, -26 * s, -30 * s, -22 * s, -34 * s, -8 * s)
    ctx.curve_to(-22 * s, -6 * s, -10 * s, 2 * s, 0, 0)
    ctx.restore()
    stroke_fill(ctx, hexc("#2a78c8"), line=2.5 * s)
    # body
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.15, 1.0)
    ctx.arc(0, 0, 20 * s, 0, 2 * math.pi)
    ctx.restore()
    stroke_fill(ctx, rgrad(cx - 6 * s, cy - 8 * s, 26 * s, hexc("#8fd4ff"), hexc("#2a78c8")), line=3 * s)
    ctx.save()
    ctx.translate(cx + 4 * s, cy + 8 * s)
    ctx.scale(1.3, 0.8)
    ctx.arc(0, 0, 11 * s, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(*hexc("#fff2a0"))
    ctx.fill()
    # tail
    ctx.move_to(cx - 20 * s, cy - 2 * s)
    ctx.line_to(cx - 34 * s, cy - 10 * s)
    ctx.line_to(cx - 32 * s, cy + 4 * s)
    ctx.close_path()
    stroke_fill(ctx, hexc("#2a78c8"), line=2.5 * s)
    # eye and beak
    ctx.arc(cx + 11 * s, cy - 8 * s, 5 * s, 0, 2 * math.pi)
    stroke_fill(ctx, WHITE, line=1.5 * s)
    ctx.arc(cx + 12.5 * s, cy - 8 * s, 2.5 * s, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    ctx.move_to(cx + 20 * s, cy - 5 * s)
    ctx.line_to(cx + 31 * s, cy - 1 * s)
    ctx.line_to(cx + 20 * s, cy + 3 * s)
    ctx.close_path()
    stroke_fill(ctx, hexc("#ff9a1a"), line=2 * s)
    # front wing
    ctx.save()
    ctx.translate(cx - 2 * s, cy - 2 * s)
    ctx.rotate(flap)
    ctx.move_to(0, 0)
    ctx.curve_to(-6 * s, -28 * s, -26 * s, -30 * s, -32 * s, -18 * s)
    ctx.curve_to(-20 * s, -10 * s, -12 * s, 2 * s, 0, 0)
    ctx.restore()
    stroke_fill(ctx, vgrad(cy - 30 * s, cy, hexc("#bfe8ff"), hexc("#4aa3e0")), line=2.5 * s)
    return surf


def coin_frame(f, size=36):
    """A gold coin turning about its vertical axis (10 frames)."""
    surf, ctx = canvas(size, size)
    c = size / 2.0
    w = abs(math.cos(math.pi * f / 10.0))
    w = max(w, 0.12)
    ctx.save()
    ctx.translate(c, c)
    ctx.scale(w, 1.0)
    ctx.arc(0, 0, c - 2, 0, 2 * math.pi)
    ctx.restore()
    stroke_fill(ctx, rgrad(c - 4, c - 5, c, hexc("#fff3a0"), hexc("#e09a10")), line=2)
    if w > 0.4:
        ctx.save()
        ctx.translate(c, c)
        ctx.scale(w, 1.0)
        ctx.arc(0, 0, c - 7, 0, 2 * math.pi)
        ctx.set_line_width(1.6)
        ctx.set_source_rgba(*hexc("#b06a00"), 0.8)
        ctx.stroke()
        star_path(ctx, 0, 0, c * 0.42, c * 0.2)
        ctx.restore()
        ctx.set_source_rgb(*hexc("#fff8c8"))
        ctx.fill()
    return surf


def _rock_shape(ctx, cx, cy, s, rnd_seed=21):
    rnd = random.Random(rnd_seed)
    pts = []
    for k in range(9):
        a = k * 2 * math.pi / 9
        r = s * rnd.uniform(0.8, 1.0)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a) * 0.8))
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def stone_picture(size=72, rise=1.0, alpha=1.0):
    """A mossy boulder standing on the ground; rise < 1 shows it coming up through the soil."""
    surf, ctx = canvas(size, size)
    s = size / 72.0
    ground = 58 * s
    ctx.save()
    ctx.translate(36 * s, ground)
    ctx.scale(1.0, 0.3)
    ctx.arc(0, 0, 28 * s, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0.2, 0.12, 0.05, 0.35 * alpha)
    ctx.fill()
    ctx.save()
    ctx.rectangle(0, 0, size, ground + 4 * s)
    ctx.clip()
    off = (1 - rise) * 44 * s
    _rock_shape(ctx, 36 * s, 36 * s + off, 26 * s)
    ctx.set_source(rgrad(28 * s, 26 * s + off, 34 * s, hexc("#b9b4aa"), hexc("#5f5a52")))
    ctx.fill_preserve()
    ctx.set_line_width(3 * s)
    ctx.set_source_rgba(*OUTLINE, alpha)
    ctx.stroke()
    ctx.move_to(20 * s, 24 * s + off)
    ctx.curve_to(28 * s, 14 * s + off, 44 * s, 14 * s + off, 52 * s, 22 * s + off)
    ctx.curve_to(44 * s, 20 * s + off, 30 * s, 20 * s + off, 20 * s, 24 * s + off)
    ctx.set_source_rgba(*hexc("#6fbf4a"), alpha)
    ctx.fill()
    ctx.move_to(30 * s, 40 * s + off)
    ctx.line_to(38 * s, 46 * s + off)
    ctx.line_to(44 * s, 42 * s + off)
    ctx.set_line_width(1.5 * s)
    ctx.set_source_rgba(*OUTLINE, 0.5 * alpha)
    ctx.stroke()
    ctx.restore()
    if rise < 1.0:
        for k in range(5):
            ctx.arc(14 * s + k * 11 * s, ground - 2 * s - (k % 2) * 3 * s, 4 * s, 0, 2 * math.pi)
            ctx.set_source_rgba(*hexc("#8a6a3a"), 0.9)
            ctx.fill()
    return surf


def stone_debris(f, t, size=72):
    surf, ctx = canvas(size, size)
    rnd = random.Random(23)
    for k in range(9):
        a = k * 2 * math.pi / 9 + rnd.uniform(-0.3, 0.3)
        d = 6 + 30 * t
        x = 36 + d * math.cos(a)
        y = 36 + d * math.sin(a) * 0.8 + 30 * t * t
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a + 4 * t)
        r = 7 * (1 - 0.5 * t)
        _rock_shape(ctx, 0, 0, r, 30 + k)
        ctx.restore()
        ctx.set_source_rgba(*hexc("#8f8a80"), 1 - t * t)
        ctx.fill_preserve()
        ctx.set_line_width(1.5)
        ctx.set_source_rgba(*OUTLINE, 1 - t * t)
        ctx.stroke()
    if t < 0.4:
        paste(ctx, glow(int(30 + 60 * t), hexc("#fff3c0"), alpha=1 - t * 2.5), 36, 36)
    return surf


def build_beetles():
    # the player's beetles (bug item, victory run, path preview) are green like the bug item's
    # icon; the pushing beetles of the waves, which a kill-beetles stage counts, are red
    walk = {"ShikelangMove_%d.png" % f: beetle_frame(f, hexc("#3d8f4a"), hexc("#9ee07a"))
            for f in range(BEETLE_FRAMES)}
    write_atlas("ShikelangMove.plist", "ShikelangMove.png", walk)
    frames = {"Shikelang_Movement_%d.png" % f: beetle_frame(f, hexc("#a8442a"), hexc("#f08a54"))
              for f in range(BEETLE_FRAMES)}
    frames["Shikelang_0.png"] = beetle_frame(0, hexc("#a8442a"), hexc("#f08a54"))
    write_atlas("Shikelang.plist", "Shikelang.png", frames)
    save_png(frames["Shikelang_Movement_0.png"], "Shikelang_Movement_0.png")


def build_birds_coins():
    write_atlas("BirdFly.plist", "BirdFly.png", {"BirdFly_%d.png" % f: bird_frame(f) for f in range(4)})
    write_atlas("CoinRotate.plist", "CoinRotate.png", {"Coin_%d.png" % f: coin_frame(f) for f in range(10)})


def build_stones():
    frames = {}
    for f in range(9):
        t = f / 8.0
        frames["Showup_%d.png" % f] = stone_picture(rise=min(1.0, 0.15 + t * 1.0), alpha=1.0)
    for f in range(11):
        frames["zudang_Debris_%d.png" % f] = stone_debris(f, f / 10.0)
    write_atlas("Stone.plist", "Stone.png", frames)
    save_png(frames["Showup_8.png"], "Showup_8.png")


def jobs():
    return [(build_beetles, ()), (build_birds_coins, ()), (build_stones, ())]
