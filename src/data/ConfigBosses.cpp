// "Boss.xml", "SceneBossSpecialSkill.xml" and "SceneSpecialDes.xml".
#include "data/CConfigFileMgr.h"
#include "data/DataRanges.h"
#include "data/XmlRead.h"

using namespace xmlread;

namespace {

// Health and the two pictures belong to the boss element itself, while the action file, boss name
// and death frames come from its "Action" and "Dead" children.
bool ReadBoss(const TiXmlElement* e, BossDesInfo& b) {
    const TiXmlElement* action = Child(e, "Action");
    const TiXmlElement* dead = Child(e, "Dead");
    return ReadInt(e, "Health", b.health) && ChildText(e, "Normal", b.normal) && ChildText(e, "Freenze", b.freenze) &&
           ReadText(action, "file", b.actionFile) && ReadText(action, "bossname", b.bossName) &&
           ReadText(dead, "Framepre", b.deadFramePre) && ReadInt(dead, "FrameNum", b.deadFrameNum);
}

// Reads every element called name into map skill id -> list of items of `fields` numbers.
template <class Item>
bool ReadSkillLists(const TiXmlElement* scene, const char* name, size_t fields, std::map<int, std::vector<Item>>& out,
                    void (*fill)(const std::vector<int>&, Item&)) {
    // `fields` and fill must agree, 2 with FillTwo and 6 with FillSix, since the fill functions
    // index their vector without checking its size. A scene with no element of this name gives an
    // empty map and still succeeds.
    for (const TiXmlElement* e = scene->FirstChildElement(name); e; e = e->NextSiblingElement(name)) {
        int id = 0;
        std::string value;
        std::vector<std::vector<int>> items;
        if (!(ReadInt(e, "SkillID", id) && ReadString(e, "value", value) && SplitFixedItems(value, fields, items)))
            return false;
        // Sizing the list up front gives fill an existing item to write into. With two fields,
        // items {5, 1} and {8, 2} become two TwoNum records, the second with num1 8 and num2 2.
        std::vector<Item> list(items.size());
        for (size_t i = 0; i < items.size(); ++i) fill(items[i], list[i]);
        // If a SkillID occurs twice in a scene, the first list stays; the second is not appended
        // to it.
        out.emplace(id, std::move(list));
    }
    return true;
}

void FillTwo(const std::vector<int>& v, TwoNum& n) {
    n.num1 = v[0];
    n.num2 = v[1];
}

void FillSix(const std::vector<int>& v, FiveNum& n) {
    n.num1 = v[0];
    n.num2 = v[1];
    n.num3 = v[2];
    n.num4 = v[3];
    n.num5 = v[4];
    n.num6 = v[5];
}

}  // namespace

int CConfigFileMgr::LoadBossConfig() {
    XmlFile xml;
    if (!OpenFile("Boss.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Boss"); e; e = e->NextSiblingElement("Boss")) {
        int id = 0;
        BossDesInfo boss;
        if (!ReadInt(e, "ID", id) || !ReadBoss(e, boss)) return 0;
        dataranges::ClampBoss(boss, "Boss.xml");
        bosses_.emplace(id, boss);
    }
    return 1;
}

int CConfigFileMgr::LoadSpecialBossSkillsConfig() {
    XmlFile xml;
    if (!OpenFile("SceneBossSpecialSkill.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Scene"); e; e = e->NextSiblingElement("Scene")) {
        int id = 0;
        SpecialBossSkill skills;
        // "NomalSkill" must match the spelling in the data file. Under any other name the loop
        // would find no elements, and the scene would load without an error but with no normal
        // skills.
        if (!(ReadInt(e, "ID", id) && ReadSkillLists<TwoNum>(e, "NomalSkill", 2, skills.normalSkills, FillTwo) &&
              ReadSkillLists<FiveNum>(e, "SpecialSkill", 6, skills.specialSkills, FillSix)))
            return 0;
        // Both maps are clamped together before they are moved into the table, after which skills
        // is no longer usable.
        dataranges::ClampBossSkills(skills, "SceneBossSpecialSkill.xml");
        bossSkills_.emplace(id, std::move(skills));
    }
    return 1;
}

// The record holds only texts, so there is no range step here as there is in the other two
// loaders.
int CConfigFileMgr::LoadSpecialStageShowConfig() {
    XmlFile xml;
    if (!OpenFile("SceneSpecialDes.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Scene"); e; e = e->NextSiblingElement("Scene")) {
        int id = 0;
        SpecialStageShow show;
        if (!(ReadInt(e, "ID", id) && ReadText(e, "GameInDes", show.gameInDes) &&
              ReadText(e, "GameStartShow", show.gameStartShow) && ReadText(e, "GameVicDes", show.gameVicDes) &&
              ReadText(e, "GameOverDes", show.gameOverDes)))
            return 0;
        specialStageShows_.emplace(id, show);
    }
    return 1;
}
