// The data files agree with each other: every ball type, gun, boss and item a stage names has its
// record, and every boss stage can reach its end.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AssetIndex.h"

using namespace assettest;

namespace {

// Checks ids across the data files, reading the XML directly instead of through the game's own
// loader. Doc parses one file from assets/data, keys() collects the ids that have a record, and
// stages() turns a stage file into StageUse entries whose ids the tests look up in those sets. A
// Doc owns its elements, so pointers taken from root() are valid only while it lives. A file that
// cannot be read gives a null root and then empty results, which is why the tests also check that
// there was something to compare.
struct Doc {
    TiXmlDocument doc;
    explicit Doc(const std::string& name) {
        std::string text = readFile(assetsDir() + "/data/" + name);
        doc.Parse(text.c_str());
    }
    const TiXmlElement* root() const { return doc.RootElement(); }
};

// Accepts a null element, so a lookup through an optional child needs no check of its own. What is
// absent comes back as "", which std::atoi turns into 0 and ints() into an empty list.
std::string attr(const TiXmlElement* e, const char* name) {
    const char* v = e ? e->Attribute(name) : nullptr;
    return v ? v : "";
}

// Empty pieces are dropped, so "3,,5," gives 3 and 5; a piece that is not a number counts as 0.
std::vector<int> ints(const std::string& text) {
    std::vector<int> out;
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ',')) {
        if (!item.empty()) out.push_back(std::atoi(item.c_str()));
    }
    return out;
}

// Keys of the direct children called elem.
std::set<int> keys(const Doc& d, const char* elem, const char* key) {
    std::set<int> out;
    if (!d.root()) return out;
    for (const TiXmlElement* e = d.root()->FirstChildElement(elem); e; e = e->NextSiblingElement(elem))
        out.insert(std::atoi(attr(e, key).c_str()));
    return out;
}

// A boss field of 0 means the stage has no boss of that kind. A gun of 0 comes from an absent Gun
// element and is looked up like any other id.
struct StageUse {
    int id = 0;
    std::vector<int> colours;  // BallSeq and the explicit colours of type-1 waves
    int gun = 0;
    std::vector<int> items;
    int killBoss = 0, saveBoss = 0;
    std::vector<int> attackColours;
};

std::vector<StageUse> stages(const std::string& file) {
    std::vector<StageUse> out;
    Doc d(file);
    if (!d.root()) return out;
    for (const TiXmlElement* s = d.root()->FirstChildElement("Scene"); s; s = s->NextSiblingElement("Scene")) {
        StageUse u;
        u.id = std::atoi(attr(s, "id").c_str());
        u.colours = ints(attr(s->FirstChildElement("BallSeq"), "value"));
        u.gun = std::atoi(attr(s->FirstChildElement("Gun"), "ID").c_str());
        const TiXmlElement* target = s->FirstChildElement("Target");
        if (target) {
            u.items = ints(attr(target->FirstChildElement("ItemSeq"), "value"));
            // Inside this block out is the BallOut element and hides the result vector of the same
            // name.
            const TiXmlElement* out = target->FirstChildElement("BallOut");
            // Waves of a non-zero type list colours in num, so num="3,5" adds 3 and 5. Type 0 is
            // passed over, and so is a wave without a type, which reads as 0.
            for (const TiXmlElement* p = out ? out->FirstChildElement("Path") : nullptr; p; p = p->NextSiblingElement("Path"))
                for (const TiXmlElement* w = p->FirstChildElement("ID"); w; w = w->NextSiblingElement("ID"))
                    if (std::atoi(attr(w, "type").c_str()) != 0)
                        for (int c : ints(attr(w, "num"))) u.colours.push_back(c);
        }
        const TiXmlElement* other = s->FirstChildElement("Other");
        // The first letter of the element name picks the field to fill, K for killBoss; the attack
        // colours of both kinds share one list.
        for (const char* kind : {"KillBoss", "SaveBoss"}) {
            const TiXmlElement* b = other ? other->FirstChildElement(kind) : nullptr;
            if (!b) continue;
            (kind[0] == 'K' ? u.killBoss : u.saveBoss) = std::atoi(attr(b, "BossID").c_str());
            for (int c : ints(attr(b, "AttackSeq"))) u.attackColours.push_back(c);
        }
        out.push_back(u);
    }
    return out;
}

}  // namespace

