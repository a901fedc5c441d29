// Bosses: set-up and bars, damage by attack-colour balls, the attack choice and its order, each
// attack on the chains, and the end (death or freeing) through to the stage's victory.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "BossFixture.h"
#include "engine/NotificationCenter.h"
#include "stage/ShotSprite.h"
#include "support/Runner.h"

namespace stagetest {
namespace {

// The colour-change test counts the stage's children at this z-order to learn how many notices
// were shown, so another node put on the same layer would upset its count.
constexpr int kNoticeZ = 1000000000;

// ---- set-up

TEST_F(BossTest, KillTheBossStandsIdleWithFullBarsAndTheStageSkills) {
    // Stage 11 supplies the boss most tests here use: 100 health, attack colours 1 and 2, and one
    // threshold entry under skill 3. The expected health, bar scales and attack counts further
    // down all follow from these values.
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->bossMaxHealth, 100);
    EXPECT_EQ(w->bossHealth, 100);
    EXPECT_EQ(w->bossPos, mc::Vec2(120.f, 400.f));
    EXPECT_EQ(w->bossAttackColours, (std::vector<int>{1, 2}));
    ASSERT_NE(boss(w), nullptr);
    EXPECT_EQ(movement(w), HelloWorld::kBossStandBy);
    EXPECT_FLOAT_EQ(boss(w)->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(boss(w)->getRotation(), 10.f);
    EXPECT_FLOAT_EQ(w->bossBarFullScale, 0.3f);
    ASSERT_NE(w->getChildByTag(100000001), nullptr);
    ASSERT_NE(w->getChildByTag(100000002), nullptr);
    EXPECT_FLOAT_EQ(w->bossBarFill->getScaleX(), 0.3f);
    // The bar hangs above the boss: its y of 400 plus 80 scaled by 0.5, which gives 440. Stage 12
    // uses 90 in place of 80 and so expects 445.
    EXPECT_FLOAT_EQ(w->bossBarFill->getPositionY(), 400.f + 0.5f * 80.f);
    EXPECT_EQ(w->bossBarBack->getChildrenCount(), 1);  // the key ball of colour 1
    ASSERT_TRUE(w->bossHasSkills);
    // The key is asserted first because the subscript on the next line would otherwise insert an
    // empty list for a missing skill.
    ASSERT_EQ(w->bossSkills.normalSkills.count(3), 1u);
    EXPECT_EQ(w->bossSkills.normalSkills[3].size(), 1u);
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::CheckBossSpeedBugsScheduleSelector)));
}

// Here bossNode is set while boss(w) is null, so code that works on the boss's movement has
// nothing to act on until the boss is freed. The normal look lies one z-order below at the same
// position, hidden behind the picture.
TEST_F(BossTest, SaveTheBossIsAPictureInIceOverItsNormalLook) {
    HelloWorld* w = enterStill(12);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->bossNode, nullptr);
    EXPECT_EQ(boss(w), nullptr);
    EXPECT_EQ(w->bossNode->getZOrder(), 100000000);
    mc::Node* normal = w->getChildByTag(1100111000);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getZOrder(), 99999999);
    EXPECT_EQ(normal->getPosition(), w->bossNode->getPosition());
    EXPECT_FLOAT_EQ(w->bossBarFullScale, 0.4f);
    EXPECT_FLOAT_EQ(w->bossBarFill->getPositionY(), 400.f + 0.5f * 90.f);
    EXPECT_FALSE(w->bossHasSkills);
    EXPECT_FALSE(w->isScheduled(schedule_selector(HelloWorld::CheckBossSpeedBugsScheduleSelector)));
}

TEST_F(BossTest, ABossWithoutItsRecordLeavesTheStageWithoutBoss) {
    HelloWorld* w = enterStill(14);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->bossNode, nullptr);
    EXPECT_EQ(w->getChildByTag(100000001), nullptr);
    EXPECT_TRUE(w->bossAttackColours.empty());
    // Its colours fly nowhere: an erased ball of colour 1 splits where it stood.
    lay(w, {1, 1, 1});
    // The match starts from the middle ball of three. It must still succeed with no boss to
    // receive the balls.
    ASSERT_TRUE(w->ClearSameTypeBalls(1, 0));
    step(40);
    // Health is 0 here merely because no boss was set up. The result must stay None, so zero
    // health alone may not be taken for a defeated boss.
    EXPECT_EQ(w->bossHealth, 0);
    EXPECT_EQ(w->result, StageResult::None);
}

