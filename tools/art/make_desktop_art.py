#!/usr/bin/env python3
"""Generates the desktop program's own pictures: the backdrop behind the bars of a window whose shape is
not 5:3, and the program's icons at the sizes desktops look for."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import canvas  # noqa: E402
from screen_kit import BALL_COLOURS, cloud_blob, draw_ball, save, save_jpeg, sky, sun_glow  # noqa: E402

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def backdrop():
    """A soft sky with clouds and a few out-of-focus marbles; dimmed by the renderer behind the bars."""
    rnd = random.Random(1301)
    w, h = 960, 640
    surf, ctx = canvas(w, h)
    sky(ctx, w, h, (0.20, 0.45, 0.82), (0.66, 0.84, 0.98))
    sun_glow(ctx, w / 2, h * 0.42, 420, 0.35)
    for _ in range(16):
        cw = rnd.uniform(160, 320)
        cloud_blob(ctx, rnd.uniform(-60, w + 60), rnd.uniform(40, h - 40), cw, cw * 0.42, rnd, alpha=0.45)
    for _ in range(26):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(10, 34)
        ctx.push_group()
        draw_ball(ctx, x, y, r, BALL_COLOURS[rnd.randrange(len(BALL_COLOURS))])
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.35)
    save_jpeg(surf, "Backdrop.jpg", quality=85)


def icon(size):
    """Three marbles in a curve on a rounded sky tile."""
    surf, ctx = canvas(size, size)
    s = size / 64.0
    r = 12 * s
    ctx.new_sub_path()
    for cx, cy, a0 in ((size - r, r, -90), (size - r, size - r, 0), (r, size - r, 90), (r, r, 180)):
        ctx.arc(cx, cy, r, math.radians(a0), math.radians(a0 + 90))
    ctx.close_path()
    ctx.save()
    ctx.clip()
    sky(ctx, size, size, (0.22, 0.50, 0.90), (0.70, 0.88, 1.0))
    ctx.restore()
    for (cx, cy, rr), colour in zip(((17, 42, 11), (32, 28, 12), (47, 42, 11)), (0, 2, 4)):
        draw_ball(ctx, cx * s, cy * s, rr * s, BALL_COLOURS[colour])
    save(surf, "icons/marblechain-%d.png" % size)


def main():
    backdrop()
    for size in ICON_SIZES:
        icon(size)


if __name__ == "__main__":
    main()
