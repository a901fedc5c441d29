// Beetles caught up by their followers or eaten by birds, the bug item's beetles, bird and coin
// balls with the counted targets and their counter, and the stones that stop shots.
#include "stage/CreaturesFixture.h"

namespace stagetest {
namespace {

// Ball type of a beetle inside a chain. The other balls laid in these tests use small colour
// numbers, or 20 for a coin ball and 21 for a bird ball.
constexpr int kBug = 100;
constexpr int kEndBoxTag = 100001111;
// Birds and coin carriers share this z-order, so the tests find them with atZ and tell them apart
// by what was started before the look-up.
constexpr int kFlyerZ = 10000000;
// A beetle flying to the counter stands at this z-order. A beetle that fades out where it was
// leaves the list at this z-order empty.
constexpr int kDyingBugZ = 1000000000;

bool Has(const std::vector<int>& list, int v) {
    for (int x : list) {
        if (x == v) return true;
    }
    return false;
}

// Counts matches among the direct children, because getChildByTag stops at the first match and
// would hide a second end box or a second beetle with the same tag.
int ChildrenWithTag(HelloWorld* w, int tag) {
    int n = 0;
    for (mc::Node* c : w->getChildren()) n += c->getTag() == tag ? 1 : 0;
    return n;
}

// ---- beetles of the waves

class BeetleTest : public CreaturesTest {
protected:
    // Front wave: a colour ball and its beetle; behind it, `gap` steps back, a second wave.
    // Returns the beetle's id.
    int layTwoWaves(int gap, int front = 19800) {
        // The last argument of add is the wave. The gap runs from the beetle to the head of the
        // second wave, so a gap of S() gives four evenly spaced balls: front, front - S(), front -
        // 2 * S() and front - 3 * S().
        add(w, 1, front, 1);
        const int bug = add(w, kBug, front - S(), 1);
        add(w, 2, front - S() - gap, 2);
        add(w, 3, front - 2 * S() - gap, 2);
        return bug;
    }
    HelloWorld* w = nullptr;
};

// The limit includes its end: at S() + 9 the beetle lives, at S() + 8 it dies. The selector is
// called by hand, so the check acts on the gap exactly as laid.
TEST_F(BeetleTest, DiesWhenTheWaveBehindComesWithinASpacingAndEight) {
    w = enterStill(8);
    ASSERT_NE(w, nullptr);
    struct Case {
        int gap;
        bool dies;
    } cases[] = {{S() + 9, false}, {S() + 8, true}, {S(), true}};
    for (const Case& c : cases) {
        // The cases share one stage, so what the last case left has to go before new waves are
        // laid.
        clearChains(w);
        const int bug = layTwoWaves(c.gap);
        w->CheckAndHandleBugDeathSelector(0.01f);
        const std::vector<int> left = ids(w);
        EXPECT_EQ(!Has(left, bug), c.dies) << c.gap;
        if (!c.dies) continue;
        // Four balls were laid and just the beetle is gone. Its look-ups by id are empty at once,
        // even though on this stage the picture itself goes on fading for about a second.
        EXPECT_EQ(left.size(), 3u);
        EXPECT_EQ(w->BallSprite(bug), nullptr);
        EXPECT_EQ(w->ShadowSprite(bug), nullptr);
        // The two waves are one now.
        for (const BallDes& b : w->paths[0].balls) EXPECT_EQ(b.group, 1) << c.gap;
    }
}

// Three waves stand one spacing apart with a beetle at the end of the first and of the second, so
// both beetles are within the limit on the first call. The front one goes first, and the other
// needs a second call.
TEST_F(BeetleTest, AtMostOneBeetleAPathDiesAFrame) {
    w = enterStill(8);
    ASSERT_NE(w, nullptr);
    const int s = S();
    add(w, 1, 19800, 1);
    const int first = add(w, kBug, 19800 - s, 1);
    const int second = add(w, kBug, 19800 - 2 * s, 2);
    add(w, 2, 19800 - 3 * s, 3);
    w->CheckAndHandleBugDeathSelector(0.01f);
    EXPECT_FALSE(Has(ids(w), first));
    EXPECT_TRUE(Has(ids(w), second));
    w->CheckAndHandleBugDeathSelector(0.01f);
    EXPECT_FALSE(Has(ids(w), second));
    EXPECT_EQ(ids(w).size(), 2u);
}

// Stage 1 has a goal of two kills. The death removes the ball from the chain at once, but the
// count waits for the picture, so the chain and the counter disagree for more than a second.
TEST_F(BeetleTest, OnAKillStageCountsOnceWhenItsFlightToTheCounterEnds) {
    w = enterStill(1);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->targetLabel, nullptr);
    layTwoWaves(S());
    w->CheckAndHandleBugDeathSelector(0.01f);
    ASSERT_EQ(atZ(w, kDyingBugZ).size(), 1u);
    mc::Node* picture = atZ(w, kDyingBugZ)[0];
    // After one second the picture has reached the counter at about (60, 420) and is half
    // transparent, yet nothing is counted. The count comes in the next 0.35 seconds, together with
    // the removal of the picture.
    runFor(1.0);
    EXPECT_EQ(w->bugsKilled, 0);
    EXPECT_NEAR(picture->getPosition().x, 60.f, 0.5f);
    EXPECT_NEAR(picture->getPosition().y, 420.f, 0.5f);
    EXPECT_EQ(picture->getOpacity(), 100);
    runFor(0.35);
    EXPECT_EQ(w->bugsKilled, 1);
    EXPECT_EQ(w->targetLabel->getString(), "1:2");
    EXPECT_TRUE(atZ(w, kDyingBugZ).empty());
    // The extra two seconds would show a repeated count. One of two kills leaves the goal open.
    runFor(2.0);
    EXPECT_EQ(w->bugsKilled, 1);
    EXPECT_FALSE(w->countedTargetDone);
}

TEST_F(BeetleTest, OnOtherStagesFadesOutUncounted) {
    w = enterStill(8);
    ASSERT_NE(w, nullptr);
    const int bug = layTwoWaves(S());
    mc::Sprite* picture = w->BallSprite(bug);
    ASSERT_NE(picture, nullptr);
    // The fade ends by taking the picture off its parent, which may drop the last reference. The
    // extra reference keeps the pointer valid for the getParent check and must be given back with
    // release.
    picture->retain();
    w->CheckAndHandleBugDeathSelector(0.01f);
    // Half a second in, the fade is under way; at 1.1 seconds it is over. The counter stays at
    // zero because stage 8 has no kill goal.
    runFor(0.5);
    EXPECT_GT(picture->getOpacity(), 1);
    EXPECT_LT(picture->getOpacity(), 255);
    runFor(0.6);
    EXPECT_EQ(picture->getParent(), nullptr);
    picture->release();
    EXPECT_EQ(w->bugsKilled, 0);
}

TEST_F(BeetleTest, TheLastKillEndsTheStageOnceThreeSecondsLater) {
    w = enterStill(1);
    ASSERT_NE(w, nullptr);
    // One kill is already on the account, so the single beetle laid next brings the count to the
    // goal of two.
    w->bugsKilled = 1;
    layTwoWaves(S());
    w->CheckAndHandleBugDeathSelector(0.01f);
    // The flight to the counter takes less than 1.35 seconds, so at 1.4 the goal is reached. The
    // stage is decided at that moment, while the end box is still to come.
    runFor(1.4);
    EXPECT_EQ(w->bugsKilled, 2);
    EXPECT_TRUE(w->countedTargetDone);
    EXPECT_TRUE(w->FeaturesHeld());
    // Decided: the chains stand and no ball reaches a hole while the end notice comes.
    EXPECT_TRUE(w->StageEnding());
    ASSERT_NE(w->progressBar, nullptr);
    EXPECT_FLOAT_EQ(w->progressBar->getScaleX(), 1.f);
    // A further beetle counts but does not end the stage twice.
    clearChains(w);
    layTwoWaves(S());
    w->CheckAndHandleBugDeathSelector(0.01f);
    runFor(1.4);
    EXPECT_EQ(w->bugsKilled, 3);
    // 2.8 seconds have passed since the first death and the decision is under three seconds old,
    // so no box yet. At 4.4 seconds it is there.
    EXPECT_EQ(w->getChildByTag(kEndBoxTag), nullptr);
    runFor(1.6);
    EXPECT_EQ(ChildrenWithTag(w, kEndBoxTag), 1);
    // The later beetle was counted by about 2.8 seconds, so a box of its own would be up by 5.8.
    // Waiting until 6.4 seconds proves that none comes.
    runFor(2.0);
    EXPECT_EQ(ChildrenWithTag(w, kEndBoxTag), 1);
}

// ---- birds

TEST_F(BeetleTest, ABirdEatsTheFirstBeetleAndItsKillCounts) {
    w = enterStill(1);
    ASSERT_NE(w, nullptr);
    w->phase = StagePhase::Playing;
    // A gap of five spacings keeps the beetle from dying through the wave behind it, so its end
    // can be put down to the bird.
    const int bug = layTwoWaves(5 * S());
    w->CheckBirdEatBugsScheduleSelector(10.f);
    EXPECT_EQ(w->birdPath, 0);
    EXPECT_EQ(w->birdPrey, bug);
    ASSERT_EQ(atZ(w, kFlyerZ).size(), 1u);
    // The bird needs about half a second to reach its prey: the beetle is still in the chain at
    // 0.45 seconds and gone at 0.55.
    runFor(0.45);
    EXPECT_TRUE(Has(ids(w), bug));
    runFor(0.1);
    EXPECT_FALSE(Has(ids(w), bug));
    // The waves on both sides of it are joined.
    for (const BallDes& b : w->paths[0].balls) EXPECT_EQ(b.group, 1);
    // Eaten by a bird, the beetle fades where it was and still counts on a kill stage.
    EXPECT_TRUE(atZ(w, kDyingBugZ).empty());
    // 1.6 seconds after the bird set out the fade is over and the kill is on the counter. The bird
    // flies on and has left by 2.1 seconds.
    runFor(1.05);
    EXPECT_EQ(w->bugsKilled, 1);
    runFor(0.5);
    EXPECT_TRUE(atZ(w, kFlyerZ).empty());
}

TEST_F(BeetleTest, NoBirdComesWithoutAPreyFarEnoughIn) {
    w = enterStill(1);
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* name;
        // Position of the leading ball; the beetle stands one spacing behind it. The first two
        // cases therefore put the beetle at 19520 and 19519, which are the last step that draws a
        // bird and the first that does not.
        int front;
        bool twoWaves;
        bool opening;
        bool comes;
    } cases[] = {
        {"far enough", 19520 + S(), true, false, true},
        {"too near the start", 19519 + S(), true, false, false},
        {"one wave", 19800, false, false, false},
        {"opening entry", 19800, true, true, false},
    };
    for (const Case& c : cases) {
        clearChains(w);
        // A bird or prey left by the case before would count as this one's, so both are cleared
        // before the next call.
        for (mc::Node* bird : atZ(w, kFlyerZ)) bird->removeFromParent();
        w->birdPrey = 0;
        w->phase = c.opening ? StagePhase::Opening : StagePhase::Playing;
        add(w, 1, c.front, 1);
        add(w, kBug, c.front - S(), 1);
        // Six spacings behind the front are five behind the beetle. Without this ball there is no
        // second wave, and then no bird comes.
        if (c.twoWaves) add(w, 2, c.front - 6 * S(), 2);
        w->CheckBirdEatBugsScheduleSelector(10.f);
        EXPECT_EQ(atZ(w, kFlyerZ).size(), c.comes ? 1u : 0u) << c.name;
        EXPECT_EQ(w->birdPrey != 0, c.comes) << c.name;
    }
}

