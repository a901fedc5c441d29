#pragma once
// Scene-level stage tests: the director with the null renderer and silent sound, the fixture
// stages of tests/fixtures/stage (then the game's assets) on the search path, a fresh player
// status in an in-memory store, a fixed clock and seed, and a recording plug-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/CJniCALLMgr.h"
#include "bridge/PluginBackend.h"
#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/TestScene.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"

namespace stagetest {

class SilentPlugin : public PluginBackend {
public:
    int SendAdsEvent(int, int, int) override { return 0; }
    int SendGooglePlayEvent(int, int, int) override { return 0; }
};

class StageTest : public mctest::EngineTest {
protected:
    void SetUp() override {
        mctest::EngineTest::SetUp();
        savedPaths_ = mc::FileUtils::instance().getSearchPaths();
        mc::UserDefault::instance().open(":memory:");
        mc::Clock::instance().useSimulated(1797940800);
        mc::Clock::instance().setFixedSeed(1);
        CJniCALLMgr::instance().SetBackend(&plugin_);
        useFixtures("stage");
        CConfigFileMgr::instance().LoadSpecialStageShowConfig();
        CGameStatusMgr::instance().Reset();
        // A player who has seen the lessons: they would pause the stages under test.
        for (int stage = 1; stage <= 8; ++stage) CGameStatusMgr::instance().SetStageBeGuided(stage);
    }
    void TearDown() override {
        mctest::EngineTest::TearDown();
        CJniCALLMgr::instance().SetBackend(nullptr);
        CConfigFileMgr::instance().ClearAll();
        CGameStatusMgr::instance().Reset();
        mc::Clock::instance().clearFixedSeed();
        mc::FileUtils::instance().setSearchPaths(savedPaths_);
    }

    // Searches tests/fixtures/<folder> before the game's assets and loads the tables every stage
    // needs from there (other tables are left to the test).
    void useFixtures(const char* folder) { useFolderFirst(std::string(MC_FIXTURES_DIR) + "/" + folder); }
    // The same with any folder first, or the game's assets alone when first is empty.
    void useFolderFirst(const std::string& first) {
        const std::string assets = mc::FileUtils::defaultAssetsDir();
        std::vector<std::string> paths;
        if (!first.empty()) paths.push_back(first);
        paths.push_back(assets);
        paths.push_back(assets + "/data");
        mc::FileUtils::instance().setSearchPaths(paths);
        CConfigFileMgr& data = CConfigFileMgr::instance();
        data.ClearAll();
        ASSERT_EQ(data.LoadScenesConfig(), 1);
        ASSERT_EQ(data.LoadBallConfig(), 1);
        ASSERT_EQ(data.LoadGunConfig(), 1);
        ASSERT_EQ(data.LoadItemConfig(), 1);
    }
    // Builds and runs the stage scene of a stage; null when its set-up refused it.
    HelloWorld* enter(int stage) {
        CGameStatusMgr::instance().setStage(stage);
        mc::Scene* s = HelloWorld::scene();
        runScene(s);
        return dynamic_cast<HelloWorld*>(s->getChildByTag(HelloWorld::kTag));
    }
    // Steps frames until the play timers run (after the curtain and the path preview).
    void playUntilStarted(HelloWorld* w) {
        for (int i = 0; i < 1200 && !w->isScheduled(schedule_selector(HelloWorld::ScheduleSelector)); ++i) step();
        ASSERT_TRUE(w->isScheduled(schedule_selector(HelloWorld::ScheduleSelector)));
    }
    // Empties every path (records and sprites), for tests that lay out their own chains.
    static void clearChains(HelloWorld* w) {
        for (OnePathDesInfo& p : w->paths) {
            for (const BallDes& b : p.balls) w->RemoveBallSprites(b.id);
            p.balls.clear();
            p.fastEntry = false;
        }
        for (auto& q : w->waves) q.clear();
    }
    // Enters a stage and plays until its timers run, its chains emptied and standing still (no
    // new waves, no victory check), so that a test lays out its own chain.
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
    // Appends a ball at the rear of a path, its sprite shown on the path.
    static BallDes& addBall(HelloWorld* w, int type, int pos, int group = 1, int path = 0) {
        OnePathDesInfo& p = w->paths[size_t(path)];
        BallDes b = ball(++w->nextBallTag, type, pos, group, path);
        w->CreateBallSprite(b);
        p.balls.push_back(b);
        w->PlaceBallSprite(p, b, false);
        if (mc::Sprite* s = w->BallSprite(b.id)) s->setVisible(true);
        return p.balls.back();
    }
    // Steps until the stage's result is decided, pressing OK on the end notice; false after 60 s.
    bool playToResult(HelloWorld* w) {
        for (int i = 0; i < 3600 && w->result == StageResult::None; ++i) {
            mc::Node* box = w->getChildByTag(100001111);
            if (box && w->getChildByTag(100001111 + 1000) && box->getOpacity() >= 250) w->menuOkCallback(nullptr);
            step();
        }
        return w->result != StageResult::None;
    }
    static BallDes ball(int id, int type, int pos, int group, int path = 0) {
        BallDes b;
        b.id = id;
        b.type = type;
        b.pos = pos;
        b.group = group;
        b.path = path;
        return b;
    }
    static int S() { return HelloWorld::ballSpacing(); }

private:
    SilentPlugin plugin_;
    std::vector<std::string> savedPaths_;
};

}  // namespace stagetest
