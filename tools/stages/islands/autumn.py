"""Big stage 2, the autumn wood: leaves and flowers, drifting waves, curls of wind.

The figures are drawn with builders of their own: leaf, acorn and maple outlines turned into
spirals, curls of wind (tilted spirals), a flower head, nested arches, a leaf skeleton, a looping
wave and vine tendrils (the road throws a loop and crosses itself on a bridge). Each figure is
placed as drawn; every one keeps the layout rules where it stands."""
import math

from catalogue import fig
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401


def _turn(pts, cx, cy, tilt):
    """Points turned by `tilt` degrees (counter-clockwise) about (cx, cy)."""
    c, s = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def leaf(cx, cy, a0, b0, a1, b1, a_start, turns, tilt=0.0, point=1.5, cw=True, every=10):
    """A spiral on leaf outlines: pointed ovals (half-lengths a, half-widths b) whose tips sharpen
    as `point` grows past 1, shrinking from (a0, b0) to (a1, b1), tilted by `tilt` degrees."""
    n = max(3, int(abs(turns) * 360 / every))
    sgn = -1 if cw else 1
    out = []
    for i in range(n + 1):
        f = i / n
        t = math.radians(a_start + sgn * turns * 360 * f)
        s = math.sin(t)
        out.append((cx + (a0 + (a1 - a0) * f) * math.cos(t),
                    cy + (b0 + (b1 - b0) * f) * math.copysign(abs(s) ** point, s)))
    return _turn(out, cx, cy, tilt)


def curl(cx, cy, rx0, ry0, rx1, ry1, a_start, turns, tilt=0.0, cw=True, every=10):
    """A curl of wind: a spiral on ellipses from radii (rx0, ry0) to (rx1, ry1), tilted."""
    return _turn(ellipse_pts(cx, cy, rx0, ry0, rx1, ry1, a_start, turns, ccw=not cw, every=every), cx, cy, tilt)


def loops(x0, x1, y, r, count, drift=0.0, every=8):
    """A road drifting from x0 to x1 around height y that throws `count` loops of radius r
    (a stretched trochoid); drift tilts the line (points of height per point of run)."""
    n = max(8, int(abs(x1 - x0) / every) + count * 40)
    sgn = 1 if x1 > x0 else -1
    out = []
    for i in range(n + 1):
        f = i / n
        t = 2 * math.pi * count * f
        x = x0 + (x1 - x0) * f - sgn * r * math.sin(t) * 1.6
        yy = y + drift * (x0 + (x1 - x0) * f - x0) + r * (1 - math.cos(t))
        out.append((x, yy))
    return out


# ---- Places 1 to 6 ---------------------------------------------------------------------------
# An oak leaf tilted as it falls: the road runs round its outline twice, the gun on its midrib.
fig("Oak leaf", 2, [(0, 40), (40, 70), (70, 110)] + leaf(400, 230, 335, 172, 120, 70, 180, 1.8, tilt=12),
    gun=(400, 232))

# A gust along the top that turns into a wide curl on the right.
fig("Gust", 2, [(0, 60), (60, 110), (100, 220), (150, 310)] + wave(150, 330, 345, 20, 0.75)
    + curl(540, 228, 210, 168, 80, 64, 140, 1.7), gun=(240, 180))

# Two curls of wind: the left one winds in and leaves over its own turn on a bridge.
fig("Wind curl", 2, [(0, 380), (80, 390)] + curl(200, 230, 150, 150, 40, 40, 90, 1.3)
    + [(330, 110)] + curl(555, 236, 168, 142, 96, 80, 215, 1.1, cw=False),
    gun=(560, 236))

# Leaves drifting on the wind along the top, each throwing a loop over a bridge; the road comes
# back low and calm.
fig("Drifting loops", 2, [(0, 330), (40, 340)] + loops(60, 600, 350, -42, 3) + arcs((620, 228, 112, 90, -90))
    + wave(600, 300, 116, 14, 0.5) + [(230, 150), (160, 120), (110, 160), (100, 220)], gun=(420, 208))