TEST_F(BeetleTest, ABirdWhosePreyIsGoneEatsNothing) {
    w = enterStill(1);
    ASSERT_NE(w, nullptr);
    w->phase = StagePhase::Playing;
    layTwoWaves(5 * S());
    w->CheckBirdEatBugsScheduleSelector(10.f);
    // The chain is exchanged while the bird is in the air. A beetle stands there again, but it is
    // not the one the bird set out for, so it has to survive.
    clearChains(w);
    add(w, 1, 19800, 1);
    add(w, kBug, 19800 - S(), 1);
    const std::vector<int> before = ids(w);
    // Longer than the whole flight of a bird, which is over by 2.1 seconds. Equal id lists mean
    // that neither the new beetle nor the ball in front of it was touched.
    runFor(2.5);
    EXPECT_EQ(ids(w), before);
    EXPECT_EQ(w->bugsKilled, 0);
}

// ---- the bug item

class BugItemTest : public CreaturesTest {
protected:
    void SetUp() override {
        CreaturesTest::SetUp();
        w = enterStill(8);
        ASSERT_NE(w, nullptr);
        const auto& skills = CConfigFileMgr::instance().GetSkillInfo();
        ASSERT_TRUE(skills.count(10));
        // Levels count from one and the table from zero, so level 3 reads entry 2. A skill not yet
        // learnt gives a level below one, which is raised to one to keep the index from going
        // negative.
        int level = CGameStatusMgr::instance().GetSillLevel(10);
        if (level < 1) level = 1;
        eats = skills.at(10)[size_t(level - 1)].ballEraseNum;
        ASSERT_GE(eats, 1);
    }
    HelloWorld* w = nullptr;
    int eats = 0;
};

