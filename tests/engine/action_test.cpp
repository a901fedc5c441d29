// Actions: each kind reaches its end state on the frame its duration ends; composites, eases,
// call-backs, removal and the life of the target.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestScene.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using namespace mc;

namespace {

// Records the frames an animation shows.
class FrameProbe : public Node {
public:
    // The caller owns no reference. A probe must be added to a parent or retained before the pool
    // next drains, or it is destroyed.
    static FrameProbe* create() {
        auto* p = new FrameProbe();
        p->autorelease();
        return p;
    }
    // Counts every call, even one that sets the same frame again, so a test can tell one change
    // per animation frame from one per step. The pointer is stored without a retain.
    void setDisplayFrameForAnimation(SpriteFrame* f) override {
        shown = f;
        ++changes;
    }
    SpriteFrame* getDisplayFrameForAnimation() const override { return shown; }
    SpriteFrame* shown = nullptr;
    int changes = 0;
    int calls = 0;
    void called() { ++calls; }
    // A wrong node adds 100 instead of 1, so the mistake shows up in the small totals the tests
    // expect.
    void calledWith(Node* n) { calls += n == this ? 1 : 100; }
};

// The frames share one 4 by 4 texture of four bytes per pixel and differ in their x offset. Tests
// compare the pointers, so what matters is that each frame is a distinct object.
std::vector<SpriteFrame*> makeFrames(int n) {
    Texture2D* tex = Texture2D::createWithPixels(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < n; ++i) frames.push_back(SpriteFrame::create(tex, Rect(float(i), 0, 1, 1)));
    return frames;
}

// Stepping adds up float fractions of a second, so positions and scales are compared with an
// absolute tolerance of 0.001.
bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool near(const Vec2& a, const Vec2& b) { return near(a.x, b.x) && near(a.y, b.y); }

class ActionTest : public mctest::EngineTest {
protected:
    // Starts an empty scene on first use; later calls in the same test add siblings to that scene.
    // The scene holds the node, so a test that removes it and still reads it must retain it first.
    FrameProbe* addNode() {
        if (!scene()) runScene();
        FrameProbe* n = FrameProbe::create();
        scene()->addChild(n);
        return n;
    }
};

// One row of the end-state test. The row holds a function that makes the action, not the action
// itself, because the table is built outside any test's SetUp, while the autoreleased action has
// to be made inside the running test.
struct EndCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> setup;
    std::function<bool(Node*)> atEnd;
    int frames;            // at 60 frames a second
    bool endVisibleEarly;  // the end state also holds before the last frame (a delay)
};

