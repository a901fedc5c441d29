#pragma once
// Stage tests of the beetles, birds, coins, stones, covers and effects: the stages of
// tests/fixtures/creatures (see its comment), every lesson marked as seen so that no tutorial
// runs. The straight roads are visible from step 19200 to the hole at 19900. enterStill() plays a stage until its timers run, then empties its chains and keeps them
// standing (no new waves, no victory check) so that a test lays out its own chain.
#include <string>
#include <vector>

#include "stage/StageFixture.h"

namespace stagetest {

class CreaturesTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        const std::string assets = mc::FileUtils::defaultAssetsDir();
        mc::FileUtils::instance().setSearchPaths(
            {std::string(MC_FIXTURES_DIR) + "/creatures", assets, assets + "/data"});
        CConfigFileMgr& data = CConfigFileMgr::instance();
        data.ClearAll();
        ASSERT_EQ(data.LoadScenesConfig(), 1);
        ASSERT_EQ(data.LoadBallConfig(), 1);
        ASSERT_EQ(data.LoadGunConfig(), 1);
        ASSERT_EQ(data.LoadItemConfig(), 1);
        ASSERT_EQ(data.LoadSkillConfig(), 1);
        data.LoadSpecialStageShowConfig();
        for (int stage = 1; stage <= 8; ++stage) CGameStatusMgr::instance().SetStageBeGuided(stage);
    }

    HelloWorld* enterStill(int stage) {
        HelloWorld* w = enter(stage);
        if (!w) return nullptr;
        playUntilStarted(w);
        clearChains(w);
        w->baseSpeed = 0.f;
        w->UpdateAllPathSpeeds();
        w->unschedule(schedule_selector(HelloWorld::SpeedCheckScheduleSelector));
        w->unschedule(schedule_selector(HelloWorld::CheckGeneBallScheduleSelector));
        w->unschedule(schedule_selector(HelloWorld::FastMoveScheduleSelector));
        w->unschedule(schedule_selector(HelloWorld::CheckOverScheduleSelector));
        return w;
    }
    // Appends a ball at the rear of a path, its sprite shown on the path; returns its id.
    static int add(HelloWorld* w, int type, int pos, int group, int path = 0) {
        OnePathDesInfo& p = w->paths[size_t(path)];
        BallDes b = ball(++w->nextBallTag, type, pos, group, path);
        w->CreateBallSprite(b);
        p.balls.push_back(b);
        w->PlaceBallSprite(p, b, false);
        if (mc::Sprite* s = w->BallSprite(b.id)) s->setVisible(true);
        return b.id;
    }
    // Ids of a path's balls, front to rear.
    static std::vector<int> ids(const HelloWorld* w, int path = 0) {
        std::vector<int> out;
        for (const BallDes& b : w->paths[size_t(path)].balls) out.push_back(b.id);
        return out;
    }
    // Children of the layer at a z-order.
    static std::vector<mc::Node*> atZ(HelloWorld* w, int z) {
        std::vector<mc::Node*> out;
        for (mc::Node* child : w->getChildren()) {
            if (child->getZOrder() == z) out.push_back(child);
        }
        return out;
    }
};

}  // namespace stagetest
