// Stage files ("Scene.xml", "DailyBossScene.xml") and the stage map ("MapPos.xml").
#include "data/CConfigFileMgr.h"
#include "data/DataRanges.h"
#include "data/XmlRead.h"

using namespace xmlread;

namespace {

// The && chain stops at the first reader that returns false, so the fields after it keep their
// defaults. LoadSceneFile then drops the half-filled SceneInfo, so no scene with a missing
// attribute reaches a table.
bool ReadSceneAttributes(const TiXmlElement* e, SceneInfo& s) {
    return ReadInt(e, "Type", s.type) && ReadInt(e, "SceneElementPro", s.sceneElementPro) &&
           ReadText(e, "Name", s.name) && ReadText(e, "path", s.path) && ReadText(e, "logo", s.logo) &&
           ReadText(e, "Stage", s.stage) && ReadFloat(e, "BirdEatBugs", s.birdEatBugs) &&
           ReadFloat(e, "BossSpeedBugs", s.bossSpeedBugs) && ReadFloat(e, "AddEveryTime", s.addEveryTime) &&
           ReadInt(e, "BirdEatProb", s.birdEatProb) && ReadInt(e, "CloudAdd", s.cloudAdd) &&
           ReadInt(e, "IceAdd", s.iceAdd) && ReadInt(e, "BackMoveAdd", s.backMoveAdd);
}

// "Action" itself must be present, but it may hold no "ActionDetail"; the loop then runs zero
// times and the scene is accepted with an empty animations list. The other list readers below
// follow the same pattern.
bool ReadAnimations(const TiXmlElement* scene, SceneInfo& s) {
    const TiXmlElement* action = Child(scene, "Action");
    if (!action) return false;
    for (const TiXmlElement* d = action->FirstChildElement("ActionDetail"); d;
         d = d->NextSiblingElement("ActionDetail")) {
        SceneAnimationDes a;
        // SceneAnimationDes::repeat is a bool while the file holds a number, so the value passes
        // through this int first.
        int repeat = 0;
        if (!(ReadInt(d, "type", a.type) && ChildInt(d, "FrameCount", a.frameCount) &&
              ChildText(d, "FrameName", a.frameName) && ChildFloat(d, "Interval", a.interval) &&
              ChildInt(d, "Repeat", repeat) && ChildFloat(d, "DelayTime", a.delayTime) &&
              ChildFloat(d, "Scale", a.scale) && ChildText(d, "pList", a.pList) && ChildText(d, "Wav", a.wav) &&
              ChildInt(d, "PosX", a.posX) && ChildInt(d, "PosY", a.posY)))
            return false;
        // Any nonzero number means repeat: 1, 2 and -1 all give true, and just 0 gives false.
        a.repeat = repeat != 0;
        // The record is added once all of its fields have been read, so animations never holds a
        // partly read entry.
        s.animations.push_back(a);
    }
    return true;
}

bool ReadGunAndBalls(const TiXmlElement* scene, SceneInfo& s) {
    const TiXmlElement* gun = Child(scene, "Gun");
    if (!(ReadShort(gun, "PosX", s.gunPosX) && ReadShort(gun, "PosY", s.gunPosY) && ReadInt(gun, "ID", s.gunId)))
        return false;
    std::string seq;
    if (!ReadString(Child(scene, "BallSeq"), "value", seq)) return false;
    // This step has no result to test, so the text of "BallSeq" cannot fail the scene here.
    // SceneRefusal later limits the list to 1000 entries, each in 0..1000.
    SplitIntList(seq, s.ballSeq);
    return true;
}

// "num" is fetched as text because its meaning depends on type, which therefore has to be read
// first. With type 0 the text "12" gives num = 12 and leaves nums empty; with another type the
// text is split into nums and num stays 0. SceneRefusal picks the field to check by the same test,
// so the two must agree.
bool ReadWaveEntry(const TiXmlElement* id, BallOutDes& out) {
    std::string num;
    if (!ReadInt(id, "type", out.type) || !ReadString(id, "num", num)) return false;
    if (out.type == 0)
        out.num = ToInt(num.c_str());
    else
        SplitIntList(num, out.nums);
    return true;
}

// Fills three parallel vectors of GameTarget: index i of ballOut, ballOutDisCondition and
// fastSpeedDis belongs to the i-th "Path" in file order. The path's "ID" attribute is not
// consulted here, so the position in the file is the link.
bool ReadWaves(const TiXmlElement* target, GameTarget& t) {
    const TiXmlElement* ballOut = Child(target, "BallOut");
    if (!ballOut) return false;
    for (const TiXmlElement* p = ballOut->FirstChildElement("Path"); p; p = p->NextSiblingElement("Path")) {
        int dis = 0, fast = 0;
        if (!ReadInt(p, "BallOutDisCondition", dis) || !ReadInt(p, "FastSpeedDis", fast)) return false;
        std::vector<BallOutDes> entries;
        // A "Path" without "ID" children still yields an empty list, which is pushed below like
        // the others and keeps the indexes aligned.
        for (const TiXmlElement* id = p->FirstChildElement("ID"); id; id = id->NextSiblingElement("ID")) {
            BallOutDes entry;
            if (!ReadWaveEntry(id, entry)) return false;
            entries.push_back(std::move(entry));
        }
        // The three pushes stay together, after the last possible failure for this path, so the
        // vectors have equal length whenever the function returns.
        t.ballOutDisCondition.push_back(dis);
        t.fastSpeedDis.push_back(fast);
        t.ballOut.push_back(std::move(entries));
    }
    return true;
}

// Reads the score limits from attributes of "Target" and the ball settings from its children, then
// the item settings. ReadWaves comes last and gets the same element, because "BallOut" is also a
// child of "Target".
bool ReadTarget(const TiXmlElement* scene, GameTarget& t) {
    const TiXmlElement* target = Child(scene, "Target");
    if (!(ReadInt(target, "ThreeStarScore", t.threeStarScore) && ReadFloat(target, "TwoStar", t.twoStar) &&
          ReadFloat(target, "OneStar", t.oneStar) && ChildInt(target, "InHoleNumLimit", t.inHoleNumLimit) &&
          ChildFloat(target, "BallSpeed", t.ballSpeed) &&
          ChildInt(target, "MinContinusBallNum", t.minContinusBallNum) &&
          ChildInt(target, "MaxContinusBallNum", t.maxContinusBallNum)))
        return false;
    // "ItemSeq" plays two parts: its "value" attribute is the item list, and its child elements
    // hold the four settings read below. They are looked up under items, not under target.
    const TiXmlElement* items = Child(target, "ItemSeq");
    std::string seq;
    if (!(ReadString(items, "value", seq) && ChildInt(items, "GenerateTime", t.generateTime) &&
          ChildInt(items, "ContinousErase", t.continousErase) && ChildInt(items, "TimeLast", t.timeLast) &&
          ChildInt(items, "UseTimes", t.useTimes)))
        return false;
    SplitIntList(seq, t.itemSeq);
    return ReadWaves(target, t);
}

// Sources are kept in file order. A missing "SceneSource" fails the scene, while an empty one
// leaves the list empty.
bool ReadSources(const TiXmlElement* scene, SceneInfo& s) {
    const TiXmlElement* list = Child(scene, "SceneSource");
    if (!list) return false;
    for (const TiXmlElement* e = list->FirstChildElement("source"); e; e = e->NextSiblingElement("source")) {
        SourceInfo src;
        if (!(ReadText(e, "path", src.path) && ReadFloat(e, "scale", src.scale) && ReadInt(e, "flip", src.flip) &&
              ReadShort(e, "posx", src.posX) && ReadShort(e, "posy", src.posY) &&
              ReadFloat(e, "rotate", src.rotate)))
            return false;
        s.sources.push_back(src);
    }
    return true;
}

// Paths are stored by their "ID", so iterating s.paths goes in ascending ID order whatever the
// order in the file. Each path collects its roads in file order before it is stored.
bool ReadPaths(const TiXmlElement* scene, SceneInfo& s) {
    const TiXmlElement* list = Child(scene, "Paths");
    if (!list) return false;
    for (const TiXmlElement* p = list->FirstChildElement("Path"); p; p = p->NextSiblingElement("Path")) {
        int id = 0;
        OnePathDes path;
        if (!(ReadInt(p, "ID", id) && ReadShort(p, "Holex", path.holeX) && ReadShort(p, "Holey", path.holeY)))
            return false;
        for (const TiXmlElement* r = p->FirstChildElement("Road"); r; r = r->NextSiblingElement("Road")) {
            PathFrameDes road;
            const char* points = Raw(r, "value");
            // The order of this chain matters: points is tested for null before SplitPoints
            // receives it. A false result from SplitPoints fails the whole scene, not just this
            // road.
            if (!(ReadInt(r, "Type", road.type) && ReadInt(r, "Zorder", road.zOrder) && points &&
                  SplitPoints(points, road.points)))
                return false;
            path.roads.push_back(std::move(road));
        }
        // emplace does not overwrite: if two paths share an ID, the first one in the file stays
        // and the later one is dropped without failing the scene.
        s.paths.emplace(id, std::move(path));
    }
    return true;
}

// Masks are appended in file order; zOrder is stored with each one and not used for sorting here.
bool ReadMasks(const TiXmlElement* scene, SceneInfo& s) {
    const TiXmlElement* list = Child(scene, "Masks");
    if (!list) return false;
    for (const TiXmlElement* e = list->FirstChildElement("Mask"); e; e = e->NextSiblingElement("Mask")) {
        MaskInfo m;
        if (!(ReadInt(e, "Zorder", m.zOrder) && ReadText(e, "path", m.path) && ReadShort(e, "posX", m.posX) &&
              ReadShort(e, "posY", m.posY) && ReadInt(e, "circle", m.circle)))
            return false;
        s.masks.push_back(m);
    }
    return true;
}

// "KillBoss" and "SaveBoss" share one layout.
bool ReadBossGoal(const TiXmlElement* e, int& id, int16_t& x, int16_t& y, float& rotation, float& scale,
                  std::vector<int>& attackSeq, char (&keyImage)[64]) {
    // The attack list is held as text until every attribute has been read, so a failure leaves
    // attackSeq untouched.
    std::string seq;
    if (!(ReadInt(e, "BossID", id) && ReadRealShort(e, "PosX", x) && ReadRealShort(e, "PosY", y) &&
          ReadFloat(e, "Rotation", rotation) && ReadFloat(e, "Scale", scale) && ReadText(e, "KeyImage", keyImage) &&
          ReadString(e, "AttackSeq", seq)))
        return false;
    SplitIntList(seq, attackSeq);
    return true;
}

// Every goal is optional; the attributes of a goal that is present are required.
bool ReadOther(const TiXmlElement* scene, OtherPlayData& o) {
    // "Other" must exist even when the stage has no extra goals; an empty element is enough and
    // leaves every field of o at its default.
    const TiXmlElement* other = Child(scene, "Other");
    if (!other) return false;
    const TiXmlElement* e = nullptr;
    // The assignment inside the condition skips absent goals. Without "KillBoss", e is null, the
    // && ends there and the next goal is tried; with it, a false result from ReadBossGoal is
    // negated and fails the scene.
    if ((e = Child(other, "KillBoss")) &&
        !ReadBossGoal(e, o.killBossId, o.killBossPosX, o.killBossPosY, o.killBossRotation, o.killBossScale,
                      o.killBossAttackSeq, o.killBossKeyImage))
        return false;
    if ((e = Child(other, "SaveBoss")) &&
        !ReadBossGoal(e, o.saveBossId, o.saveBossPosX, o.saveBossPosY, o.saveBossRotation, o.saveBossScale,
                      o.saveBossAttackSeq, o.saveBossKeyImage))
        return false;
    if ((e = Child(other, "KillBugs")) && !ReadInt(e, "KillNumNeed", o.killNumNeed)) return false;
    if ((e = Child(other, "SaveBirds")) && !ReadInt(e, "SaveNumNeed", o.saveNumNeed)) return false;
    if ((e = Child(other, "StepLimit")) && !ReadInt(e, "NeedStep", o.needStep)) return false;
    if ((e = Child(other, "CoinCollect")) && !ReadInt(e, "CollectNum", o.collectNum)) return false;
    if ((e = Child(other, "StoneLimit")) &&
        !(ReadInt(e, "StoneNum", o.stoneNum) && ReadFloat(e, "CheckTime", o.checkTime)))
        return false;
    return true;
}

// Reads one entry for ReadStoneList, which uses it for stones, ice blocks and random-award items
// alike.
bool ReadStoneLike(const TiXmlElement* e, ItemLikeStoneInfo& out) {
    return ReadFloat(e, "PosX", out.posX) && ReadFloat(e, "PosY", out.posY) && ReadFloat(e, "Scale", out.scale) &&
           ReadText(e, "Image", out.image);
}

// The caller passes the parent element and the child name, so "Stone", "Ice" and "Item" entries go
// through one loop. A null list fails, which makes the parent element required for all three
// callers.
bool ReadStoneList(const TiXmlElement* list, const char* name, std::vector<ItemLikeStoneInfo>& out) {
    if (!list) return false;
    for (const TiXmlElement* e = list->FirstChildElement(name); e; e = e->NextSiblingElement(name)) {
        ItemLikeStoneInfo item;
        if (!ReadStoneLike(e, item)) return false;
        out.push_back(item);
    }
    return true;
}

// Both attributes are needed for each award; two awards of the same type stay separate entries,
// since nothing is merged.
bool ReadAwards(const TiXmlElement* scene, SceneInfo& s) {
    const TiXmlElement* list = Child(scene, "Awards");
    if (!list) return false;
    for (const TiXmlElement* e = list->FirstChildElement("Award"); e; e = e->NextSiblingElement("Award")) {
        AwardDes a;
        if (!ReadInt(e, "type", a.type) || !ReadInt(e, "number", a.number)) return false;
        s.awards.push_back(a);
    }
    return true;
}

// The same element carries the timing and probability attributes and is the parent of the "Item"
// entries, so e is handed on to ReadStoneList.
bool ReadRandomAward(const TiXmlElement* scene, SceneInfo& s) {
    const TiXmlElement* e = Child(scene, "RandomAward");
    if (!(ReadFloat(e, "time", s.randomAwardTime) && ReadInt(e, "ContinousErase", s.randomAwardContinousErase) &&
          ReadInt(e, "CoinProb", s.coinProb) && ReadInt(e, "DiamandProb", s.diamandProb) &&
          ReadInt(e, "SKillProb", s.skillProb) && ReadFloat(e, "LastTime", s.randomAwardLastTime)))
        return false;
    return ReadStoneList(e, "Item", s.randomAwardItems);
}

// Runs the section readers in turn and stops at the first failure. The caller must discard s when
// this returns false, because the sections read so far have already been written to it.
bool ReadScene(const TiXmlElement* e, SceneInfo& s) {
    return ReadSceneAttributes(e, s) && ReadAnimations(e, s) && ReadGunAndBalls(e, s) && ReadTarget(e, s.target) &&
           ReadSources(e, s) && ReadPaths(e, s) && ReadMasks(e, s) && ReadOther(e, s.other) &&
           ReadStoneList(Child(e, "Stones"), "Stone", s.stones) &&
           ReadStoneList(Child(e, "IcesSplits"), "Ice", s.ices) && ReadAwards(e, s) && ReadRandomAward(e, s);
}

}  // namespace

