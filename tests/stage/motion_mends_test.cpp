// Faults of motion: shots that vanished, balls that moved under the revive offer, jumps and
// overlaps of the roll-back and the fast entry, a rear ball left behind when the chains move
// back, and a back item whose end left the chains crawling in.
#include <map>

#include "stage/ShooterFixture.h"

namespace stagetest {
namespace {

class MotionTest : public ShooterTest {
protected:
    // Positions by ball id, for comparing frames.
    std::map<int, int> positions() {
        std::map<int, int> out;
        for (const BallDes& b : path().balls) out[b.id] = b.pos;
        return out;
    }
    // The largest forward move of any ball between two snapshots.
    static int largestStep(const std::map<int, int>& before, const std::map<int, int>& after) {
        int most = 0;
        for (const auto& [id, pos] : after) {
            auto it = before.find(id);
            if (it != before.end()) most = std::max(most, pos - it->second);
        }
        return most;
    }
    // The smallest distance between neighbours of path 0.
    int closestNeighbours() {
        int least = 1 << 30;
        for (size_t k = 1; k < path().balls.size(); ++k) {
            least = std::min(least, path().balls[k - 1].pos - path().balls[k].pos);
        }
        return least;
    }
};

// A second shot fired while the first is still in the air flies too (the stuck-shot check
// used to take it on its first step, the gun having moved on already).
TEST_F(MotionTest, ASecondShotFiredWhileTheFirstFliesFliesToo) {
    int pos = 19400;
    for (int type : {1, 2, 1, 2}) {
        add(type, pos);
        pos -= S();
    }
    // To the left along the gun's height: nothing in the way for 20 frames.
    const mc::Vec2 left(gunAt().x - 300.f, gunAt().y);
    w->touchEnded(left);
    ASSERT_EQ(w->flyingShots.size(), 1u);
    const int first = w->flyingShots[0].id;
    step(13);  // the 0.2 s firing interval
    ASSERT_EQ(w->flyingShots.size(), 1u) << "the first shot is still in the air";
    w->touchEnded(left);
    ASSERT_EQ(w->flyingShots.size(), 2u);
    const int second = w->flyingShots[1].id;
    const float startX = w->flyingShots[1].x;
    step(2);
    bool firstFlies = false;
    bool secondFlies = false;
    for (const FlyingDes& f : w->flyingShots) {
        firstFlies |= f.id == first;
        if (f.id == second) {
            secondFlies = true;
            EXPECT_LT(f.x, startX) << "the second shot moves";
            ASSERT_NE(w->BallSprite(f.id), nullptr);
            EXPECT_FLOAT_EQ(w->BallSprite(f.id)->getPositionX(), f.x) << "its sprite follows its record";
        }
    }
    EXPECT_TRUE(firstFlies);
    EXPECT_TRUE(secondFlies);
}

// While the revive offer is open nothing on a path moves: not the push of an insertion, not a
// roll-back (the push once carried the front balls past the hole into the hidden tail).
TEST_F(MotionTest, NothingMovesWhileTheReviveOfferIsOpen) {
    struct Case {
        const char* what;
        bool push;
    } cases[] = {{"insertion push", true}, {"roll-back", false}};
    for (const Case& c : cases) {
        clearChains(w);
        w->phase = StagePhase::Playing;
        if (c.push) {
            int pos = 19500;
            for (int type : {1, 2, 1, 2, 1}) {
                add(type, pos);
                pos -= S();
            }
            // A colour that makes no run, between balls 1 and 2.
            placeShot(3, (point(path().balls[1].pos) + point(path().balls[2].pos)) * 0.5f);
            step();
            ASSERT_TRUE(path().pushing) << c.what;
        } else {
            add(1, 19700);
            add(2, 19700 - S());
            add(2, 19500);
            add(3, 19500 - S());
            ASSERT_TRUE(w->CheckAndHandleRollBack(path().balls[1].id, 0, 0, false)) << c.what;
        }
        w->OpenReviveOffer();
        const std::map<int, int> before = positions();
        step(40);
        EXPECT_EQ(positions(), before) << c.what;
        w->CloseReviveOffer();
        step(40);
        EXPECT_NE(positions(), before) << c.what << " goes on once the offer is answered";
    }
}

// A shot that goes in right behind a ball about to roll back fills the gap it was to close:
// the roll-back ends at contact where the balls stand, and no ball is thrown forward (it used
// to step by the negative gap, a jump of a whole spacing, and then recoil).
TEST_F(MotionTest, AShotBehindABallAboutToRollBackThrowsNothingForward) {
    add(1, 19700);
    add(2, 19700 - S());  // b: the rear end of the front segment
    add(2, 19500);
    add(1, 19500 - S());
    ASSERT_TRUE(w->CheckAndHandleRollBack(path().balls[1].id, 0, 0, false));
    step(3);
    // A colour that makes no run, just behind b: it goes in behind it.
    placeShot(3, point(path().balls[1].pos - 8));
    std::map<int, int> before = positions();
    for (int frame = 0; frame < 60; ++frame) {
        step();
        const std::map<int, int> now = positions();
        std::string line;
        for (const BallDes& b : path().balls) line += " " + std::to_string(b.id) + ":" + std::to_string(b.pos);
        ASSERT_LE(largestStep(before, now), 8) << "frame " << frame << line << " free " << path().chainFree << " push " << path().pushing;
        before = now;
    }
    ASSERT_EQ(path().balls.size(), 5u);
    EXPECT_EQ(path().balls[2].type, 3) << "the shot went in behind b";
    EXPECT_GE(closestNeighbours(), S() - 8);
}

// Balls of a fast entry behind a segment held by an insertion give way to it instead of
// running into it.
TEST_F(MotionTest, AFastEntryBehindAHeldSegmentKeepsItsSpacing) {
    int pos = 19380;
    for (int k = 0; k < 3; ++k, pos -= S()) add(1 + k % 2, pos);
    pos += S();
    for (int k = 0; k < 3; ++k) add(2 + k % 2, pos - S() - 5 - k * S());
    path().chainFree = false;
    path().heldBallId = path().balls[2].id;
    path().heldPos = path().balls[2].pos;
    path().fastEntry = true;
    path().freshWave = false;
    const int heldRear = path().balls[2].pos;
    for (int frame = 0; frame < 6; ++frame) {
        w->FastMoveScheduleSelector(1.f / 60.f);
        EXPECT_GE(closestNeighbours(), S()) << "frame " << frame;
    }
    EXPECT_EQ(path().balls[2].pos, heldRear) << "the held segment stays";
    EXPECT_EQ(path().balls[3].pos, heldRear - S()) << "the entry closes up behind it";
}

// Moving back (the revive retreat), the balls ahead of the rear ball follow it in the same
// frame: the chain keeps touching instead of the rear ball running a frame's step ahead.
TEST_F(MotionTest, MovingBackKeepsTheRearBallInContact) {
    int pos = 19800;
    for (int k = 0; k < 5; ++k, pos -= S()) add(1 + k % 2, pos);
    w->reverseMove = true;
    w->reviveRetreat = true;
    w->itemSpeedFactor = 24.f;
    w->baseSpeed = 1.f;
    w->UpdateAllPathSpeeds();
    const int front = path().balls[0].pos;
    for (int frame = 0; frame < 3; ++frame) {
        w->ScheduleSelector(1.f / 60.f);
        for (size_t k = 1; k < path().balls.size(); ++k) {
            EXPECT_EQ(path().balls[k - 1].pos - path().balls[k].pos, S()) << "frame " << frame << " ball " << k;
        }
    }
    EXPECT_LT(path().balls[0].pos, front);
}

// The back item ends when the chain comes back to the start; the fast entry that sets for the
// path runs, so the chain comes in at once instead of crawling in at base speed.
TEST_F(MotionTest, TheBackItemEndingAtTheStartBringsTheChainInFast) {
    int pos = 19300;
    for (int k = 0; k < 4; ++k, pos -= S()) add(1 + k % 2, pos);
    w->reverseMove = true;
    w->timedItemKind = item::kBack;
    w->baseSpeed = 0.5f;
    w->UpdateAllPathSpeeds();
    w->SpeedCheckScheduleSelector(0.1f);
    EXPECT_FALSE(w->reverseMove);
    EXPECT_EQ(w->timedItemKind, 0);
    EXPECT_TRUE(path().fastEntry);
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::FastMoveScheduleSelector)));
    const int front = path().balls[0].pos;
    step(5);
    EXPECT_GE(path().balls[0].pos, front + 5 * 8 - 4) << "the fast entry moves the chain 8 steps a frame";
}

}  // namespace
}  // namespace stagetest
