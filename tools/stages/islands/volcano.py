"""Big stage 5, the volcano: craters (tight spirals), lava knots and curls, rivers of lava."""
import math

from catalogue import fig
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401


def crater(cx, cy, rx0, ry0, rx1, ry1, a0, turns, cw=True, every=20):
    """A tight spiral from radii (rx0, ry0) down (or up) to (rx1, ry1), starting at angle a0."""
    return ellipse_pts(cx, cy, rx0, ry0, rx1, ry1, a0, turns, ccw=not cw, every=every)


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

# 5: an ash cloud: the road billows round the gun in seven puffs, then curls in smoothly.
fig("Ash cloud", 5, [(350, 406), (344, 380)] + puffs(450, 226, 250, 150, 160, 96, 100, 1.12, 7, 0.13),
    gun=(450, 226))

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

PLACES = {1: ("Crater", "as"), 2: ("Lava river", "as"), 3: ("Lava curls", "as"), 4: ("Fissure", "as"),
          6: ("Twin craters", "as"), 7: ("Eruption", "as"), 8: ("Lava knot", "as"), 9: ("Magma chamber", "as")}