TEST_F(BugItemTest, EachBeetleEatsItsShareOfTheBallsItPassesThenGoes) {
    const int front = 19800;
    // Three balls more than a beetle can eat, so there is one to meet when it is full, and chain[k
    // + 1] exists for every k below eats.
    const int count = eats + 3;
    std::vector<int> chain;
    // The colours run 1, 2, 3, 1 and so on, so no neighbours match and a ball that disappears was
    // eaten, not cleared as a run of one colour.
    for (int k = 0; k < count; ++k) chain.push_back(add(w, 1 + k % 3, front - k * S(), 1));
    w->HandBugs(mc::Vec2(0.f, 0.f));
    ASSERT_EQ(w->itemBugs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // One beetle starts on each of the two paths, 1200 points before the end of the point
        // list, and walks towards lower positions. It therefore meets the front ball of the chain
        // first.
        EXPECT_EQ(w->itemBugs[i].pos, int(w->paths[i].points.size()) - 1200);
        EXPECT_EQ(w->itemBugs[i].eatLeft, eats);
        EXPECT_NE(w->getChildByTag(1011111 + int(i)), nullptr);
    }
    const int score = w->score;
    // Ball k goes on the frame the beetle reaches it, and no sooner.
    for (int k = 0; k < eats; ++k) {
        // A beetle moves 12 steps a frame, so this stops it about one frame short of ball k. For k
        // = 0 it stops at 19812 or just below. The guard keeps a beetle that stands still from
        // hanging the test.
        for (int guard = 0; guard < 2000 && w->itemBugs[0].pos > front - k * S() + 12; ++guard) step();
        EXPECT_TRUE(Has(ids(w), chain[size_t(k)])) << k;
        while (w->itemBugs[0].pos > front - k * S()) step();
        EXPECT_FALSE(Has(ids(w), chain[size_t(k)])) << k;
        EXPECT_TRUE(Has(ids(w), chain[size_t(k) + 1])) << k;
    }
    // Fifty points for each ball eaten. The beetle on the other path meets no ball and adds
    // nothing.
    EXPECT_EQ(w->score, score + 50 * eats);
    // Full, it disappears at the next ball it meets, which stays.
    while (!w->itemBugs.empty() && w->itemBugs[0].path == 0) step();
    // When the first path's beetle leaves the list, the second path's one moves up to index 0.
    // That is why the loop above looks at the path and not just at the list's length.
    EXPECT_EQ(w->getChildByTag(1011111), nullptr);
    EXPECT_EQ(ids(w).size(), size_t(count - eats));
    EXPECT_TRUE(Has(ids(w), chain[size_t(eats)]));
}

