"""Big stage 1 (stages 1 to 18): the meadow. Each stage is a short description: its road figure
(one of the meadow figures of catalogue.py, each used once), colours, speed, waves and the target."""
from curves import spline
from model import Boss, PathDes, Stage, listed, rnd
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


def road(name, *waves, out_dis=2, fast_dis=8):
    """The paths of a meadow figure (catalogue.py), each with its waves."""
    fig = FIGURES[name]
    return [PathDes(spline(*pts), list(waves), out_dis=out_dis, fast_dis=fast_dis, over=fig.over if i == 0 else ())
            for i, pts in enumerate(fig.paths)]


def gun(name):
    return FIGURES[name].gun


def boss_at(name):
    return FIGURES[name].boss


STAGES = [
    # 1: the second lesson shot goes straight up into the top row (see LESSON_1).
    Stage(1, 0, [5, 2, 3], 0.40, gun("Meadow rows"), hole_limit=4, award=(1, 100),
          paths=road("Meadow rows", LESSON_1, rnd(24), rnd(22), out_dis=3, fast_dis=10),
          note="shooting, swapping and combos"),
    # 2: the chest lesson.
    Stage(2, 0, [1, 4, 6], 0.42, gun("Round the well"), hole_limit=4, award=(1, 100),
          chest=(18.0, 3, 70, 5, 40, 10.0), chest_places=[(70, 380), (700, 100)],  # seen from the gun over empty road
          paths=road("Round the well", rnd(30), rnd(28), rnd(26), out_dis=3, fast_dis=8),
          note="the random award chest"),
    Stage(3, 0, [2, 3, 6], 0.44, gun("Six furrows"), hole_limit=4, award=(1, 120),
          paths=road("Six furrows", rnd(30), rnd(30), rnd(28), out_dis=3, fast_dis=8),
          note="item lesson: the rainbow ball"),
    Stage(4, 0, [1, 3, 4, 5], 0.46, gun("Five petals"), hole_limit=3, award=(1, 120),
          paths=road("Five petals", rnd(30), rnd(28), rnd(28), out_dis=2, fast_dis=8),
          note="item lesson: the fire ball"),
    # 5: save the birds. The lesson shots (see LESSON_5) meet the chain square on: the first from
    # above on the bottom row, the rainbow one from the side on the way down.
    Stage(5, 3, [4, 1, 3, 21], 0.42, gun("Birds' lane"), hole_limit=4, birds_need=12,
          award=(1, 150), chest=CHEST_EARLY,
          paths=road("Birds' lane", LESSON_5, BIRDS, rnd(20), out_dis=3, fast_dis=13),
          note="save the birds; the rainbow ball"),
    # 6: clouds hide some colours; the stones stand by the gun.
    Stage(6, 0, [2, 4, 5, 6], 0.48, gun("Snail"), hole_limit=3, cloud=12, award=(1, 150),
          stones=[(620, 340), (690, 130), (560, 120)], stone_limit=2, animations=1,
          paths=road("Snail", rnd(32), rnd(30), rnd(28), out_dis=2, fast_dis=8),
          note="meteor shower lesson; clouds; stones"),
    Stage(7, 7, [2, 6, 1, 20], 0.48, gun("Oxbow"), hole_limit=3, coins_need=14,
          award=(1, 150), chest=CHEST_EARLY,
          paths=road("Oxbow", COINS_7, rnd(22), rnd(20), out_dis=2, fast_dis=8),
          note="collect the coins"),
    Stage(8, 0, [3, 4, 5, 7], 0.50, gun("Sunrise"), hole_limit=3, award=(1, 150),
          chest=CHEST_EARLY,
          paths=road("Sunrise", rnd(32), rnd(30), rnd(30), out_dis=2, fast_dis=9),
          note="item lesson: the back item; the first bridge"),
    Stage(9, 1, [1, 4, 6, 2], 0.52, gun("Rabbit hill"), hole_limit=2, award=(2, 5),
          kill_boss=Boss(1, boss_at("Rabbit hill"), [1, 4], scale=0.8), boss_speed_bugs=30.0, add_every_time=0.04,
          chest=CHEST_EARLY,
          paths=road("Rabbit hill", rnd(24), rnd(22), out_dis=2, fast_dis=9),
          note="the first boss"),
    # 10: kill the beetles: every new wave catches the beetle ahead of it.
    Stage(10, 4, [2, 3, 5, 6], 0.52, gun("Rainbow"), hole_limit=2, bugs_need=12,
          award=(1, 200), bird_eat_prob=40, chest=CHEST_EARLY,
          paths=road("Rainbow", rnd(9), rnd(8), rnd(10), out_dis=0, fast_dis=9),
          note="kill the beetles"),
    Stage(11, 0, [1, 3, 5, 6], 0.55, gun("Brook"), hole_limit=2, ice=8, award=(1, 200),
          chest=CHEST_LATE, animations=1,
          paths=road("Brook", rnd(34), rnd(32), rnd(30), out_dis=2, fast_dis=9),
          note="ice"),
    # 12: shots bounce off the edges.
    Stage(12, 0, [2, 4, 6, 7], 0.55, gun("Two hedges"), hole_limit=2, bounce=1, award=(1, 200),
          chest=CHEST_LATE,
          paths=road("Two hedges", rnd(24), rnd(22)),
          note="two paths; bouncing shots"),
    Stage(13, 3, [5, 2, 1, 21], 0.58, gun("Swallows"), hole_limit=2, birds_need=16,
          award=(1, 200), stones=[(195, 200), (392, 170), (120, 36)], stone_limit=2, stone_check=10.0,
          chest=CHEST_LATE,
          paths=road("Swallows", BIRDS_13, rnd(22), rnd(20), out_dis=2, fast_dis=9),
          note="birds and stones"),
    Stage(14, 2, [3, 4, 6, 7], 0.60, gun("Frozen lake"), hole_limit=1, award=(1, 250),
          save_boss=Boss(2, boss_at("Frozen lake"), [3, 6], scale=0.7), chest=CHEST_LATE,
          paths=road("Frozen lake", rnd(24), rnd(22), out_dis=1, fast_dis=10),
          note="save the boss"),
    Stage(15, 0, [1, 2, 3, 4, 6], 0.62, gun("Twin ponds"), hole_limit=1, award=(1, 250),
          chest=CHEST_LATE, items=[3, 5, 7], item_tuning=(20, 3, 10, 2),
          paths=road("Twin ponds", rnd(26), rnd(24), rnd(22), out_dis=1, fast_dis=10),
          note="two paths, five colours"),
    Stage(16, 4, [1, 3, 5, 6, 7], 0.65, gun("Tulips"), hole_limit=1, bugs_need=14, ice=8,
          award=(1, 300), bird_eat_prob=40, chest=CHEST_LATE,
          paths=road("Tulips", rnd(8), rnd(9), rnd(7), out_dis=0, fast_dis=10),
          note="beetles and ice"),
    Stage(17, 0, [2, 4, 5, 6, 7], 0.70, gun("Daisy chain"), hole_limit=1, cloud=10, ice=6,
          award=(1, 300), stones=[(300, 40), (560, 300)], stone_limit=1, stone_check=12.0, chest=CHEST_LATE,
          items=[3, 5, 7], item_tuning=(20, 3, 10, 2),
          paths=road("Daisy chain", rnd(36), rnd(34), rnd(32), rnd(30), out_dis=1, fast_dis=10),
          note="everything at once"),
    Stage(18, 1, [1, 3, 4, 6, 7], 0.74, gun("Old oak"), hole_limit=1, award=(3, 2),
          kill_boss=Boss(1, boss_at("Old oak"), [3, 6, 7], scale=0.7), boss_speed_bugs=24.0, add_every_time=0.05,
          chest=CHEST_LATE,
          paths=road("Old oak", rnd(26), rnd(24), out_dis=1, fast_dis=10),
          note="the boss of the meadow"),
]


# Speeds, hole limits and bouncing shots come from the difficulty plan.
STAGES = [__import__("dataclasses").replace(st, speed=plan.speed(1, st.sid, len(st.paths)), hole_limit=plan.hole_limit(1, st.sid),
                                            bounce=1 if st.sid in plan.BOUNCE[1] else 0)
          for st in STAGES]
