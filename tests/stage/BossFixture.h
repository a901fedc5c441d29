#pragma once
// Stage tests of the bosses and the gun's energy: the stages of tests/fixtures/boss (a straight
// road along y = 300 from x = 20, gun at (400, 200); 11 kill the boss, 12 save the boss, 13 kill
// the boss without last words, 14 a boss with no record, 15 no boss; no lesson has these ids),
// its bosses of 100 health, its guns (1 without a skill; 2 with power 100, dec 2 and 4 / 5 / 6
// energy a ball by level).
#include <string>

#include "engine/Armature.h"
#include "stage/StageFixture.h"

namespace stagetest {

class BossTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        const std::string assets = mc::FileUtils::defaultAssetsDir();
        mc::FileUtils::instance().setSearchPaths(
            {std::string(MC_FIXTURES_DIR) + "/boss", assets, assets + "/data"});
        CConfigFileMgr& data = CConfigFileMgr::instance();
        data.ClearAll();
        ASSERT_EQ(data.LoadScenesConfig(), 1);
        ASSERT_EQ(data.LoadBallConfig(), 1);
        ASSERT_EQ(data.LoadGunConfig(), 1);
        ASSERT_EQ(data.LoadItemConfig(), 1);
        ASSERT_EQ(data.LoadBossConfig(), 1);
        ASSERT_EQ(data.LoadSpecialStageShowConfig(), 1);
        ASSERT_EQ(data.LoadSpecialBossSkillsConfig(), 1);
        CGameStatusMgr::instance().OverrideCurrentGun(1);
    }

    // Enters a stage and plays until its timers run, with its chains emptied and standing still
    // (no new balls), so that a test lays out its own chain.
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
    // Appends a ball at the rear of path 0, its sprite shown on the path.
    static BallDes& add(HelloWorld* w, int type, int pos, int group = 1) {
        OnePathDesInfo& path = w->paths[0];
        BallDes b = ball(++w->nextBallTag, type, pos, group);
        w->CreateBallSprite(b);
        path.balls.push_back(b);
        w->PlaceBallSprite(path, b, false);
        if (mc::Sprite* s = w->BallSprite(b.id)) s->setVisible(true);
        return path.balls.back();
    }
    // A touching chain of these colours on path 0, its front ball at `front`.
    static void lay(HelloWorld* w, const std::vector<int>& types, int front = 19800) {
        for (size_t k = 0; k < types.size(); ++k) add(w, types[k], front - int(k) * S());
    }
    static mc::Armature* boss(HelloWorld* w) { return dynamic_cast<mc::Armature*>(w->bossNode); }
    static int movement(HelloWorld* w) {
        mc::Armature* a = boss(w);
        return a ? a->getAnimation()->getCurrentMovementIndex() : -1;
    }
    // Steps until the boss idles again (its attack or hit played out); false after 10 s.
    bool untilStandBy(HelloWorld* w) {
        for (int i = 0; i < 600; ++i) {
            if (movement(w) == HelloWorld::kBossStandBy) return true;
            step();
        }
        return false;
    }
    // Sends a ball sprite to the boss the way an erased attack-colour ball arrives.
    static void hit(HelloWorld* w) {
        mc::Sprite* flying = mc::Sprite::create();
        w->addChild(flying);
        w->AttackBossCallBack(flying);
    }
    // Children of the layer drawn at a z-order (notices, rings).
    static int childrenAtZ(HelloWorld* w, int z) {
        int n = 0;
        for (mc::Node* c : w->getChildren()) n += c->getZOrder() == z ? 1 : 0;
        return n;
    }
};

}  // namespace stagetest