// ---- damage

TEST_F(BossTest, AttackColourBallsFlyToTheBossAndTakeTenEachOthersNever) {
    // Each ball of an attack colour takes 10, so the expected health is 100 less ten times the
    // length of the run: three balls of colour 1 leave 70, four of colour 2 leave 60.
    struct Case {
        std::vector<int> chain;
        int start;  // the ball the match starts from
        int health;
    };
    const Case cases[] = {
        {{3, 1, 1, 1, 3}, 2, 70},     // colour 1 attacks
        {{3, 2, 2, 2, 2, 3}, 2, 60},  // colour 2 attacks
        {{1, 3, 3, 3, 1}, 2, 100},    // colour 3 does not
    };
    for (const Case& c : cases) {
        // The stage is entered anew for each case so that the health starts from 100 again.
        HelloWorld* w = enterStill(11);
        ASSERT_NE(w, nullptr);
        lay(w, c.chain);
        ASSERT_TRUE(w->ClearSameTypeBalls(c.start, 0));
        EXPECT_EQ(w->bossHealth, 100);  // the balls are still on their way
        step(35);
        EXPECT_EQ(w->bossHealth, c.health) << "colour " << c.chain[size_t(c.start)];
        // The fill shrinks in proportion to the health from its full scale of 0.3: 70 health gives
        // 0.21 and 60 gives 0.18. The small tolerance absorbs float rounding.
        EXPECT_NEAR(w->bossBarFill->getScaleX(), 0.3f * float(c.health) / 100.f, 1e-6f);
    }
}

// Damage and movement are separate: each of the three hits takes its 10, from 100 to 90, 80 and
// 70, whatever the boss is doing. Only the first, which finds it standing by, starts the hit
// movement.
TEST_F(BossTest, AHitPlaysHitOnlyWhileIdleAndReturnsToStandBy) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    hit(w);
    EXPECT_EQ(movement(w), HelloWorld::kBossHit);
    step(10);
    hit(w);  // during the hit: damage, no new movement
    EXPECT_EQ(w->bossHealth, 80);
    EXPECT_EQ(movement(w), HelloWorld::kBossHit);
    EXPECT_TRUE(untilStandBy(w));
    w->StartBossAttack(2);
    hit(w);  // an attack is not interrupted by a hit
    EXPECT_EQ(movement(w), HelloWorld::kBossPush);
    EXPECT_EQ(w->bossHealth, 70);
}

TEST_F(BossTest, SavedBossIceClearsWithItsHealth) {
    HelloWorld* w = enterStill(12);
    ASSERT_NE(w, nullptr);
    for (int k = 0; k < 5; ++k) hit(w);
    EXPECT_EQ(w->bossHealth, 50);
    // Half the health halves the full scale of 0.4. The opacity below is worked out from this 0.2
    // and not from the health share of 0.5, so it comes to 131 rather than 177.
    EXPECT_FLOAT_EQ(w->bossBarFill->getScaleX(), 0.2f);
    // 100 + 155 x the fill's scale.
    EXPECT_EQ(w->bossNode->getOpacity(), uint8_t(100.f + 155.f * 0.2f));
}

// ---- the attack choice

TEST_F(BossTest, AThresholdPairActsAtTheFirstIdleCheckAtOrBelowItsHealthAndIsUsedOnce) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    lay(w, {1, 2, 3, 1, 2, 3});
    // Four hits bring the health to 60, still above the 50 of the stage's only skill 3 entry, so
    // the idle checks in the next 31 frames must start nothing.
    for (int k = 0; k < 4; ++k) hit(w);  // 60 %
    EXPECT_TRUE(untilStandBy(w));
    step(31);
    EXPECT_EQ(movement(w), HelloWorld::kBossStandBy);  // (50, 3) waits
    hit(w);  // 50 %
    EXPECT_TRUE(untilStandBy(w));
    step(31);
    ASSERT_EQ(movement(w), HelloWorld::kBossPush);
    EXPECT_EQ(w->bossSkill, 3);
    // Starting the attack takes its entry out of the list, which is what keeps it from being used
    // again at the next check.
    EXPECT_TRUE(w->bossSkills.normalSkills[3].empty());
    EXPECT_TRUE(untilStandBy(w));
    int frozen = 0;
    for (const BallDes& b : w->paths[0].balls) frozen += b.frozen;
    // The second number of the entry (50, 3) is how many balls to freeze, so three of the six laid
    // balls end up frozen.
    EXPECT_EQ(frozen, 3);
    EXPECT_EQ(w->bossSkill, 0);
}

