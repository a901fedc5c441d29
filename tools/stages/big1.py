"""Big stage 1 (stages 1 to 18): the meadow. Each stage is a short description: the path shape as
a curve through a few points, the gun, colours, speed, waves and the target."""
from curves import spline
from model import Boss, PathDes, Stage, listed, rnd
from shapes import ellipse_pts, meander_pts, mirror, snake_pts
import plan
from catalogue import FIGURES

# Stage 1's opening wave is laid out for its lesson: the first guided shot (colour 5) meets the
# two 5s at the front; after the swap the second (colour 2) meets the 2s that are then 7th and
# 8th, and the 3s on both sides of that gap close into a combo.
LESSON_1 = listed(5, 5, 3, 2, 5, 2, 3, 3, 2, 2, 3, 5, 5, 2, 3, 3, 5, 2, 2, 5, 3, 3, 2, 5, 5)
# Stage 5: the guided 4 frees the 4s at the 4th and 5th places and the birds on both sides roll
# together; the rainbow ball then meets the next pair of birds.
LESSON_5 = listed(1, 21, 21, 4, 4, 21, 21, 3, 21, 21, 1, 1, 4, 3, 3, 21, 21, 4, 4, 1, 21, 21, 3, 3)
BIRDS = listed(3, 3, 21, 21, 1, 1, 21, 21, 4, 4, 3, 21, 21, 1, 4, 4, 21, 21, 3, 3)
COINS_7 = listed(2, 2, 20, 20, 6, 6, 20, 20, 1, 1, 2, 20, 20, 6, 1, 1, 20, 20, 2, 2)

CHEST_EARLY = (25.0, 3, 60, 5, 30, 9.0)
CHEST_LATE = (30.0, 3, 50, 8, 35, 8.0)

COINS_14 = listed(3, 3, 20, 20, 4, 4, 20, 20, 6, 6, 3, 20, 20, 7, 4, 4, 20, 20, 6, 6)
BIRDS_13 = listed(5, 5, 21, 21, 2, 2, 21, 21, 1, 1, 5, 21, 21, 2, 1, 1, 21, 21, 5, 5)

# Figures shared by several stages. The roads keep out of the energy bar (right edge), the item
# buttons (bottom-right corner) and, on counted targets, the counter below the top-left corner.
SPIRAL_OUT = ellipse_pts(384, 238, 160, 96, 300, 168, 180, 1.5, ccw=False)
OUTWARD = [(0, 40), (90, 70), (160, 130)] + SPIRAL_OUT
C_SHAPE = [(0, 100), (140, 112), (280, 94), (420, 110), (560, 96), (650, 110), (708, 160), (722, 250),
           (694, 334), (590, 390), (420, 400), (250, 392), (120, 356), (74, 280), (96, 206), (190, 174),
           (330, 188), (460, 172), (560, 168)]
METER = [60, 160, 260, 360, 460, 560]   # columns of the meander stages

