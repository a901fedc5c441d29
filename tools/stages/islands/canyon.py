"""Big stage 3, the canyon: zig-zag gullies, box spirals, deep meanders.

Most canyon roads are drawn as corner points: straight runs cut by the walls, each corner rounded
by its own radius (`_gully`), so the roads read as worn into rock rather than as smooth curves."""
import math

from catalogue import fig
from strokes import arcs, box_spiral


def _gully(*corners, r=28, every=30):
    """Straight runs between corner points, each inner corner rounded with radius r (a corner given
    as (x, y, radius) takes its own). Returns control points a run of `every` points apart."""
    pts = [c[:2] for c in corners]
    rad = [c[2] if len(c) > 2 else r for c in corners]
    out = [pts[0]]

    def run_to(q):
        (ax, ay) = out[-1]
        n = max(1, int(math.hypot(q[0] - ax, q[1] - ay) / every))
        out.extend((ax + (q[0] - ax) * k / n, ay + (q[1] - ay) * k / n) for k in range(1, n + 1))

    for k in range(1, len(pts) - 1):
        (ax, ay), (bx, by), (cx, cy) = pts[k - 1], pts[k], pts[k + 1]
        ux, uy = ax - bx, ay - by
        vx, vy = cx - bx, cy - by
        lu, lv = math.hypot(ux, uy), math.hypot(vx, vy)
        ux, uy, vx, vy = ux / lu, uy / lu, vx / lv, vy / lv
        theta = math.acos(max(-1.0, min(1.0, ux * vx + uy * vy)))
        if theta > math.pi - 1e-3:
            run_to((bx, by))
            continue
        rr = rad[k]
        t = min(rr / math.tan(theta / 2), 0.48 * lu, 0.48 * lv)
        rr = t * math.tan(theta / 2)
        t1 = (bx + ux * t, by + uy * t)
        t2 = (bx + vx * t, by + vy * t)
        hx, hy = ux + vx, uy + vy
        hl = math.hypot(hx, hy)
        d = rr / math.sin(theta / 2)
        ox, oy = bx + hx / hl * d, by + hy / hl * d
        run_to(t1)
        a0 = math.atan2(t1[1] - oy, t1[0] - ox)
        a1 = math.atan2(t2[1] - oy, t2[0] - ox)
        sweep = (a1 - a0 + math.pi) % (2 * math.pi) - math.pi
        n = max(2, int(abs(sweep) * rr / 10))
        out.extend((ox + rr * math.cos(a0 + sweep * i / n), oy + rr * math.sin(a0 + sweep * i / n))
                   for i in range(1, n + 1))
    run_to(pts[-1])
    return out


def _teeth(x0, x1, low, high, count, first_high=True):
    """Corner points of a saw-tooth gully from x0 to x1 between heights low and high."""
    ys = (high, low) if first_high else (low, high)
    return [(x0 + (x1 - x0) * k / (2 * count), ys[k % 2]) for k in range(2 * count + 1)]


def _oxbows(x0, y0, r, count, first_low=True):
    """Deep meanders: loops of radius r, each swept three quarters round and touching the next,
    alternately below and above the river line (first loop centred at (x0, y0))."""
    out = []
    d = 2 * r / math.sqrt(2)
    low = first_low
    cx, cy = x0, y0
    for k in range(count):
        a_in = (135 if low else 225) if k else 180
        a_out = 45 if low else -45
        a_out = a_out + 360 if low and a_out < a_in else a_out
        out += arcs((cx, cy, r, a_in, a_out))[1 if k else 0:]
        cx, cy = cx + d, cy + (d if low else -d)
        low = not low
    return out


# 1: toothed gullies along the top and the bottom, the last run straight between them.
fig("Dry wash", 3, _gully(*([(0, 390)] + _teeth(50, 640, 312, 392, 4)[1:] + [(690, 370), (690, 210), (560, 130)]
                            + _teeth(480, 80, 40, 126, 3, first_high=False) + [(60, 230), (150, 226), (270, 226)]),
                  r=22),
    gun=(420, 220))

