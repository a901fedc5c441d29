// What items do where they strike: bombs and fire destroy the balls around them, sparing each
// chain's rearmost ball and the wave-end balls; colour change spares power balls; clearing
// takes one colour; and the power shots that carry these into the chain.
#include <algorithm>
#include <vector>

#include "engine/Ref.h"
#include "stage/ShooterFixture.h"

namespace stagetest {
namespace {

int Scope(int item, int level) {
    return CConfigFileMgr::instance().GetSkillInfo().at(item).at(size_t(level - 1)).damageScope;
}

class ItemImpactTest : public ShooterTest {
protected:
    void SetUp() override {
        ShooterTest::SetUp();
        ASSERT_EQ(CConfigFileMgr::instance().LoadSkillConfig(), 1);
    }
    struct Ball {
        int type;
        int group;
        int prop;
    };
    // Lays out a touching chain on path 0, front first, from step 19700 back.
    void lay(const std::vector<Ball>& chain) {
        clearChains(w);
        int pos = 19700;
        for (const Ball& b : chain) {
            BallDes& added = add(b.type, pos, b.group);
            added.prop = b.prop;
            pos -= S();
        }
    }
    std::vector<int> ids() {
        std::vector<int> out;
        for (const BallDes& b : path().balls) out.push_back(b.id);
        return out;
    }
    mc::Vec2 at(int index) { return point(path().balls[size_t(index)].pos); }
    // Points between the centres of two touching balls.
    float gap() { return HelloWorld::CaculateDistanceBetween(point(19700), point(19700 - S())); }
    // A radius that reaches the balls up to k places from ball centre (the path's points are
    // not exactly evenly spaced).
    int reachOf(int centre, int k) {
        float r = 0.f;
        for (int i = centre - k; i <= centre + k; ++i) {
            if (i < 0 || i >= int(path().balls.size())) continue;
            r = std::max(r, HelloWorld::CaculateDistanceBetween(at(centre), at(i)));
        }
        return int(r) + 1;
    }
    // Balls of path 0 other than wave ends.
    int plain() {
        int n = 0;
        for (int t : types()) n += t != 100;
        return n;
    }
    // Plain balls of path 0 whose point lies within radius of a point, rearmost excepted.
    int within(const mc::Vec2& p, int radius) {
        int n = 0;
        for (size_t k = 0; k + 1 < path().balls.size(); ++k) {
            const BallDes& b = path().balls[k];
            n += b.type != 100 && HelloWorld::CaculateNoSqrtDistanceBetween(p, point(b.pos)) < float(radius * radius);
        }
        return n;
    }
};

// The bomb takes every ball in its radius but the rearmost ball and the wave-end balls, and
// scores 50 for each.
TEST_F(ItemImpactTest, BombSparesTheRearmostBallAndTheWaveEnds) {
    struct Case {
        std::vector<Ball> chain;
        int centre;   // index of the ball the bomb strikes
        int reach;    // the balls up to this many places away are in reach
        std::vector<int> left;
        int destroyed;
    } cases[] = {
        // b and c on either side of the first wave's end go; the end stays.
        {{{1, 1, 0}, {2, 1, 0}, {100, 1, 0}, {3, 2, 0}, {4, 2, 0}, {100, 2, 0}}, 2, 1, {1, 100, 4, 100}, 2},
        // Everything in reach: only the rearmost ball is left, and it gets a wave end again.
        {{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}}, 1, 3, {3, 100}, 2},
        // Nothing in reach but the struck wave end.
        {{{1, 1, 0}, {100, 1, 0}, {2, 2, 0}, {100, 2, 0}}, 1, 0, {1, 100, 2, 100}, 0},
    };
    for (const Case& c : cases) {
        lay(c.chain);
        const int rear = path().balls.back().id;
        const int score = w->score;
        const mc::Vec2 centre = at(c.centre);
        const int radius = reachOf(c.centre, c.reach);
        w->HandBomb(centre, radius);
        EXPECT_EQ(types(), c.left) << "centre " << c.centre << " reach " << c.reach;
        EXPECT_EQ(w->score - score, 50 * c.destroyed);
        bool rearKept = false;
        for (const BallDes& b : path().balls) rearKept = rearKept || b.id == rear;
        EXPECT_TRUE(rearKept);
    }
}

// On a boss stage the hit balls of the boss's attack colours fly to the boss; other balls go
// at once. Items carried by destroyed balls are not used.
TEST_F(ItemImpactTest, BombOnABossStageSendsAttackColoursToTheBoss) {
    lay({{1, 1, 0}, {2, 1, 0}, {1, 1, 6}, {2, 1, 0}, {3, 1, 0}});
    w->stageType = 1;
    w->bossAttackColours = {2};
    w->bossPos = mc::Vec2(700.f, 420.f);
    std::vector<mc::RefPtr<mc::Sprite>> sprites;
    for (const BallDes& b : path().balls) sprites.emplace_back(w->BallSprite(b.id));
    w->BombBallsInSrope(at(2), reachOf(2, 3), false);
    EXPECT_EQ(types(), (std::vector<int>{3, 100}));
    EXPECT_EQ(w->timedItemKind, 0) << "the back item of a destroyed ball was used";
    for (size_t k = 0; k < 4; ++k) {
        const bool attack = k % 2 == 1;
        EXPECT_EQ(sprites[k]->getParent() == w, attack) << k;
        if (attack) {
            EXPECT_EQ(sprites[k]->numberOfRunningActions(), 1u);
        }
    }
    runFor(0.6);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(sprites[k]->getParent(), nullptr) << k;
}

// Fire leaves its balls burning where they were for a moment, drawn large under the chain.
TEST_F(ItemImpactTest, FireBurnsTheBallsAroundIt) {
    lay({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {1, 1, 0}});
    mc::RefPtr<mc::Sprite> burning(w->BallSprite(path().balls[1].id));
    const int score = w->score;
    w->FireBallBombInScope(at(1), reachOf(1, 1), false);
    EXPECT_EQ(types(), (std::vector<int>{1, 100}));
    EXPECT_EQ(w->score - score, 150);
    EXPECT_EQ(burning->getParent(), w);
    EXPECT_EQ(burning->getZOrder(), 1);
    EXPECT_FLOAT_EQ(burning->getScale(), 2.f);
    runFor(1.0);
    EXPECT_EQ(burning->getParent(), nullptr);
}

// Area colour change: plain balls in reach take the colour; power balls, wave ends and the
// rearmost ball keep theirs; a colour without a ball type changes nothing.
TEST_F(ItemImpactTest, ColourChangeSparesPowerBallsAndWaveEnds) {
    const int reach = Scope(8, 1);
    ASSERT_GT(float(reach), 1.5f * gap());
    lay({{1, 1, 0}, {2, 1, 0}, {2, 1, 7}, {100, 1, 0}, {3, 2, 0}});
    const mc::Vec2 centre = at(1);
    w->HandleMutiChangeColor(centre, 99);
    EXPECT_EQ(types(), (std::vector<int>{1, 2, 2, 100, 3}));
    w->HandleMutiChangeColor(centre, 4);
    EXPECT_EQ(types(), (std::vector<int>{4, 4, 2, 100, 3}));
    EXPECT_EQ(path().balls[2].prop, 7);

    // Out of reach stays as it is.
    lay({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
    w->HandleMutiChangeColor(at(0), 5);
    const int changed = within(at(0), reach);
    int fives = 0;
    for (int t : types()) fives += t == 5;
    EXPECT_EQ(fives, changed);
    EXPECT_LT(changed, 5);
}

// Clearing takes every ball of the colour from every chain, rearmost excepted, into the hole
// at the point: 50 each.
TEST_F(ItemImpactTest, ClearingTakesOneColour) {
    lay({{2, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 1, 0}, {100, 1, 0}, {2, 2, 0}});
    mc::RefPtr<mc::Sprite> drawn(w->BallSprite(path().balls[0].id));
    const int score = w->score;
    const mc::Vec2 hole(300.f, 100.f);
    w->HandleEraseSomeColor(hole, 2);
    EXPECT_EQ(types(), (std::vector<int>{1, 100, 2, 100}));
    EXPECT_EQ(w->score - score, 150);
    runFor(1.1);
    EXPECT_EQ(drawn->getParent(), nullptr);
}

// Power shots hitting the chain: a bomb or fire ball loaded from an item button strikes its
// first hit at level 3, later ones at the player's level.
TEST_F(ItemImpactTest, ButtonBombAndFireBallsStrikeFirstAtLevelThree) {
    struct Case {
        int kind;
        bool HelloWorld::*fromButton;
        int item;
    } cases[] = {{5, &HelloWorld::shotBombFromButton, 5}, {7, &HelloWorld::fireBallFromButton, 7}};
    std::vector<Ball> chain(12, Ball{1, 1, 0});
    for (const Case& c : cases) {
        for (bool button : {false, true}) {
            lay(chain);
            w->*c.fromButton = button;
            // Off a ball's centre, where the two levels' radii reach different numbers of balls.
            const mc::Vec2 centre = at(5) + (at(6) - at(5)) * (10.f / gap());
            ASSERT_LT(within(centre, Scope(c.item, 1)), within(centre, Scope(c.item, 3))) << c.kind;
            const int expected = within(centre, Scope(c.item, button ? 3 : 1));
            const int before = plain();
            placeShot(1, centre);
            w->flyingShots.back().prop = c.kind;
            step();
            EXPECT_EQ(before - plain(), expected) << c.kind << " button " << button;
            EXPECT_FALSE(w->*c.fromButton);
            while (!w->flyingShots.empty()) w->RemoveShot(0);
        }
    }
}

// A single-colour shot recolours the ball it hits and is used up; a colour shot recolours the
// area around it.
TEST_F(ItemImpactTest, ColourShotsRecolourWhatTheyHit) {
    lay({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    // A little ahead of ball 2, so that ball 3 behind it is out of touch.
    placeShot(1, at(2) + (at(1) - at(2)) * (3.f / gap()));
    w->flyingShots.back().prop = 12;
    w->flyingShots.back().propColour = 4;
    step();
    EXPECT_TRUE(w->flyingShots.empty());
    EXPECT_EQ(types(), (std::vector<int>{1, 2, 4, 1, 2}));

    placeShot(1, at(2));
    w->flyingShots.back().prop = 8;
    w->flyingShots.back().propColour = 5;
    step();
    EXPECT_TRUE(w->flyingShots.empty());
    const std::vector<int> t = types();
    EXPECT_EQ(std::vector<int>(t.begin() + 1, t.end()), (std::vector<int>{5, 5, 5, 2}));
}

// A shot still moving into the front of the chain when a bomb takes it: the chain is let go
// instead of waiting for that move for ever.
TEST_F(ItemImpactTest, BombTakingAnArrivingShotFreesTheChain) {
    lay({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    placeShot(3, at(0) + (at(0) - at(1)) * 0.5f);
    step();
    ASSERT_TRUE(w->flyingShots.empty());
    ASSERT_FALSE(path().chainFree);
    w->HandBomb(at(0), reachOf(0, 1));
    runFor(0.5);
    EXPECT_TRUE(path().chainFree);
}

// The bomb item strikes where it was released, with its own radius.
TEST_F(ItemImpactTest, BombItemStrikesWhereItWasReleased) {
    lay({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {1, 1, 0}});
    const mc::Vec2 centre = at(3);
    const int expected = within(centre, Scope(4, 1));
    ASSERT_GT(expected, 0);
    w->UseItem(4, centre);
    EXPECT_EQ(plain(), 7 - expected);
}

}  // namespace
}  // namespace stagetest
