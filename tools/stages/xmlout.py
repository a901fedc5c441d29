"""Writes stage tables ("Scene.xml", "DailyBossScene.xml") with every element the loader requires."""
import json
import os
from xml.sax.saxutils import quoteattr

from layout import MASK_RADIUS
from model import BRIDGE


def _num(v):
    if isinstance(v, float):
        s = ("%.3f" % v).rstrip("0")
        return s + "0" if s.endswith(".") else s
    return str(v)


def _attrs(**kw):
    return "".join(" %s=%s" % (k, quoteattr(_num(v))) for k, v in kw.items())


def _value(tag, v, pad):
    return '%s<%s value=%s/>' % (pad, tag, quoteattr(_num(v)))


def _boss(tag, b):
    return '      <%s%s/>' % (tag, _attrs(BossID=b.boss_id, PosX=float(b.pos[0]), PosY=float(b.pos[1]),
                                          Rotation=float(b.rotation), Scale=float(b.scale),
                                          KeyImage=b.key_image, AttackSeq=",".join(map(str, b.attack))))


def _measured():
    """Star thresholds the judge measured (tools/stages/judge --stars): stage -> [ThreeStarScore,
    TwoStar, OneStar], three stars near the 70th percentile of the expert's winning scores and
    two near the casual player's median."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stars.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


MEASURED = _measured()


def star_score(stage, lay):
    """Three stars: about 50 points for each ball a good play erases, plus the victory run's 10
    points every fifth step of 12. A lone run of three scores 60 (20 a ball) but every ball a chain
    reaction erases scores 10 more than the one before and each combo adds 100 more, so a good
    play averages well above that (the built-in player makes 65 to 110 a ball on big stage 1)."""
    per = 50
    if stage.kind == 0:
        balls = sum(w.balls for p in stage.paths for w in p.waves)
        score = per * balls + sum(len(d) for d in lay.dense) / 6
    elif stage.kind in (1, 2):
        boss = stage.kill_boss or stage.save_boss
        score = per * (20 + 4 * boss.boss_id) * len(stage.colours) / len(boss.attack)
    elif stage.kind == 4:
        wave = sum(w.balls for w in stage.paths[0].waves) / len(stage.paths[0].waves)
        score = per * stage.bugs_need * wave / 2
    else:
        score = per * 3 * (stage.birds_need or stage.coins_need)
    return max(1000, int(round(score, -2)))


def scene_xml(stage, lay, names, prefix="Track", mask_prefix="Mask"):
    """One "Scene" element."""
    b = stage.big
    L = []
    L.append('  <Scene%s>' % _attrs(
        id=stage.sid, Type=stage.kind, SceneElementPro=stage.element_pro, Name=stage.name or "Stage %d" % stage.sid,
        path="StageBg_%d.png" % b, logo="StageLogo_%d.png" % b, Stage="%s_%d.png" % (prefix, stage.sid),
        BirdEatBugs=float(stage.bird_eat_bugs), BossSpeedBugs=float(stage.boss_speed_bugs),
        AddEveryTime=float(stage.add_every_time), BirdEatProb=stage.bird_eat_prob,
        CloudAdd=stage.cloud, IceAdd=stage.ice, BackMoveAdd=stage.bounce))
    L.append('    <Action>')
    anims = names.get("sceneAnimations", [])
    for k, (x, y) in enumerate(lay.anims):
        a = anims[(stage.sid + k) % len(anims)]
        L.append('      <ActionDetail type=%s>' % quoteattr(str(a["type"])))
        for tag, v in (("FrameCount", a["FrameCount"]), ("FrameName", a["FrameName"]), ("Interval", 0.1),
                       ("Repeat", 1), ("DelayTime", 0.0), ("Scale", 0.8), ("pList", a["pList"]),
                       ("Wav", ""), ("PosX", x), ("PosY", y)):
            L.append(_value(tag, v, '        '))
        L.append('      </ActionDetail>')
    L.append('    </Action>')
    L.append('    <Gun%s/>' % _attrs(PosX=stage.gun[0], PosY=stage.gun[1], ID=1))
    L.append('    <BallSeq value=%s/>' % quoteattr(",".join(map(str, stage.colours))))
    three, two, one = stage.three_star or star_score(stage, lay), stage.two_star, stage.one_star
    measured = MEASURED.get(str(stage.sid)) if prefix == "Track" else None
    if measured:
        three, two, one = measured
    L.append('    <Target%s>' % _attrs(ThreeStarScore=three, TwoStar=float(two), OneStar=float(one)))
    L.append(_value("InHoleNumLimit", stage.hole_limit, '      '))
    L.append(_value("BallSpeed", float(stage.speed), '      '))
    L.append(_value("MinContinusBallNum", stage.run[0], '      '))
    L.append(_value("MaxContinusBallNum", stage.run[1], '      '))
    L.append('      <ItemSeq value=%s>' % quoteattr(",".join(map(str, stage.items))))
    for tag, v in zip(("GenerateTime", "ContinousErase", "TimeLast", "UseTimes"), stage.item_tuning):
        L.append(_value(tag, v, '        '))
    L.append('      </ItemSeq>')
    L.append('      <BallOut>')
    for p in stage.paths:
        L.append('        <Path%s>' % _attrs(BallOutDisCondition=p.out_dis, FastSpeedDis=p.fast_dis))
        for w in p.waves:
            if w.colours is None:
                L.append('          <ID type="0" num="%d"/>' % w.num)
            else:
                L.append('          <ID type="1" num=%s/>' % quoteattr(",".join(map(str, w.colours))))
        L.append('        </Path>')
    L.append('      </BallOut>')
    L.append('    </Target>')
    L.append('    <SceneSource>')
    for name, scale, flip, x, y, rot in lay.decor:
        L.append('      <source%s/>' % _attrs(path=name, scale=float(scale), flip=flip, posx=x, posy=y,
                                              rotate=float(rot)))
    L.append('    </SceneSource>')
    L.append('    <Paths>')
    for pi, roads in enumerate(lay.roads):
        hx, hy = roads[-1][1][-1]
        L.append('      <Path%s>' % _attrs(ID=pi + 1, Holex=hx, Holey=hy))
        for z, pts in roads:
            L.append('        <Road%s/>' % _attrs(Type=1, Zorder=z, value="|".join("%d,%d" % p for p in pts)))
        L.append('      </Path>')
    L.append('    </Paths>')
    L.append('    <Masks>')
    for k, c in enumerate(lay.crossings):
        L.append('      <Mask%s/>' % _attrs(Zorder=BRIDGE, path="%s_%d_%d.png" % (mask_prefix, stage.sid, k + 1),
                                            posX=int(round(c.centre[0])), posY=int(round(c.centre[1])),
                                            circle=MASK_RADIUS))
    L.append('    </Masks>')
    L.append('    <Other>')
    if stage.kill_boss:
        L.append(_boss("KillBoss", stage.kill_boss))
    if stage.save_boss:
        L.append(_boss("SaveBoss", stage.save_boss))
    if stage.bugs_need:
        L.append('      <KillBugs KillNumNeed="%d"/>' % stage.bugs_need)
    if stage.birds_need:
        L.append('      <SaveBirds SaveNumNeed="%d"/>' % stage.birds_need)
    if stage.coins_need:
        L.append('      <CoinCollect CollectNum="%d"/>' % stage.coins_need)
    if stage.stone_limit:
        L.append('      <StoneLimit%s/>' % _attrs(StoneNum=stage.stone_limit, CheckTime=float(stage.stone_check)))
    L.append('    </Other>')
    stone = names.get("stones", ["Showup_8.png"])[0]
    L.append('    <Stones>')
    for x, y in stage.stones:
        L.append('      <Stone%s/>' % _attrs(PosX=float(x), PosY=float(y), Scale=0.8, Image=stone))
    L.append('    </Stones>')
    L.append('    <IcesSplits>')
    L.append('    </IcesSplits>')
    L.append('    <Awards>')
    L.append('      <Award%s/>' % _attrs(type=stage.award[0], number=stage.award[1]))
    L.append('    </Awards>')
    t, ce, coin, dia, skill, last = stage.chest
    L.append('    <RandomAward%s>' % _attrs(time=float(t), ContinousErase=ce, CoinProb=coin, DiamandProb=dia,
                                            SKillProb=skill, LastTime=float(last)))
    chest = names.get("randomAwardItems", ["Chest_0.png"])[0]
    for x, y in lay.chest:
        L.append('      <Item%s/>' % _attrs(PosX=float(x), PosY=float(y), Scale=0.8, Image=chest))
    L.append('    </RandomAward>')
    L.append('  </Scene>')
    return "\n".join(L)


def write_table(path, scenes, comment):
    text = '<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n<Scenes>\n%s\n</Scenes>\n' % (
        comment, "\n".join(scenes))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
