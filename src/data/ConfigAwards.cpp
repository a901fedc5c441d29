// Award, task, text and tuning files.
#include "data/CConfigFileMgr.h"
#include "data/DataRanges.h"
#include "data/XmlRead.h"

using namespace xmlread;

namespace {

// A '|'-separated list of awards of exactly `fields` numbers (3: type, id, number; 5: with
// value and chance).
bool ReadAwardList(const std::string& text, size_t fields, std::vector<AwardInfo>& out) {
    // Splitting into a local list first means that a malformed text leaves out as it was. The
    // indexing below relies on each item holding exactly `fields` numbers, so callers must pass at
    // least 3.
    std::vector<std::vector<int>> items;
    if (!SplitFixedItems(text, fields, items)) return false;
    out.clear();
    for (const auto& v : items) {
        AwardInfo a;
        a.type = v[0];
        a.id = v[1];
        a.number = v[2];
        // With 5 fields, the numbers 2, 7, 1, 50, 30 give type 2, id 7, number 1, value 50 and
        // chance 30. With 3 fields, value and chance keep the defaults of AwardInfo.
        if (fields == 5) {
            a.value = v[3];
            a.chance = v[4];
        }
        out.push_back(a);
    }
    return true;
}

// The chain stops at the first field that fails and may leave t half filled, so the caller must
// drop the task on false. Task awards use the three-number form.
bool ReadTask(const TiXmlElement* e, DailyTaskDes& t) {
    std::string awards;
    return ReadInt(e, "type", t.type) && ReadInt(e, "TaskItemID", t.taskItemId) &&
           ReadInt(e, "OperateTimes", t.operateTimes) && ReadInt(e, "IsDaily", t.isDaily) &&
           ReadText(e, "TaskIcon", t.taskIcon) && ReadText(e, "TaskName", t.taskName) &&
           ReadString(e, "Award", awards) && ReadAwardList(awards, 3, t.awards);
}

}  // namespace

// Both "PlayerGet" and "Others" must be present, but either may be empty. Awards go straight into
// table, so those read before a bad element remain there when 0 is returned.
int CConfigFileMgr::LoadAwardFile(const char* file, GameAwardDes& table) {
    XmlFile xml;
    if (!OpenFile(file, xml)) return 0;
    const TiXmlElement* player = Child(xml.root, "PlayerGet");
    if (!player) return 0;
    for (const TiXmlElement* e = player->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item")) {
        AwardInfo a;
        if (!(ReadInt(e, "type", a.type) && ReadInt(e, "id", a.id) && ReadInt(e, "number", a.number))) return 0;
        table.playerGet.push_back(a);
    }
    const TiXmlElement* others = Child(xml.root, "Others");
    if (!others) return 0;
    for (const TiXmlElement* e = others->FirstChildElement("Items"); e; e = e->NextSiblingElement("Items")) {
        std::string value;
        std::vector<AwardInfo> list;
        if (!ReadString(e, "value", value) || !ReadAwardList(value, 5, list)) return 0;
        // Each "Items" element becomes one inner list, so the index into others is the element's
        // position in the file.
        table.others.push_back(std::move(list));
    }
    return 1;
}

int CConfigFileMgr::LoadAwardConfig() { return LoadAwardFile("Award.xml", stageAwards_); }

int CConfigFileMgr::LoadDailyBossAwardsConfig() { return LoadAwardFile("DailyBossAward.xml", dailyBossAwards_); }

int CConfigFileMgr::LoadDailyAwardConfig() {
    XmlFile xml;
    if (!OpenFile("DailyAward.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Award"); e; e = e->NextSiblingElement("Award")) {
        std::string value;
        std::vector<AwardInfo> list;
        if (!ReadString(e, "value", value) || !ReadAwardList(value, 3, list)) return 0;
        // These records have no id: an entry is found by its position alone, and reordering the
        // "Award" elements changes which list an index returns.
        dailyAwards_.push_back(std::move(list));
    }
    return 1;
}

// Serves both task files, which therefore share the element names "DailyTask" and "Task". A group
// is built in a local map and inserted once all its tasks have been read, so a bad task loses its
// whole group while earlier groups stay.
int CConfigFileMgr::LoadTaskFile(const char* file, std::map<int, std::map<int, DailyTaskDes>>& table) {
    XmlFile xml;
    if (!OpenFile(file, xml)) return 0;
    for (const TiXmlElement* g = xml.root->FirstChildElement("DailyTask"); g;
         g = g->NextSiblingElement("DailyTask")) {
        int groupId = 0;
        if (!ReadInt(g, "ID", groupId)) return 0;
        std::map<int, DailyTaskDes> group;
        for (const TiXmlElement* e = g->FirstChildElement("Task"); e; e = e->NextSiblingElement("Task")) {
            int taskId = 0;
            DailyTaskDes task;
            if (!ReadInt(e, "TaskID", taskId) || !ReadTask(e, task)) return 0;
            group.emplace(taskId, std::move(task));
        }
        // A repeated group ID is dropped whole, not merged: if two groups have ID 3, the first
        // with task 1 and the second with task 2, only task 1 can be found afterwards.
        table.emplace(groupId, std::move(group));
    }
    return 1;
}

int CConfigFileMgr::LoadDailyTaskConfig() { return LoadTaskFile("DailyTask.xml", dailyTasks_); }

int CConfigFileMgr::LoadAchievementConfig() { return LoadTaskFile("Achievement.xml", achievements_); }

int CConfigFileMgr::LoadLanguageConfig() {
    XmlFile xml;
    if (!OpenFile("CharString.xml", xml)) return 0;
    for (const TiXmlElement* l = xml.root->FirstChildElement("Language"); l; l = l->NextSiblingElement("Language")) {
        int id = 0;
        if (!ReadInt(l, "ID", id)) return 0;
        std::map<std::string, std::string> texts;
        for (const TiXmlElement* e = l->FirstChildElement("string"); e; e = e->NextSiblingElement("string")) {
            std::string key, value;
            if (!ReadString(e, "key", key) || !ReadString(e, "value", value)) return 0;
            // The first text for a key wins, and a later duplicate is ignored without an error.
            // The same holds for a repeated language ID below, whose texts are all discarded.
            texts.emplace(std::move(key), std::move(value));
        }
        languages_.emplace(id, std::move(texts));
    }
    return 1;
}

int CConfigFileMgr::LoadItemConfig() {
    XmlFile xml;
    if (!OpenFile("Survival.xml", xml)) return 0;
    const TiXmlElement* r = xml.root;
    // The values are read straight into the members, so a failure at "MinContinusBall" leaves the
    // new MaxSpeed and AddSpeed in place beside the older remaining values.
    if (!(ChildFloat(r, "MaxSpeed", survivalMaxSpeed) && ChildInt(r, "AddSpeed", survivalAddSpeed) &&
          ChildInt(r, "MinContinusBall", survivalMinContinusBall) &&
          ChildInt(r, "MaxContinusBall", survivalMaxContinusBall) && ChildInt(r, "AddBall", survivalAddBall)))
        return 0;
    // "BallSize" is the one optional value. Setting -1 explicitly matters when an earlier load
    // left a real size in the member.
    if (!ChildInt(r, "BallSize", survivalBallSize)) survivalBallSize = -1;
    // Runs after the -1 has been set, so the range rules have to accept -1 as "not given".
    dataranges::ClampSurvival(survivalMaxSpeed, survivalAddSpeed, survivalMinContinusBall, survivalMaxContinusBall,
                              survivalAddBall, survivalBallSize, "Survival.xml");
    return 1;
}
