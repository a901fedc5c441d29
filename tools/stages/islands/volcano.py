"""Big stage 5, the volcano: craters (tight spirals), lava knots and curls, rivers of lava."""
import math

from catalogue import fig
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401


def crater(cx, cy, rx0, ry0, rx1, ry1, a0, turns, cw=True, every=20, ease=1.0):
    """A tight spiral from radii (rx0, ry0) down (or up) to (rx1, ry1), starting at angle a0;
    ease > 1 keeps the outer turns close and opens the inner ones."""
    if ease == 1.0:
        return ellipse_pts(cx, cy, rx0, ry0, rx1, ry1, a0, turns, ccw=not cw, every=every)
    n = max(2, int(turns * 360 / every))
    sgn = -1 if cw else 1
    out = []
    for i in range(n + 1):
        f = i / n
        g = f ** ease
        a = math.radians(a0 + sgn * 360 * turns * f)
        out.append((cx + (rx0 + (rx1 - rx0) * g) * math.cos(a), cy + (ry0 + (ry1 - ry0) * g) * math.sin(a)))
    return out


def curls(x0, x1, y, loops, lift, up=True, squash=1.0, every=8):
    """A row of `loops` whole loops from x0 to x1 (either way) round height y: a prolate trochoid
    whose loops stand `lift` times the forward step tall (times `squash`), pointing up or down;
    each loop crosses itself once."""
    n = int(loops * 360 / every)
    a = (x1 - x0) / (2 * math.pi * loops)
    b = abs(a) * lift
    s = 1 if up else -1
    out = []
    for i in range(n + 1):
        t = math.pi + 2 * math.pi * loops * i / n
        out.append((x0 + a * (t - math.pi) - math.copysign(b, a) * math.sin(t), y + s * squash * b * math.cos(t)))
    return out


def jagged(x0, x1, y0, y1, amps, every=12):
    """A zig-zag crack from (x0, y0) to (x1, y1): straight strokes between sharp turns, turn k
    standing amps[k] off the line (sign alternating)."""
    corners = [(x0, y0)]
    n = len(amps)
    for k, amp in enumerate(amps):
        f = (k + 0.5) / n
        corners.append((x0 + (x1 - x0) * f, y0 + (y1 - y0) * f + (amp if k % 2 == 0 else -amp)))
    corners.append((x1, y1))
    out = [corners[0]]
    for (ax, ay), (bx, by) in zip(corners, corners[1:]):
        m = max(2, int(math.hypot(bx - ax, by - ay) / every))
        out += [(ax + (bx - ax) * i / m, ay + (by - ay) * i / m) for i in range(1, m + 1)]
    return out


def loops_along(p0, p1, loops, lift, squash=1.0, up=True):
    """curls() laid along the line from p0 to p1, starting on p0 and ending on p1."""
    (x0, y0), (x1, y1) = p0, p1
    L = math.hypot(x1 - x0, y1 - y0)
    c, s = (x1 - x0) / L, (y1 - y0) / L
    row = curls(0, L, 0, loops, lift, up, squash)
    dy = row[0][1]
    return [(x0 + c * x - s * (y - dy), y0 + s * x + c * (y - dy)) for x, y in row]


def puffs(cx, cy, rx0, ry0, rx1, ry1, a0, turns, n, depth, cw=False, every=4):
    """A spiral from radii (rx0, ry0) to (rx1, ry1) whose first turn billows out in n puffs of
    `depth` (a fraction of the radius) with sharp dips between them, a cloud's edge, and then
    runs on smoothly."""
    m = max(3, int(abs(turns) * 360 / every))
    sgn = -1 if cw else 1
    out = []
    for i in range(m + 1):
        f = i / m
        g = f * turns                     # turns done
        a = math.radians(a0 + sgn * 360 * g)
        k = 1 + depth * abs(math.sin(math.pi * n * g)) * max(0.0, min(1.0, (1.0 - g) * 6))
        out.append((cx + (rx0 + (rx1 - rx0) * f) * k * math.cos(a), cy + (ry0 + (ry1 - ry0) * f) * k * math.sin(a)))
    return out


def whorl(cx, cy, rx, ry, rc, a0, turns, cw=True, every=10):
    """A double spiral: in along one arm from radii (rx, ry) to rc, an S through the middle, and
    out along the arm between the turns of the first."""
    n = max(3, int(turns * 360 / every))
    sgn = -1 if cw else 1
    arm = []
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + sgn * 360 * turns * f)
        k = 1 - f
        arm.append((cx + (rc + (rx - rc) * k) * math.cos(a), cy + (rc * ry / rx + (ry - rc * ry / rx) * k) * math.sin(a)))
    back = [(2 * cx - x, 2 * cy - y) for x, y in reversed(arm)]
    return arm + [(cx, cy)] + back


