// Faults that froze whole stages under the built-in player: a chain held for good by an insertion
// whose ball was eaten on arrival, and a boss's last words taken away by the item mall.
#include "engine/NotificationCenter.h"
#include "screens/GunsPropLayer.h"
#include "stage/BossFixture.h"
#include "stage/ShooterFixture.h"
#include "stage/guide/GuideLayer.h"

namespace stagetest {
namespace {

class HeldChainTest : public ShooterTest {
protected:
    // A touching chain of colours 1, 2, 1, 2, 1 on path 0, front first, from step 19330 back:
    // near enough the start for a fast entry to take it.
    void lay() {
        int pos = 19330;
        for (int type : {1, 2, 1, 2, 1}) {
            add(type, pos);
            pos -= S();
        }
    }
    mc::Vec2 at(int index) { return point(path().balls[size_t(index)].pos); }
};

// A beetle or the hole eater (both through EraseSomeBall) eats a shot that is still moving into
// its place: the chain must be let go, or it never moves again and a new wave on the emptied
// path stands at the start of its fast entry for ever.
TEST_F(HeldChainTest, AnInsertedShotEatenOnArrivalLetsTheChainGo) {
    struct Case {
        const char* where;
        float along;     // where the shot stands, from ball 0 towards ball 1 (negative: ahead)
        int framesAfter; // frames between the shot landing and the ball being eaten
    } cases[] = {
        {"front, at once", -0.5f, 0},
        {"front, mid-move", -0.5f, 3},
        {"between balls 1 and 2, pushing", 1.5f, 0},
        {"between balls 1 and 2, mid-move", 1.5f, 4},
    };
    for (const Case& c : cases) {
        clearChains(w);
        lay();
        // A colour that makes no run wherever it goes in.
        const mc::Vec2 from = at(0) + (at(1) - at(0)) * c.along;
        placeShot(3, from);
        const int shot = w->flyingShots.back().id;
        step();
        ASSERT_TRUE(w->flyingShots.empty()) << c.where;
        ASSERT_FALSE(path().chainFree) << c.where;
        ASSERT_EQ(path().heldBallId, shot) << c.where;
        step(c.framesAfter);
        w->EraseSomeBall(0, shot);
        runFor(0.5);
        EXPECT_TRUE(path().chainFree) << c.where;
        EXPECT_FALSE(path().pushing) << c.where;
        // The fast entry moves the whole chain again.
        const int rear = path().balls.back().pos;
        path().fastEntry = true;
        path().freshWave = false;
        w->schedule(schedule_selector(HelloWorld::FastMoveScheduleSelector), 0.01f);
        step(3);
        EXPECT_GT(path().balls.back().pos, rear) << c.where;
        w->unschedule(schedule_selector(HelloWorld::FastMoveScheduleSelector));
        path().fastEntry = false;
    }
}

class MallOverBossTest : public BossTest {
protected:
    // The mall as the stage opens it when an item button has none left.
    GunsPropLayer* openMall(HelloWorld* w) {
        GunsPropLayer* mall = GunsPropLayer::create();
        if (!mall) return nullptr;
        w->getParent()->addChild(mall, 1000);
        w->ForbidTouch(true);
        return mall;
    }
};

// The boss falls to a ball already on its way while the mall stands open; its last words come up
// over the mall. Closing the mall keeps the words (they lead to the result) and the stage's
// touches off, and the stage goes on to be won.
TEST_F(MallOverBossTest, ClosingTheMallKeepsTheLastWordsAndTheEnd) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    GunsPropLayer* mall = openMall(w);
    ASSERT_NE(mall, nullptr);
    step(30);
    while (w->bossHealth > 0) hit(w);
    const GuideLayer* words = GuideLayer::FindOn(w->getParent());
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words->kind, GuideLayer::kBossWords);
    mall->menuCloseCallback(nullptr);
    EXPECT_EQ(GuideLayer::FindOn(w->getParent()), words);
    EXPECT_TRUE(w->touchForbidden);
    ASSERT_TRUE(playToResult(w));
    EXPECT_EQ(w->result, StageResult::Won);
}

// Before the boss falls, closing the mall gives the stage back as always.
TEST_F(MallOverBossTest, ClosingTheMallBeforeTheEndGivesTheStageBack) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    GunsPropLayer* mall = openMall(w);
    ASSERT_NE(mall, nullptr);
    step(30);
    mall->menuCloseCallback(nullptr);
    EXPECT_FALSE(w->touchForbidden);
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::ScheduleSelector)));
    step();
    EXPECT_EQ(w->result, StageResult::None);
}

}  // namespace
}  // namespace stagetest