TEST_F(BossTest, OneAttackACheckInSkillOrderThenTheSpecialQueue) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    // The speed-up has a check of its own that starts skill 1. It is stopped so that it cannot
    // slip into the recorded order.
    w->unschedule(schedule_selector(HelloWorld::CheckBossSpeedBugsScheduleSelector));
    w->bossSkills = SpecialBossSkill();
    // Skill 6 is filled in before skill 2 to show that the skill number decides and not the order
    // of insertion. A threshold of 100 is already met at full health.
    w->bossSkills.normalSkills[6] = {{100, 10}};
    w->bossSkills.normalSkills[2] = {{100, 1}, {100, 1}};
    w->bossSkills.normalSkills[4] = {{40, 1}};  // not yet: the boss has all its health
    FiveNum cloud;
    cloud.num1 = 100;
    cloud.num2 = 2;
    w->bossSkills.specialSkills[7] = {cloud};
    std::vector<int> order;
    // The loop asks for five attacks though four are expected, so a fifth would be recorded and
    // fail the comparison. It therefore runs to its frame limit; the frames spent in untilStandBy
    // are not counted in it.
    for (int frame = 0; frame < 1200 && order.size() < 5; ++frame) {
        step();
        if (movement(w) == HelloWorld::kBossPush) {
            order.push_back(w->bossSkill);
            // Waiting for the attack to finish records it once; otherwise the same movement would
            // be seen again on the next frame.
            EXPECT_TRUE(untilStandBy(w));
        }
    }
    EXPECT_EQ(order, (std::vector<int>{2, 2, 6, 7}));
    EXPECT_EQ(w->bossSkills.normalSkills[4].size(), 1u);
}

// The attack's effect is held back together with the end of its movement: while touch is forbidden
// the boss stays in the push and no ball freezes. Both come within 31 frames of the release.
TEST_F(BossTest, AnAttackEndingWhileTheStageIsPausedLandsWhenPlayGoesOn) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    lay(w, {1, 2, 3, 1});
    // The second argument is the number of balls skill 3 freezes. It is set by hand because the
    // attack is started directly and not chosen from a threshold entry.
    w->bossSkillArgs[1] = 2;
    w->StartBossAttack(3);
    w->ForbidTouch(true);
    step(60);
    int frozen = 0;
    for (const BallDes& b : w->paths[0].balls) frozen += b.frozen;
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(movement(w), HelloWorld::kBossPush);
    w->ForbidTouch(false);
    step(31);
    for (const BallDes& b : w->paths[0].balls) frozen += b.frozen;
    EXPECT_EQ(frozen, 2);
    EXPECT_EQ(movement(w), HelloWorld::kBossStandBy);
}

// The check is called by hand, first in the opening, where it must do nothing, and then in play.
// The speed rises by 0.5 some time after the boss is back at stand-by, so the end of the movement
// does not mean the effect has landed.
TEST_F(BossTest, SpeedUpWaitsForTheOpeningThenRaisesTheSpeedAndMarksTheBeetles) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    add(w, 1, 19800);
    add(w, 100, 19800 - S());
    w->phase = StagePhase::Opening;
    w->CheckBossSpeedBugsScheduleSelector(0.f);
    EXPECT_EQ(movement(w), HelloWorld::kBossStandBy);
    w->phase = StagePhase::Playing;
    w->CheckBossSpeedBugsScheduleSelector(0.f);
    ASSERT_EQ(movement(w), HelloWorld::kBossPush);
    EXPECT_EQ(w->bossSkill, 1);
    const float before = w->baseSpeed;
    EXPECT_TRUE(untilStandBy(w));
    EXPECT_FLOAT_EQ(w->baseSpeed, before);  // the ring is still spreading
    step(62);
    EXPECT_FLOAT_EQ(w->baseSpeed, before + 0.5f);
    const BallDes& beetle = w->paths[0].balls[1];
    // The mark is a child added to the beetle's sprite, the ball of type 100. The ordinary ball
    // ahead of it must not get one.
    EXPECT_EQ(w->BallSprite(beetle.id)->getChildrenCount() > 0, true);
    EXPECT_EQ(w->BallSprite(w->paths[0].balls[0].id)->getChildByTag(1002), nullptr);
}

// ---- attacks on the chains

