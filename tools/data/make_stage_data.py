"""Writes the stage-side data files into assets/data/ (or MC_ASSETS_OUT/data): Balls.xml, Guns.xml,
Boss.xml, NormalItem.xml, SceneBossSpecialSkill.xml, SceneSpecialDes.xml, Survival.xml.
Picture names come from the art modules so the data and the art cannot drift apart."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from common import ASSETS  # noqa: E402
import stage_balls  # noqa: E402
import stage_bosses  # noqa: E402
import stage_guns  # noqa: E402
import stage_hud  # noqa: E402


def attrs(d):
    return " ".join('%s="%s"' % (k, v) for k, v in d)


def fnum(x):
    return ("%.3f" % x).rstrip("0").rstrip(".") if isinstance(x, float) else str(x)


def write(name, lines):
    path = os.path.join(ASSETS, "data", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write("\n".join(lines) + "\n")


def balls_xml():
    out = ["<Balls>"]
    for t in stage_balls.all_types():
        n = stage_balls.frame_names(t)
        label = (stage_balls.NORMAL.get(t) or stage_balls.SPECIAL.get(t) or ("beetle",))[0]
        out.append('\t<!-- %s -->' % label)
        out.append('\t<Ball %s>' % attrs([("id", t), ("Name", n["name"]), ("Slow", n["slow"]),
                                         ("Stop", n["stop"])]))
        for elem, prefix, count, step in (("SplitImage", n["split"], stage_balls.SPLIT_FRAMES, 0.04),
                                          ("Move", n["move"], stage_balls.ROLL_FRAMES, 0.05)):
            out.append("\t\t<%s>" % elem)
            out.append('\t\t\t<FrameCount value="%d"/>' % count)
            out.append('\t\t\t<FrameName value="%s"/>' % prefix)
            out.append('\t\t\t<FrameInternal value="%s"/>' % fnum(step))
            out.append("\t\t</%s>" % elem)
        out.append("\t\t<Function>")
        for item, elem in stage_balls.FUNCTIONS:
            out.append("\t\t\t<%s>" % elem)
            out.append('\t\t\t\t<PathShowFrame value="%s" FrameCount="%d" FrameInternal="0.12"/>'
                       % (n["path"](item), stage_balls.ITEM_FRAMES))
            out.append('\t\t\t\t<GunShowFrame value="%s" FrameCount="%d" FrameInternal="0.1"/>'
                       % (n["gun"](item), stage_balls.ITEM_FRAMES))
            out.append("\t\t\t</%s>" % elem)
        out.append("\t\t</Function>")
        out.append("\t</Ball>")
    out.append("</Balls>")
    write("Balls.xml", out)


def guns_xml():
    out = ["<Guns>"]
    for g in stage_guns.GUNS:
        out.append('\t<!-- %s -->' % g["title"])
        out.append('\t<Gun %s>' % attrs([
            ("id", g["id"]), ("path", g["path"]), ("sound", "button_click.mp3"),
            ("path1", g["path1"]), ("path2", g["path2"]), ("path3", g["path3"]),
            ("particle", stage_guns.SPARKS), ("Icon", g["icon"]), ("speed", g["speed"]),
            ("type", g["type"]), ("level", g["level"]), ("power", g["power"]),
            ("dec", fnum(g["dec"])), ("skill", g["skill"])]))
        out.append('\t\t<ShotPos PosX="%d" PosY="%d" Scale="%s"/>' % (g["shot"] + (fnum(g["shotScale"]),)))
        out.append('\t\t<WaitPos PosX="%d" PosY="%d" Scale="%s"/>' % (g["wait"] + (fnum(g["waitScale"]),)))
        out.append("\t\t<Costs>")
        for ctype, number in g["costs"]:
            out.append('\t\t\t<Cost type="%d" number="%d"/>' % (ctype, number))
        out.append("\t\t</Costs>")
        out.append("\t\t<Levels>")
        for lv in g["levels"]:
            out.append('\t\t\t<Lv PowerSpeed="%s" upgrade="%d">' % (fnum(lv["powerSpeed"]), lv["upgrade"]))
            for a in lv["actions"]:
                out.append('\t\t\t\t<Action %s/>' % attrs([
                    ("type", a["type"]), ("plist", a["plist"]), ("Frameprefix", a["prefix"]),
                    ("Interval", fnum(a["interval"])), ("FrameCount", a["count"]),
                    ("PointX", fnum(a["x"])), ("PointY", fnum(a["y"])), ("Flipx", a["flip"]),
                    ("Scale", fnum(a["scale"])), ("Fade", a["fade"]), ("Rotate", a["rotate"]),
                    ("order", a["order"])]))
            out.append("\t\t\t</Lv>")
        out.append("\t\t</Levels>")
        out.append("\t</Gun>")
    out.append("</Guns>")
    write("Guns.xml", out)


def boss_xml():
    out = ["<Bosses>"]
    for b in stage_bosses.BOSSES:
        n = stage_bosses.names(b["id"])
        out.append('\t<!-- %s -->' % b["title"])
        out.append('\t<Boss ID="%d" Health="%d">' % (b["id"], b["health"]))
        out.append('\t\t<Normal value="%s"/>' % n["normal"])
        out.append('\t\t<Freenze value="%s"/>' % n["frozen"])
        out.append('\t\t<Action file="%s" bossname="%s"/>' % (n["file"], n["armature"]))
        out.append('\t\t<Dead Framepre="%s" FrameNum="%d"/>' % (n["dead"], stage_bosses.DEAD_FRAMES))
        out.append("\t</Boss>")
    out.append("</Bosses>")
    write("Boss.xml", out)


# Item buttons of the stage: a row in the bottom-right corner, clear of the energy bar (x 773,
# y 168..330) and of the heads-up band at the top.
NORMAL_ITEMS = [(3, 150, 575.0), (6, 120, 635.0), (7, 200, 695.0), (9, 300, 755.0)]


def normal_item_xml():
    out = ["<NormalItems>"]
    for item, coin, x in NORMAL_ITEMS:
        im1, im2 = stage_hud.item_button_names(item)
        out.append('\t<Item %s/>' % attrs([("ID", item), ("Coin", coin), ("Image1", im1), ("Image2", im2),
                                          ("Scale", "0.9"), ("Posx", fnum(x)), ("Posy", "34")]))
    out.append("</NormalItems>")
    write("NormalItem.xml", out)


def boss_skills(stage):
    """Attack rules of the boss of a stage, growing with the big stage b (1..6). Pairs are
    (remaining health %, value); cloud records are {health %, seconds, x, y, scale %, rotation}."""
    b = (stage - 1) // 18 + 1
    normal = {2: [(85, 2), (45, 2 + b // 2)]}
    if b >= 2:
        normal[3] = [(70, 1 + b // 2), (30, 2 + b // 2)]
        normal[5] = [(6, 40 + 10 * b)]
    if b >= 3:
        normal[4] = [(55, 2 + b // 3)]
    if b >= 4:
        normal[6] = [(60, 20 + 5 * b), (25, 30 + 5 * b)]
    special = []
    if b >= 3:
        special.append((65, 5 + b // 2, 420, 260, 180, 0))
    if b >= 5:
        special.append((35, 6, 260, 200, 160, 25))
    return normal, special


def boss_skill_xml():
    out = ["<Scenes>"]
    for stage in range(1, 109):
        normal, special = boss_skills(stage)
        out.append('\t<Scene ID="%d">' % stage)
        for sid in sorted(normal):
            out.append('\t\t<NomalSkill SkillID="%d" value="%s"/>'
                       % (sid, "|".join("%d,%d" % p for p in normal[sid])))
        if special:
            out.append('\t\t<SpecialSkill SkillID="7" value="%s"/>'
                       % "|".join(",".join(str(v) for v in rec) for rec in special))
        out.append("\t</Scene>")
    out.append("</Scenes>")
    write("SceneBossSpecialSkill.xml", out)


def special_des_xml():
    """Every stage names its boss's last words (only a boss stage shows them); the last stage of
    each big stage, where the big boss waits, also opens with a warning notice."""
    out = ["<Scenes>"]
    for stage in range(1, 109):
        b = (stage - 1) // 18 + 1
        start = stage_hud.boss_intro_name(b) if stage % 18 == 0 else ""
        out.append('\t<Scene %s/>' % attrs([("ID", stage), ("GameInDes", ""), ("GameStartShow", start),
                                           ("GameVicDes", stage_hud.boss_words_name(b)), ("GameOverDes", "")]))
    out.append("</Scenes>")
    write("SceneSpecialDes.xml", out)


def survival_xml():
    write("Survival.xml", [
        "<Survival>",
        '\t<MaxSpeed value="1.6"/>',
        '\t<AddSpeed value="8"/>',
        '\t<MinContinusBall value="2"/>',
        '\t<MaxContinusBall value="4"/>',
        '\t<AddBall value="3"/>',
        '\t<BallSize value="34"/>',
        "</Survival>",
    ])


def main():
    balls_xml()
    guns_xml()
    boss_xml()
    normal_item_xml()
    boss_skill_xml()
    special_des_xml()
    survival_xml()


if __name__ == "__main__":
    main()
