// The chain step where a decided stage drains its chains into the hole (the whole speed, 48
// steps a frame, at once) while other steps still hold part of a chain: the balls behind never
// pass the ones ahead, and a roll-back takes nothing back out of the hole.
#include <gtest/gtest.h>

#include <vector>

#include "stage/chain/ChainStep.h"

namespace {

constexpr int kS = 34;

BallDes Ball(int id, int pos, int group = 1) {
    BallDes b;
    b.id = id;
    b.type = 1 + id % 4;
    b.pos = pos;
    b.group = group;
    return b;
}

OnePathDesInfo Path(const std::vector<BallDes>& balls) {
    OnePathDesInfo p;
    p.points.assign(22401, mc::Vec2());  // the hole at step 21200
    p.balls = balls;
    p.speed = 48.f;
    return p;
}

void ExpectOrdered(const OnePathDesInfo& p, const char* what) {
    for (size_t k = 1; k < p.balls.size(); ++k) {
        EXPECT_GE(p.balls[k - 1].pos - p.balls[k].pos, kS - chain::kPushLimit)
            << what << ": ball " << p.balls[k].id << " at " << p.balls[k].pos << " behind " << p.balls[k - 1].id
            << " at " << p.balls[k - 1].pos;
    }
}

TEST(ChainDrain, BallsBehindASegmentThatKeepsItsOwnStepStopBehindIt) {
    struct Case {
        const char* what;
        int gap;  // between the front segment's rear and the group behind it
        bool recoil, insertion;
    } cases[] = {
        {"under a recoil", kS + 1, true, false},
        {"held by an insertion", 60, false, true},
    };
    for (const Case& c : cases) {
        const int rear = 20388;
        OnePathDesInfo p = Path({Ball(1, rear + 2 * kS), Ball(2, rear + kS), Ball(3, rear),
                                 Ball(4, rear - c.gap, 2), Ball(5, rear - c.gap - kS, 2), Ball(6, rear - c.gap - 2 * kS, 2)});
        if (c.recoil) p.erasingIds = {1, 2, 3};
        if (c.insertion) {
            p.chainFree = false;
            p.pushing = true;
            p.heldBallId = 2;
        }
        chain::AdvanceRules rules;
        rules.spacing = kS;
        rules.wholeSpeed = true;
        std::vector<chain::Visit> visits;
        chain::AdvancePath(p, rules, visits);
        // The front segment keeps to its own step; the group behind closes up on it.
        EXPECT_EQ(p.balls[2].pos, rear) << c.what;
        EXPECT_EQ(p.balls[3].pos, rear - kS) << c.what;
        ExpectOrdered(p, c.what);
        chain::CheckPath(p, kS);
    }
}

TEST(ChainDrain, ARollBackLeavesTheBallsInTheHoleWhereTheyAre) {
    const int hole = 21200;
    // Ball 2 rolls back onto ball 3; ball 1, ahead and in contact with it, is already in the hole.
    OnePathDesInfo p = Path({Ball(1, hole + 4), Ball(2, hole + 4 - kS), Ball(3, hole - 200)});
    p.rollBackId = 2;
    p.rollBackTicks = 40;  // rolling fast
    std::vector<chain::Visit> visits;
    int index = -1;
    EXPECT_EQ(chain::RollBackStep(p, kS, 1.f, index, visits), chain::RollBackResult::Moving);
    EXPECT_LT(p.balls[1].pos, hole + 4 - kS);
    EXPECT_EQ(p.balls[0].pos, hole + 4);
    // A rolling ball that has reached the hole rolls no more.
    p.balls[1].pos = hole + 1;
    EXPECT_EQ(chain::RollBackStep(p, kS, 1.f, index, visits), chain::RollBackResult::Gone);
    EXPECT_EQ(p.balls[1].pos, hole + 1);
}

}  // namespace
