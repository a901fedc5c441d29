"""Big stage 4, the snowfield: skating loops, figures of eight, wide ovals.

The figures are the marks a skater leaves on a frozen field: ovals, eights whose middle crosses
on a bridge, rows of loops, a snowman and an igloo. Points are design points, y up."""
import math

from catalogue import fig
from strokes import box_spiral


def oval(cx, cy, rx, ry, a0, a1, rx1=None, ry1=None, tilt=0.0, every=20):
    """Points on an ellipse from angle a0 to a1 (degrees, counter-clockwise when a1 > a0); with
    rx1 / ry1 the radii change evenly on the way (a spiral). tilt turns the ellipse (degrees)."""
    rx1 = rx if rx1 is None else rx1
    ry1 = ry if ry1 is None else ry1
    n = max(3, int(abs(math.radians(a1 - a0)) * max(rx, ry, rx1, ry1) / every))
    c, s = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    out = []
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + (a1 - a0) * f)
        x, y = (rx + (rx1 - rx) * f) * math.cos(a), (ry + (ry1 - ry) * f) * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def loops(base, count, r, side=1, every=8):
    """A row of skating loops along the polyline `base`: the road swings r to either side of it
    and closes `count` loops on the `side` (1 left of the way, -1 right), each one crossing the
    road where it came in. Starts and ends on the arch side."""
    pts = [base[0]]
    dist = [0.0]
    for (ax, ay), (bx, by) in zip(base, base[1:]):
        dist.append(dist[-1] + math.hypot(bx - ax, by - ay))
        pts.append((bx, by))
    total = dist[-1]

    def at(s):
        s = min(max(s, 0.0), total)
        k = 1
        while k < len(dist) - 1 and dist[k] < s:
            k += 1
        (ax, ay), (bx, by) = pts[k - 1], pts[k]
        w = (s - dist[k - 1]) / max(dist[k] - dist[k - 1], 1e-9)
        seg = max(dist[k] - dist[k - 1], 1e-9)
        return (ax + (bx - ax) * w, ay + (by - ay) * w), ((bx - ax) / seg, (by - ay) / seg)
    n = max(8, int((total + 2 * math.pi * r * count) / every))
    out = []
    for i in range(n + 1):
        t = math.pi + 2 * math.pi * count * i / n
        (x, y), (tx, ty) = at(total * i / n)
        lx, ly = -ty * side, tx * side
        # offset -r L on the arches (t = pi), +r L at the bottom of each loop, where it runs backwards
        u, v = -r * math.sin(t), r * math.cos(t)
        out.append((x + tx * u + lx * v, y + ty * u + ly * v))
    return out


def limacon(b, t0, t1, sx, sy, ox, oy, every=0.04):
    """A limacon r = b + cos t (b < 1: a wide loop with a smaller loop inside it, both through the
    pole at (ox, oy)), stretched by (sx, sy), from t0 to t1 radians."""
    n = max(3, int(abs(t1 - t0) / every))
    out = []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / n
        r = b + math.cos(t)
        out.append((ox + sx * r * math.cos(t), oy + sy * r * math.sin(t)))
    return out


def braid(x0, x1, y0, amp, halves, sign, n=90):
    """One strand of a braid from x0 to x1 round height y0: it swings amp up (sign 1) or down
    first and ends after `halves` half swings; the other strand, sign -1, crosses it between."""
    return [(x0 + (x1 - x0) * i / n, y0 + sign * amp * math.cos(math.pi * halves * i / n)) for i in range(n + 1)]


def egg(cx, cy, rx0, ry0, rx1, ry1, a0, turns, e, cw=True):
    """A spiral on eggs: ellipses from radii (rx0, ry0) to (rx1, ry1), `turns` times round from
    angle a0 (degrees); e > 0 makes the left end the broad one."""
    n = int(abs(turns) * 360 / 8)
    out = []
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + (-1 if cw else 1) * turns * 360 * f)
        rx, ry = rx0 + (rx1 - rx0) * f, ry0 + (ry1 - ry0) * f
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a) * (1 - e * math.cos(a))))
    return out


def heart(cx, cy, sx, sy, t0, t1, every=0.05):
    """A heart (its dip at the top, its point at the bottom), from parameter t0 to t1 (radians,
    clockwise from the dip)."""
    n = max(3, int(abs(t1 - t0) / every))
    out = []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append((cx + sx * x, cy + sy * y))
    return out


# ---- Places 1 to 9 -------------------------------------------------------------------------------
# Two ponds: the road glides three quarters round the left one, swings down and laps into the right.
fig("Two ponds", 4, [(150, 0), (100, 40), (66, 100)] + oval(212, 225, 152, 165, 195, 8)
    + [(365, 190), (395, 130), (450, 98), (530, 96)]
    + oval(565, 240, 145, 142, 270, 690, 78, 74),
    gun=(565, 240))