TEST_F(BugItemTest, OnAnEmptyPathRunsToTheStartAndGoes) {
    w->HandBugs(mc::Vec2(0.f, 0.f));
    ASSERT_EQ(w->itemBugs.size(), 2u);
    const int start = w->itemBugs[1].pos;
    // Whole moves that still leave the beetle at 19201 or above. From 20000 that is 799 / 12 = 66
    // moves, ending at 19208, and the next move crosses the start.
    const int frames = (start - 19201) / 12;
    step(frames - 1);
    ASSERT_FALSE(w->itemBugs.empty());
    EXPECT_NE(w->getChildByTag(1011112), nullptr);
    // One frame earlier than the last safe move plus three makes two frames past it, so both
    // beetles have crossed the start. The selector must also take itself off the schedule once the
    // list is empty.
    step(3);
    EXPECT_TRUE(w->itemBugs.empty());
    EXPECT_EQ(w->getChildByTag(1011111), nullptr);
    EXPECT_EQ(w->getChildByTag(1011112), nullptr);
    EXPECT_FALSE(w->isScheduled(schedule_selector(HelloWorld::BugsMoveScheduleSelector)));
}

TEST_F(BugItemTest, ASecondItemRestartsEveryBeetleFromItsHole) {
    w->HandBugs(mc::Vec2(0.f, 0.f));
    // Ten frames move the beetles away from where they began, so the check below can tell a
    // restart from beetles that were left alone. The tag count shows that the old pictures went.
    step(10);
    w->HandBugs(mc::Vec2(0.f, 0.f));
    ASSERT_EQ(w->itemBugs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(w->itemBugs[i].pos, int(w->paths[i].points.size()) - 1200);
        EXPECT_EQ(ChildrenWithTag(w, 1011111 + int(i)), 1);
    }
}

