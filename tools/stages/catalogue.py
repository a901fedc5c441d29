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
import math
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
    if name in FIGURES:  # a second figure of one name would silently replace the first
        raise SystemExit("catalogue: two figures are named %r" % name)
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
# Rows, gentle spirals, brooks and the curves of things that live in a meadow. Every stage of big
# stage 1 stands on one of these, as drawn.

def walk(start, heading, *moves, every=12):
    """A road walked like a plough: from start facing heading (degrees, 0 east, y up), each move a
    straight (length,) or a turn (radius, degrees; + left, - right). Turns meet straights without a
    kink, so bends of a set radius keep their spacing."""
    x, y = start
    h = math.radians(heading)
    out = [(x, y)]
    for m in moves:
        if len(m) == 1:
            n = max(1, int(m[0] / every))
            out += [(x + math.cos(h) * m[0] * i / n, y + math.sin(h) * m[0] * i / n) for i in range(1, n + 1)]
        else:
            r, a = m[0], math.radians(m[1])
            sgn = 1 if a > 0 else -1
            cx, cy = x - sgn * r * math.sin(h), y + sgn * r * math.cos(h)
            a0 = h - sgn * math.pi / 2
            n = max(2, int(abs(a) * r / every))
            out += [(cx + r * math.cos(a0 + a * i / n), cy + r * math.sin(a0 + a * i / n)) for i in range(1, n + 1)]
            h += a
        x, y = out[-1]
    return out


def _bump(r1, r2, leg, a=100):
    """An omega bend of a brook: out by a, round the far end, back by a."""
    return [(r1, a), (leg,), (r2, -2 * a), (leg,), (r1, a)]


def _ellipse_arc(cx, cy, rx, ry, a0, a1, every=12):
    n = max(3, int(abs(math.radians(a1 - a0)) * (rx + ry) / 2 / every))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]


_WAVE_UP = [(50, 55), (20,), (50, -55)]   # back up by a loop's rise


def _curl(r, rise):
    """A loop-the-loop to the left that leaves `rise` to the side of where it came in."""
    return [(r, 270), (rise,), (r, 90), (34,)]


def _fan(gx, gy, angles, ri, ro_x, ro_y):
    """Petals round (gx, gy): straight rays at the given angles from radius ri out to the ellipse
    (ro_x, ro_y), joined by round tips outside and tight turns inside."""
    ends = []
    for a in angles:
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        ro = 1 / math.hypot(c / ro_x, s / ro_y)
        ends.append(((gx + ri * c, gy + ri * s), (gx + ro * c, gy + ro * s)))
    pts = []
    out = False
    for k, (inner, outer) in enumerate(ends):
        pts += [inner, outer] if out else [outer, inner]
        if k + 1 < len(ends):
            p = outer if out else inner
            q = ends[k + 1][1] if out else ends[k + 1][0]
            mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
            r = math.hypot(q[0] - p[0], q[1] - p[1]) / 2
            base = math.atan2(p[1] - my, p[0] - mx)
            # the half circle that bulges away from the gun at a tip, towards it at a turn
            sides = [[(mx + r * math.cos(base + sgn * math.pi * j / 6), my + r * math.sin(base + sgn * math.pi * j / 6))
                      for j in range(1, 6)] for sgn in (1, -1)]
            sides.sort(key=lambda arc: math.hypot(arc[2][0] - gx, arc[2][1] - gy), reverse=out)
            pts += sides[0]
        out = not out
    return pts


# 1: four rows from the top-right, the first one coming in over the gun on the right; the stage-1
# lesson shots are laid out for them.
fig("Meadow rows", 1, mirror(snake_pts([392, 292, 194, 96], 240, 720, amp=4, lead=(0, 392), last_end=330)),
    gun=(700, 240))
# 2: one and a half turns round the gun; the chest lesson's chests are seen over empty road.
fig("Round the well", 1, [(480, 0), (420, 40)] + ellipse_pts(384, 238, 330, 166, 140, 76, 256, 1.8, ccw=False),
    gun=(384, 238))
# 3: furrows from the bottom-left corner, gun on the right.
fig("Six furrows", 1, meander_pts([60, 160, 260, 360, 460, 560], [352, 84, 352, 84, 352], (60, 0), 150),
    gun=(690, 252))
# 4: a five-leaf flower round the gun.
fig("Five petals", 1, [(800, 106), (620, 104)] + ellipse_pts(384, 238, 330, 166, 140, 76, 288, 1.8, ccw=False,
                                                             wobble=0.04, lobes=5), gun=(384, 238))
# 5: the birds come down the left past the gun, along the bottom and curl up on the right; the
# lesson shots meet the chain square on, from above on the bottom row.
fig("Birds' lane", 1, [(0, 318), (30, 296), (42, 240), (44, 176), (62, 122), (120, 98), (276, 96), (430, 96),
                       (600, 100), (700, 170), (716, 270), (660, 360), (520, 396), (380, 380), (300, 300),
                       (330, 220), (440, 190), (570, 210), (620, 290), (560, 330), (470, 310)], gun=(120, 200))