# The figure of eight: the lead-in runs under the left lobe, crosses in the middle, laps the right
# lobe and comes back over the crossing into the left one.
fig("Figure of eight", 4, [(0, 70), (80, 66), (170, 80), (260, 115), (330, 165), (395, 220), (460, 280),
                           (520, 330), (600, 348), (670, 322), (712, 262), (714, 200), (690, 140), (630, 102),
                           (560, 94), (490, 112), (440, 160), (395, 220), (350, 290), (300, 350), (230, 385),
                           (150, 380), (88, 330), (64, 262), (80, 196), (120, 152), (190, 142), (255, 180),
                           (262, 250), (220, 300), (160, 292)],
    gun=(575, 222))

# A snowman: the arms come in from the left and cross at the neck, the road laps the head, comes
# back over the neck and winds round the body to the hole under the arms.
fig("Snowman", 4, [(0, 262), (90, 258), (180, 250), (260, 250), (340, 266), (405, 292), (432, 336), (405, 385),
                   (340, 404), (272, 385), (248, 336), (268, 296), (340, 266), (420, 228), (500, 210)]
    + oval(325, 140, 202, 118, 22, -180)[1:]
    + [(126, 172), (160, 196), (215, 196), (262, 180)],
    gun=(372, 128))

# A garland: four skating loops hang inside a rainbow over the gun.
fig("Garland", 4, [(0, 84), (28, 106)] + loops(oval(380, 130, 262, 180, 180, 4, every=6), 3, 88, side=-1)
    + [(690, 132), (610, 100), (528, 86), (440, 56), (340, 46), (260, 56), (205, 82)],
    gun=(385, 126))

# Three loops skated along the ice at the bottom, a glide back along the top and a turn into the middle.
fig("Loop trail", 4, [(0, 60)] + loops([(70, 124), (250, 120), (430, 142), (590, 200)], 3, 90, side=1)[1:]
    + [(712, 260), (700, 330), (620, 384), (500, 394), (380, 386), (280, 355), (215, 305), (215, 262),
       (262, 246)],
    gun=(420, 314))

# A loop within the loop: the road comes down from the top left, crosses at the pole, skates the
# small inner loop, crosses again and laps the wide one round the gun.
fig("Inner loop", 4, [(0, 372), (34, 350), (50, 300)]
    + limacon(0.3, math.acos(-0.3) - 0.12, 2 * math.pi + math.acos(-0.3) - 0.85, 445, 200, 100, 222),
    gun=(492, 222))

# A bow: the road comes along the top, crosses down through an upright eight on the left and swings
# round the gun on the right.
fig("Bow", 4, [(800, 392), (700, 392), (590, 386), (470, 378), (360, 376), (250, 368), (160, 345), (110, 300),
               (130, 262), (210, 240), (290, 206), (360, 168), (420, 128), (430, 76), (380, 38), (290, 26), (190, 34),
               (120, 70), (112, 130), (150, 168), (220, 178), (290, 206), (360, 245), (430, 282), (510, 306),
               (610, 304), (686, 262), (700, 196), (660, 138), (580, 112), (505, 132)],
    gun=(590, 212))

# A serpentine: three round lobes, up, down and up, one road; the gun stands in the lower lobe.
fig("Serpentine", 4, [(0, 96), (40, 140), (80, 200), (104, 262)] + oval(220, 290, 110, 110, 185, -45)[1:]
    + oval(375, 135, 110, 110, 135, 405)[1:] + oval(530, 290, 110, 110, 225, 0)[1:] + [(652, 236), (648, 184), (632, 136)],
    gun=(375, 135))

# Wings: two skated wings cross at the bottom middle; the boss hovers between their tips, the gun
# stands in the V.
fig("Wings", 4, [(0, 120), (80, 76), (200, 46), (300, 46), (360, 70), (400, 110), (450, 165), (500, 240), (540, 320),
                 (610, 375), (680, 360), (712, 290), (705, 210), (660, 140), (590, 104), (510, 88), (455, 92),
                 (400, 110), (350, 150), (300, 230), (260, 320), (190, 375), (115, 360), (75, 290), (80, 210),
                 (112, 160)],
    gun=(400, 222), boss=(400, 350))

# Two strands braided across the field cross three times round the gun, turn at the left and glide
# back along the top and the bottom.
fig("Braid", 4, [(800, 402), (750, 394), (712, 372)] + braid(690, 96, 240, 96, 3, 1)[2:]
    + oval(96, 108, 66, 36, 90, 270, every=8)[1:-1] + [(150, 72), (260, 68), (380, 72), (490, 88)],
    [(800, 100), (750, 110), (712, 130)] + braid(690, 96, 240, 96, 3, -1)[2:]
    + oval(96, 364, 66, 28, 270, 90, every=8)[1:-1] + [(150, 392), (300, 395), (450, 395), (540, 388), (592, 374)],
    gun=(486, 240))