// Returns 1 when every "Scene" was read and 0 on the first failure. Scenes stored before a bad one
// remain in table: if the third of five fails, the first two are there. The table is not cleared
// at the start either.
int CConfigFileMgr::LoadSceneFile(const char* file, std::map<int, SceneInfo>& table) {
    XmlFile xml;
    if (!OpenFile(file, xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Scene"); e; e = e->NextSiblingElement("Scene")) {
        int id = 0;
        // A fresh record for each element, so optional goals left out of one scene cannot inherit
        // values from the scene before it.
        SceneInfo scene;
        // Only parsing is judged here. Values that parse but lie out of range are stored as they
        // are, for SceneRefusal to judge.
        if (!ReadInt(e, "id", id) || !ReadScene(e, scene)) return 0;
        // With a duplicate id the entry already in the table wins, and the later scene is ignored.
        table.emplace(id, std::move(scene));
    }
    return 1;
}

int CConfigFileMgr::LoadScenesConfig() { return LoadSceneFile("Scene.xml", scenes_); }

// These stages have their own map, so an id used here may also occur in "Scene.xml" without either
// scene displacing the other.
int CConfigFileMgr::LoadDailyBossSceneConfig() { return LoadSceneFile("DailyBossScene.xml", dailyBossScenes_); }

// Reads the background pieces first and the stage markers second, both in file order. A failure
// returns 0 at once, and entries added up to that point stay in the member vectors.
int CConfigFileMgr::LoadSelectStageConfig() {
    XmlFile xml;
    if (!OpenFile("MapPos.xml", xml)) return 0;
    const TiXmlElement* backs = Child(xml.root, "BackGrounds");
    if (!backs) return 0;
    for (const TiXmlElement* e = backs->FirstChildElement("BackGround"); e;
         e = e->NextSiblingElement("BackGround")) {
        sMapElementDes piece;
        if (!(ReadText(e, "Image", piece.image) && ReadFloat(e, "PosX", piece.posX) &&
              ReadFloat(e, "PosY", piece.posY)))
            return 0;
        // Map pieces are corrected before they are stored, unlike stages: a PosX of 12000 is kept
        // as 10000 and does not fail the load.
        dataranges::ClampMapElement(piece, "MapPos.xml");
        mapElements_.push_back(piece);
    }
    const TiXmlElement* poses = Child(xml.root, "Poses");
    if (!poses) return 0;
    for (const TiXmlElement* e = poses->FirstChildElement("Pos"); e; e = e->NextSiblingElement("Pos")) {
        PointsDes pos;
        std::string mid;
        // "MidPos" is required and its text must split into points, otherwise the whole load
        // fails.
        if (!(ReadRealShort(e, "PosX", pos.posX) && ReadRealShort(e, "PosY", pos.posY) &&
              ReadString(e, "MidPos", mid) && SplitPoints(mid, pos.midPos)))
            return 0;
        mapPositions_.push_back(std::move(pos));
    }
    return 1;
}