def daisy(cx, cy, r, depth, petals, a_start, turns, sx=1.0, sy=1.0, cw=True, every=4):
    """A flower head: a circle (stretched by sx, sy) swelling into `petals` broad petals."""
    n = max(3, int(turns * 360 / every))
    sgn = -1 if cw else 1
    out = []
    for i in range(n + 1):
        t = math.radians(a_start + sgn * turns * 360 * i / n)
        k = r + depth * math.cos(petals * (t - math.radians(a_start)))
        out.append((cx + sx * k * math.cos(t), cy + sy * k * math.sin(t)))
    return out


# A sunflower: a stem rising from the bottom and a six-petalled head round the gun.
fig("Sunflower", 2, [(330, 0), (320, 50), (270, 80), (170, 70), (90, 110),
                        (60, 180), (100, 232), (170, 228), (200, 200)]
    + daisy(452, 232, 155, 36, 6, 195, 0.92, sx=1.3, sy=0.92), gun=(450, 232))

def acorn(cx, cy, a0, b0, a1, b1, a_start, turns, every=10):
    """A spiral on acorn outlines lying on their side: a square-cornered cap on the left, the nut
    narrowing to its point on the right."""
    n = max(3, int(turns * 360 / every))
    out = []
    for i in range(n + 1):
        f = i / n
        t = math.radians(a_start - turns * 360 * f)
        c, s = math.cos(t), math.sin(t)
        a, b = a0 + (a1 - a0) * f, b0 + (b1 - b0) * f
        if c < 0:   # the cap: a rounded box
            r = (abs(c) ** 4 + abs(s) ** 4) ** -0.25
            out.append((cx + 0.68 * a * r * c, cy + b * r * s))
        else:       # the nut, narrower than the cap and coming to a point
            out.append((cx + a * c, cy + b * s * (1 - 0.3 * c * c)))
    return out


# A fallen acorn on its side, the road coming in on its stalk.
fig("Fallen acorn", 2, [(0, 150), (40, 170), (62, 196)] + acorn(350, 222, 380, 174, 190, 86, 180, 1.5),
    gun=(400, 222))

# ---- Places 7 to 12 --------------------------------------------------------------------------
def _dome(cx, cy, rx, ry, a0, a1, every=12):
    """An elliptic arc from angle a0 to a1 (degrees)."""
    n = max(3, int(abs(math.radians(a1 - a0)) * (rx + ry) / 2 / every))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def arches(cx, cy, arcs_):
    """Nested half-ellipses round (cx, cy), outermost first, joined by U-turns: each (rx, ry, a0, a1)
    runs from angle a0 to a1; the next one starts at the angle this one stops."""
    out = []
    for k, (rx, ry, a0, a1) in enumerate(arcs_):
        out += _dome(cx, cy, rx, ry, a0, a1)
        if k + 1 < len(arcs_):
            nx, ny = arcs_[k + 1][:2]
            t = math.radians(a1)
            mx, my = (rx + nx) / 2, (ry + ny) / 2
            hx, hy = (rx - nx) / 2, (ry - ny) / 2
            sgn = 1 if a1 > a0 else -1          # which way the arch was turning
            tx, ty = -sgn * math.sin(t), sgn * math.cos(t)
            for j in range(1, 8):
                f = math.pi * j / 8
                out.append((cx + mx * math.cos(t) + hx * math.cos(t) * math.cos(f) + tx * (hx + hy) / 2 * math.sin(f),
                            cy + my * math.sin(t) + hy * math.sin(t) * math.cos(f) + ty * (hx + hy) / 2 * math.sin(f)))
    return out


# A leaf swaying down to the ground: three arches over the gun, each narrower than the last.
fig("Swaying leaf", 2, [(800, 112)] + arches(400, 60, [(328, 338, 9, 180), (248, 258, 180, 20), (168, 178, 20, 180)]),
    gun=(400, 64))

# A mushroom: up the stem, out under the right of the cap, over the top, back under the left and
# down the stem to the ground; the gun sits in the cap.
fig("Mushroom", 2, [(440, 0), (436, 50), (432, 120), (440, 176), (480, 200)] + wave(530, 660, 208, 4, 1.5)
    + _dome(400, 222, 312, 184, -2, 182) + wave(140, 320, 208, 4, 2.0) + [(362, 178), (368, 120), (364, 60),
                                                                           (320, 30), (230, 34), (150, 60),
                                                                           (110, 110), (140, 150)],
    gun=(400, 310))