// In each row frames is the action's duration times 60, so 0.5 s gives 30. A composite counts as a
// whole: a sequence adds its parts (0.25 + 0.25), a spawn takes the longest, and a repeat
// multiplies (5 times 0.1).
std::vector<EndCase> endCases() {
    auto none = [](Node*) {};
    // Relative actions build on the state from setup: ScaleBy turns 2 into 2 * 3 = 6 and 2 * 0.5 =
    // 1, and TintBy turns (200, 0, 100) into (100, 0, 150). RotateTo takes one full turn off a
    // difference above 180, so 270 ends at -90 and 18000 at 17640. The exponential eases are
    // compared exactly, so the curve may not leave a remainder at its end.
    return {
        {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(100, 50)); }, none,
         [](Node* n) { return near(n->getPosition(), Vec2(100, 50)); }, 30, false},
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(10, -20)); }, [](Node* n) { n->setPosition(5, 5); },
         [](Node* n) { return near(n->getPosition(), Vec2(15, -15)); }, 30, false},
        {"BezierTo", [] { return BezierTo::create(1.f, BezierConfig{{0, 100}, {100, 100}, {100, 0}}); }, none,
         [](Node* n) { return near(n->getPosition(), Vec2(100, 0)); }, 60, false},
        {"BezierBy", [] { return BezierBy::create(1.f, BezierConfig{{0, 100}, {100, 100}, {100, 0}}); },
         [](Node* n) { n->setPosition(10, 10); }, [](Node* n) { return near(n->getPosition(), Vec2(110, 10)); }, 60,
         false},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2.f); }, none,
         [](Node* n) { return near(n->getScaleX(), 2.f) && near(n->getScaleY(), 2.f); }, 30, false},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 3.f, 0.5f); }, [](Node* n) { n->setScale(2.f); },
         [](Node* n) { return near(n->getScaleX(), 6.f) && near(n->getScaleY(), 1.f); }, 30, false},
        {"RotateToTheShortWay", [] { return RotateTo::create(0.5f, 270.f); }, none,
         [](Node* n) { return near(n->getRotation(), -90.f); }, 30, false},
        {"RotateToFarAwaySpins", [] { return RotateTo::create(1.f, 18000.f); }, none,
         [](Node* n) { return near(n->getRotation(), 17640.f); }, 60, false},
        {"RotateBy", [] { return RotateBy::create(0.5f, 720.f); }, none,
         [](Node* n) { return near(n->getRotation(), 720.f); }, 30, false},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { return n->getOpacity() == 255; }, 30, false},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, none, [](Node* n) { return n->getOpacity() == 0; }, 30,
         false},
        {"FadeTo", [] { return FadeTo::create(0.5f, 100); }, none, [](Node* n) { return n->getOpacity() == 100; },
         30, false},
        {"TintTo", [] { return TintTo::create(0.5f, 10, 20, 30); }, none,
         [](Node* n) { return n->getColor() == Color3B(10, 20, 30); }, 30, false},
        {"TintBy", [] { return TintBy::create(0.5f, -100, 0, 50); }, [](Node* n) { n->setColor(Color3B(200, 0, 100)); },
         [](Node* n) { return n->getColor() == Color3B(100, 0, 150); }, 30, false},
        {"DelayTime", [] { return DelayTime::create(0.5f); }, none, [](Node*) { return true; }, 30, true},
        {"SequenceStartsEachPartWhenItsTurnComes",
         [] { return Sequence::create(MoveTo::create(0.25f, Vec2(10, 0)), MoveBy::create(0.25f, Vec2(0, 10)), nullptr); },
         none, [](Node* n) { return near(n->getPosition(), Vec2(10, 10)); }, 30, false},
        {"SpawnLastsAsLongAsItsLongestPart",
         [] { return Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.25f, 2.f), nullptr); }, none,
         [](Node* n) { return near(n->getPositionX(), 10.f) && near(n->getScale(), 2.f); }, 30, false},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1, 0)), 5); }, none,
         [](Node* n) { return near(n->getPositionX(), 5.f); }, 30, false},
        {"EaseExponentialIn", [] { return EaseExponentialIn::create(MoveTo::create(0.5f, Vec2(100, 0))); }, none,
         [](Node* n) { return n->getPositionX() == 100.f; }, 30, false},
        {"EaseExponentialOut", [] { return EaseExponentialOut::create(MoveTo::create(0.5f, Vec2(100, 0))); }, none,
         [](Node* n) { return n->getPositionX() == 100.f; }, 30, false},
        {"EaseExponentialInOut", [] { return EaseExponentialInOut::create(MoveTo::create(0.5f, Vec2(100, 0))); },
         none, [](Node* n) { return n->getPositionX() == 100.f; }, 30, false},
        {"OrbitCameraCardTurn", [] { return OrbitCamera::create(0.5f, 1, 0, 0, 180, 0, 0); }, none,
         [](Node* n) { return near(n->getScaleX(), -1.f) && near(n->getScaleY(), 1.f); }, 30, false},
    };
}

