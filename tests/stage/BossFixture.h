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
        useFixtures("boss");
        CConfigFileMgr& data = CConfigFileMgr::instance();
        ASSERT_EQ(data.LoadBossConfig(), 1);
        ASSERT_EQ(data.LoadSpecialStageShowConfig(), 1);
        ASSERT_EQ(data.LoadSpecialBossSkillsConfig(), 1);
        CGameStatusMgr::instance().OverrideCurrentGun(1);
    }

    // Appends a ball at the rear of path 0, its sprite shown on the path.
    static BallDes& add(HelloWorld* w, int type, int pos, int group = 1) { return addBall(w, type, pos, group); }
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