# 2: a box canyon: two rings cut square, the bottom-right corner sheared off by the item buttons.
fig("Box canyon", 3, _gully((0, 395), (700, 395), (700, 260), (470, 40), (40, 40), (40, 323), (628, 323), (628, 295),
                            (437, 112), (300, 112), r=34),
    gun=(360, 218))

# 3: hoodoos: a meander of uneven columns, the gun above the short pair.
fig("Hoodoos", 3, _gully((60, 0), (60, 390), (140, 390, 40), (140, 40), (220, 40, 40), (220, 250), (300, 250, 40),
                         (300, 40), (380, 40, 40), (380, 390), (460, 390, 40), (460, 140), (540, 140, 40),
                         (540, 330), (620, 330, 40), (620, 190), r=40),
    gun=(260, 355))

# 4: stair steps down from the top-left and back up beside them; the gun on the empty landing.
fig("Stair steps", 3, _gully((0, 395), (140, 395), (140, 300), (280, 300), (280, 205), (420, 205), (420, 110),
                             (680, 110), (680, 205), (500, 205), (500, 300), (360, 300), (360, 385), (690, 385),
                             (690, 290), (580, 290), r=30),
    gun=(180, 160))

# 5: an arroyo of deep oxbows below the lead-in; the gun on the right bank.
fig("Arroyo", 3, [(800, 392), (620, 390), (420, 392), (290, 380), (200, 352), (100, 330), (60, 240)]
    + _oxbows(122, 150, 62, 5), gun=(640, 230))

# 6: lightning: four columns that zig-zag down and up the canyon wall.
fig("Lightning", 3, _gully(*([(80, 0)] + [(80 + (34 if k % 2 else -34) * (0 < k < 6), 40 + 60 * k) for k in range(7)]
                             + [(210 + (34 if k % 2 else -34) * (0 < k < 6), 400 - 60 * k) for k in range(7)]
                             + [(340 + (34 if k % 2 else -34) * (0 < k < 6), 40 + 60 * k) for k in range(7)]
                             + [(470 + (34 if k % 2 else -34) * (0 < k < 6), 400 - 60 * k) for k in range(5)]), r=18),
    gun=(630, 240))

# 7: a gold seam: slanted gullies side by side, the gun beside the last one.
fig("Gold seam", 3, _gully((0, 50), (60, 50), (210, 345, 42), (300, 345, 42), (150, 50, 42), (240, 50, 42),
                           (390, 345, 42), (480, 345, 42), (330, 50, 42), (420, 50, 42), (560, 330)),
    gun=(660, 220))

# 8: the lead-in runs under the first ring of a squared spiral that grows round the gun.
fig("Rope bridge", 3, [(0, 60), (120, 80), (230, 150), (290, 220)] + box_spiral(390, 226, 100, 84, 300, 168, 180, 1.45,
                                                                              cw=True, square=5),
    gun=(390, 226))

# 9: the butte: three arches one inside the other, the boss on the butte inside them and the gun
# below their open side.
fig("Butte", 3, _gully((40, 0), (40, 392), (700, 392), (700, 150), (630, 150), (630, 322), (110, 322), (110, 120),
                       (180, 120), (180, 252), (560, 252), (560, 170), r=32),
    gun=(370, 60), boss=(370, 182))

# 10: the narrows: two slots of tight switchbacks, down on the left and up on the right.
fig("Narrows", 3, _gully((0, 340), (220, 340), (220, 285), (50, 285), (50, 230), (220, 230), (220, 175), (50, 175),
                         (50, 120), (220, 120), (300, 60), (400, 60), (470, 110), (610, 110), (610, 165), (430, 165),
                         (430, 220), (610, 220), (610, 275), (430, 275), (430, 330), (560, 330), r=27),
    gun=(325, 240))

# 11: goosenecks: narrow loops that dig up and down from the river line in turn.
fig("Goosenecks", 3, _gully(*([(0, 220)] + [pt for k in range(5) for pt in (
    (50 + 112 * k, 220), (50 + 112 * k, 380 if k % 2 == 0 else 60), (106 + 112 * k, 380 if k % 2 == 0 else 60),
    (106 + 112 * k, 220))] + [(580, 220)]), r=28),
    gun=(660, 230))