// The parameter interface is mixed in separately because ActionTest already derives from the test
// base class; TestWithParam would bring in that base a second time.
class ActionEndTest : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEndTest, ReachesItsEndStateOnTheFrameItsDurationEnds) {
    const EndCase& c = GetParam();
    Node* n = addNode();
    // The start state must be in place before the action runs, since relative actions measure from
    // it.
    c.setup(n);
    n->runAction(c.make());
    // Stops one frame short, at 29 of 30 for a half-second action, where the action must still be
    // running.
    step(c.frames - 1);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    // The check for a delay is true at any time, so it cannot show that the action ended too
    // early.
    if (!c.endVisibleEarly) {
        EXPECT_FALSE(c.atEnd(n)) << "ended a frame early";
    }
    // This one frame must both bring the end state and remove the finished action.
    step(1);
    EXPECT_TRUE(c.atEnd(n));
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

// The row's name becomes part of the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ActionEndTest, ::testing::ValuesIn(endCases()),
                         [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndKeepsTheLast) {
    FrameProbe* n = addNode();
    std::vector<SpriteFrame*> frames = makeFrames(5);
    n->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f)));
    std::vector<int> shown;
    // Five frames of 0.1 s last 30 steps; one more step shows that nothing changes after the end.
    for (int f = 1; f <= 31; ++f) {
        step();
        // Gives the index of the frame on show. If none has been set, find returns end and the
        // index is 5, which matches no expected value.
        shown.push_back(int(std::find(frames.begin(), frames.end(), n->shown) - frames.begin()));
    }
    // Frame k of the animation shows from time k * 0.1 s, that is from frame 6k.
    EXPECT_EQ(shown[0], 0);
    // The vector counts from 0, so shown[4] is step 5, the last one before the change at step 6,
    // and shown[23] is step 24, or 0.4 s.
    EXPECT_EQ(shown[4], 0);
    EXPECT_EQ(shown[5], 1);
    EXPECT_EQ(shown[23], 4);
    EXPECT_EQ(shown[29], 4);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    // The display frame is set once per animation frame, not again on each of the 31 steps.
    EXPECT_EQ(n->changes, 5);
    EXPECT_EQ(n->shown, frames[4]);  // no restore of the original frame by default
}

TEST_F(ActionTest, AnimateRestoresTheOriginalFrameWhenAsked) {
    FrameProbe* n = addNode();
    std::vector<SpriteFrame*> frames = makeFrames(3);
    // Sets the original frame by hand. It is not part of the animation, so seeing it again at the
    // end can only come from the restore.
    n->shown = frames[2];
    Animation* a = Animation::createWithSpriteFrames({frames[0], frames[1]}, 0.1f);
    a->setRestoreOriginalFrame(true);
    n->runAction(Animate::create(a));
    // Two frames of 0.1 s take 12 steps, and the restore must happen on the last of them.
    step(12);
    EXPECT_EQ(n->shown, frames[2]);
}

TEST_F(ActionTest, EasesReshapeTheProgress) {
    struct Case {
        std::function<ActionInterval*(ActionInterval*)> ease;
        float atHalf;
    };
    // Expected positions on the way from 0 to 100 at half time. Exponential-in gives 2^(10 * (0.5
    // - 1)) = 1/32 of the way, or 3.125; exponential-out mirrors it at 96.875; the combined curve
    // passes through the middle.
    const Case cases[] = {
        {[](ActionInterval* a) { return EaseExponentialIn::create(a); }, 100.f / 32.f},
        {[](ActionInterval* a) { return EaseExponentialOut::create(a); }, 100.f - 100.f / 32.f},
        {[](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 50.f},
    };
    for (const Case& c : cases) {
        // A new node for each case starts at x 0, untouched by the move of the case before.
        Node* n = addNode();
        n->runAction(c.ease(MoveTo::create(1.f, Vec2(100, 0))));
        step(30);
        EXPECT_NEAR(n->getPositionX(), c.atHalf, 1e-3);
    }
}

TEST_F(ActionTest, CallBacksAtTheEndOfASequenceFireOnItsLastFrame) {
    FrameProbe* n = addNode();
    // Frames are counted from here, so the expected numbers do not depend on the director's total.
    unsigned long base = director().getTotalFrames();
    unsigned long at = 0;
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { at = director().getTotalFrames() - base; }),
                                  CallFunc::create(n, callfunc_selector(FrameProbe::called)),
                                  CallFuncN::create(n, callfuncN_selector(FrameProbe::calledWith)), nullptr));
    // Runs ten frames past the end, so a call that came late or came twice would leave a number
    // other than 30.
    step(40);
    EXPECT_EQ(at, 30u);
    // One from called and one from calledWith, which adds 1 only when it is handed its own node.
    EXPECT_EQ(n->calls, 2);
}

TEST_F(ActionTest, CallFuncRetainsItsTargetUntilTheActionGoes) {
    FrameProbe* n = addNode();
    FrameProbe* other = FrameProbe::create();
    // This probe has no parent, so the test's own reference keeps it alive when the pool drains.
    other->retain();
    step();  // the pool lets go of its references
    unsigned before = other->getReferenceCount();
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(other, callfunc_selector(FrameProbe::called)),
                                  nullptr));
    EXPECT_EQ(other->getReferenceCount(), before + 1);
    // 0.1 s is six frames. The last one makes the call, and the finished action then gives up its
    // reference.
    step(6);
    EXPECT_EQ(other->calls, 1);
    EXPECT_EQ(other->getReferenceCount(), before);
    other->release();
}