TEST_F(BugItemTest, AnEatenBallCarryingTheBugItemSendsNewBeetles) {
    const int front = 19800;
    add(w, 1, front, 1);
    // Prop 10 is the bug item, the same number as its skill. The front ball carries it and is the
    // first one the beetle meets.
    w->paths[0].balls.back().prop = 10;
    add(w, 2, front - S(), 1);
    w->HandBugs(mc::Vec2(0.f, 0.f));
    while (w->paths[0].balls.size() == 2) step();
    // The loop ends on the very frame of the bite. The new beetles already stand at their start
    // with a full appetite, so the bite's own frame neither moves them nor charges them for the
    // ball.
    ASSERT_EQ(w->itemBugs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(w->itemBugs[i].pos, int(w->paths[i].points.size()) - 1200);
        EXPECT_EQ(w->itemBugs[i].eatLeft, eats);
        EXPECT_EQ(ChildrenWithTag(w, 1011111 + int(i)), 1);
    }
    // The beetles must also keep walking: replacing them in the middle of a move must not leave
    // the movement selector off the schedule.
    step(3);
    EXPECT_LT(w->itemBugs[0].pos, int(w->paths[0].points.size()) - 1200);
}

TEST_F(BugItemTest, ARunningBeetleFacesAlongItsPath) {
    w->HandBugs(mc::Vec2(0.f, 0.f));
    step(3);
    // The road runs left to right and the beetle runs back along it, to the left.
    mc::Sprite* bug = w->itemBugs[0].sprite;
    ASSERT_NE(bug, nullptr);
    EXPECT_NEAR(bug->getRotation(), 270.f, 1.f);
    EXPECT_EQ(bug->getZOrder(), 1);
    const mc::Vec2 at = w->paths[0].points[size_t(w->itemBugs[0].pos)];
    EXPECT_FLOAT_EQ(bug->getPosition().x, at.x);
}

// ---- the victory run