def bubble(c0, c1, rx0, ry0, rx1, ry1, a0, turns, cw=True, every=8):
    """A spiral whose centre drifts from c0 to c1 as it closes: its turns crowd on one side and
    open on the other, like a bubble rising in lava."""
    n = max(3, int(turns * 360 / every))
    sgn = -1 if cw else 1
    out = []
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + sgn * 360 * turns * f)
        cx, cy = c0[0] + (c1[0] - c0[0]) * f, c0[1] + (c1[1] - c0[1]) * f
        out.append((cx + (rx0 + (rx1 - rx0) * f) * math.cos(a), cy + (ry0 + (ry1 - ry0) * f) * math.sin(a)))
    return out


def waisted(cx, cy, rx0, ry0, rx1, ry1, a0, turns, dips, depth, width=32.0, cw=True, every=6):
    """A spiral pinched in at the angles `dips` (degrees) by `depth` of its radius: a crater of
    two or more chambers."""
    n = max(3, int(turns * 360 / every))
    sgn = -1 if cw else 1
    out = []
    for i in range(n + 1):
        f = i / n
        deg = a0 + sgn * 360 * turns * f
        k = 1.0
        for d in dips:
            off = (deg - d + 180) % 360 - 180
            k -= depth * math.exp(-(off / width) ** 2)
        a = math.radians(deg)
        out.append((cx + (rx0 + (rx1 - rx0) * f) * k * math.cos(a), cy + (ry0 + (ry1 - ry0) * f) * k * math.sin(a)))
    return out


def _arch(cx, cy, rx, ry, a0, a1, every=10):
    step = every if a1 > a0 else -every
    return [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a))) for a in range(a0, a1 + step, step)]


def river(p0, p1, amp, bends, phase=0.0, every=25):
    """A lava river from p0 to p1 swinging `bends` half waves of `amp` across its course."""
    (x0, y0), (x1, y1) = p0, p1
    L = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / L, (y1 - y0) / L
    n = max(3, int(L / every))
    out = []
    for i in range(n + 1):
        f = i / n
        off = amp * math.sin(math.pi * bends * f + phase)
        out.append((x0 + ux * L * f - uy * off, y0 + uy * L * f + ux * off))
    return out


# 1: a river of lava from the top right runs down into a tight crater round the gun on the left.
fig("Crater", 5, [(800, 392), (720, 388)] + river((680, 370), (480, 120), 40, 3)[1:]
    + [(420, 60), (330, 42)] + crater(220, 212, 180, 186, 90, 88, -52, 1.75)[1:],
    gun=(220, 212))

# 2: a broad lava river sweeps down the screen in wide bends and pools round the gun.
fig("Lava river", 5, [(0, 330)] + river((40, 320), (440, 70), 80, 4)[1:]
    + crater(570, 240, 140, 150, 84, 84, 245, 1.15, cw=False)[1:],
    gun=(570, 240))

# 3: a row of lava curls along the top, then back along a low wave to the gun's side.
fig("Lava curls", 5, [(0, 300), (50, 296)] + curls(100, 600, 335, 3, 3.2, squash=0.66)[1:]
    + arcs((600, 218, 117, 90, -90))[1:] + wave(600, 110, 101, 10, 1.5)[1:],
    gun=(400, 188))

# 4: a fissure cracks down the screen in jagged strokes, turns, and cracks back below the gun.
fig("Fissure", 5, [(0, 372)] + jagged(40, 600, 370, 300, (34, 48, 26, 52, 40, 30, 46))[1:]
    + arcs((620, 200, 100, 80, -90))[1:] + jagged(600, 110, 100, 70, (30, 44, 24, 50, 36, 28))[1:],
    gun=(380, 200))

# 6: two craters: the road comes down from the top right through a loop round the right one,
# crossing itself, then closes in on the gun in the left one.
fig("Twin craters", 5, [(730, 406), (712, 380)] + loops_along((716, 330), (470, 110), 1, 3.0, 0.62, up=False)[1:]
    + [(440, 80), (380, 44), (300, 38)] + crater(230, 216, 170, 178, 92, 88, -96, 1.5)[1:],
    gun=(230, 216))

# 7: an eruption: the lava wells up from a vent on the left and spirals outwards to the gun's side.
fig("Eruption", 5, crater(280, 214, 50, 36, 250, 160, 45, 2.5, cw=False),
    gun=(620, 230))

# 8: a lava knot: the road dives over its own rings to the gun, then winds outwards round it,
# passing under the bridge it came in on.
fig("Lava knot", 5, [(20, 406), (60, 380), (160, 330), (260, 285)]
    + crater(400, 230, 108, 84, 300, 168, 150, 1.6, cw=False)[1:],
    gun=(400, 222))

# 9: the magma chamber: the road throws a loop round the boss, crossing itself, then sweeps
# round the gun on the right.
fig("Magma chamber", 5, [(0, 90), (80, 96), (150, 140), (200, 196), (260, 214), (350, 206), (450, 224), (494, 290), (468, 360),
                         (400, 392), (330, 372), (300, 300), (310, 210), (340, 140), (420, 100), (540, 104),
                         (650, 130), (704, 210), (700, 300), (646, 362), (572, 370)],
    gun=(590, 246), boss=(396, 300))