# 12: twin gorges: two hooked gullies with toothed outer walls, one above the other.
fig("Twin gorges", 3,
    _gully(*([(0, 398)] + _teeth(40, 560, 360, 398, 6, first_high=False)[1:] + [(580, 398), (580, 245), (60, 245),
                                                                              (60, 300), (420, 300)]), r=20),
    _gully(*([(0, 32)] + _teeth(40, 470, 32, 72, 5, first_high=False)[1:] + [(510, 32), (510, 185), (60, 185),
                                                                            (60, 130), (420, 130)]), r=20),
    gun=(662, 214))

# 13: a sidewinder: two parallel W-shaped trails, out along the lower and back along the upper.
fig("Sidewinder", 3, _gully((0, 290), (190, 60), (380, 290), (570, 110), (690, 200), (690, 305), (570, 215),
                            (380, 395), (190, 165), (90, 290), r=30),
    gun=(380, 150))

# 14: the keyhole: a toothed run, a zig-zag climb and a ring round the boss, open towards the gun.
fig("Keyhole", 3, _gully(*([(430, 0), (400, 40)] + _teeth(360, 110, 40, 80, 3, first_high=False)[1:]
                           + [(64 + (38 if k % 2 else -38) * (0 < k < 6), 100 + 58 * k) for k in range(6)]
                           + _teeth(120, 420, 330, 398, 3)[1:] + [(445, 370)]), r=22)
    + arcs((530, 245, 153, 124, -172))[1:],
    gun=(236, 240), boss=(530, 245))

# 15: potholes: two squared whirls drilled side by side, the gun on the ridge between them.
fig("Potholes", 3,
    _gully((0, 395), (315, 395), (315, 40), (40, 40), (40, 320), (240, 320), (240, 115), (115, 115), (115, 245),
           (165, 245), r=30),
    _gully(*([(800, 395)] + _teeth(760, 465, 362, 398, 5, first_high=True)[1:]
             + [(465, 100), (700, 100), (700, 320), (540, 320), (540, 175), (625, 175), (625, 266)]), r=30),
    gun=(390, 230))

# 16: a fault line: the diagonal fault runs over the middle gully and on to the toothed bottom.
fig("Fault line", 3, _gully(*([(0, 220), (600, 220), (690, 300), (690, 392), (300, 392), (60, 60)]
                              + _teeth(110, 470, 50, 110, 3)[1:] + [(540, 150)]), r=30),
    gun=(460, 306))

# 17: crossed trails: a squared figure of eight, the trails crossing in the middle.
fig("Crossed trails", 3, _gully((0, 392), (160, 392), (250, 330), (510, 100), (690, 110), (690, 330), (510, 330),
                                (250, 100), (60, 100), (60, 300), (130, 300), r=40),
    gun=(600, 215))

# 18: the grand gorge, the finale: across the gorge, up the switchbacks, back along the toothed
# rim and down over the first crossing to the toothed bed. The gun stands on the high floor and
# the boss on the low one, so the shots at it cross the gorge road.
fig("Grand gorge", 3, _gully(*([(0, 212), (700, 212, 25), (700, 264, 25), (600, 264, 25), (600, 316, 25),
                                (700, 316, 25), (700, 396)]
                               + _teeth(660, 250, 366, 398, 5, first_high=True)[1:] + [(240, 392), (120, 60)]
                               + _teeth(170, 470, 36, 86, 3, first_high=True)[1:] + [(540, 130)]), r=32),
    gun=(430, 289), boss=(330, 149))

PLACES = {1: ("Dry wash", "as"), 2: ("Box canyon", "as"), 3: ("Hoodoos", "as"), 4: ("Stair steps", "as"),
          5: ("Arroyo", "as"), 6: ("Lightning", "as"), 7: ("Gold seam", "as"), 8: ("Rope bridge", "as"),
          9: ("Butte", "as"), 10: ("Narrows", "as"), 11: ("Goosenecks", "as"), 12: ("Twin gorges", "as"),
          13: ("Sidewinder", "as"), 14: ("Keyhole", "as"), 15: ("Potholes", "as"), 16: ("Fault line", "as"),
          17: ("Crossed trails", "as"), 18: ("Grand gorge", "as")}
