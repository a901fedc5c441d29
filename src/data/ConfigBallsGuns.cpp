// "Balls.xml", "Guns.xml" and "Skill.xml".
#include "data/CConfigFileMgr.h"
#include "data/DataRanges.h"
#include "data/XmlRead.h"

using namespace xmlread;

namespace {

// The reference to char[32] binds only to fields of exactly that size. Resizing splitFrameName or
// moveFrameName in BallDesInfo stops this from compiling until the parameter is changed too.
bool ReadFrames(const TiXmlElement* ball, const char* name, int& count, char (&frameName)[32], float& internal) {
    const TiXmlElement* e = Child(ball, name);
    return ChildInt(e, "FrameCount", count) && ChildText(e, "FrameName", frameName) &&
           ChildFloat(e, "FrameInternal", internal);
}

bool ReadActionDes(const TiXmlElement* e, ActionDes& out) {
    return ReadText(e, "value", out.frameName) && ReadInt(e, "FrameCount", out.frameCount) &&
           ReadFloat(e, "FrameInternal", out.frameInternal);
}

// The items a ball can carry, by the element names the file uses.
struct FunctionName {
    const char* name;
    int itemId;
};
// ReadFunctions looks up every row for every ball, so a new row asks for that element in each
// "Ball" of the file. The ids must agree with kLevelNames in ConfigItemsShop.cpp, where some carry
// other names: 2 is "Pause" there and 7 is "FireBall". Their order here has no effect, because the
// result is a map.
const FunctionName kFunctions[] = {{"Slow", 1},     {"Stop", 2},       {"Bomb", 4},
                                   {"ShotBomb", 5}, {"Back", 6},       {"FireGun", 7},
                                   {"LinghtLing", 9}, {"Bugs", 10},    {"ClearColor", 11}};

bool ReadFunctions(const TiXmlElement* ball, BallDesInfo& b) {
    const TiXmlElement* function = Child(ball, "Function");
    if (!function) return false;
    for (const FunctionName& f : kFunctions) {
        const TiXmlElement* e = Child(function, f.name);
        ActionDes onPath, inGun;
        if (!ReadActionDes(Child(e, "PathShowFrame"), onPath) || !ReadActionDes(Child(e, "GunShowFrame"), inGun))
            return false;
        // The position in the vector carries the meaning: index 0 is the "PathShowFrame" action
        // and index 1 the "GunShowFrame" one. For "Bomb", functions holds both under key 4, and
        // element 1 is what the gun shows.
        b.functions.emplace(f.itemId, std::vector<ActionDes>{onPath, inGun});
    }
    return true;
}

// The functions come last, so a ball that fails there already has its names and frames filled in.
// LoadBallConfig throws such a ball away.
bool ReadBall(const TiXmlElement* e, BallDesInfo& b) {
    return ReadText(e, "Name", b.name) && ReadText(e, "Slow", b.slowImage) && ReadText(e, "Stop", b.stopImage) &&
           ReadFrames(e, "SplitImage", b.splitFrameCount, b.splitFrameName, b.splitFrameInternal) &&
           ReadFrames(e, "Move", b.moveFrameCount, b.moveFrameName, b.moveFrameInternal) && ReadFunctions(e, b);
}

bool ReadGunAttributes(const TiXmlElement* e, GunDes& g) {
    return ReadText(e, "path", g.path) && ReadText(e, "sound", g.sound) && ReadText(e, "path1", g.path1) &&
           ReadText(e, "path2", g.path2) && ReadText(e, "path3", g.path3) && ReadText(e, "particle", g.particle) &&
           ReadText(e, "Icon", g.icon) && ReadInt(e, "speed", g.speed) && ReadInt(e, "type", g.type) &&
           ReadInt(e, "level", g.level) && ReadInt(e, "power", g.power) && ReadFloat(e, "dec", g.dec) &&
           ReadInt(e, "skill", g.skill);
}

// Both elements use the same names "PosX", "PosY" and "Scale", so only the pointer passed decides
// whether a value lands in the shot or the wait fields.
bool ReadGunPositions(const TiXmlElement* e, GunDes& g) {
    const TiXmlElement* shot = Child(e, "ShotPos");
    const TiXmlElement* wait = Child(e, "WaitPos");
    return ReadShort(shot, "PosX", g.shotPosX) && ReadShort(shot, "PosY", g.shotPosY) &&
           ReadFloat(shot, "Scale", g.shotScale) && ReadShort(wait, "PosX", g.waitPosX) &&
           ReadShort(wait, "PosY", g.waitPosY) && ReadFloat(wait, "Scale", g.waitScale);
}

bool ReadGunAction(const TiXmlElement* e, GunActionDes& a) {
    // plist and Frameprefix keep at most 32 characters although their fields hold 64.
    return ReadInt(e, "type", a.type) && ReadText(e, "plist", a.plist, sizeof a.plist, 32) &&
           ReadText(e, "Frameprefix", a.framePrefix, sizeof a.framePrefix, 32) &&
           ReadFloat(e, "Interval", a.interval) && ReadInt(e, "FrameCount", a.frameCount) &&
           ReadFloat(e, "PointX", a.pointX) && ReadFloat(e, "PointY", a.pointY) && ReadInt(e, "Flipx", a.flipX) &&
           ReadFloat(e, "Scale", a.scale) && ReadInt(e, "Fade", a.fade) && ReadInt(e, "Rotate", a.rotate) &&
           ReadInt(e, "order", a.order);
}

// "Costs" and "Levels" must exist, though either may be empty. On failure g keeps the entries
// already pushed, which does not matter because LoadGunConfig discards the whole gun.
bool ReadGunLists(const TiXmlElement* e, GunDes& g) {
    const TiXmlElement* costs = Child(e, "Costs");
    const TiXmlElement* levels = Child(e, "Levels");
    if (!costs || !levels) return false;
    for (const TiXmlElement* c = costs->FirstChildElement("Cost"); c; c = c->NextSiblingElement("Cost")) {
        CostDes cost;
        if (!ReadInt(c, "type", cost.type) || !ReadInt(c, "number", cost.number)) return false;
        g.costs.push_back(cost);
    }
    for (const TiXmlElement* l = levels->FirstChildElement("Lv"); l; l = l->NextSiblingElement("Lv")) {
        GunLvDes level;
        if (!ReadFloat(l, "PowerSpeed", level.powerSpeed) || !ReadInt(l, "upgrade", level.upgrade)) return false;
        // A level without any "Action" is still stored, with an empty list, so code that uses
        // actions must not assume a first element.
        for (const TiXmlElement* a = l->FirstChildElement("Action"); a; a = a->NextSiblingElement("Action")) {
            GunActionDes action;
            if (!ReadGunAction(a, action)) return false;
            level.actions.push_back(action);
        }
        // No level number is read from the file; the order of the "Lv" elements defines it, and
        // the first one is at index 0.
        g.levels.push_back(std::move(level));
    }
    return true;
}

// A skill level has a single cost, taken from its "Cost" child, unlike a gun, which has one list
// of costs for the whole gun.
bool ReadSkillLevel(const TiXmlElement* lv, SkillDes& s) {
    const TiXmlElement* cost = Child(lv, "Cost");
    return ChildFloat(lv, "TimeLast", s.timeLast) && ChildInt(lv, "DamageScope", s.damageScope) &&
           ChildInt(lv, "BallEraseNum", s.ballEraseNum) && ChildInt(lv, "BallLastProbablity", s.ballLastProbablity) &&
           ChildInt(lv, "Other", s.other) && ReadInt(cost, "type", s.costType) &&
           ReadInt(cost, "number", s.costNumber);
}

}  // namespace

