"""Stage descriptions as plain data: what a stage file says, before any geometry is laid out."""
from dataclasses import dataclass, field
from typing import List, Optional, Tuple

SPACING = 34          # "BallSize" of Survival.xml: path steps between two touching balls
ROAD_WIDTH = 40       # groove width in points; a ball is SPACING points wide
SCREEN_W, SCREEN_H = 800, 480
BAND_Y = 430          # the heads-up band starts here
ROAD_TOP = 408        # highest road centre, so the groove rim stays below the band
GUN_CLEAR = 70        # no path point nearer the gun than this
UNDER, BRIDGE, OVER = 1, 2, 3   # z-orders: roads that pass under, bridge masks, roads on top


@dataclass
class Wave:
    """One "ID" entry of a path's waves: random colours (num balls, its beetle included) or a list."""
    num: int = 0
    colours: Optional[List[int]] = None

    @property
    def balls(self):
        return len(self.colours) + 1 if self.colours is not None else self.num


def rnd(num):
    return Wave(num=num)


def listed(*colours):
    return Wave(colours=list(colours))


@dataclass
class PathDes:
    shape: list                      # polyline (floats), start to hole
    waves: List[Wave] = field(default_factory=list)
    out_dis: int = 2                 # "BallOutDisCondition": spacings the rear ball must move before the next wave
    fast_dis: int = 8                # "FastSpeedDis": spacings a fresh wave is rushed in
    over: Tuple[int, ...] = ()       # indices of self-crossings (in order along the path) where the later pass is under instead


@dataclass
class Boss:
    boss_id: int
    pos: Tuple[float, float]
    attack: List[int]
    scale: float = 1.0
    rotation: float = 0.0
    key_image: str = "Key_1.png"


@dataclass
class Stage:
    sid: int
    kind: int                        # target type: 0 clear, 1 kill boss, 2 save boss, 3 birds, 4 beetles, 7 coins
    colours: List[int]
    speed: float
    gun: Tuple[int, int]
    paths: List[PathDes]
    run: Tuple[int, int] = (2, 4)    # Min/MaxContinusBallNum
    hole_limit: int = 3
    three_star: int = 0              # 0: worked out from what the stage asks (xmlout.star_score)
    two_star: float = 0.6
    one_star: float = 0.3
    items: List[int] = field(default_factory=list)   # ItemSeq
    item_tuning: Tuple[int, int, int, int] = (0, 0, 0, 0)  # GenerateTime, ContinousErase, TimeLast, UseTimes
    award: Tuple[int, int] = (1, 100)                 # first-clear award: type (1 coins, 2 diamonds, 3 gun), number
    chest: Tuple[float, int, int, int, int, float] = (25.0, 3, 40, 10, 30, 9.0)  # time, ContinousErase, coin, diamond, skill %, LastTime
    chest_places: List[Tuple[int, int]] = field(default_factory=list)
    stones: List[Tuple[int, int]] = field(default_factory=list)
    stone_limit: int = 0
    stone_check: float = 8.0
    cloud: int = 0
    ice: int = 0
    bounce: int = 0
    birds_need: int = 0
    bugs_need: int = 0
    coins_need: int = 0
    kill_boss: Optional[Boss] = None
    save_boss: Optional[Boss] = None
    bird_eat_prob: int = 10
    bird_eat_bugs: float = 10.0
    boss_speed_bugs: float = 30.0
    add_every_time: float = 0.05
    decor: int = 5                   # how many decorations to place
    element_pro: int = 100
    animations: int = 0              # how many butterflies/fireflies to place
    note: str = ""
    theme: int = 0                   # big stage whose look it takes; 0: the one it belongs to
    name: str = ""                   # "Name" of the stage; "Stage <id>" when empty

    @property
    def big(self):
        return self.theme or (self.sid - 1) // 18 + 1