TEST_F(BossTest, ColourChangeSplitsEqualNeighboursAheadOfTheWalkEnd) {
    // The count is an upper limit on the pairs to split. One ball of a pair changes, so the number
    // of changed balls equals the number of pairs split.
    struct Case {
        std::vector<int> chain;
        int front;
        int count;
        int changed;  // pairs that change
    };
    const Case cases[] = {
        {{1, 1, 2, 2, 3, 3}, 19800, 2, 2},  // two of the three pairs
        {{1, 1, 2, 2}, 19800, 5, 2},        // fewer pairs than asked
        {{1, 2, 3, 1, 2}, 19800, 2, 0},     // no equal neighbours: no notice either
        {{1, 1, 2, 2}, 19210, 2, 0},        // the pairs lie behind the walk's end
        {{1, 100, 100, 3}, 19800, 2, 0},    // wave-end balls never count
    };
    for (const Case& c : cases) {
        HelloWorld* w = enterStill(11);
        ASSERT_NE(w, nullptr);
        lay(w, c.chain, c.front);
        w->DoBossChangeColor(c.count);
        const std::vector<BallDes>& balls = w->paths[0].balls;
        int changed = 0;
        // The balls keep their order and number, so comparing by index with the laid chain finds
        // the changed ones.
        for (size_t k = 0; k < balls.size(); ++k) changed += balls[k].type != c.chain[k] ? 1 : 0;
        EXPECT_EQ(changed, c.changed) << "case front " << c.front << " count " << c.count;
        EXPECT_EQ(childrenAtZ(w, kNoticeZ), c.changed) << "one notice a change";
        for (size_t k = 1; k < balls.size(); ++k) {
            if (balls[k].type != c.chain[k]) {
                // A new colour must differ from both neighbours, or splitting one pair would form
                // another. With 1 1 2 2, a second ball turned to 2 would join the pair behind it.
                EXPECT_NE(balls[k].type, balls[k - 1].type);
                if (k + 1 < balls.size()) {
                    EXPECT_NE(balls[k].type, balls[k + 1].type);
                }
            }
        }
    }
}

TEST_F(BossTest, FreezeCoversDistinctVisibleBallsOrAllOfThem) {
    for (const int n : {2, 10}) {
        HelloWorld* w = enterStill(11);
        ASSERT_NE(w, nullptr);
        lay(w, {1, 2, 3, 1, 100});
        w->DoBossFreezeBalls(n);
        std::vector<mc::Node*> ices;
        for (const BallDes& b : w->paths[0].balls) {
            if (!b.frozen) continue;
            ices.push_back(w->BallSprite(b.id)->getChildByTag(1001));
            ASSERT_NE(ices.back(), nullptr);
            EXPECT_FALSE(ices.back()->isVisible());  // shown after 0.1 s
        }
        // Five balls are laid but the last is a wave end, so at most four can freeze: asking for 2
        // gives 2, asking for 10 gives 4. A ball chosen twice would leave the count short.
        EXPECT_EQ(int(ices.size()), std::min(n, 4)) << "n " << n;
        // Eight frames are about 0.13 s, just past the 0.1 s after which the ice is shown.
        step(8);
        for (mc::Node* ice : ices) EXPECT_TRUE(ice->isVisible());
        EXPECT_EQ(w->paths[0].balls[4].frozen, 0);  // never the wave-end ball
    }
}

// The match on a frozen run reports success although no ball leaves the chain. All five balls are
// frozen first; the three of colour 1 thaw, and the outer two of colour 2 keep their ice.
TEST_F(BossTest, AFrozenBallNeedsOneMoreMatch) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    lay(w, {2, 1, 1, 1, 2});
    w->DoBossFreezeBalls(10);
    ASSERT_TRUE(w->ClearSameTypeBalls(2, 0));
    ASSERT_EQ(w->paths[0].balls.size(), 5u);  // the run only lost its ice
    const int frozen[] = {1, 0, 0, 0, 1};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(w->paths[0].balls[k].frozen, frozen[k]) << k;
}