int CConfigFileMgr::LoadBallConfig() {
    XmlFile xml;
    if (!OpenFile("Balls.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Ball"); e; e = e->NextSiblingElement("Ball")) {
        int id = 0;
        BallDesInfo ball;
        if (!ReadInt(e, "id", id) || !ReadBall(e, ball)) return 0;
        // The record is brought into range while it is still a local, so balls_ only receives
        // complete, clamped balls. Clamping has to come before the move below, which leaves ball
        // without its functions.
        dataranges::ClampBall(ball, "Balls.xml");
        // emplace keeps the first ball with a given id; a later one with the same id is read and
        // clamped, then dropped without an error.
        balls_.emplace(id, std::move(ball));
    }
    return 1;
}

int CConfigFileMgr::LoadGunConfig() {
    XmlFile xml;
    if (!OpenFile("Guns.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Gun"); e; e = e->NextSiblingElement("Gun")) {
        int id = 0;
        GunDes gun;
        // The load ends at the first gun that fails any of the four steps. Guns before it stay in
        // the table, but none after it are read.
        if (!(ReadInt(e, "id", id) && ReadGunAttributes(e, gun) && ReadGunPositions(e, gun) && ReadGunLists(e, gun)))
            return 0;
        dataranges::ClampGun(gun, "Guns.xml");
        guns_.emplace(id, std::move(gun));
    }
    return 1;
}

int CConfigFileMgr::LoadSkillConfig() {
    XmlFile xml;
    if (!OpenFile("Skill.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Skill"); e; e = e->NextSiblingElement("Skill")) {
        int id = 0;
        if (!ReadInt(e, "ID", id)) return 0;
        std::vector<SkillDes> levels;
        for (const TiXmlElement* lv = e->FirstChildElement("Lv"); lv; lv = lv->NextSiblingElement("Lv")) {
            SkillDes level;
            if (!ReadSkillLevel(lv, level)) return 0;
            dataranges::ClampSkillLevel(level, "Skill.xml");
            // Each level is clamped on its own before it joins the list. Three "Lv" elements give
            // indexes 0 to 2 in file order.
            levels.push_back(level);
        }
        // A "Skill" with no "Lv" is accepted and stored with an empty vector, so finding the id
        // does not guarantee that a level exists.
        skills_.emplace(id, std::move(levels));
    }
    return 1;
}
