// Edges of the stage core: the speed rule frame by frame and through the frame-rate factor, the
// boss stage's cap, the offer and the drain from the end check, the decline on two paths,
// insertion at a wave-end ball, the results of a play in the status, one-colour waves, stage
// records that cannot be played, and touches while the opening is paused.
#include <functional>

#include "stage/ShooterFixture.h"
#include "stage/StageFixture.h"
#include "stage/overlays/PauseLayer.h"

namespace stagetest {
namespace {

constexpr int kRevivePanelTag = 13579;

int ChildrenWithTag(const mc::Node* parent, int tag) {
    int n = 0;
    for (const mc::Node* child : parent->getChildren()) n += child->getTag() == tag ? 1 : 0;
    return n;
}

// A stage scene with its timers stopped, so a test drives the chain update itself.
class CoreEdgesTest : public StageTest {
protected:
    HelloWorld* still(int stage) {
        HelloWorld* w = enter(stage);
        if (!w) return nullptr;
        clearChains(w);
        w->unscheduleAllSelectors();
        return w;
    }
    static void setSpeed(HelloWorld* w, float base) {
        w->baseSpeed = base;
        w->UpdateAllPathSpeeds();
    }
    static void update(HelloWorld* w, int frames) {
        for (int i = 0; i < frames; ++i) w->ScheduleSelector(1.f / 60.f);
    }
};

// Below one step a frame a ball moves single steps; from one step a frame on it moves double
// steps; either way on a fixed share of the frames.
TEST_F(CoreEdgesTest, SpeedRuleMovesWholeStepsOnAShareOfTheFrames) {
    HelloWorld* w = still(1);
    ASSERT_NE(w, nullptr);
    struct Case {
        float speed;
        int stepSize;
        int movingFrames;  // of 10
    } cases[] = {{0.5f, 1, 5}, {1.5f, 2, 7}, {0.9f, 1, 9}};
    for (const Case& c : cases) {
        clearChains(w);
        OnePathDesInfo& path = w->paths[0];
        path.frameCounter = 8000;
        path.balls.push_back(ball(1, 1, 19300, 1));
        setSpeed(w, c.speed);
        int moving = 0;
        for (int frame = 0; frame < 10; ++frame) {
            const int before = path.balls[0].pos;
            update(w, 1);
            const int moved = path.balls[0].pos - before;
            EXPECT_TRUE(moved == 0 || moved == c.stepSize) << c.speed << " frame " << frame << " moved " << moved;
            moving += moved ? 1 : 0;
        }
        EXPECT_EQ(moving, c.movingFrames) << c.speed;
    }
}

// The factor measured in the first frames goes into every path's speed: at 30 frames a second a
// chain of speed 0.5 moves 9 steps in 10 frames (27 steps a second, what 54 frames a second
// give), at 60 it keeps its 5.
TEST_F(CoreEdgesTest, FrameFactorSpeedsTheChainsUpOnASlowDevice) {
    struct Case {
        double fps;
        float factor;
        int steps;
    } cases[] = {{30.0, 1.8f, 9}, {60.0, 1.f, 5}};
    for (const Case& c : cases) {
        director().end();
        HelloWorld* w = enter(1);
        ASSERT_NE(w, nullptr);
        step(12, c.fps);
        ASSERT_NEAR(w->frameFactor, c.factor, 1e-4) << c.fps;
        EXPECT_NEAR(w->paths[0].speed, 0.5f * c.factor, 1e-4) << c.fps;
        clearChains(w);
        w->unscheduleAllSelectors();
        w->paths[0].frameCounter = 8000;
        w->paths[0].balls.push_back(ball(1, 1, 19300, 1));
        update(w, 10);
        EXPECT_EQ(w->paths[0].balls[0].pos - 19300, c.steps) << c.fps;
    }
}

// A boss stage keeps the pre-stage slow-down under the cap; a decided stage is not capped.
TEST_F(CoreEdgesTest, SpeedCapLeavesRoomForTheSlowDownOnABossStage) {
    HelloWorld* w = still(1);
    ASSERT_NE(w, nullptr);
    struct Case {
        int type;
        float reduction;
        float base;
        bool ending;
        float expected;
    } cases[] = {
        {0, 0.3f, 3.f, false, 2.f},  {1, 0.3f, 3.f, false, 1.7f}, {1, 0.3f, 1.5f, false, 1.5f},
        {1, 0.3f, 3.f, true, 3.f},   {0, 0.f, 1.2f, false, 1.2f},
    };
    for (const Case& c : cases) {
        w->stageType = c.type;
        w->speedReduction = c.reduction;
        w->phase = c.ending ? StagePhase::Ending : StagePhase::Playing;
        w->freezeOnEnd = false;
        w->paths[0].balls.assign(1, ball(1, 1, 19300, 1));
        setSpeed(w, c.base);
        update(w, 1);
        EXPECT_FLOAT_EQ(w->baseSpeed, c.expected) << c.type << " " << c.base << " " << c.ending;
        EXPECT_FLOAT_EQ(w->paths[0].speed, c.expected * w->frameFactor) << c.type << " " << c.base;
    }
    w->stageType = 0;
    w->speedReduction = 0.f;
    w->phase = StagePhase::Playing;
}

// The end check sees more balls in the holes than allowed: it opens the offer (once) while
// revives are left and none was declined; after a decline or the hundredth revive it drains the
// chains at 48 times a base speed of 1.
TEST_F(CoreEdgesTest, EndCheckOffersTheReviveOrDrains) {
    struct Case {
        int inHole;
        int revives;
        bool declined;
        bool offered;
        bool drains;
    } cases[] = {
        {2, 0, false, false, false},  // at the limit: nothing yet
        {3, 0, false, true, false},   {3, 99, false, true, false},
        {3, 100, false, false, true}, {3, 0, true, false, true},
    };
    for (const Case& c : cases) {
        director().end();
        HelloWorld* w = still(1);
        ASSERT_NE(w, nullptr);
        w->inHoleLimit = 2;
        w->ballsInHole = c.inHole;
        w->reviveCount = c.revives;
        w->reviveDeclined = c.declined;
        w->baseSpeed = 0.5f;
        w->paths[0].slowFactor = 0.3f;
        w->paths[0].balls.push_back(ball(1, 1, 19600, 1));
        w->CheckOverScheduleSelector(0.1f);
        w->CheckOverScheduleSelector(0.1f);
        EXPECT_EQ(w->ReviveOffered(), c.offered) << c.inHole << " " << c.revives << " " << c.declined;
        EXPECT_EQ(ChildrenWithTag(w, kRevivePanelTag), c.offered ? 1 : 0) << c.revives;
        EXPECT_EQ(w->StageEnding(), c.drains) << c.revives << " " << c.declined;
        EXPECT_EQ(w->result, StageResult::None);
        if (c.drains) {
            EXPECT_FALSE(w->freezeOnEnd);
            EXPECT_FLOAT_EQ(w->paths[0].speed, 48.f * w->frameFactor);
        }
    }
}

// The offer opened by a ball at the hole of path 0 ends that frame's update: path 1, which
// moves two steps every frame at speed 2, stands still from that frame on.
TEST_F(CoreEdgesTest, OfferAtOneHoleStopsEveryPath) {
    HelloWorld* w = still(3);
    ASSERT_NE(w, nullptr);
    w->inHoleLimit = 1;
    w->ballsInHole = 1;
    w->paths[0].balls.push_back(ball(1, 1, w->paths[0].holeStep(), 1, 0));
    w->paths[1].balls.push_back(ball(2, 1, 19300, 2, 1));
    setSpeed(w, 2.f);
    update(w, 1);
    ASSERT_TRUE(w->ReviveOffered());
    EXPECT_EQ(w->paths[1].balls[0].pos, 19300);
    EXPECT_EQ(w->paths[0].balls.size(), 1u);
    update(w, 3);
    EXPECT_EQ(w->paths[1].balls[0].pos, 19300);
    EXPECT_EQ(w->ballsInHole, 1);
}

// Declining with balls on two paths: both chains run into their holes at 48 steps a frame,
// every ball is counted, no offer opens again, and the failure follows the last ball.
TEST_F(CoreEdgesTest, DeclineDrainsBothPathsThenFails) {
    HelloWorld* w = still(3);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->paths.size(), 2u);
    w->inHoleLimit = 0;
    int id = 0;
    for (int p = 0; p < 2; ++p) {
        const int front = w->paths[size_t(p)].holeStep() - 20 - 200 * p;
        for (int i = 0; i < 3; ++i) w->paths[size_t(p)].balls.push_back(ball(++id, 1, front - i * S(), 1, p));
    }
    setSpeed(w, 0.5f);
    w->schedule(schedule_selector(HelloWorld::ScheduleSelector), 0.01f);
    w->schedule(schedule_selector(HelloWorld::CheckOverScheduleSelector), 0.1f);
    for (int i = 0; i < 120 && !w->ReviveOffered(); ++i) step();
    ASSERT_TRUE(w->ReviveOffered());
    EXPECT_EQ(w->ballsInHole, 0);
    w->menuRealiveCloseCallback(nullptr);
    for (const OnePathDesInfo& path : w->paths) EXPECT_FLOAT_EQ(path.speed, 48.f * w->frameFactor);
    int frames = 0;
    for (; frames < 300 && w->result == StageResult::None; ++frames) {
        step();
        ASSERT_FALSE(w->ReviveOffered()) << "frame " << frames;
    }
    EXPECT_EQ(w->result, StageResult::Lost);
    EXPECT_TRUE(w->paths[0].balls.empty());
    EXPECT_TRUE(w->paths[1].balls.empty());
    EXPECT_EQ(w->ballsInHole, 6);
    EXPECT_LT(frames, 60);
}

class CoreShooterTest : public ShooterTest {};

// A shot on the front side of a wave-end ball goes in front of it; on its rear side it is not
// inserted there, and when the ball ahead is within reach too it goes in behind that ball, which
// is again in front of the wave-end ball. A close spacing (30 steps, about 32 points on this
// road) lets one shot reach both balls.
TEST_F(CoreShooterTest, InsertionAtAWaveEndBall) {
    const int saved = HelloWorld::ballSpacing();
    HelloWorld::setBallSpacing(30);
    struct Case {
        float dx;       // along the road from the wave-end ball
        int frontPos;   // where the new ball stands, as an offset from the wave-end ball
    } cases[] = {{12.f, 30}, {-1.f, 30}};
    for (const Case& c : cases) {
        clearChains(w);
        w->flyingShots.clear();
        const int p = 19500;
        const int frontId = add(1, p + S()).id;
        const int endId = add(100, p).id;
        placeShot(3, point(p) + mc::Vec2(c.dx, 0.f));
        step();
        ASSERT_EQ(types(), (std::vector<int>{1, 3, 100})) << c.dx;
        EXPECT_EQ(path().balls[0].id, frontId);
        EXPECT_EQ(path().balls[1].pos, p + c.frontPos) << c.dx;
        EXPECT_EQ(path().balls[2].id, endId);
        EXPECT_TRUE(w->flyingShots.empty());
        step(20);
        EXPECT_TRUE(path().chainFree);
        for (size_t k = 1; k < path().balls.size(); ++k) {
            EXPECT_GE(path().balls[k - 1].pos - path().balls[k].pos, S()) << c.dx << " ball " << k;
        }
    }
    HelloWorld::setBallSpacing(saved);
}

// The results of a won play against what the status held (fixture: 3000, 0.6, 0.3, whose
// single-precision thresholds put 1800 at one star and 1801 at two).
TEST_F(CoreEdgesTest, ResultsGoIntoTheStatusOnlyWhenBetter) {
    struct Case {
        int storedStars, storedBest, score;
        int stars, starsAfter, bestAfter, healthGain;
    } cases[] = {
        {0, 0, 900, 0, 0, 900, 0},        {0, 0, 1800, 1, 1, 1800, 0},    {0, 0, 1801, 2, 2, 1801, 0},
        {2, 2500, 3000, 3, 3, 3000, 1},   {3, 3500, 3200, 3, 3, 3500, 0},  // three again: no health
        {2, 2000, 2000, 2, 2, 2000, 0},
    };
    for (const Case& c : cases) {
        director().end();
        CGameStatusMgr& status = CGameStatusMgr::instance();
        status.Reset();
        for (int stage = 1; stage <= 8; ++stage) status.SetStageBeGuided(stage);
        if (c.storedStars) status.UpdateStar(1, c.storedStars);
        if (c.storedBest) status.UpdateBestScore(1, c.storedBest);
        status.ChangeHealth(-1);
        const int health = status.GetCurHealth();
        HelloWorld* w = still(1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->bestScore, c.storedBest);
        w->score = c.score;
        w->EndStage();
        w->GameOverScheduleSelector(1.f);
        EXPECT_EQ(w->result, StageResult::Won);
        EXPECT_EQ(w->stars, c.stars) << c.score;
        EXPECT_EQ(status.GetStar(1), c.starsAfter) << c.score;
        EXPECT_EQ(status.GetBestScore(1), c.bestAfter) << c.score;
        EXPECT_EQ(w->bestScore, c.bestAfter) << c.score;
        EXPECT_EQ(status.GetCurHealth(), health + c.healthGain) << c.storedStars << " " << c.score;
    }
}

// A stage left with one colour (or one colour listed twice) still sends its random waves: the
// draws for another colour than the rear ball's, and for a new colour after the longest run,
// find none and keep the one there is.
TEST_F(CoreEdgesTest, RandomWavesOfASingleColour) {
    HelloWorld* w = still(1);
    ASSERT_NE(w, nullptr);
    const std::vector<int> sets[] = {{2}, {2, 2}};
    for (const std::vector<int>& set : sets) {
        clearChains(w);
        w->colourSet = set;
        w->paths[0].balls.push_back(ball(1000, 2, 19200 + 10 * S(), 1));
        BallOutDes wave;
        wave.type = 0;
        wave.num = 12;
        w->waves[0] = {wave};
        w->CreateSprites();
        const std::vector<BallDes>& balls = w->paths[0].balls;
        ASSERT_EQ(balls.size(), 13u) << set.size();
        for (size_t k = 1; k + 1 < balls.size(); ++k) EXPECT_EQ(balls[k].type, 2) << k;
        EXPECT_EQ(balls.back().type, 100);
    }
}

// First waves of only coin and bird balls leave no colour on the paths for the gun: it takes
// two of the stage's colours instead of staying empty.
TEST_F(CoreEdgesTest, GunStartsWithTheStageColoursWhenThePathsHaveNone) {
    auto& table = const_cast<std::map<int, SceneInfo>&>(CConfigFileMgr::instance().GetSceneInfo(0));
    const SceneInfo original = table.at(2);
    BallOutDes wave;
    wave.type = 1;
    wave.nums = {20, 21, 20};
    table[2].target.ballOut[0][0] = wave;
    HelloWorld* w = enter(2);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->gun, nullptr);
    std::vector<int> onPath;
    for (const BallDes& b : w->paths[0].balls) onPath.push_back(b.type);
    EXPECT_EQ(onPath, (std::vector<int>{20, 21, 20, 100}));
    for (int colour : {w->gun->GetCurrentColor(), w->gun->GetNextColor()}) {
        EXPECT_TRUE(colour == 1 || colour == 2 || colour == 3) << colour;
    }
    director().end();
    table[2] = original;
}

