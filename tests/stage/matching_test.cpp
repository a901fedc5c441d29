// Matching: runs, the rainbow ball, ice, the score of matches and combos, roll-back timing,
// the recoil and the combo award item.
#include "stage/ShooterFixture.h"

namespace stagetest {
namespace {

class MatchingTest : public ShooterTest {};

TEST_F(MatchingTest, RunsOfThreeOrMoreAreErased) {
    struct Case {
        std::vector<int> chain;  // front to rear, touching
        int start;
        bool playerInsert;
        bool erased;
        std::vector<int> left;
    } cases[] = {
        {{2, 1, 1, 1, 3}, 2, false, true, {2, 3}},
        {{2, 1, 1, 3, 3}, 1, true, false, {2, 1, 1, 3, 3}},
        {{1, 1, 1, 1, 1}, 0, false, true, {}},
        {{3, 1, 1, 1, 100}, 3, true, true, {3, 100}},
        // At the second-to-last ball only a player's insertion erases.
        {{3, 1, 1, 1, 100}, 3, false, false, {3, 1, 1, 1, 100}},
    };
    for (const Case& c : cases) {
        clearChains(w);
        int pos = 19600;
        for (int t : c.chain) {
            add(t, pos);
            pos -= S();
        }
        path().comboCount = 3;
        path().playerInsert = c.playerInsert;
        EXPECT_EQ(w->ClearSameTypeBalls(c.start, 0), c.erased);
        EXPECT_EQ(types(), c.left);
        if (!c.erased) {
            EXPECT_EQ(path().comboCount, 0);
        }
    }
}

// A rainbow ball takes the colour of each side: one red ahead and one blue behind go with it.
TEST_F(MatchingTest, RainbowBallErasesBothNeighbourColours) {
    add(1, 19600);
    add(2, 19600 - S());
    BallDes& rainbow = add(5, 19600 - 2 * S());
    rainbow.prop = 100;
    add(3, 19600 - 3 * S());
    add(1, 19600 - 4 * S());
    EXPECT_TRUE(w->ClearSameTypeBalls(2, 0));
    EXPECT_EQ(types(), (std::vector<int>{1, 1}));
}

TEST_F(MatchingTest, FrozenBallInARunStaysAndLosesItsIce) {
    add(2, 19600);
    add(1, 19600 - S());
    BallDes& frozen = add(1, 19600 - 2 * S());
    frozen.frozen = 1;
    const int frozenId = frozen.id;
    add(1, 19600 - 3 * S());
    add(3, 19600 - 4 * S());
    EXPECT_TRUE(w->ClearSameTypeBalls(1, 0));
    ASSERT_EQ(types(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(path().balls[1].id, frozenId);
    EXPECT_EQ(path().balls[1].frozen, 0);
    EXPECT_EQ(w->score, 10 + 20);
}

// 4 balls score 10 + 20 + 30 + 40; the roll-back then brings two reds against a red and that
// second match scores 50 + 60 + 70 and 100 for the combo of two.
TEST_F(MatchingTest, FirstMatchThenComboScores) {
    int pos = 19700;
    for (int t : {2, 2, 1, 1, 1, 1, 2, 3, 3, 100}) {
        add(t, pos);
        pos -= S();
    }
    path().playerInsert = true;
    ASSERT_TRUE(w->ClearSameTypeBalls(3, 0));
    EXPECT_EQ(w->score, 100);
    EXPECT_EQ(types(), (std::vector<int>{2, 2, 2, 3, 3, 100}));
    EXPECT_TRUE(path().rollingBack);
    runFor(3.0);
    EXPECT_EQ(types(), (std::vector<int>{3, 3, 100}));
    EXPECT_EQ(w->score, 100 + 50 + 60 + 70 + 100);
    EXPECT_EQ(path().comboCount, 2);
}

// The front ball rolls back to the red behind it: 12 frames still, then 2, 2, 2, 2, 3, 3, 3, 3,
// 4, ... steps a frame; at the contact nothing matches and the pair recoils 63 steps.
TEST_F(MatchingTest, RollBackTimingThenRecoil) {
    const int rearPos = 19500;
    const int frontPos = rearPos + S() + 300;
    add(1, frontPos);
    add(1, rearPos);
    add(2, rearPos - S());
    ASSERT_TRUE(w->CheckAndHandleRollBack(path().balls[0].id, 0, 0, false));
    std::vector<int> moves;
    int last = path().balls[0].pos;
    for (int i = 0; i < 24; ++i) {
        step();
        moves.push_back(last - path().balls[0].pos);
        last = path().balls[0].pos;
    }
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    EXPECT_EQ(moves, expected);
    for (int i = 0; i < 200 && path().rollingBack; ++i) step();
    ASSERT_FALSE(path().rollingBack);
    const int contact = rearPos;
    EXPECT_EQ(path().balls[0].pos, contact + S());
    EXPECT_TRUE(path().recoiling);
    for (int i = 0; i < 200 && path().recoiling; ++i) step();
    EXPECT_EQ(path().balls[1].pos, contact - 63);
    EXPECT_EQ(path().balls[0].pos, contact - 63 + S());
    EXPECT_EQ(path().balls[2].pos, rearPos - S() - 63);
}

TEST_F(MatchingTest, RecoilWithoutMomentumIs63Steps) {
    add(1, 19600);
    add(2, 19600 - S());
    add(3, 19600 - 4 * S());  // beyond a gap: stays
    w->HandleEraseBack(0, false);
    for (int i = 0; i < 200 && path().recoiling; ++i) step();
    EXPECT_EQ(path().balls[0].pos, 19600 - 63);
    EXPECT_EQ(path().balls[1].pos, 19600 - S() - 63);
    EXPECT_EQ(path().balls[2].pos, 19600 - 4 * S());
}

// The third erase in a row drops an award item of stage 1's list (the bomb).
TEST_F(MatchingTest, EveryThirdEraseInARowDropsAnAwardItem) {
    struct Case {
        int streakBefore;
        size_t items;
    } cases[] = {{1, 0}, {2, 1}, {5, 1}};
    for (const Case& c : cases) {
        clearChains(w);
        for (const NewItemOutLast& item : w->awardItems) item.sprite->removeFromParent();
        w->awardItems.clear();
        w->eraseStreak = c.streakBefore;
        add(1, 19600);
        add(1, 19600 - S());
        add(1, 19600 - 2 * S());
        add(2, 19600 - 3 * S());
        ASSERT_TRUE(w->ClearSameTypeBalls(0, 0));
        EXPECT_EQ(w->eraseStreak, c.streakBefore + 1);
        ASSERT_EQ(w->awardItems.size(), c.items) << c.streakBefore;
        if (c.items) {
            EXPECT_EQ(w->awardItems[0].sprite->getTag(), 4);
        }
    }
}

// Items erase single balls for 50 points each; the wave-end ball is left alone, and a wave whose
// coloured balls are gone loses its wave-end ball too.
TEST_F(MatchingTest, EraseSomeBallScores50AndSparesTheWaveEnd) {
    const int a = add(1, 19600).id;
    const int end = add(100, 19600 - S()).id;
    w->EraseSomeBall(0, end);
    EXPECT_EQ(types(), (std::vector<int>{1, 100}));
    w->EraseSomeBall(0, a);
    EXPECT_EQ(w->score, 50);
    EXPECT_TRUE(path().balls.empty());
}

TEST_F(MatchingTest, RegroupingGivesARearWithoutWaveEndANewOne) {
    add(1, 19600, 3);
    add(2, 19600 - S(), 4);
    add(3, 19600 - 2 * S(), 5);
    w->CheckBallGroupAndHandle();
    ASSERT_EQ(types(), (std::vector<int>{1, 2, 3, 100}));
    for (const BallDes& b : path().balls) EXPECT_EQ(b.group, 5);
    EXPECT_EQ(path().balls[3].pos, 19600 - 3 * S());
}

}  // namespace
}  // namespace stagetest
