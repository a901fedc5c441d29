/*
 * Turns saved task or achievement progress into at most five rows and lets finished ones be
 * claimed. CollectLines copies the state to show into lines and BuildRows draws from lines, so
 * they run in that order, both in init and after a claim. A claim goes through CGameStatusMgr,
 * which holds the progress; the board then reads it again instead of changing its own lines.
 */
#include "screens/TaskBoardLayer.h"

#include <algorithm>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "progress/CGameStatusMgr.h"

namespace {

constexpr int kMaxLines = 5;
constexpr float kFirstRowY = 318.f;
constexpr float kRowStep = 60.f;

}  // namespace

TaskBoardLayer* TaskBoardLayer::create(Kind kind) {
    auto* layer = new TaskBoardLayer();
    // kind is set before init, which picks the title and the lines by it.
    layer->kind = kind;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TaskBoardLayer::init() {
    const char* title = kind == kDailyTasks ? "ui_Modes_Title_Tasks.png" : "ui_Modes_Title_Achievements.png";
    if (!mc::Layer::init() || !BuildFrame(true, title)) return false;
    CollectLines();
    BuildRows();
    return true;
}

void TaskBoardLayer::CollectLines() {
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    lines.clear();
    if (kind == kDailyTasks) {
        const auto& groups = CConfigFileMgr::instance().GetDailyTaskInfo();
        auto group = groups.find(status.GetDailyTaskGroup());
        // With no group for today the board opens with no rows. Below, a task with no saved
        // progress is skipped and takes none of the five places.
        if (group == groups.end()) return;
        for (const auto& task : group->second) {
            auto state = status.GetDailyTaskProgress().find(task.first);
            if (state == status.GetDailyTaskProgress().end()) continue;
            lines.push_back({task.first, state->second.progress, task.second.operateTimes, state->second.awarded != 0});
            if (lines.size() == kMaxLines) break;
        }
        return;
    }
    // An achievement group is a ladder of one kind: show the first rung not yet claimed, or the
    // top one, claimed, once the whole ladder is done.
    for (const auto& group : CConfigFileMgr::instance().GetAchievementInfo()) {
        if (group.second.empty()) continue;
        Line line;
        for (const auto& entry : group.second) {
            // line is overwritten rung by rung until one is unclaimed. With rungs 1, 2, 3 and only
            // 1 claimed it stops on 2; with all claimed no break happens and it keeps 3.
            line = {entry.first, status.GetAchievementProgress(entry.first), entry.second.operateTimes,
                    status.GetAchievementAwarded(entry.first) != 0};
            if (!line.claimed) break;
        }
        lines.push_back(line);
        if (lines.size() == kMaxLines) break;
    }
}

void TaskBoardLayer::BuildRows() {
    // Dropping the old node takes its rows and buttons with it; on the first call rows is still
    // null.
    if (rows) rows->removeFromParentAndCleanup(true);
    rows = mc::Node::create();
    board->addChild(rows, 2);
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    const float mid = board->getContentSize().width / 2.f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const DailyTaskDes* task = kind == kDailyTasks ? status.TodayTask(line.id) : status.AchievementOf(line.id);
        if (!task) continue;
        const bool finished = line.progress >= line.goal;
        // Only a row that can be claimed now is lit. Its height comes from the line's index, 318,
        // 258, 198 and so on, so a skipped line leaves its place empty.
        mc::Sprite* row = AddPicture(rows, finished && !line.claimed ? "ui_Modes_RowLit.png" : "ui_Modes_Row.png",
                                     mc::Vec2(mid, kFirstRowY - i * kRowStep), 1);
        if (!row) continue;
        row->setTag(line.id);
        const float h = row->getContentSize().height / 2.f;
        AddIcon(row, task->taskIcon, mc::Vec2(32.f, h), 40.f, 2);
        AddText(row, task->taskName, 14, mc::Vec2(62.f, h), mc::Vec2(0.f, 0.5f), 262.f);
        // Progress is capped for display: 7 of 5 reads as 5 of 5.
        AddFraction(row, std::min(line.progress, line.goal), line.goal, mc::Vec2(428.f, h), mc::Vec2(1.f, 0.5f), 0.75f);
        // At most two awards are drawn: a pair stands 11 above and 11 below the middle, a single
        // one on it.
        for (size_t k = 0; k < task->awards.size() && k < 2; ++k)
            AddAward(row, task->awards[k], mc::Vec2(452.f, h + (task->awards.size() > 1 ? 11.f - 22.f * k : 0.f)));
        if (line.claimed) {
            AddIcon(row, "ui_Modes_Done.png", mc::Vec2(572.f, h), 40.f, 2);
        } else if (finished) {
            mc::MenuItemImage* claim = Button("ui_Modes_Claim_1.png", "ui_Modes_Claim_2.png", this,
                                              menu_selector(TaskBoardLayer::menuClaimCallback), mc::Vec2(572.f, h));
            if (claim) {
                claim->setTag(line.id);
                claim->setScale(0.85f);
                AddMenu(row, {claim}, 3);
            }
        } else {
            // An unfinished line gets a dimmed picture, not a menu item, so there is nothing to
            // press.
            if (mc::Sprite* idle = AddPicture(row, "ui_Modes_Claim_3.png", mc::Vec2(572.f, h), 2)) {
                idle->setOpacity(150);
                idle->setScale(0.85f);
            }
        }
    }
}

void TaskBoardLayer::menuClaimCallback(mc::Ref* sender) {
    auto* button = dynamic_cast<mc::Node*>(sender);
    if (!button) return;
    CAudioMgr::instance().PlayEffect("click.mp3");
    std::vector<AwardInfo> given;
    CGameStatusMgr& status = CGameStatusMgr::instance();
    const bool claimed = kind == kDailyTasks ? status.ClaimDailyTask(button->getTag(), &given)
                                             : status.ClaimAchievement(button->getTag(), &given);
    if (!claimed) return;
    ShowAwards(given);
    // The button goes with its row; the rows are rebuilt after this press has finished.
    scheduleOnce(schedule_selector(TaskBoardLayer::RebuildScheduleSelector), 0.f);
}

// A claimed achievement gives way to the next rung of its ladder here, unless it was the top one.
void TaskBoardLayer::RebuildScheduleSelector(float) {
    CollectLines();
    BuildRows();
}