// A round of 0.25 s is 15 frames, and the next has to start without losing one. Losing a frame at
// each restart would give 15, 31, 47 instead of 15, 30, 45.
TEST_F(ActionTest, RepeatForeverCarriesOnAndKeepsItsPeriod) {
    FrameProbe* n = addNode();
    unsigned long base = director().getTotalFrames();
    std::vector<unsigned long> at;
    n->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.25f), CallFunc::create([&] { at.push_back(director().getTotalFrames() - base); }), nullptr)));
    step(61);
    EXPECT_EQ(at, (std::vector<unsigned long>{15, 30, 45, 60}));
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

// An action of no length could be repeated endlessly within one frame; the rule is one round per
// frame, so five steps give five calls.
TEST_F(ActionTest, RepeatForeverOfAnInstantActsOncePerFrame) {
    FrameProbe* n = addNode();
    n->runAction(RepeatForever::create(Sequence::create(CallFunc::create(n, callfunc_selector(FrameProbe::called)))));
    step(5);
    EXPECT_EQ(n->calls, 5);
}

TEST_F(ActionTest, RepeatRestartsItsActionFromTheNodeEachRound) {
    FrameProbe* n = addNode();
    n->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create(n, callfunc_selector(FrameProbe::called)),
                         nullptr),
        3));
    // Each round takes six frames, so calls come at frames 6, 12 and 18. After 17 steps two rounds
    // are done and the third is one frame short.
    step(17);
    EXPECT_EQ(n->calls, 2);
    step(1);
    EXPECT_EQ(n->calls, 3);
    // Each round moves by 1 from where the node then stands, which adds up to 3; going back to the
    // first start position would leave it at 1.
    EXPECT_NEAR(n->getPositionX(), 3.f, 1e-4);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, InstantActionsActOnTheirFrame) {
    FrameProbe* n = addNode();
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(), Place::create(Vec2(7, 8)),
                                  nullptr));
    // Hide acts in the first step although a delay follows it. The delay of 0.1 s ends on step 6,
    // and Show and Place both act in that same step.
    step(1);
    EXPECT_FALSE(n->isVisible());
    step(5);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutAndStopsItsOtherActions) {
    FrameProbe* n = addNode();
    // RemoveSelf takes away the parent's hold on the node, so the test keeps a reference of its
    // own to read it afterwards.
    n->retain();
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                  CallFunc::create(n, callfunc_selector(FrameProbe::called)), nullptr));
    step(6);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    // The move of 1 s still had most of its time left, so an unchanged x after ten more frames
    // shows that it was stopped too.
    float x = n->getPositionX();
    step(10);
    EXPECT_EQ(n->getPositionX(), x);
    n->release();
}

TEST_F(ActionTest, RemovingANodeStopsItsActionsAndExitWithoutCleanupOnlyPausesThem) {
    FrameProbe* n = addNode();
    n->retain();
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    step(10);
    // Without cleanup the action stays with the node but gets no time. At one unit per frame, ten
    // frames in the scene give 10, the ten outside add nothing, and ten more after the return give
    // 20.
    n->removeFromParentAndCleanup(false);
    step(10);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-3);
    scene()->addChild(n);
    step(10);
    EXPECT_NEAR(n->getPositionX(), 20.f, 1e-3);
    // This form does clean up, so the action is dropped and would not resume if the node were
    // added again.
    n->removeFromParent();
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    n->release();
}

TEST_F(ActionTest, AnActionRunBeforeTheNodeEntersTheSceneStartsWhenItEnters) {
    runScene();
    Node* n = Node::create();
    // The node has no parent yet; the reference held by its waiting action keeps it alive through
    // the five frames below.
    n->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    step(5);
    EXPECT_EQ(n->getPositionX(), 0.f);
    scene()->addChild(n);
    // The full 30 frames are needed after entry, since the time spent outside the scene does not
    // count.
    step(30);
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-4);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, ARunningActionRetainsItsTarget) {
    FrameProbe* n = addNode();
    // Lets the pool drop its reference first, so that the count taken next holds only lasting
    // ones.
    step();
    unsigned before = n->getReferenceCount();
    n->runAction(DelayTime::create(0.1f));
    EXPECT_EQ(n->getReferenceCount(), before + 1);
    step(6);
    EXPECT_EQ(n->getReferenceCount(), before);
}