# A fairy ring on the left where the boss stands: the road throws one wide loop round it, over a
# bridge where it leaves, and winds round the gun on the right.
fig("Fairy ring", 2, [(0, 24), (60, 34), (130, 50)] + arcs((210, 232, 128, -60, 240))
    + [(240, 60), (300, 44), (400, 56), (500, 90)] + curl(584, 250, 148, 146, 84, 80, 262, 1.12, cw=False),
    gun=(584, 250), boss=(210, 236))

def leaf_veins(sx, sy, tx, ty, width, stem=220, lead=(), every=20):
    """A leaf skeleton from its stem end (sx, sy) to its tip: the road comes up the stem and the
    wavy midrib, turns below the tip, runs down one side of the blade, round the base over the stem
    on a bridge, and up the other side."""
    L = math.hypot(tx - sx, ty - sy)
    ax, ay = (tx - sx) / L, (ty - sy) / L
    nx, ny = -ay, ax                        # the left side
    w = lambda t: width * math.sin(math.pi * (0.08 + 0.84 * t)) ** 0.7  # noqa: E731
    at = lambda t, off: (sx + ax * L * t + nx * off, sy + ay * L * t + ny * off)  # noqa: E731
    n = int(L / every)
    top = int(n * 0.9)
    out = list(lead) + [at(-stem / L, 0), at(-stem / L / 2, 0)]
    out += [at(k / n, 12 * math.sin(2 * math.pi * 2 * k / n)) for k in range(0, top + 1)]
    r = w(top / n) / 2
    cx, cy = at(top / n, r)
    out += [(cx - r * (nx * math.cos(f) - ax * math.sin(f)), cy - r * (ny * math.cos(f) - ay * math.sin(f)))
            for f in (math.pi * j / 6 for j in range(1, 6))]
    out += [at(k / n, w(k / n)) for k in range(top, -1, -1)]
    r = w(0.0)
    out += [(sx + r * (nx * math.cos(f) - ax * math.sin(f)), sy + r * (ny * math.cos(f) - ay * math.sin(f)))
            for f in (math.pi * j / 6 for j in range(1, 6))]
    out += [at(k / n, -w(k / n)) for k in range(0, int(n * 0.97) + 1)]
    return out


# A leaf skeleton lying across the screen, its veins the road.
fig("Leaf skeleton", 2, leaf_veins(196, 116, 696, 346, 122, stem=205), gun=(150, 322))


def maple(cx, cy, r0, r1, a_start, turns, depth=0.3, sx=1.25, sy=0.95, cw=True, every=3):
    """A spiral on maple-leaf outlines: five pointed lobes, the stem between the lower two."""
    n = max(3, int(turns * 360 / every))
    sgn = -1 if cw else 1
    out = []
    for i in range(n + 1):
        f = i / n
        t = math.radians(a_start + sgn * turns * 360 * f)
        k = (r0 + (r1 - r0) * f) * (1 + depth * (abs(math.cos(2.5 * (t - math.pi / 2))) ** 2.2 - 0.5))
        out.append((cx + sx * k * math.cos(t), cy + sy * k * math.sin(t)))
    return out


# A maple leaf round the gun, coming in on its stem.
fig("Maple leaf", 2, [(0, 120), (40, 70), (100, 40), (200, 28), (300, 34), (360, 50), (380, 70)]
    + maple(380, 228, 205, 186, 270, 0.87, depth=0.62, sx=1.2, sy=0.62), gun=(380, 232))

# A whirl of leaves: two roads wind in side by side round the gun, half a turn apart.
fig("Leaf whirl", 2, [(0, 380), (120, 398), (260, 405)] + curl(400, 218, 380, 188, 160, 80, 90, 1.1, every=6),
    [(480, 0), (440, 28)] + curl(400, 218, 380, 188, 160, 80, 270, 1.1, every=6), gun=(400, 218))