STAGES = [
    # 1: four rows from the top-right, the first one coming in over the gun on the right; the
    # second lesson shot goes straight up into the top row (see LESSON_1).
    Stage(1, 0, [5, 2, 3], 0.40, (700, 240), hole_limit=4, award=(1, 100),
          paths=[PathDes(spline(*mirror(snake_pts([392, 292, 194, 96], 240, 720, amp=4, lead=(0, 392),
                                                  last_end=330))),
                         [LESSON_1, rnd(24), rnd(22)], out_dis=3, fast_dis=10)],
          note="shooting, swapping and combos"),
    # 2: one and a half turns round the gun; the chest lesson.
    Stage(2, 0, [1, 4, 6], 0.42, (384, 238), hole_limit=4, award=(1, 100),
          chest=(18.0, 3, 70, 5, 40, 10.0), chest_places=[(70, 380), (700, 100)],  # seen from the gun over empty road
          paths=[PathDes(spline((480, 0), (420, 40), *ellipse_pts(384, 238, 330, 166, 140, 76, 256, 1.8, ccw=False)),
                         [rnd(30), rnd(28), rnd(26)], out_dis=3, fast_dis=8)],
          note="the random award chest"),
    # 3: six columns from the bottom-left corner, gun on the right.
    Stage(3, 0, [2, 3, 6], 0.44, (690, 252), hole_limit=4, award=(1, 120),
          paths=[PathDes(spline(*meander_pts(METER, [352, 84, 352, 84, 352], (60, 0), 150)),
                         [rnd(30), rnd(30), rnd(28)], out_dis=3, fast_dis=8)],
          note="item lesson: the rainbow ball"),
    # 4: a five-leaf flower round the gun.
    Stage(4, 0, [1, 3, 4, 5], 0.46, (384, 238), hole_limit=3, award=(1, 120),
          paths=[PathDes(spline((800, 106), (620, 104), *ellipse_pts(384, 238, 330, 166, 140, 76, 288, 1.8, ccw=False,
                                                                    wobble=0.04, lobes=5)),
                         [rnd(30), rnd(28), rnd(28)], out_dis=2, fast_dis=8)],
          note="item lesson: the fire ball"),
    # 5: save the birds: the chain comes in on the left, down past the gun and under it, then
    # rows from the bottom-left. The lesson shots (see LESSON_5) meet the chain square on: the
    # first from above on the bottom row, the rainbow one from the side on the way down.
    Stage(5, 3, [4, 1, 3, 21], 0.42, (120, 200), hole_limit=4, birds_need=12,
          award=(1, 150), chest=CHEST_EARLY,
          paths=[PathDes(spline(*([(0, 318), (30, 296), (42, 240), (44, 176), (62, 122), (120, 98)]
                                  + snake_pts([96, 188, 280, 370], 276, 680, amp=9, last_end=490))),
                         [LESSON_5, BIRDS, rnd(20)], out_dis=3, fast_dis=13)],
          note="save the birds; the rainbow ball"),
    # 6: a spiral on the left, gun and stones on the right; clouds hide some colours.
    Stage(6, 0, [2, 4, 5, 6], 0.48, (640, 226), hole_limit=3, cloud=12, award=(1, 150),
          stones=[(620, 340), (690, 130), (560, 120)], stone_limit=2, animations=1,
          paths=[PathDes(spline((800, 396), (620, 398), *ellipse_pts(290, 238, 240, 166, 86, 60, 78, 2.0)),
                         [rnd(32), rnd(30), rnd(28)], out_dis=2, fast_dis=8)],
          note="meteor shower lesson; clouds; stones"),
    # 7: coins: six columns; the first turn stays below the target counter.
    Stage(7, 7, [2, 6, 1, 20], 0.48, (690, 252), hole_limit=3, coins_need=14,
          award=(1, 150), chest=CHEST_EARLY,
          paths=[PathDes(spline(*meander_pts(METER, [318, 96, 352, 96, 352], (60, 0), 160)),
                         [COINS_7, rnd(22), rnd(20)], out_dis=2, fast_dis=8)],
          note="collect the coins"),
    # 8: the lead-in passes under the first turn of a spiral that grows out of it.
    Stage(8, 0, [3, 4, 5, 7], 0.50, (384, 238), hole_limit=3, award=(1, 150),
          chest=CHEST_EARLY,
          paths=[PathDes(spline(*OUTWARD), [rnd(32), rnd(30), rnd(30)], out_dis=2, fast_dis=9)],
          note="item lesson: the back item; the first bridge"),
    # 9: kill the boss: a spiral on the right, the boss and the gun on the left.
    Stage(9, 1, [1, 4, 6, 2], 0.52, (130, 136), hole_limit=2, award=(2, 5),
          kill_boss=Boss(1, (120, 316), [1, 4], scale=0.8), boss_speed_bugs=30.0, add_every_time=0.04,
          chest=CHEST_EARLY,
          paths=[PathDes(spline((0, 40), (200, 38), (300, 60), *ellipse_pts(478, 238, 250, 156, 100, 60, 250, 1.8)),
                         [rnd(24), rnd(22)], out_dis=2, fast_dis=9)],
          note="the first boss"),
    # 10: kill the beetles: every new wave catches the beetle ahead of it.
    Stage(10, 4, [2, 3, 5, 6], 0.52, (700, 240), hole_limit=2, bugs_need=12,
          award=(1, 200), bird_eat_prob=40, chest=CHEST_EARLY,
          paths=[PathDes(spline(*snake_pts([96, 188, 280, 372], 80, 560, amp=5, lead=(0, 96), last_end=300)),
                         [rnd(9), rnd(8), rnd(10)], out_dis=0, fast_dis=9)],
          note="kill the beetles"),
    # 11: a four-leaf flower round the gun; ice on some balls.
    Stage(11, 0, [1, 3, 5, 6], 0.55, (384, 238), hole_limit=2, ice=8, award=(1, 200),
          chest=CHEST_LATE, animations=1,
          paths=[PathDes(spline((0, 56), (160, 62), *ellipse_pts(384, 238, 330, 166, 140, 72, 252, 1.8, wobble=0.04,
                                                       lobes=4)),
                         [rnd(34), rnd(32), rnd(30)], out_dis=2, fast_dis=9)],
          note="ice"),
    # 12: two paths, one down the left in columns, one up the right; shots bounce off the edges.
    Stage(12, 0, [2, 4, 6, 7], 0.55, FIGURES["Two hedges"].gun, hole_limit=2, bounce=1, award=(1, 200),
          chest=CHEST_LATE,
          paths=[PathDes(spline(*FIGURES["Two hedges"].paths[0]), [rnd(24), rnd(22)], out_dis=2, fast_dis=8),
                 PathDes(spline(*FIGURES["Two hedges"].paths[1]), [rnd(24), rnd(22)], out_dis=2, fast_dis=8)],
          note="two paths; bouncing shots"),
    # 13: save the birds among stones: six columns, gun on the right.
    Stage(13, 3, [5, 2, 1, 21], 0.58, (690, 252), hole_limit=2, birds_need=16,
          award=(1, 200), stones=[(650, 380), (700, 120), (624, 168)], stone_limit=2, stone_check=10.0,
          chest=CHEST_LATE,
          paths=[PathDes(spline(*meander_pts(METER, [318, 84, 352, 84, 352], (60, 0), 150)),
                         [BIRDS_13, rnd(22), rnd(20)], out_dis=2, fast_dis=9)],
          note="birds and stones"),
    # 14: save the boss frozen inside the C.
    Stage(14, 2, [3, 4, 6, 7], 0.60, (400, 276), hole_limit=1, award=(1, 250),
          save_boss=Boss(2, (614, 274), [3, 6], scale=0.7), chest=CHEST_LATE,
          paths=[PathDes(spline(*C_SHAPE), [rnd(24), rnd(22)], out_dis=1, fast_dis=10)],
          note="save the boss"),
    # 15: two paths from the right, gun on the left; five colours.
    Stage(15, 0, [1, 2, 3, 4, 6], 0.62, (100, 244), hole_limit=1, award=(1, 250),
          chest=CHEST_LATE, items=[3, 5, 7], item_tuning=(20, 3, 10, 2),
          paths=[PathDes(spline(*mirror(snake_pts([392, 300], 60, 600, amp=5, lead=(0, 392), last_end=112))),
                         [rnd(26), rnd(24), rnd(22)], out_dis=1, fast_dis=10),
                 PathDes(spline(*mirror(snake_pts([96, 188], 60, 600, amp=5, lead=(0, 96), last_end=112))),
                         [rnd(26), rnd(24), rnd(22)], out_dis=1, fast_dis=10)],
          note="two paths, five colours"),
    # 16: kill the beetles on a spiral round the gun, with ice.
    Stage(16, 4, [1, 3, 5, 6, 7], 0.65, (400, 232), hole_limit=1, bugs_need=14, ice=8,
          award=(1, 300), bird_eat_prob=40, chest=CHEST_LATE,
          paths=[PathDes(spline((800, 100), (724, 136), *ellipse_pts(400, 232, 320, 156, 150, 76, 335, 1.7)),
                         [rnd(8), rnd(9), rnd(7)], out_dis=0, fast_dis=10)],
          note="beetles and ice"),
    # 17: the outward spiral from the right, with stones, clouds and ice.
    Stage(17, 0, [2, 4, 5, 6, 7], 0.70, (416, 238), hole_limit=1, cloud=10, ice=6,
          award=(1, 300), stones=[(110, 60), (300, 60)], stone_limit=1, stone_check=12.0, chest=CHEST_LATE,
          items=[3, 5, 7], item_tuning=(20, 3, 10, 2),
          paths=[PathDes(spline(*mirror([(0, 110), (110, 120), (190, 160)] + SPIRAL_OUT)), [rnd(36), rnd(34), rnd(32), rnd(30)], out_dis=1, fast_dis=10)],
          note="everything at once"),
    # 18: the boss of the meadow, inside the mirrored C.
    Stage(18, 1, [1, 3, 4, 6, 7], 0.74, (400, 276), hole_limit=1, award=(3, 2),
          kill_boss=Boss(1, (186, 274), [3, 6, 7], scale=0.7), boss_speed_bugs=24.0, add_every_time=0.05,
          chest=CHEST_LATE,
          paths=[PathDes(spline(*mirror(C_SHAPE)), [rnd(26), rnd(24)], out_dis=1, fast_dis=10)],
          note="the boss of the meadow"),
]


# Speeds, hole limits and bouncing shots come from the difficulty plan.
STAGES = [__import__("dataclasses").replace(st, speed=plan.speed(1, st.sid, len(st.paths)), hole_limit=plan.hole_limit(1, st.sid),
                                            bounce=1 if st.sid in plan.BOUNCE[1] else 0)
          for st in STAGES]