TEST_F(ActionTest, AnActionStartedDuringAFrameFirstAdvancesInTheNext) {
    FrameProbe* n = addNode();
    unsigned long base = director().getTotalFrames();
    unsigned long at = 0;
    // Started from a call-back in frame 1: it counts from frame 2, so 0.5 s ends on frame 31.
    n->runAction(CallFunc::create([&] {
        // Starts an action while the actions are being advanced. If it also took time in that same
        // frame, the call would come on frame 30 instead of 31.
        n->runAction(Sequence::create(DelayTime::create(0.5f),
                                      CallFunc::create([&] { at = director().getTotalFrames() - base; }), nullptr));
    }));
    step(40);
    EXPECT_EQ(at, 31u);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    FrameProbe* n = addNode();
    // runAction returns the action it was given, so a tag can still be set after the start.
    Action* a = n->runAction(MoveBy::create(1.f, Vec2(1, 0)));
    a->setTag(7);
    n->runAction(DelayTime::create(1.f))->setTag(8);
    EXPECT_EQ(n->getActionByTag(7), a);
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, OrbitCameraShowsTheBackPastNinetyDegrees) {
    Node* n = addNode();
    // The turn works on the node's own width: with a scale of 0.5, a full front view must be 0.5
    // and not 1.
    n->setScale(0.5f);
    auto* turn = OrbitCamera::create(1.f, 1, 0, 0, 180, 0, 0);
    n->runAction(turn);
    // Half of a 180 degree turn is 90 degrees, where the node is seen edge on and its width is 0.
    // Fifteen steps later it is at 135 degrees, and the negative width shows the mirrored back.
    step(30);
    EXPECT_NEAR(n->getScaleX(), 0.f, 1e-6);
    step(15);
    EXPECT_LT(n->getScaleX(), 0.f);
    EXPECT_TRUE(turn->isShowingBack());
    // The second half of a card flip turns from 270 back to 360: front again at full width.
    n->runAction(OrbitCamera::create(0.5f, 1, 0, 270, 90, 0, 0));
    // Sixty steps let both turns finish: the first has 15 frames left, the second needs 30. The
    // second starts while the width is negative and still ends at 0.5, so it does not take the
    // squeezed width as its base.
    step(60);
    EXPECT_NEAR(n->getScaleX(), 0.5f, 1e-6);
}

TEST_F(ActionTest, FollowKeepsTheGuideCentredInsideTheWorldBox) {
    runScene();
    Layer* layer = Layer::create();
    scene()->addChild(layer);
    Node* guide = Node::create();
    guide->setPosition(400, 614);
    layer->addChild(guide);
    // The screen is 800 by 480, so the layer's y is 240 minus the guide's y, held between 480 -
    // 854 = -374 and 0. A guide at 614 gives exactly -374, one at 240 gives 0, and one at 100
    // would give 140 and is held at 0. The box is as wide as the screen, so x stays 0.
    layer->runAction(Follow::create(guide, Rect(0, 0, 800, 854)));
    step();
    EXPECT_NEAR(layer->getPositionY(), -374.f, 1e-3);  // the top of the box fills the screen
    guide->setPosition(400, 240);
    step();
    EXPECT_NEAR(layer->getPositionY(), 0.f, 1e-3);
    guide->setPosition(400, 100);  // below the box's bottom: held at it
    step();
    EXPECT_NEAR(layer->getPositionY(), 0.f, 1e-3);
    EXPECT_EQ(layer->getPositionX(), 0.f);
}

}  // namespace

namespace {

// NULL may be an integer type where nullptr is not, so both endings are tried, and the spawn has
// none at all. The durations show that no part is lost: 0.5 + 0.25 = 0.75 for a sequence, and the
// longer part, 0.5, for a spawn.
TEST(ActionLists, ATrailingNullOfAnyKindEndsTheList) {
    Sequence* a = Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.25f), nullptr);
    Sequence* b = Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.25f), NULL);
    Spawn* c = Spawn::create(DelayTime::create(0.5f), DelayTime::create(0.25f));
    EXPECT_FLOAT_EQ(a->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(b->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(c->getDuration(), 0.5f);
    // No frame runs in this test, so the pool is drained by hand to release the actions made
    // above.
    mc::AutoreleasePool::instance().drain();
}

}  // namespace
