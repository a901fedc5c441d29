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


def rays(cx, cy, rx, ry, spokes, a0, width=60, step=20):
    """Shards: a ring (radii rx, ry) walked counter-clockwise from angle a0 that runs out along
    each spoke (angle, length) and back, `width` apart, like crystals grown from one stone. The
    last spoke is only its way out: the road ends at its tip."""
    out = []
    ring = lambda a: (cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))  # noqa: E731
    at = a0
    spokes = sorted(((a - a0) % 360 + a0, n) for a, n in spokes)
    h = width / 2
    for k, (ang, length) in enumerate(spokes):
        while ang - at > step + 8:
            out.append(ring(at) + (10,))
            at += step
        ux, uy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        bx, by = ring(ang)
        legs = ((-1, 0), (-1, length), (0, length + h), (1, length), (1, 0))
        if k + 1 == len(spokes):
            legs = ((-1, 0), (-0.6, length))
        for side, along in legs:
            out.append((bx + ux * along - uy * h * side, by + uy * along + ux * h * side, 18 if along == 0 else 0))
        at = ang + 18
    return out


# ---- The figures (PLACES at the end says where each stands) -----------------------------------

# A hexagon cut wide, wound one and a half times round the gun: the caves' opening hall.
fig("Hex geode", 6, facets([(0, 100), (40, 190)] + gem_spiral(390, 220, 330, 212, 150, 96, 6, 180, 1.7), r=44),
    gun=(390, 220))

# A diamond wound in one and three-quarter times: the sharp left and right points are the facets' look.
fig("Rhombus rings", 6, facets([(0, 224)] + gem_spiral(375, 220, 340, 190, 148, 84, 4, 180, 1.75), r=50),
    gun=(375, 224))

# A six-pointed star, stretched to the screen, wound once and a quarter; the boss waits in the
# corner below its west points.
fig("Star hall", 6, facets([(0, 330), (60, 330)] + gem_spiral(390, 214, 330, 190, 175, 100, 12, 150, 1.25,
                                                                star=0.72), r=26),
    gun=(390, 214), boss=(160, 60))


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


# Veins of quartz slanting across the rock, the gun beside their last.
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


# A brilliant: flat table, sloping crown, wide girdle and the pavilion's point, wound in once and a half.
BRILLIANT = [(-1.0, 0.28), (-0.45, 0.72), (0.45, 0.72), (1.0, 0.28), (0.0, -1.0)]
fig("Cut gem", 6, facets([(0, 140), (30, 200)] + cut(400, 246, 330, 196, BRILLIANT, 1.0, 0.5, 1.4), r=40),
    gun=(400, 246))

# An octagon wound round a gun that stands left of the middle.
fig("Octagon vault", 6, facets([(800, 385), (690, 375)] + gem_spiral(330, 214, 300, 190, 157.5, 99.2, 8, 22.5, 1.5,
                                                                     cw=False), r=30),
    gun=(330, 214))


def teeth(x0, width, gap, tips, ceiling):
    """Narrow U-shaped teeth hanging from a ceiling line (or, with the tips above it, standing on
    a floor): one tooth `width` wide down to each tip height, `gap` of ceiling between two. The
    last tooth is only its first side, ending at its tip."""
    out = []
    x = x0
    for k, tip in enumerate(tips):
        r = width / 2
        out += [(x, ceiling, 22), (x, tip + (r if tip < ceiling else -r), 0)]
        if k + 1 == len(tips):
            out[-1] = (x, tip)
            break
        out += [(x + r, tip, 0), (x + width, tip + (r if tip < ceiling else -r), 0), (x + width, ceiling, 22)]
        x += width + gap
    return out


# Stalactites of uneven length hang from the cave roof; the gun stands on the floor below them.
fig("Stalactites", 6, facets([(0, 392)] + teeth(60, 58, 64, [110, 190, 260, 240, 150, 170], 392)),
    gun=(390, 110))

# A chain of diamonds: the road goes out as one zig-zag and comes back as the other, crossing
# itself at every waist, then runs home along the floor under the gun.
fig("Diamond chain", 6, facets([(0, 404), (40, 402), (213, 214), (386, 402), (560, 214), (560, 402), (386, 214),
                                (213, 402), (40, 214), (60, 58), (470, 64)], r=30),
    gun=(300, 140))

# A crown: up the left side, along its four points, down the right and home along its band.
fig("Crown", 6, facets([(60, 0), (60, 350), (167, 270), (275, 395), (382, 270), (490, 395), (595, 270), (700, 380),
                        (700, 95), (330, 95)], r=30),
    gun=(400, 182))