// Two conditions must hold before skill 5 starts: a chest has come since the last meal, shown by
// chestGone being false, and its age is above the first number of the entry. Two entries are given
// so that a second meal is possible.
TEST_F(BossTest, TheBossEatsAChestThatHasLainLongEnoughAndNeedsANewOneForTheNext) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    w->bossSkills = SpecialBossSkill();
    w->bossSkills.normalSkills[5] = {{5, 100}, {5, 100}};
    auto putChest = [w](float age) {
        mc::Sprite* chest = mc::Sprite::create();
        chest->setPosition(600.f, 100.f);
        w->addChild(chest, 100000001, 123456789);
        w->addChild(mc::Sprite::create(), 100000000, 123456790);
        w->chestAge = age;
        return chest;
    };
    // The reference keeps the sprite alive after the stage removes it, so that its parent can
    // still be asked for once it has been swallowed.
    mc::RefPtr<mc::Sprite> chest(putChest(5.f));
    w->chestGone = true;  // no chest has come since set-up
    w->CheckBossSkillsScheduleSelector(0.f);
    EXPECT_EQ(movement(w), HelloWorld::kBossStandBy);
    w->chestGone = false;  // the chest came
    w->CheckBossSkillsScheduleSelector(0.f);
    EXPECT_EQ(movement(w), HelloWorld::kBossStandBy);  // 5 s is not yet more than 5
    w->chestAge = 6.f;
    w->CheckBossSkillsScheduleSelector(0.f);
    ASSERT_EQ(movement(w), HelloWorld::kBossPush);
    EXPECT_EQ(w->bossSkill, 5);
    EXPECT_TRUE(w->chestGone);
    // The tags are free as soon as the attack starts, so a lookup by tag no longer finds the chest
    // or its light. The sprite itself is followed through the kept reference.
    EXPECT_EQ(w->getChildByTag(123456789), nullptr);
    EXPECT_EQ(w->getChildByTag(123456790), nullptr);
    EXPECT_EQ(w->bossSkills.normalSkills[5].size(), 1u);
    step(31);
    EXPECT_EQ(chest->getParent(), nullptr);  // swallowed at the boss
    EXPECT_TRUE(untilStandBy(w));
    // A chest still lying from before the meal is not eaten; the next chest to come is.
    putChest(9.f);
    // An age of 9 is more than enough, so only chestGone, still true from the first meal, holds
    // the boss back.
    w->CheckBossSkillsScheduleSelector(0.f);
    EXPECT_EQ(movement(w), HelloWorld::kBossStandBy);
    w->chestGone = false;
    w->CheckBossSkillsScheduleSelector(0.f);
    EXPECT_EQ(movement(w), HelloWorld::kBossPush);
    EXPECT_TRUE(w->bossSkills.normalSkills[5].empty());
}

// ---- the end

class BossEndTest : public BossTest {
protected:
    // Kills or frees the boss with its last ball; the stage is then the player's newest.
    void defeat(HelloWorld* w) {
        while (w->bossHealth > 10) hit(w);
        // The loop above stops at 10 health, so this hit is the one that brings it to 0.
        hit(w);
    }
};

// The end runs in stages, and the frame counts below follow it: the stage halts at once with the
// boss still standing, the words close, the boss goes, the key comes and goes, and the end notice
// leads to the victory.
TEST_F(BossEndTest, KilledBossStopsTheStageSpeaksDiesAndTheStageIsWon) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    lay(w, {1, 2, 3});
    step(15);
    w->touchEnded(mc::Vec2(700.f, 100.f));  // a shot in the air
    ASSERT_EQ(w->flyingShots.size(), 1u);
    defeat(w);
    EXPECT_EQ(w->bossHealth, 0);
    EXPECT_TRUE(w->flyingShots.empty());
    EXPECT_TRUE(w->touchForbidden);
    EXPECT_TRUE(w->FeaturesHeld());
    EXPECT_FALSE(w->isScheduled(schedule_selector(HelloWorld::ScheduleSelector)));
    EXPECT_FALSE(w->isScheduled(schedule_selector(HelloWorld::CheckBossSkillsScheduleSelector)));
    EXPECT_EQ(w->getChildByTag(100000001), nullptr);
    EXPECT_EQ(w->getChildByTag(100000002), nullptr);
    EXPECT_FLOAT_EQ(w->progressBar->getScaleX(), 1.f);
    ASSERT_NE(w->getParent()->getChildByTag(222), nullptr);  // the last words
    ASSERT_NE(boss(w), nullptr);
    // A ball that arrives now does nothing.
    hit(w);
    // The health must not fall below 0, nor the end start a second time.
    EXPECT_EQ(w->bossHealth, 0);
    // The words close after 3.7 s; the boss dies, leaves a key, and the end notice comes.
    step(230);
    // The 230 frames are about 3.8 s, just past the closing of the words.
    EXPECT_EQ(w->getParent()->getChildByTag(222), nullptr);
    EXPECT_EQ(w->bossNode, nullptr);
    step(80 + 60 + 10);
    EXPECT_NE(w->getChildByTag(1009999), nullptr);  // the key
    EXPECT_NE(w->getChildByTag(1009998), nullptr);  // its mask
    step(185);
    EXPECT_EQ(w->getChildByTag(1009999), nullptr);
    EXPECT_NE(w->getChildByTag(100001111), nullptr);  // the end notice
    ASSERT_TRUE(playToResult(w));
    EXPECT_EQ(w->result, StageResult::Won);
}

