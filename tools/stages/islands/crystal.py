"""Big stage 6, the crystal caves: facets, rounded boxes, diamonds, stars.

The caves' roads are cut, not grown: straight facets meeting at rounded corners. `facets` rounds
a list of corners, `gem_spiral` winds polygons (hexagons, diamonds, stars) in towards the gun."""
import math

from catalogue import fig


def _unit(ax, ay, bx, by):
    d = math.hypot(bx - ax, by - ay)
    return (bx - ax) / d, (by - ay) / d, d


def facets(corners, r=36, every=24):
    """Straight runs through the corners, each corner rounded (radius about r, smaller where
    the runs are short); a corner may carry its own radius as (x, y, r). The first and last
    points are the road's ends."""
    pts = [tuple(c[:2]) for c in corners]
    rad = [c[2] if len(c) > 2 else r for c in corners]
    out = [pts[0]]
    for i in range(1, len(pts)):
        ax, ay = out[-1]
        px, py = pts[i]
        if i + 1 < len(pts):
            ux, uy, d0 = _unit(*pts[i - 1], px, py)
            vx, vy, d1 = _unit(px, py, *pts[i + 1])
            turn = math.acos(max(-1.0, min(1.0, ux * vx + uy * vy)))
            t = min(rad[i] * math.tan(turn / 2), 0.45 * d0, 0.45 * d1)
            bx, by = px - ux * t, py - uy * t
        else:
            bx, by = px, py
        n = max(1, int(math.hypot(bx - ax, by - ay) / every))
        out += [(ax + (bx - ax) * k / n, ay + (by - ay) * k / n) for k in range(1, n + 1)]
        if i + 1 < len(pts):
            ex, ey = px + vx * t, py + vy * t
            m = max(2, int(t / 6))
            for k in range(1, m + 1):
                s = k / m
                out.append(((1 - s) ** 2 * bx + 2 * s * (1 - s) * px + s * s * ex,
                            (1 - s) ** 2 * by + 2 * s * (1 - s) * py + s * s * ey))
    return out


def gem_spiral(cx, cy, rx0, ry0, rx1, ry1, sides, a0, turns, cw=True, star=1.0):
    """The corners of polygons winding from radii (rx0, ry0) to (rx1, ry1): `sides` corners a
    turn from angle a0 (degrees); with star < 1 every other corner sits that much further in."""
    n = int(round(sides * turns))
    sgn = -1 if cw else 1
    out = []
    for k in range(n + 1):
        f = k / n
        a = math.radians(a0 + sgn * 360.0 * k / sides)
        s = star if k % 2 else 1.0
        out.append((cx + (rx0 + (rx1 - rx0) * f) * s * math.cos(a), cy + (ry0 + (ry1 - ry0) * f) * s * math.sin(a)))
    return out


# ---- The figures, in the order of their places --------------------------------------------------

# A hexagon cut wide, wound one and a half times round the gun: the caves' opening hall.
fig("Hex geode", 6, facets([(0, 100), (40, 190)] + gem_spiral(390, 220, 330, 212, 150, 96, 6, 180, 1.7), r=44),
    gun=(390, 220))


# A diamond wound in one and a half times: the sharp left and right points are the facets' look.
fig("Rhombus rings", 6, facets([(0, 224)] + gem_spiral(375, 220, 340, 190, 148, 84, 4, 180, 1.75), r=50),
    gun=(375, 224))

# A six-pointed star, stretched to the screen, wound once and a quarter.
fig("Star hall", 6, facets([(0, 330), (60, 330)] + gem_spiral(390, 214, 330, 190, 175, 100, 12, 150, 1.25,
                                                                star=0.72), r=26),
    gun=(390, 214))


def _veins(cs, low, high, right):
    """Columns slanted at 45 degrees (x - y = c), joined along the edges of the box they fill."""
    out = []
    up = True
    for c in cs:
        lo = (low + c, low) if low + c >= low else (low, low - c)
        hi = (high + c, high) if high + c <= right else (right, right - c)
        out += [lo, hi] if up else [hi, lo]
        up = not up
    return out


fig("Slanted veins", 6, facets([(0, 200)] + _veins([-150, -37, 76, 189, 302], 50, 392, 640)[:-1] + [(600, 298)], r=40),
    gun=(620, 180))



def cut(cx, cy, rx, ry, corners, s0, s1, turns):
    """A cut stone's outline (unit corners about its centre) wound `turns` times, shrinking
    from scale s0 to s1."""
    n = int(round(len(corners) * turns))
    out = []
    for k in range(n + 1):
        s = s0 + (s1 - s0) * k / n
        ux, uy = corners[k % len(corners)]
        out.append((cx + rx * s * ux, cy + ry * s * uy))
    return out


# A brilliant: flat table, sloping crown, wide girdle and the pavilion's point, twice round.
BRILLIANT = [(-1.0, 0.28), (-0.45, 0.72), (0.45, 0.72), (1.0, 0.28), (0.0, -1.0)]
fig("Cut gem", 6, facets([(0, 140), (30, 200)] + cut(400, 246, 330, 196, BRILLIANT, 1.0, 0.5, 1.4), r=40),
    gun=(400, 246))

# An octagon wound round a gun that stands left of the middle.
fig("Octagon vault", 6, facets([(800, 110), (700, 104)] + gem_spiral(330, 214, 300, 190, 140, 92, 8, 292.5, 1.6,
                                                                     cw=False), r=30),
    gun=(330, 214))

# A kite: a tall top point and a long tail, twice round a gun set high.
KITE = [(-0.75, 0.35), (0.0, 1.0), (0.75, 0.35), (0.0, -1.0)]
fig("Kite", 6, facets([(0, 266)] + cut(400, 200, 400, 190, KITE, 1.0, 0.45, 1.75), r=44),
    gun=(400, 250))

# A triangle standing on its base, wound in.
fig("Triangle spiral", 6, facets([(0, 300)] + gem_spiral(400, 273, 404, 243, 190, 115, 3, 150, 1.67),
                                 r=60), gun=(400, 250))

PLACES = {1: ("Hex geode", "as"), 2: ("Slanted veins", "as"), 3: ("Rhombus rings", "as"), 4: ("Star hall", "as"),
          5: ("Cut gem", "as")}