# 6: a snail shell on the left, gun and stones on the right.
fig("Snail", 1, [(800, 396), (620, 398)] + ellipse_pts(290, 238, 240, 166, 86, 60, 78, 2.0), gun=(640, 226))
# 7: a brook with omega bends out and back, under the coin counter.
fig("Oxbow", 1, walk((0, 250), 0, (250,), *_bump(26, 34, 56), (50,), *_bump(26, 34, 56), (40,), (45, -90), (0,),
                     (45, -90), (30,), *_bump(26, 34, 40), (50,), *_bump(26, 34, 40), (50,), *_bump(26, 34, 40), (5,)),
    gun=(690, 252))
# 8: the lead-in passes under the first turn of a spiral that grows out of it (the first bridge).
fig("Sunrise", 1, [(0, 40), (90, 70), (160, 130)] + ellipse_pts(384, 238, 160, 96, 300, 168, 180, 1.5, ccw=False),
    gun=(384, 238))
# 9: the first boss: a burrow spiral on the right, the boss and the gun on the left.
fig("Rabbit hill", 1, [(0, 40), (200, 38), (300, 60)] + ellipse_pts(478, 238, 250, 156, 100, 60, 250, 1.8),
    gun=(130, 136), boss=(120, 316))
# 10: three arches of a rainbow over the gun, joined at their feet.
fig("Rainbow", 1, [(0, 70), (40, 100)] + _ellipse_arc(392, 140, 326, 250, 180, 0) + arcs((672, 140, 46, 0, -180))[1:-1]
    + _ellipse_arc(392, 140, 234, 158, 0, 180) + arcs((204, 140, 46, 180, 360))[1:-1]
    + _ellipse_arc(392, 140, 142, 86, 180, 0)[:-1], gun=(392, 126))
# 11: a brook in three wide bends, the gun at its source.
fig("Brook", 1, [(0, 350)] + wave(40, 600, 350, 36, 1.5) + [(660, 300), (640, 240)] + wave(600, 80, 236, 36, 1.5)
    + [(40, 180), (80, 122)] + wave(120, 600, 122, 36, 1.5), gun=(730, 240))
# 12: two hedges of columns, one down the left, one up the right.
fig("Two hedges", 1, left_columns([40, 110, 180, 250])[:-4],
    [(410, 0)] + right_columns([410, 482, 554, 626, 698], False, end=0.5)[1:], gun=(330, 240))
# 13: a swallow's flight: dives and climbs, one loop-the-loop, and a last curl round the gun.
fig("Swallows", 1, [(0, 90), (50, 100), (90, 160), (110, 250), (150, 320), (210, 340), (260, 300), (280, 220),
                    (300, 140), (340, 80), (400, 70), (450, 110), (480, 200), (486, 290), (460, 360), (400, 378),
                    (352, 340), (356, 280), (420, 252), (500, 250), (560, 212), (590, 140), (640, 106), (696, 136),
                    (716, 230), (694, 320), (630, 368), (566, 330)], gun=(630, 246))
# 14: the boss frozen inside a C.
fig("Frozen lake", 1, [(0, 100), (140, 112), (280, 94), (420, 110), (560, 96), (650, 110), (708, 160), (722, 250),
                       (694, 334), (590, 390), (420, 400), (250, 392), (120, 356), (74, 280), (96, 206), (190, 174),
                       (330, 188), (460, 172), (560, 168)], gun=(400, 276), boss=(614, 274))
# 15: two ponds, each fed along a screen edge, the gun on the bank between them.
fig("Twin ponds", 1, [(800, 400), (600, 398), (400, 398), (250, 394)] + ellipse_pts(158, 212, 138, 150, 66, 70, 80, 1.5)
    + [(160, 214)],
    [(0, 30), (200, 32), (360, 36), (460, 66), (540, 96)] + ellipse_pts(600, 228, 126, 132, 56, 56, 262, 1.5)
    + [(600, 228)], gun=(378, 214))
# 16: four tulips fanned out over the gun, drawn in one stroke from the left.
fig("Tulips", 1, [(0, 100), (30, 110)] + _fan(372, 56, [172, 146, 120, 94, 68, 42, 16], 122, 320, 290), gun=(372, 56))
# 17: a daisy chain: three loops on bridges over their own stalks, back along the top to the gun
# standing at the head of the chain.
fig("Daisy chain", 1, walk((0, 160), 0, (230,), *_curl(46, 58), *_WAVE_UP, (60,), *_curl(46, 58), *_WAVE_UP, (60,),
                           *_curl(46, 58), (10,), (50, 90), (140,), (60, 90), (460,)), gun=(88, 272))
# 18: the finale: the chain lassoes the old oak where the boss stands, then rings the gun.
fig("Old oak", 1, walk((0, 250), 0, (300,), (90, -270), (140,), (60, -90), (350,), (70, -90), (100,), (70, -90), (110,),
                       (60, -90), (60,), (60, -90), (60,), (60, -90), (40,)),
    gun=(540, 210), boss=(300, 160))


# Each later big stage's figures, and the place each one takes, live in its island's module.
import islands  # noqa: E402,F401  (registers their figures)