TEST_F(CreaturesTest, VictoryBeetlesPayTenPointsEveryFifthFrameOfTheirPath) {
    HelloWorld* w = enterStill(8);
    ASSERT_NE(w, nullptr);
    w->EndStage();
    w->ShowLastBonus();
    ASSERT_EQ(w->bonusBugs.size(), 2u);
    const int start = w->bonusBugs[0].pos;
    // Moves until a beetle stands at or before the path start.
    const int moves = (start - kPathLeadIn + 11) / 12;
    const int score = w->score;
    // The beetles are set up some frames before they start to walk. The loop waits for the
    // movement selector, and the check after it makes sure that no move has been made yet, because
    // the frames are counted from here.
    for (int i = 0; i < 60 && !w->isScheduled(schedule_selector(HelloWorld::GameEndBugsMoveScheduleSelector)); ++i) {
        step();
    }
    ASSERT_EQ(w->bonusBugs[0].pos, start);
    // Four moves pay nothing. The fifth pays ten points for each of the two beetles.
    step(4);
    EXPECT_EQ(w->score, score);
    step();
    EXPECT_EQ(w->score, score + 10 * 2);
    // Running back along a left-to-right road, each faces left.
    for (const BugDes& bug : w->bonusBugs) EXPECT_NEAR(bug.sprite->getRotation(), 270.f, 1.f);
    // The beetle that leaves ends that frame's walk: the other one leaves a frame later.
    step(moves - 5);
    EXPECT_EQ(w->bonusBugs.size(), 1u);
    step();
    EXPECT_TRUE(w->bonusBugs.empty());
    // Whole groups of five moves pay: 67 moves would pay 13 times, which is 260 points for two
    // beetles. The final score is also stored as the stage's best before the results are due.
    EXPECT_EQ(w->score, score + 2 * 10 * (moves / 5));
    EXPECT_EQ(CGameStatusMgr::instance().GetBestScore(8), w->score);
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::GameOverScheduleSelector)));
}

// ---- bird and coin balls, the counter

TEST_F(CreaturesTest, TheCounterShowsTheGoalOfItsKind) {
    struct Case {
        int stage;
        const char* shown;
        float anchorX;
    } cases[] = {{1, "0:2", 0.f}, {2, "0:2", 0.5f}, {3, "0:2", 0.f}, {8, nullptr, 0.f}};
    for (const Case& c : cases) {
        HelloWorld* w = enter(c.stage);
        ASSERT_NE(w, nullptr);
        if (!c.shown) {
            EXPECT_EQ(w->targetLabel, nullptr);
            continue;
        }
        ASSERT_NE(w->targetLabel, nullptr) << c.stage;
        EXPECT_EQ(w->targetLabel->getString(), c.shown) << c.stage;
        EXPECT_FLOAT_EQ(w->targetLabel->getAnchorPoint().x, c.anchorX) << c.stage;
        // The position is the same for the three kinds, while the anchor differs: on stage 2 the
        // text is centred on this point, on the others it starts there.
        EXPECT_FLOAT_EQ(w->targetLabel->getPosition().x, 145.f);
        // Read at the font's own glyph size, so every digit is a whole glyph of the strip.
        EXPECT_FLOAT_EQ(w->targetLabel->getContentSize().width, 15.f * 3.f) << c.stage;
    }
}

TEST_F(CreaturesTest, CoinBallsCountTowardsTheGoalOnly) {
    HelloWorld* w = enterStill(3);
    ASSERT_NE(w, nullptr);
    const int coins = CGameStatusMgr::instance().GetCoinNum();
    std::vector<int> coinBalls;
    for (int k = 0; k < 3; ++k) coinBalls.push_back(add(w, 20, 19800 - k * S(), 1));
    w->EraseSomeBall(0, coinBalls[0]);
    // The count rises with the erase itself. The carrier that flies up and is gone about a second
    // later is just show, unlike a beetle's flight.
    EXPECT_EQ(w->coinsCollected, 1);
    EXPECT_EQ(w->targetLabel->getString(), "1:2");
    ASSERT_EQ(atZ(w, kFlyerZ).size(), 1u);
    mc::Node* carrier = atZ(w, kFlyerZ)[0];
    runFor(0.5);
    EXPECT_GT(carrier->getPosition().y, 300.f);
    runFor(0.55);
    EXPECT_TRUE(atZ(w, kFlyerZ).empty());
    EXPECT_FALSE(w->countedTargetDone);
    w->EraseSomeBall(0, coinBalls[1]);
    EXPECT_EQ(w->coinsCollected, 2);
    EXPECT_TRUE(w->countedTargetDone);
    // The goal of two is reached, so a third coin ball leaves the count alone. The player's own
    // coins are the same as before the first one.
    w->EraseSomeBall(0, coinBalls[2]);
    EXPECT_EQ(w->coinsCollected, 2);
    EXPECT_EQ(CGameStatusMgr::instance().GetCoinNum(), coins);
    runFor(3.1);
    EXPECT_NE(w->getChildByTag(kEndBoxTag), nullptr);
}