# The finale: a vault of rounded boxes wound one and a half times; the boss waits in its west hall.
fig("Amethyst hall", 6, facets([(0, 395), (700, 395), (700, 105), (40, 105), (40, 340), (645, 340), (645, 165),
                                (520, 165)], r=56),
    gun=(480, 252), boss=(230, 252))

# Two vaults, one for each chain: the left wound from the floor, the right from the roof.
fig("Twin vaults", 6,
    facets([(0, 40), (320, 40), (320, 395), (30, 395), (30, 96), (264, 96), (264, 339), (86, 339), (86, 175)], r=40),
    facets([(800, 395), (480, 395), (480, 105), (705, 105), (705, 340), (536, 340), (536, 161), (649, 161), (649, 284),
            (592, 284)], r=40),
    gun=(400, 230))

# Shards grown from one stone round the gun; the road ends at the tip of the last.
fig("Shards", 6, facets([(330, 0), (340, 60)] + rays(400, 222, 140, 110, [(330, 110), (15, 130), (55, 78), (140, 115),
                                                                        (180, 190), (220, 110)], 250)),
    gun=(400, 222))

# A cluster of crystals fanning up from the floor, the gun at its root (drawn mirrored: the
# shards are walked counter-clockwise).
fig("Crystal cluster", 6, facets([(800, 110), (690, 110)] + rays(410, 40, 150, 140, [(42, 170), (80, 190), (122, 180),
                                                                                    (158, 110)], 10)),
    gun=(410, 40))


def stairs(x0, y0, run, rise, n):
    """The corners of a staircase of n rises from (x0, y0)."""
    out = [(x0, y0)]
    x, y = x0, y0
    for k in range(n):
        y += rise
        out.append((x, y))
        if k + 1 < n:
            x += run
            out.append((x, y))
    return out


def mites(xs, tips, floor, w=60):
    """Teeth standing on a sloping floor (a function of x), the last ending at its tip."""
    out = []
    for k, (x, t) in enumerate(zip(xs, tips)):
        out += [(x, floor(x), 22), (x, t - w / 2, 0)]
        if k + 1 == len(xs):
            out[-1] = (x, t)
            break
        out += [(x + w / 2, t, 0), (x + w, t - w / 2, 0), (x + w, floor(x + w), 22)]
    return out


# Stalagmites on a floor that rises to the right; the gun hangs under the roof above them.
fig("Stalagmites", 6, facets([(0, 60)] + mites([60, 190, 320, 450, 580], [330, 250, 300, 220, 300],
                                               lambda x: 60 + (x - 40) * 100 / 660)),
    gun=(400, 370))

# A chalice: its outer and inner walls, with the boss standing in the cup above the gun.
fig("Chalice", 6, facets([(0, 400), (60, 395), (200, 66), (500, 66), (700, 395), (640, 395), (470, 122), (250, 122),
                          (150, 320)], r=40),
    gun=(365, 205), boss=(365, 340))

# A bow: two triangles tip to tip; the second diagonal bridges the first at the knot.
fig("Prism bow", 6, facets([(0, 60), (80, 60), (700, 395), (700, 250), (80, 400), (80, 210)], r=40),
    gun=(165, 295))

# A stepped pyramid over the gun, its floor the road home.
fig("Ziggurat", 6, facets([(0, 100)] + stairs(60, 100, 70, 59, 5)
                          + [(760 - x, y) for x, y in stairs(60, 100, 70, 59, 5)][::-1][:-1] + [(700, 100), (140, 100)],
                          r=18),
    gun=(400, 230))

# Rounded boxes tied in a knot: the road comes round the gun's box and bridges its own way in.
fig("Quartz knot", 6, facets([(0, 395), (300, 395), (300, 100), (620, 100), (620, 340), (60, 340), (60, 40), (180, 40),
                              (180, 270)], r=44),
    gun=(460, 220))

PLACES = {1: ("Hex geode", "as"), 2: ("Slanted veins", "as"), 3: ("Rhombus rings", "as"), 4: ("Shards", "as"),
          5: ("Cut gem", "as"), 6: ("Octagon vault", "as"), 7: ("Crystal cluster", "mx"), 8: ("Diamond chain", "as"),
          9: ("Star hall", "as"), 10: ("Crown", "as"), 11: ("Stalactites", "as"), 12: ("Twin vaults", "as"),
          13: ("Stalagmites", "as"), 14: ("Chalice", "as"), 15: ("Prism bow", "as"), 16: ("Ziggurat", "as"),
          17: ("Quartz knot", "as"), 18: ("Amethyst hall", "as")}