TEST(DataLinks, EveryStageNamesBallsGunsAndBossesThatExist) {
    // The temporary Doc lasts until the end of this statement, and keys() copies plain numbers out
    // of it, so no element pointer is left behind.
    const std::set<int> balls = keys(Doc("Balls.xml"), "Ball", "id");
    const std::set<int> guns = keys(Doc("Guns.xml"), "Gun", "id");
    const std::set<int> bosses = keys(Doc("Boss.xml"), "Boss", "ID");
    ASSERT_FALSE(balls.empty());
    // These four types must exist whether or not a stage lists them.
    for (int special : {5, 20, 21, 100}) EXPECT_TRUE(balls.count(special)) << "ball type " << special;
    for (const char* file : {"Scene.xml", "DailyBossScene.xml"}) {
        const std::vector<StageUse> all = stages(file);
        // Without this, an unreadable stage file would give no stages and the loop below would
        // pass with nothing checked.
        EXPECT_FALSE(all.empty()) << file;
        for (const StageUse& s : all) {
            for (int c : s.colours) EXPECT_TRUE(balls.count(c)) << file << " stage " << s.id << ": ball type " << c;
            for (int c : s.attackColours) EXPECT_TRUE(balls.count(c)) << file << " stage " << s.id << ": attack colour " << c;
            EXPECT_TRUE(guns.count(s.gun)) << file << " stage " << s.id << ": gun " << s.gun;
            for (int b : {s.killBoss, s.saveBoss}) {
                if (b != 0) {
                    EXPECT_TRUE(bosses.count(b)) << file << " stage " << s.id << ": boss " << b;
                }
            }
        }
    }
}

// A boss stage goes on to its result only through the boss's last words.
TEST(DataLinks, EveryBossStageHasItsLastWords) {
    std::map<int, std::string> words;
    Doc d("SceneSpecialDes.xml");
    ASSERT_NE(d.root(), nullptr);
    for (const TiXmlElement* s = d.root()->FirstChildElement("Scene"); s; s = s->NextSiblingElement("Scene"))
        words[std::atoi(attr(s, "ID").c_str())] = attr(s, "GameVicDes");
    const AssetIndex& ix = AssetIndex::get();
    for (const StageUse& s : stages("Scene.xml")) {
        if (!s.killBoss && !s.saveBoss) continue;
        ASSERT_TRUE(words.count(s.id) && !words[s.id].empty()) << "boss stage " << s.id << " has no GameVicDes";
        EXPECT_TRUE(ix.resolves(words[s.id])) << words[s.id];
    }
}

// Items reach a stage from its item list, the item buttons, the gun skills, the chest and the
// revive; each needs its four skill levels (button items play at level 4).
TEST(DataLinks, EveryItemInUseHasFourSkillLevels) {
    // These ids are checked whatever the data says; the loops below add the stage lists,
    // NormalItem.xml and the gun skills. A gun without a skill adds 0, which is passed over at the
    // end.
    std::set<int> used = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};
    for (const StageUse& s : stages("Scene.xml"))
        for (int i : s.items) used.insert(i);
    for (int i : keys(Doc("NormalItem.xml"), "Item", "ID")) used.insert(i);
    Doc guns("Guns.xml");
    ASSERT_NE(guns.root(), nullptr);
    for (const TiXmlElement* g = guns.root()->FirstChildElement("Gun"); g; g = g->NextSiblingElement("Gun"))
        used.insert(std::atoi(attr(g, "skill").c_str()));
    std::map<int, int> levels;
    Doc skills("Skill.xml");
    ASSERT_NE(skills.root(), nullptr);
    for (const TiXmlElement* s = skills.root()->FirstChildElement("Skill"); s; s = s->NextSiblingElement("Skill")) {
        int n = 0;
        for (const TiXmlElement* lv = s->FirstChildElement("Lv"); lv; lv = lv->NextSiblingElement("Lv")) ++n;
        levels[std::atoi(attr(s, "ID").c_str())] = n;
    }
    for (int item : used) {
        if (item == 0 || item == 9 || item == 13 || item == 100) continue;  // no skill values
        // An item without a Skill record gets a count of 0 from the map, so it fails here like one
        // with too few levels.
        EXPECT_GE(levels[item], 4) << "item " << item;
    }
}