# A chain of eights: three lobes in a row; the road crosses into the middle lobe, laps the right one,
# comes back through the middle and winds into the left lobe.
fig("Chain of eights", 4, [(0, 70), (80, 40), (170, 34), (230, 70), (262, 140), (292, 218), (330, 292), (385, 360),
                           (450, 372), (495, 320), (515, 225), (545, 150), (590, 104), (660, 96), (706, 150),
                           (716, 230), (700, 300), (650, 350), (590, 350), (548, 300), (515, 225), (480, 150),
                           (430, 80), (360, 70), (318, 140), (292, 218), (258, 296), (205, 365), (130, 384),
                           (62, 340), (40, 256), (62, 172), (112, 122), (172, 112), (215, 160), (212, 236),
                           (165, 284), (118, 250)],
    gun=(405, 218))

# An igloo: the road skates its dome twice, turns at the right foot and ends by the door, where the
# boss waits.
fig("Igloo", 4, [(0, 50), (30, 66)] + oval(380, 40, 330, 355, 174, 20)[1:] + oval(658, 155, 32, 32, 10, -170, every=8)[1:-1]
    + oval(380, 40, 265, 290, 22, 160) + [(118, 100), (135, 66), (180, 48), (228, 58), (252, 100), (280, 160),
                                           (330, 180), (380, 160), (408, 100), (432, 62), (466, 58), (488, 74)],
    gun=(480, 200), boss=(330, 92))

# ---- Places 10 to 18 ------------------------------------------------------------------------------
# A wide egg skated round one and a half times into its broad end.
fig("Egg", 4, [(800, 404), (745, 384), (710, 340)] + egg(400, 220, 308, 166, 118, 60, 20, 1.55, 0.1),
    gun=(420, 222))

# Speed-skating lanes, two paths side by side: along the top, down the right and back along the
# bottom; the inner lane curls up at the end.
fig("Lanes", 4, [(0, 396), (200, 396), (420, 396), (600, 392), (680, 370), (714, 310), (716, 220), (700, 150), (650, 106),
                 (560, 92), (480, 78), (380, 52), (260, 42), (160, 46), (100, 64)],
    [(0, 346), (200, 346), (420, 346), (570, 342), (630, 318), (664, 270), (664, 210), (640, 168), (590, 146), (500, 136),
     (400, 110), (300, 92), (200, 90), (140, 104), (112, 150), (124, 210), (170, 246), (220, 250)],
    gun=(400, 240))

# A loop and a whirl: the road throws one loop on the left and winds round the gun on the right.
fig("Loop and whirl", 4, [(0, 120), (90, 126), (170, 140), (230, 170), (270, 225), (272, 290), (235, 338), (175, 350),
                          (122, 318), (104, 258), (126, 198), (180, 150), (240, 108), (320, 78), (420, 72), (520, 86)]
    + oval(555, 240, 165, 140, 270, 670, 92, 86)[1:],
    gun=(555, 240))

# A drift: two round lobes, down and up, then a whirl round the gun.
fig("Drift", 4, [(0, 318), (46, 294), (80, 256)] + oval(185, 150, 105, 105, 165, 405)[1:]
    + oval(333, 298, 105, 105, 225, -45)[1:] + [(420, 180), (470, 118), (560, 96), (660, 120), (712, 200)]
    + oval(585, 232, 130, 128, 15, 345, 78, 76)[1:],
    gun=(585, 232))

# The rink: a lap of the rounded rink and a skater's diagonal across it.
fig("Rink", 4, [(0, 70), (60, 84)] + box_spiral(400, 245, 325, 155, 325, 155, -100, 0.80, cw=False, square=4.0)[1:]
    + [(70, 176), (96, 140), (150, 142), (250, 190), (360, 240), (470, 286), (560, 312)],
    gun=(570, 190))

# The frozen heart, the finale: the road comes in under it, skates the whole heart and curls inside;
# the boss waits in the left lobe, the gun below the dip.
fig("Frozen heart", 4, [(800, 96), (700, 100), (610, 106), (560, 108)] + heart(400, 236, 20, 12, 2.4, 2 * math.pi + 1.5)
    + [(700, 230), (650, 196), (585, 184), (530, 190)],
    gun=(370, 190), boss=(250, 285))

PLACES = {1: ("Two ponds", "as"),
          2: ("Figure of eight", "as"),
          3: ("Garland", "as"),
          4: ("Snowman", "as"),
          5: ("Loop trail", "as"),
          6: ("Inner loop", "as"),
          7: ("Bow", "as"),
          8: ("Serpentine", "as"),
          9: ("Wings", "as"),
          10: ("Egg", "as"),
          11: ("Chain of eights", "as"),
          12: ("Lanes", "as"),
          13: ("Loop and whirl", "as"),
          14: ("Igloo", "as"),
          15: ("Braid", "as"),
          16: ("Drift", "as"),
          17: ("Rink", "as"),
          18: ("Frozen heart", "as")}
