"""Reads the written stage tables back: per stage its kind, speed, gun, masks and the road points of
each path, resampled one step apart as the game does. Used by the rule tests and the judge."""
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field
from typing import List

from figure_rules import resample


@dataclass
class StageRoads:
    sid: int
    kind: int
    speed: float
    gun: tuple
    paths: List[list] = field(default_factory=list)    # dense points per path
    zorders: List[list] = field(default_factory=list)  # road z-orders per path
    masks: int = 0
    colours: List[int] = field(default_factory=list)
    hole_limit: int = 0
    three_star: int = 0
    two_star: float = 0.0
    one_star: float = 0.0
    bounce: int = 0


def read(path):
    out = []
    for sc in ET.parse(path).getroot().iter("Scene"):
        t = sc.find("Target")
        gun = sc.find("Gun")
        st = StageRoads(int(sc.get("id")), int(sc.get("Type")), float(t.find("BallSpeed").get("value")),
                        (int(gun.get("PosX")), int(gun.get("PosY"))))
        st.colours = [int(v) for v in sc.find("BallSeq").get("value").split(",") if v]
        st.hole_limit = int(t.find("InHoleNumLimit").get("value"))
        st.three_star = int(t.get("ThreeStarScore"))
        st.two_star = float(t.get("TwoStar"))
        st.one_star = float(t.get("OneStar"))
        st.bounce = int(sc.get("BackMoveAdd"))
        for p in sc.find("Paths").findall("Path"):
            pts, zs = [], []
            for road in p.findall("Road"):
                rp = [tuple(int(v) for v in item.split(",")) for item in road.get("value").split("|") if item]
                pts += resample(rp, 1.0) if len(rp) >= 2 else rp
                zs.append(int(road.get("Zorder")))
            st.paths.append(pts)
            st.zorders.append(zs)
        st.masks = len(sc.find("Masks").findall("Mask"))
        out.append(st)
    return out