TEST_F(CreaturesTest, BirdBallsFreeBirdsOnASaveBirdsStageOnly) {
    struct Case {
        int stage;
        int saved;
    } cases[] = {{2, 1}, {3, 0}, {8, 0}};
    for (const Case& c : cases) {
        HelloWorld* w = enterStill(c.stage);
        ASSERT_NE(w, nullptr);
        const int bird = add(w, 21, 19800, 1);
        w->EraseSomeBall(0, bird);
        EXPECT_EQ(w->birdsSaved, c.saved) << c.stage;
        EXPECT_EQ(atZ(w, kFlyerZ).size(), size_t(c.saved)) << c.stage;
        if (c.saved == 0) continue;
        mc::Node* flyer = atZ(w, kFlyerZ)[0];
        // The freed bird shrinks as it flies and leaves after about three seconds: still there at
        // 2.9, gone at 3.1.
        runFor(2.9);
        EXPECT_GT(flyer->getScale(), 0.55f);
        runFor(0.2);
        EXPECT_TRUE(atZ(w, kFlyerZ).empty());
        // Called directly, without a ball. The second bird reaches the goal and the third is no
        // longer counted.
        w->HandleBirdFlyAlway(mc::Vec2(300.f, 300.f));
        EXPECT_EQ(w->birdsSaved, 2);
        EXPECT_TRUE(w->countedTargetDone);
        w->HandleBirdFlyAlway(mc::Vec2(300.f, 300.f));
        EXPECT_EQ(w->birdsSaved, 2);
    }
}

// ---- stones

class StoneTest : public CreaturesTest {
protected:
    // Lists the indices into stonePlaces that have a stone. Comparing the result with a fixed list
    // works because the keys come out in ascending order.
    std::vector<int> standing() const {
        std::vector<int> places;
        for (const auto& s : w->stones) places.push_back(s.first);
        return places;
    }
    HelloWorld* w = nullptr;
};

TEST_F(StoneTest, TwoOfFourPlacesAndANewStoneOnAFreePlaceAfterAHit) {
    w = enterStill(4);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->stoneCount, 2);
    ASSERT_EQ(w->stones.size(), 2u);
    // With more places than stones, the opening stones get a flat z-order of 10000. A stone raised
    // later gets one from its height instead.
    for (const auto& s : w->stones) EXPECT_EQ(s.second->getZOrder(), 10000);
    const int hit = standing()[0];
    const int kept = standing()[1];
    const int score = w->score;
    EXPECT_TRUE(w->CheckCollisionWIthStone(w->stones[hit]->getPosition()));
    EXPECT_EQ(w->stoneCount, 1);
    EXPECT_EQ(standing(), std::vector<int>{kept});
    EXPECT_EQ(w->score, score + 10);
    w->StoneCheckScheduleSelector(1.f);
    ASSERT_EQ(w->stoneCount, 2);
    ASSERT_EQ(w->stones.size(), 2u);
    for (const auto& s : w->stones) {
        // The stone that was not hit keeps its opening z-order, so the height rule does not hold
        // for it. For the new one, a place at height 100 gives 10480 - 100 = 10380: the lower it
        // stands, the further in front it is drawn.
        if (s.first == kept) continue;
        const ItemLikeStoneInfo& place = w->stonePlaces[size_t(s.first)];
        EXPECT_EQ(s.second->getZOrder(), int(10480.f - place.posY));
        EXPECT_FLOAT_EQ(s.second->getPosition().x, place.posX);
    }
    // Full again: the next check raises nothing.
    w->StoneCheckScheduleSelector(1.f);
    EXPECT_EQ(w->stoneCount, 2);
}

