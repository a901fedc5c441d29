"""Draws a stage's road picture (the groove the balls roll in) and the bridge masks at crossings."""
import math
import random
import sys
import os

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from common import canvas  # noqa: E402

from model import ROAD_WIDTH, SCREEN_H, SCREEN_W  # noqa: E402

BRIDGE_CLIP = 60      # radius of the bridge piece drawn over the lower road

# Earth tones per big stage: rim, groove floor, floor light (meadow, autumn, canyon, snow, volcano, crystal).
PALETTES = {
    1: ((0.62, 0.50, 0.34), (0.36, 0.27, 0.18), (0.45, 0.35, 0.24)),
    2: ((0.60, 0.42, 0.28), (0.34, 0.22, 0.14), (0.44, 0.30, 0.20)),
    3: ((0.76, 0.56, 0.36), (0.48, 0.32, 0.20), (0.58, 0.41, 0.27)),
    4: ((0.70, 0.74, 0.80), (0.40, 0.44, 0.52), (0.50, 0.55, 0.63)),
    5: ((0.42, 0.36, 0.34), (0.20, 0.15, 0.14), (0.30, 0.22, 0.20)),
    6: ((0.46, 0.42, 0.62), (0.20, 0.18, 0.32), (0.29, 0.26, 0.44)),
}


def _pic(p):
    return (p[0], SCREEN_H - p[1])


def _extend_start(pts):
    """Runs the first point on past the screen edge it sits on, so the groove comes from off screen."""
    (x0, y0), (x1, y1) = pts[0], pts[min(8, len(pts) - 1)]
    if min(x0, SCREEN_W - x0, y0) > 12:
        return pts
    dx, dy = x0 - x1, y0 - y1
    n = math.hypot(dx, dy) or 1.0
    return [(x0 + dx / n * 40, y0 + dy / n * 40)] + list(pts)


def _stroke(ctx, pts, width, rgba, dx=0.0, dy=0.0, cap=cairo.LINE_CAP_ROUND):
    ctx.save()
    ctx.translate(dx, dy)
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*rgba)
    ctx.move_to(*_pic(pts[0]))
    for p in pts[1:]:
        ctx.line_to(*_pic(p))
    ctx.stroke()
    ctx.restore()


def _road_layers(ctx, pts, pal, seed, shadow=True, bridge=False):
    rim, floor, light = pal
    W = ROAD_WIDTH
    if shadow:
        for k, a in ((22, 0.06), (18, 0.08), (14, 0.10)):
            _stroke(ctx, pts, W + k, (0, 0, 0, a), 3, 5)
    if bridge:
        for k, a in ((26, 0.05), (20, 0.08), (14, 0.11)):
            _stroke(ctx, pts, W + k, (0, 0, 0, a), 3, 6)
    _stroke(ctx, pts, W + 12, (rim[0] * 0.7, rim[1] * 0.7, rim[2] * 0.7, 1))
    _stroke(ctx, pts, W + 8, rim + (1,))
    _stroke(ctx, pts, W + 4, (min(1, rim[0] * 1.18), min(1, rim[1] * 1.18), min(1, rim[2] * 1.18), 1), -1, -1.5)
    _stroke(ctx, pts, W + 2, rim + (1,), 0.5, 0.8)
    _stroke(ctx, pts, W - 2, floor + (1,))
    _stroke(ctx, pts, W - 12, light + (0.85,), 1, 2.5)
    _stroke(ctx, pts, W - 24, (light[0] * 1.08, light[1] * 1.08, light[2] * 1.08, 0.6), 1.5, 3.5)
    # Pebbles in the groove floor.
    rng = random.Random(seed)
    for k in range(0, len(pts), 9):
        x, y = _pic(pts[k])
        ang = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(0, W * 0.38)
        ctx.arc(x + r * math.cos(ang), y + r * math.sin(ang), rng.uniform(0.8, 2.0), 0, 2 * math.pi)
        shade = rng.uniform(0.75, 1.25)
        ctx.set_source_rgba(floor[0] * shade, floor[1] * shade, floor[2] * shade, 0.7)
        ctx.fill()


def _bridge(ctx, cross, dense, pal, seed):
    """The upper road's piece around a crossing, with walls, drawn over whatever lies below."""
    pi, idx = cross.over
    d = dense[pi]
    piece = d[max(0, idx - 90):idx + 91]
    cx, cy = _pic(cross.centre)
    ctx.save()
    ctx.arc(cx, cy, BRIDGE_CLIP, 0, 2 * math.pi)
    ctx.clip()
    _road_layers(ctx, piece, pal, seed, shadow=False, bridge=True)
    ctx.restore()


def draw_track(stage, lay):
    pal = PALETTES[stage.big]
    surf, ctx = canvas(SCREEN_W, SCREEN_H)
    for pi, d in enumerate(lay.dense):
        pts = _extend_start(d[::2] + [d[-1]])
        _road_layers(ctx, pts, pal, stage.sid * 31 + pi)
    for k, c in enumerate(lay.crossings):
        _bridge(ctx, c, lay.dense, pal, stage.sid * 131 + k)
    return surf


def draw_mask(stage, lay, k):
    surf, ctx = canvas(SCREEN_W, SCREEN_H)
    _bridge(ctx, lay.crossings[k], lay.dense, PALETTES[stage.big], stage.sid * 131 + k)
    return surf
