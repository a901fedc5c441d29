"""The road figures: every stage's road is one of these, placed as drawn or mirrored / flipped.
A figure is a few control points (smoothed by one spline at stage build), the gun's place, and for
a boss arena the boss's place. Each big stage adds figures in its island's look:

  1 meadow   rows, gentle spirals and columns
  2 autumn   leaves and flowers, drifting waves, curls of wind
  3 canyon   zig-zag gullies, box spirals, deep meanders
  4 snow     skating loops, figures of eight, wide ovals
  5 volcano  craters (tight spirals), lava knots
  6 crystal  facets: rounded boxes, diamonds, stars
"""
from dataclasses import dataclass
from typing import List, Optional, Tuple

from shapes import ellipse_pts, meander_pts, mirror, snake_pts
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave


@dataclass
class Figure:
    name: str
    big: int                               # big stage that brings it in
    paths: List[list]                      # control points of one or two paths, start to hole
    gun: Tuple[int, int]
    boss: Optional[Tuple[int, int]] = None  # a boss arena: where the boss stands
    over: Tuple[int, ...] = ()             # crossings where the later pass runs under instead


FIGURES = {}


def fig(name, big, *paths, gun, boss=None, over=()):
    FIGURES[name] = Figure(name, big, [list(p) for p in paths], gun, boss, over)


def moved_pt(p, t):
    """A point under one of the four placements: as drawn, mirrored (left-right), flipped
    (top-bottom, within the road band) or both."""
    x, y = p
    if t in ("mx", "rot"):
        x = 800 - x
    if t in ("fy", "rot"):
        y = 428 - y
    return (x, y)


def moved(pts, t):
    return [moved_pt(p, t) for p in pts]


# ---- Big stage 1: the meadow ------------------------------------------------------------------
# Stage 1's rows come in over the gun on the right; its lesson shots are laid out for them.
fig("Meadow rows", 1, mirror(snake_pts([392, 292, 194, 96], 240, 720, amp=4, lead=(0, 392), last_end=330)),
    gun=(700, 240))
# One and a half turns round the gun; the chest lesson's chests are seen over empty road.
fig("Round the well", 1, [(480, 0), (420, 40)] + ellipse_pts(384, 238, 330, 166, 140, 76, 256, 1.8, ccw=False),
    gun=(384, 238))
fig("Six furrows", 1, meander_pts([60, 160, 260, 360, 460, 560], [352, 84, 352, 84, 352], (60, 0), 150),
    gun=(690, 252))
fig("Birds' lane", 1, [(0, 318), (30, 296), (42, 240), (44, 176), (62, 122), (120, 98), (276, 96), (430, 96),
                       (600, 100), (700, 170), (716, 270), (660, 360), (520, 396), (380, 380), (300, 300),
                       (330, 220), (440, 190), (570, 210), (620, 290), (560, 330), (470, 310)], gun=(120, 200))
fig("Snail", 1, [(800, 396), (620, 398)] + ellipse_pts(290, 238, 240, 166, 86, 60, 78, 2.0), gun=(640, 226))
fig("Brook", 1, [(0, 350)] + wave(40, 600, 350, 36, 1.5) + [(660, 300), (640, 240)] + wave(600, 80, 236, 36, 1.5)
    + [(40, 180), (80, 122)] + wave(120, 600, 122, 36, 1.5), gun=(730, 240))
fig("Sunrise", 1, [(0, 40), (90, 70), (160, 130)] + ellipse_pts(384, 238, 160, 96, 300, 168, 180, 1.5, ccw=False),
    gun=(384, 238))
fig("Fence", 1, [(0, 400)] + wave(40, 520, 392, 10, 1.0) + arcs((520, 330, 62, 90, -90))
    + meander_pts([460, 370, 280, 190, 100], [180, 268, 80, 268], (460, 268), 80)[1:], gun=(650, 200))
fig("Two hedges", 1, left_columns([40, 110, 180, 250])[:-4],
    [(410, 0)] + right_columns([410, 482, 554, 626, 698], False, end=0.5)[1:], gun=(330, 240))
fig("Frozen lake", 1, [(0, 110), (140, 112), (280, 94), (420, 110), (560, 96), (650, 110), (708, 160), (722, 250),
                       (694, 334), (590, 390), (420, 400), (250, 392), (120, 356), (74, 280), (96, 206), (190, 174),
                       (330, 188), (460, 172), (560, 168)], gun=(400, 276), boss=(614, 274))


# Each later big stage's figures, and the place each one takes, live in its island's module.
import islands  # noqa: E402,F401  (registers their figures)