# 5: an ash cloud: a plume rises up the left and billows round the gun in seven puffs.
fig("Ash cloud", 5, [(120, 0), (112, 40), (72, 110), (60, 200), (90, 270), (160, 290)]
    + puffs(470, 222, 250, 150, 150, 96, 168, 1.14, 7, 0.13, cw=True)[1:],
    gun=(470, 222))

# 10: a lava whorl: the road winds into a double spiral on the left and out again, under the
# gun's eye on the right.
fig("Lava whorl", 5, [(800, 118), (720, 116), (620, 130), (540, 170)] + whorl(290, 200, 220, 170, 58, 8, 0.9)[1:],
    gun=(640, 250))

# 11: a lava bubble: a spiral whose turns crowd on the left and open out to the gun on the right.
fig("Lava bubble", 5, [(0, 222)] + bubble((370, 222), (490, 222), 330, 182, 124, 86, 180, 1.5)[1:],
    gun=(490, 222))

# 13: lava falls: the road tumbles down the right in two loops, then crosses to a crater round
# the gun on the left.
fig("Lava falls", 5, [(480, 406), (560, 405), (640, 400)] + loops_along((680, 380), (680, 140), 2, 3.4, 0.8, up=False)[1:]
    + [(656, 110), (580, 100), (500, 92), (420, 62)] + crater(250, 214, 180, 150, 96, 84, -70, 1.3)[1:],
    gun=(250, 214))

# 12: twin vents: two chains each wind down into a crater of their own and drop into the vent
# at its heart; the gun stands between the craters' feet.
fig("Twin vents", 5, [(0, 330), (40, 380), (100, 398)] + crater(200, 232, 170, 172, 76, 76, 110, 1.8, every=10)[1:],
    [(790, 380), (760, 400), (690, 405), (600, 404), (520, 400), (456, 384), (426, 320)]
    + crater(575, 244, 155, 152, 72, 72, 168, 1.5, cw=False, every=10)[1:],
    gun=(400, 86))

# 14: the ember nest: the road coils once round the boss's nest, leaves over its own first turn,
# and sweeps round the gun on the right.
fig("Ember nest", 5, [(0, 40), (80, 50)] + crater(212, 230, 160, 164, 96, 98, 250, 1.2, cw=False)[1:]
    + [(330, 390), (460, 392), (600, 376), (690, 300), (700, 200), (640, 120), (540, 104), (440, 140)],
    gun=(560, 240), boss=(212, 230))

# 15: a lava dome: three arches nested one in the other, the road turning back at each foot,
# over the gun at the dome's floor.
fig("Lava dome", 5, [(0, 100), (30, 114)] + _arch(380, 132, 330, 272, 180, 0) + [(702, 106), (682, 98), (662, 106)]
    + _arch(380, 132, 274, 216, 0, 180) + [(114, 106), (134, 98), (154, 106)] + _arch(380, 132, 218, 160, 180, 10),
    gun=(380, 182))

# 17: a chain of volcanoes: the road climbs over three cones, dipping into each crater, then runs
# back along their feet under the gun.
fig("Volcano chain", 5, [(0, 300), (50, 330), (110, 364), (140, 376), (162, 352), (186, 374), (220, 330),
                         (280, 214), (340, 330), (376, 378), (402, 354), (428, 378), (462, 330), (522, 214),
                         (582, 330), (616, 376), (640, 352), (664, 372), (700, 300), (706, 200), (660, 130),
                         (580, 104), (490, 82), (380, 76), (270, 80), (170, 96)],
    gun=(400, 162))

# 16: a lava tube: the road runs in along the bottom, throws a loop round the gun, crossing itself,
# and winds away to the left.
fig("Lava tube", 5, [(0, 70), (120, 64), (260, 70), (380, 120), (450, 200), (480, 300), (560, 368), (660, 340),
                     (706, 250), (680, 150), (580, 110), (470, 140), (400, 200), (330, 280), (250, 320),
                     (150, 300), (90, 230), (110, 160), (190, 140)],
    gun=(570, 238))

# 18: the heart of the volcano: a crater of two chambers, the gun in one and the boss in the other;
# the road winds round them both and ends between them, so the chain's head shields the boss.
fig("Heart of the volcano", 5, [(90, 0), (60, 50), (42, 120), (44, 180)]
    + waisted(370, 224, 320, 184, 176, 96, 180, 1.25, (90, 270), 0.22, width=26)[1:]
    + [(371, 270), (373, 232), (374, 196)],
    gun=(292, 226), boss=(456, 226))

PLACES = {1: ("Crater", "as"), 2: ("Lava river", "as"), 3: ("Lava curls", "as"), 4: ("Fissure", "as"),
          5: ("Ash cloud", "as"), 6: ("Twin craters", "as"), 7: ("Eruption", "as"), 8: ("Lava knot", "as"),
          9: ("Magma chamber", "as"), 10: ("Lava whorl", "as"), 11: ("Lava bubble", "as"), 12: ("Twin vents", "as"),
          13: ("Lava falls", "as"), 14: ("Ember nest", "as"), 15: ("Lava dome", "as"), 16: ("Lava tube", "as"),
          17: ("Volcano chain", "as"), 18: ("Heart of the volcano", "as")}