# ---- Places 13 to 18 -------------------------------------------------------------------------
# Swallows flying south: the road draws a swallow's wings, turns and draws a second one below.
fig("Swallows flying south", 2,
    [(0, 130), (40, 154), (80, 220), (150, 318), (240, 366), (320, 350), (372, 306), (400, 282), (430, 306),
     (490, 356), (580, 384), (660, 340), (708, 266), (712, 196), (680, 150), (620, 168), (570, 226), (500, 262),
     (440, 230), (400, 198), (360, 230), (300, 262), (230, 256), (170, 206), (146, 140), (170, 84), (240, 62),
     (310, 90)],
    gun=(400, 96))

# A stream carrying leaves round the screen to a whirl on the left; the boss watches from the bank
# on the top right.
fig("Leaf stream", 2, [(0, 396), (80, 392), (160, 372), (240, 380), (320, 362), (400, 330), (470, 282), (530, 234),
                       (610, 206), (680, 190), (712, 150), (684, 112), (600, 102), (520, 96), (440, 66),
                       (340, 70), (240, 52), (140, 58), (72, 100), (48, 180), (76, 262), (146, 300), (226, 282),
                       (262, 220), (232, 160), (170, 156)],
    gun=(380, 196), boss=(600, 326))

def tendril(x, y, size, side=1):
    """A road running right from (x, y) that curls into a teardrop loop on one side (side 1 up,
    -1 down) and comes back through itself to run on, size / 2 lower (higher)."""
    u = [(0.0, 0.0), (0.75, 0.25), (1.05, 0.8), (0.6, 1.35), (0.0, 1.1), (0.02, 0.55), (0.35, -0.25),
         (0.8, -0.5), (1.3, -0.5)]
    return [(x + size * a, y + side * size * b) for a, b in u]


# A vine climbing from the left, a leaf curling on either side of it over a little bridge, its tip
# curled up at the top right.
fig("Climbing vine", 2, [(0, 120), (40, 160), (90, 196), (130, 208)] + tendril(170, 210, 100)
    + tendril(390, 160, 92, -1) + [(560, 200), (620, 196), (660, 206)]
    + curl(610, 300, 112, 98, 56, 50, 300, 0.9, cw=False), gun=(350, 340))

# An autumn rain cloud: the road comes in on the left, rolls over its billows, runs back along the
# flat underside and turns in under the gun.
fig("Rain cloud", 2, [(0, 196), (40, 200)] + arcs((166, 196, 70, 180, 100), (276, 292, 84, 175, 55),
                                                  (436, 318, 90, 150, 30), (590, 282, 80, 120, -5),
                                                  (668, 184, 62, 60, -80))
    + [(620, 104), (500, 96), (360, 100), (230, 100), (150, 116), (130, 150), (170, 172), (300, 166), (430, 162),
       (540, 170)], gun=(420, 246))


# A burrow dug in rounded turns round the gun.
fig("Autumn burrow", 2, [(0, 40), (150, 50), (215, 150)] + box_spiral(478, 252, 252, 152, 100, 70, 180, 1.5,
                                                                     square=5),
    gun=(478, 252), boss=(100, 300))

# The finale: an eddy. The road runs straight into the middle over two bridges and winds out to a
# hole far from the gun; the boss watches from the top right.
fig("Eddy", 2, [(0, 206), (80, 208), (160, 210), (240, 212), (326, 216)]
    + curl(356, 214, 40, 36, 236, 180, 80, 2.15, cw=False, every=8), gun=(684, 220),
    boss=(604, 360))

PLACES = {1: ("Oak leaf", "as"), 2: ("Gust", "as"), 3: ("Wind curl", "as"), 4: ("Drifting loops", "as"),
          5: ("Sunflower", "as"), 6: ("Fallen acorn", "as"), 7: ("Swaying leaf", "as"), 8: ("Mushroom", "as"),
          9: ("Fairy ring", "as"), 10: ("Leaf skeleton", "as"), 11: ("Maple leaf", "as"), 12: ("Leaf whirl", "as"),
          13: ("Swallows flying south", "as"), 14: ("Leaf stream", "as"), 15: ("Climbing vine", "as"),
          16: ("Rain cloud", "as"), 17: ("Autumn burrow", "as"), 18: ("Eddy", "as")}