TEST_F(BossEndTest, SavedBossIsFreedFromTheIceAndTheStageIsWon) {
    HelloWorld* w = enterStill(12);
    ASSERT_NE(w, nullptr);
    defeat(w);
    mc::Node* ice = w->bossNode;
    ASSERT_NE(ice, nullptr);
    step(230);  // the last words
    // boss(w) was null while the ice picture stood, so a result here shows that a boss with
    // movements has taken its place.
    ASSERT_NE(boss(w), nullptr);  // the freed boss, in place of the ice
    EXPECT_NE(w->bossNode, ice);
    EXPECT_EQ(w->getChildByTag(1100111000), nullptr);
    EXPECT_EQ(movement(w), HelloWorld::kBossHit);
    step(125);
    EXPECT_EQ(w->bossNode, nullptr);
    step(65);
    EXPECT_NE(w->getChildByTag(100001111), nullptr);
    ASSERT_TRUE(playToResult(w));
    EXPECT_EQ(w->result, StageResult::Won);
}

TEST_F(BossEndTest, WithoutLastWordsTheEndGoesOnToTheResult) {
    HelloWorld* w = enterStill(13);
    ASSERT_NE(w, nullptr);
    defeat(w);
    EXPECT_EQ(w->getParent()->getChildByTag(222), nullptr);
    // With no words to close, nothing may be left waiting for their notification; the end has to
    // go on by itself.
    EXPECT_EQ(mc::NotificationCenter::instance().observerCount("Boss_Words_1"), 0);
    ASSERT_TRUE(playToResult(w));
    EXPECT_EQ(w->result, StageResult::Won);
}

// The boss is defeated in the middle of a freeze attack. The 60 frames are long enough for the
// attack to have landed, yet short enough that the boss still stands during its last words and its
// movement can be read.
TEST_F(BossEndTest, AnAttackEndingAfterTheDeathDoesNothing) {
    HelloWorld* w = enterStill(11);
    ASSERT_NE(w, nullptr);
    lay(w, {1, 2, 3, 1});
    w->bossSkillArgs[1] = 4;
    w->StartBossAttack(3);
    defeat(w);
    step(60);
    for (const BallDes& b : w->paths[0].balls) EXPECT_EQ(b.frozen, 0);
    EXPECT_EQ(movement(w), HelloWorld::kBossStandBy);
}

// The built-in player through the headless runner: it wins a kill, a save and a kill without
// last words, the boss's health only falling on the way.
TEST(BossRunner, TheBuiltInPlayerWinsEveryKindOfBossStage) {
    for (const int stage : {11, 12, 13}) {
        const testsupport::RunnerRun run = testsupport::RunRunner(
            std::string("--headless --seed 3 --data ") + MC_FIXTURES_DIR + "/boss --stage " + std::to_string(stage) +
            " --autoplay --until ended --dump 1,every:60,end");
        const int status = run.status;
        const std::vector<nlohmann::json> lines = run.lines();
        ASSERT_EQ(status, 0) << "stage " << stage;
        // An empty dump would skip the loop and leave the line read after it without content.
        ASSERT_FALSE(lines.empty()) << "stage " << stage;
        int last = 100;
        nlohmann::json line;
        for (const nlohmann::json& l : lines) {
            line = l;
            const int health = line["stage"]["bossHealth"];
            // Equal values are allowed because the health often stays the same between two dumps
            // 60 frames apart. Only a rise fails.
            EXPECT_LE(health, last) << "stage " << stage << " frame " << line["frame"];
            last = health;
        }
        EXPECT_EQ(last, 0) << "stage " << stage;
        // After the loop the variable holds the final dump, where the victory layer must be the
        // only overlay.
        EXPECT_EQ(line["overlays"], nlohmann::json::array({"GameVictoryLayer"})) << "stage " << stage;
    }
}

}  // namespace
}  // namespace stagetest
