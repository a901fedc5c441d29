"""The difficulty plan, in the chain's real units.

The chain moves whole steps: below 1.0 a speed f moves int(f * 10) steps every 10 frames, from
1.0 on int(f * 5) double steps every 10 frames. So the speeds a chain really runs at are 0.1 ...
0.9 and 1.0, 1.2, 1.4, 1.6, 1.8, 2.0; every "BallSpeed" written is one of these.

Per big stage: the speed of each place (runs of at most five), the colours at the start, from
place 7 and from place 13, the balls allowed in the hole (start -> end), how long the roads are
(single-path roads are trimmed at the hole end to at most this many steps), how many balls a
clear-all stage sends, and the target kind of every place. Big stage n + 1 opens near the level
of place 9 of big stage n; the boss finale (place 18) is the peak of its big stage. More colours
come with longer roads, and the hole limit stays at 1 or more.
"""

REAL_SPEEDS = (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0)


def real_speed(f):
    """The speed the chain actually moves at for a "BallSpeed" of f (single precision, as the
    game computes it)."""
    import numpy as np
    f = np.float32(f)
    if f < 1.0:
        return int(np.float32(f * np.float32(10.0))) / 10.0
    return int(np.float32(f * np.float32(5.0))) * 2 / 10.0


# place:            1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16   17   18
SPEED = {
    1: (0.4, 0.4, 0.4, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.6, 0.6, 0.5, 0.6, 0.6, 0.6, 0.7, 0.7, 0.7),
    2: (0.5, 0.5, 0.6, 0.6, 0.6, 0.7, 0.7, 0.7, 0.8, 0.9, 0.6, 0.6, 0.7, 0.8, 0.8, 0.9, 0.8, 1.0),
    3: (0.6, 0.6, 0.6, 0.7, 0.7, 0.8, 0.8, 0.9, 0.9, 0.9, 0.7, 0.7, 1.0, 1.0, 1.0, 1.0, 1.0, 1.2),
    4: (0.8, 0.8, 0.9, 0.9, 0.9, 1.0, 1.0, 1.0, 1.0, 1.2, 1.2, 0.9, 1.4, 1.4, 0.7, 1.4, 1.2, 1.6),
    5: (0.8, 0.8, 0.8, 0.8, 0.9, 1.0, 0.9, 1.2, 1.0, 1.4, 1.4, 0.8, 1.4, 1.6, 1.4, 1.4, 1.0, 1.6),
    6: (1.0, 1.2, 1.2, 1.2, 1.2, 1.4, 1.2, 1.0, 1.4, 1.4, 1.4, 0.9, 1.4, 1.4, 1.0, 1.4, 1.2, 1.6),
}

# colours: (places 1-6, 7-12, 13-18); hole: (first place, last place); road: longest single road in
# steps; balls: clear-all balls at place 1 and place 17 (two paths share them).
BIG = {
    1: dict(colours=(3, 4, 5), hole=(4, 1), road=6000, balls=(70, 110)),
    2: dict(colours=(4, 5, 6), hole=(3, 1), road=3200, balls=(100, 160)),
    3: dict(colours=(4, 6, 6), hole=(3, 1), road=3000, balls=(100, 180)),
    4: dict(colours=(4, 5, 6), hole=(2, 1), road=2800, balls=(175, 240)),
    5: dict(colours=(5, 6, 6), hole=(2, 1), road=2700, balls=(110, 185)),
    6: dict(colours=(5, 6, 6), hole=(1, 1), road=2600, balls=(140, 160)),
}

# Target kind of each place: 0 clear, 1 kill the boss, 2 save the boss, 3 birds, 4 beetles, 7 coins.
KINDS = (0, 0, 0, 0, 3, 0, 7, 0, 1, 4, 0, 0, 3, 2, 0, 4, 0, 1)

# Shots bounce back off the screen edges on these places (a choice per stage, not per shape).
BOUNCE = {1: (12,), 2: (11,), 3: (6, 16), 4: (8, 17), 5: (4, 11), 6: (11, 15)}


def speed(big, place, paths=1):
    """Two chains at once move twice the balls: a two-path place runs two real speeds lower."""
    v = SPEED[big][place - 1]
    if paths == 2:
        v = REAL_SPEEDS[max(0, REAL_SPEEDS.index(v) - (3 if big >= 4 else 2))]
    return v


def colour_count(big, place):
    return BIG[big]["colours"][(place - 1) // 6]


def hole_limit(big, place):
    a, b = BIG[big]["hole"]
    return int(round(a + (b - a) * (place - 1) / 17))


def balls(big, place):
    a, b = BIG[big]["balls"]
    return int(round(a + (b - a) * min(place - 1, 16) / 16))


def check():
    """The plan's own rules: real speeds only, runs of at most five, rising within and across big
    stages, the boss finale the peak, big stage 6 reaching 1.4."""
    problems = []
    seq = [SPEED[b][p] for b in range(1, 7) for p in range(18)]
    for v in seq:
        if abs(real_speed(v) - v) > 1e-6:
            problems.append("speed %.2f is not a real speed" % v)
    run = 1
    for a, b in zip(seq, seq[1:]):
        run = run + 1 if a == b else 1
        if run > 5:
            problems.append("more than five stages in a row at %.1f" % a)
    for b in range(1, 7):
        if max(SPEED[b]) != SPEED[b][17]:
            problems.append("big stage %d: the boss finale is not the fastest" % b)
        if b > 1 and SPEED[b][0] > SPEED[b - 1][8]:
            problems.append("big stage %d opens above place 9 of big stage %d" % (b, b - 1))
    if max(SPEED[6]) < 1.4:
        problems.append("big stage 6 never reaches 1.4")
    return problems