TEST_F(StoneTest, EveryPlaceHasAStoneWhenThereAreNoMorePlacesThanStones) {
    w = enterStill(7);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->stoneCount, 2);
    EXPECT_EQ(w->stones.at(0)->getZOrder(), 10380);
    EXPECT_EQ(w->stones.at(1)->getZOrder(), 10320);
    // A place frees up; the check fills it, and no place takes two stones.
    EXPECT_TRUE(w->CheckCollisionWIthStone(w->stones.at(1)->getPosition()));
    w->StoneCheckScheduleSelector(1.f);
    // The first check filled the gap; the second finds both places taken and must change nothing.
    w->StoneCheckScheduleSelector(1.f);
    EXPECT_EQ(w->stoneCount, 2);
    EXPECT_EQ(standing(), (std::vector<int>{0, 1}));
}

TEST_F(StoneTest, AShotWithinThirtyPointsBreaksAStone) {
    w = enterStill(7);
    ASSERT_NE(w, nullptr);
    const mc::Vec2 at = w->stones.at(0)->getPosition();
    struct Case {
        float dx, dy;
        bool hit;
    } cases[] = {{29.9f, 0.f, true}, {30.f, 0.f, false}, {21.f, 21.f, true}, {22.f, 21.f, false}, {0.f, -29.f, true}};
    for (const Case& c : cases) {
        const int before = w->stoneCount;
        EXPECT_EQ(w->CheckCollisionWIthStone(mc::Vec2(at.x + c.dx, at.y + c.dy)), c.hit) << c.dx << "," << c.dy;
        EXPECT_EQ(w->stoneCount, before - (c.hit ? 1 : 0));
        // The stone at place 0 was broken and the next case aims at it again. It is the one free
        // place, so the check puts the stone back there.
        if (c.hit) w->StoneCheckScheduleSelector(1.f);
    }
}

TEST_F(StoneTest, AStoneStopsAShotThatTouchesNoBall) {
    w = enterStill(7);
    ASSERT_NE(w, nullptr);
    step(15);  // the gun's last shot status runs out
    // A third stone right on the road, next to a ball.
    ItemLikeStoneInfo onRoad;
    onRoad.posX = 400.f;
    onRoad.posY = 300.f;
    onRoad.scale = 0.8f;
    w->stonePlaces.push_back(onRoad);
    // The stage has places 0 and 1, so the added one has index 2, and later checks look it up by
    // that key.
    w->RaiseStone(2, 10000, false);
    const mc::Vec2 stone(400.f, 300.f);
    // Shots standing still, so that only the collision acts on them.
    auto placeShot = [&](const mc::Vec2& at) {
        FlyingDes f;
        // The shot and its picture are tied together by this id, so it must be a fresh one that no
        // ball in the chain has.
        f.id = ++w->nextBallTag;
        f.x = at.x;
        f.y = at.y;
        f.type = 1;
        mc::Sprite* s = w->CreateBallSprite(ball(f.id, 1, 0, 0));
        ASSERT_NE(s, nullptr);
        s->setPosition(at);
        s->setVisible(true);
        w->flyingShots.push_back(f);
    };
    // Away from every ball: the stone takes the shot and breaks.
    placeShot(mc::Vec2(stone.x + 10.f, stone.y));
    step();
    EXPECT_TRUE(w->flyingShots.empty());
    EXPECT_EQ(w->stones.count(2), 0u);
    // A ball in reach takes the shot first; the stone stands.
    w->RaiseStone(2, 10000, false);
    int pos = 0;
    // Finds the first step on the visible road at x = 420 or beyond. The shot at 410 is then about
    // as far from this ball as from the stone at 400, so the result depends on balls being tried
    // first.
    for (int p = kPathLeadIn; p < int(w->paths[0].points.size()); ++p) {
        if (w->paths[0].points[size_t(p)].x >= stone.x + 20.f) {
            pos = p;
            break;
        }
    }
    add(w, 2, pos, 1);
    placeShot(mc::Vec2(stone.x + 10.f, stone.y));
    step();
    EXPECT_TRUE(w->flyingShots.empty());
    EXPECT_EQ(w->stones.count(2), 1u);
    // The ball laid here and the shot, which has joined the chain beside it.
    EXPECT_EQ(w->paths[0].balls.size(), 2u);
}

}  // namespace
}  // namespace stagetest