// Stage records that cannot be played are refused before anything reads them: the player is
// back on the stage map and stderr says why.
TEST_F(CoreEdgesTest, UnplayableRecordsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(SceneInfo&)> spoil;
        const char* reason;
    } cases[] = {
        {"no path", [](SceneInfo& s) { s.paths.clear(); }, "no path"},
        {"a path without roads", [](SceneInfo& s) { s.paths.begin()->second.roads.clear(); },
         "fewer than two points"},
        {"a road of one point", [](SceneInfo& s) { s.paths.rbegin()->second.roads[0].points.resize(1); },
         "fewer than two points"},
        {"one \"FastSpeedDis\" for two paths", [](SceneInfo& s) { s.target.fastSpeedDis.resize(1); },
         "\"FastSpeedDis\""},
        {"one \"BallOutDisCondition\" for two paths", [](SceneInfo& s) { s.target.ballOutDisCondition.resize(1); },
         "\"BallOutDisCondition\""},
    };
    auto& table = const_cast<std::map<int, SceneInfo>&>(CConfigFileMgr::instance().GetSceneInfo(0));
    ASSERT_EQ(table.at(3).paths.size(), 2u);
    const SceneInfo original = table.at(3);
    for (const Case& c : cases) {
        director().end();
        table[3] = original;
        c.spoil(table[3]);
        testing::internal::CaptureStderr();
        HelloWorld* w = enter(3);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(w, nullptr) << c.what;
        EXPECT_NE(scene()->getChildByTag(101), nullptr) << c.what;
        EXPECT_NE(err.find("refused"), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
        step(5);
    }
    table[3] = original;
}

// Back during the opening pauses the stage; resuming must not let taps in before play starts.
TEST_F(CoreEdgesTest, ResumeDuringTheOpeningKeepsTouchesOff) {
    HelloWorld* w = enter(1);
    ASSERT_NE(w, nullptr);
    step(10);
    back();
    step();
    ASSERT_TRUE(w->touchForbidden);
    auto* pause = dynamic_cast<PauseLayer*>(scene()->getChildByTag(PauseLayer::kTag));
    ASSERT_NE(pause, nullptr);
    const int front = w->paths[0].balls[0].pos;
    pause->menuResumeCallback(nullptr);
    step();
    EXPECT_FALSE(w->touchForbidden);
    EXPECT_FALSE(w->isTouchEnabled());
    const int tag = w->nextBallTag;
    tap(mc::Vec2(300.f, 350.f));
    EXPECT_EQ(w->nextBallTag, tag);
    EXPECT_TRUE(w->flyingShots.empty());
    EXPECT_EQ(w->paths[0].balls[0].pos, front);
    playUntilStarted(w);
    EXPECT_TRUE(w->isTouchEnabled());
}

}  // namespace
}  // namespace stagetest
