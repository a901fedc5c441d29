// Nodes: coordinates, drawing order, life cycle, the pool, and the director's frame.
#include <map>
#include <string>
#include <vector>

#include "TestScene.h"
#include "engine/ActionInstant.h"
#include "engine/Clock.h"
#include "engine/ActionInterval.h"

using namespace mc;

namespace {

// Shared by all the Logged nodes, so that the order of events across different nodes can be read
// from one string. NodeTest points it at its own log; at other times it is null and nothing is
// written.
std::string* gLog = nullptr;

// Logs its life and its drawing into gLog.
class Logged : public Node {
public:
    static Logged* create(const std::string& name) {
        auto* n = new Logged();
        n->name = name;
        n->autorelease();
        return n;
    }
    // The flag lets a test see the moment of destruction without touching the freed node. The bool
    // it points to must therefore outlive the node.
    ~Logged() override {
        if (alive) *alive = false;
    }
    void onEnter() override {
        // Written before the base call, which passes the event on to the children, so a parent
        // appears ahead of its children in the log. onExit and cleanup do the same.
        say("enter");
        Node::onEnter();
    }
    void onExit() override {
        say("exit");
        Node::onExit();
    }
    void cleanup() override {
        say("cleanup");
        Node::cleanup();
    }
    void draw(const DrawContext&) override { say("draw"); }
    void tick(float) { say("timer"); }
    void say(const char* what) {
        if (gLog) *gLog += (gLog->empty() ? "" : " ") + name + ":" + what;
    }
    std::string name;
    bool* alive = nullptr;
};

class NodeTest : public mctest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog = &log;
    }
    void TearDown() override {
        // The base teardown goes first, while gLog still points to a live string that nodes going
        // down may write to. The pointer is then cleared before the fixture's log is destroyed.
        EngineTest::TearDown();
        gLog = nullptr;
    }
    std::string log;
};

// A point given in the child's own space and the world position it must map to, with the poses of
// the child and its parent. The same pair is checked in both directions.
struct ConversionCase {
    const char* title;
    // Parent, then child: position, anchor, size, rotation, scale, ignoreAnchor.
    struct Pose {
        Vec2 position;
        Vec2 anchor;
        Size size;
        float rotation;
        float scale;
        bool ignoreAnchor;
    } parent, child;
    Vec2 local;  // in the child
    Vec2 world;
};

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

void pose(Node* n, const ConversionCase::Pose& p) {
    n->setPosition(p.position);
    n->setAnchorPoint(p.anchor);
    n->setContentSize(p.size);
    n->setRotation(p.rotation);
    n->setScale(p.scale);
    n->ignoreAnchorPointForPosition(p.ignoreAnchor);
}

// The child is attached before either pose is set, so the conversions have to take in changes made
// afterwards. The tolerance allows for rounding in the rotations.
TEST_P(ConversionTest, WorldAndNodeSpaceAgree) {
    const ConversionCase& c = GetParam();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    pose(parent, c.parent);
    pose(child, c.child);
    Vec2 w = child->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    Vec2 back = child->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
    AutoreleasePool::instance().drain();
}

const ConversionCase::Pose kIdentity{{0, 0}, {0, 0}, {0, 0}, 0.f, 1.f, false};

// With anchor (0.5, 0.5) and size 20 x 10 the anchor is 10 and 5 in from the corner, so at
// position (50, 50) the origin falls on (40, 45). In the nested case the child's (10, 0) is
// doubled to (20, 0), turned clockwise to (0, -20) and moved to (100, -20). An ignored anchor
// still serves as the pivot: half scale about (400, 240) takes the origin to (200, 120). In the
// last case the point is the centre of both nodes, so the rotation can't move it.
INSTANTIATE_TEST_SUITE_P(
    Poses, ConversionTest,
    ::testing::Values(
        ConversionCase{"Translation", {{100, 100}, {0, 0}, {0, 0}, 0, 1, false}, {{10, 20}, {0, 0}, {0, 0}, 0, 1, false},
                       {1, 2}, {111, 122}},
        ConversionCase{"AnchorAtThePosition", kIdentity, {{50, 50}, {0.5f, 0.5f}, {20, 10}, 0, 1, false}, {0, 0}, {40, 45}},
        ConversionCase{"RotationIsClockwise", kIdentity, {{0, 0}, {0, 0}, {0, 0}, 90, 1, false}, {1, 0}, {0, -1}},
        ConversionCase{"ScaleAboutTheAnchor", kIdentity, {{0, 0}, {0.5f, 0.5f}, {10, 10}, 0, 2, false}, {0, 0}, {-10, -10}},
        ConversionCase{"NestedScaleThenRotationThenTranslation", {{100, 0}, {0, 0}, {0, 0}, 90, 2, false},
                       {{10, 0}, {0, 0}, {0, 0}, 0, 1, false}, {0, 0}, {100, -20}},
        ConversionCase{"IgnoredAnchorPlacesTheOriginAtThePosition", kIdentity,
                       {{30, 40}, {0.5f, 0.5f}, {800, 480}, 0, 1, true}, {0, 0}, {30, 40}},
        ConversionCase{"IgnoredAnchorStillPivotsScale", kIdentity, {{0, 0}, {0.5f, 0.5f}, {800, 480}, 0, 0.5f, true},
                       {0, 0}, {200, 120}},
        ConversionCase{"RotatedParentWithAnchoredChild", {{400, 240}, {0.5f, 0.5f}, {100, 100}, -90, 1, false},
                       {{50, 50}, {0.5f, 0.5f}, {10, 10}, 0, 1, false}, {5, 5}, {400, 240}}),
    [](const ::testing::TestParamInfo<ConversionCase>& i) { return std::string(i.param.title); });

TEST(NodeSpace, AnchorRelativeConversionAndBoundingBox) {
    Node* n = Node::create();
    n->setContentSize(Size(20, 10));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 100);
    EXPECT_EQ(n->convertToNodeSpaceAR(Vec2(100, 100)), Vec2(0, 0));
    EXPECT_EQ(n->convertToWorldSpaceAR(Vec2(10, 5)), Vec2(110, 105));
    // A quarter turn about the centre at (100, 100) swaps the sides, 20 x 10 to 10 x 20, so the
    // left edge is at 100 - 5 = 95.
    n->setRotation(90);
    Rect box = n->boundingBox();
    EXPECT_NEAR(box.minX(), 95.f, 1e-3);
    EXPECT_NEAR(box.size.width, 10.f, 1e-3);
    EXPECT_NEAR(box.size.height, 20.f, 1e-3);
    AutoreleasePool::instance().drain();
}

TEST_F(NodeTest, ChildrenDrawByZThenByArrivalWithNegativeZBeforeTheParent) {
    runScene();
    Logged* parent = Logged::create("P");
    scene()->addChild(parent);
    const std::pair<const char*, int> kids[] = {{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}, {"e", 0}, {"f", -1}};
    std::map<std::string, Node*> byName;
    for (auto& k : kids) {
        byName[k.first] = Logged::create(k.first);
        parent->addChild(byName[k.first], k.second);
    }
    // Drops the "enter" entries written while the children were added, leaving only what the next
    // frame draws.
    log.clear();
    step();
    EXPECT_EQ(log, "d:draw f:draw P:draw b:draw e:draw a:draw c:draw");
    // Reordering puts a child after the others of its new z.
    parent->reorderChild(byName["a"], 0);
    // "a" now shares z 0 with "b" and "e" but arrived last, and "c" is alone at z 1. The expected
    // order is therefore the same as before, which shows that "a" did not jump ahead of its new
    // neighbours.
    log.clear();
    step();
    EXPECT_EQ(log, "d:draw f:draw P:draw b:draw e:draw a:draw c:draw");
    parent->reorderChild(byName["b"], 0);  // after "e" and "a"
    log.clear();
    step();
    EXPECT_EQ(log, "d:draw f:draw P:draw e:draw a:draw b:draw c:draw");
}

// The child is left visible itself, so its absence from the log comes only from the parent.
TEST_F(NodeTest, AnInvisibleNodeSkipsItsWholeSubtree) {
    runScene();
    Logged* parent = Logged::create("P");
    parent->addChild(Logged::create("k"));
    scene()->addChild(parent);
    parent->setVisible(false);
    log.clear();
    step();
    EXPECT_EQ(log, "");
}

TEST_F(NodeTest, LifeCycleOfAddingRemovingAndReplacing) {
    runScene();
    Logged* a = Logged::create("a");
    a->addChild(Logged::create("k"));
    scene()->addChild(a);
    EXPECT_TRUE(a->isRunning());
    a->removeFromParent();
    // On removal the whole subtree exits before any of it is cleaned up.
    EXPECT_EQ(log, "a:enter k:enter a:exit k:exit a:cleanup k:cleanup");
    log.clear();
    Logged* b = Logged::create("b");
    scene()->addChild(b);
    Scene* next = Scene::create();
    next->addChild(Logged::create("n"));
    director().replaceScene(next);
    EXPECT_EQ(scene()->getChildrenCount(), 1);  // not before step 3 of the next frame
    log.clear();
    step();
    // The new scene enters and is drawn within the frame that takes the old one down, so no frame
    // goes by without a picture.
    EXPECT_EQ(log, "b:exit b:cleanup n:enter n:draw");
}

// The leaver takes itself out of the holder's child list while the holder is still going through
// it to enter its children. The sibling behind it must not be skipped by the shift.
TEST_F(NodeTest, AChildThatRemovesItselfOnEnteringDoesNotKeepItsSiblingsOut) {
    struct Leaver : Node {
        void onEnter() override {
            Node::onEnter();
            removeFromParent();
        }
    };
    Node* holder = Node::create();
    auto* leaver = new Leaver();
    leaver->autorelease();
    Node* sibling = Node::create();
    holder->addChild(leaver);
    holder->addChild(sibling);
    runScene()->addChild(holder);
    EXPECT_EQ(holder->getChildrenCount(), 1);
    EXPECT_TRUE(sibling->isRunning());
}

TEST_F(NodeTest, TheFrameRunsInputActionsTimersReplacementDrawingThenTheDrain) {
    runScene();
    struct Toucher : Layer {
        bool ccTouchBegan(Touch*, Event*) override {
            *gLog += " input";
            // The entry is added without say(), so its leading space stays although the log is
            // empty; the expected string starts with that space.
            return false;
        }
    };
    auto* layer = new Toucher();
    layer->autorelease();
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    scene()->addChild(layer);
    Logged* n = Logged::create("n");
    scene()->addChild(n);
    step();  // everything above starts counting now
    bool alive = true;
    // Created after the step above, so the pool's reference lasts through the next frame. It never
    // joins a scene and so logs nothing; only its flag is looked at.
    Logged* doomed = Logged::create("doomed");
    doomed->alive = &alive;
    // An interval of 0 makes the timer fire every frame.
    n->schedule(schedule_selector(Logged::tick), 0.f);
    // The replacement is asked for during the actions, yet n's timer still runs afterwards. n is
    // gone before drawing, so it has no "draw" entry.
    n->runAction(CallFunc::create([this, doomed] {
        log += " action";
        Scene* next = Scene::create();
        next->addChild(Logged::create("next"));
        director().replaceScene(next);
        (void)doomed;
    }));
    director().queueTouch(TouchPhase::Began, 0, Vec2(1, 1));
    log.clear();
    step();
    EXPECT_EQ(log, " input action n:timer n:exit n:cleanup next:enter next:draw");
    EXPECT_FALSE(alive);  // autoreleased and never retained: gone at the end of the frame
}

// "a" has only the pool's reference, "b" has an added retain, and "c" is held by its parent. After
// the drain "b" is down to a count of 1, so a single release destroys it at once.
TEST_F(NodeTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrameUnlessRetained) {
    runScene();
    bool loose = true, kept = true, child = true;
    Logged* a = Logged::create("a");
    a->alive = &loose;
    Logged* b = Logged::create("b");
    b->alive = &kept;
    b->retain();
    Logged* c = Logged::create("c");
    c->alive = &child;
    scene()->addChild(c);
    EXPECT_TRUE(AutoreleasePool::instance().contains(a));
    step();
    EXPECT_FALSE(loose);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(child);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b->release();
    EXPECT_FALSE(kept);
    c->removeFromParent();
    EXPECT_FALSE(child);  // the parent held the last reference
}

TEST_F(NodeTest, EndTearsTheRunningSceneDown) {
    runScene();
    bool alive = true;
    Logged* n = Logged::create("n");
    n->alive = &alive;
    scene()->addChild(n);
    log.clear();
    // No frame has run since n was created, so the pool still holds a reference to it. The cleared
    // flag shows that end() drops that one as well as the scene's.
    director().end();
    EXPECT_EQ(log, "n:exit n:cleanup");
    EXPECT_FALSE(alive);
    EXPECT_EQ(scene(), nullptr);
}

TEST_F(NodeTest, APausedDirectorDrawsNothingAndRunsNoActions) {
    runScene();
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    int frames = renderer.frameCount();
    director().pause();
    step(10);
    EXPECT_EQ(renderer.frameCount(), frames);
    EXPECT_EQ(n->getPositionX(), 0.f);
    director().resume();
    step(1);
    EXPECT_EQ(renderer.frameCount(), frames + 1);
    // One frame at 60 per second moves 60 / 60 = 1 unit, so the ten paused steps are not made up
    // for on resuming.
    EXPECT_NEAR(n->getPositionX(), 1.f, 1e-4);
}

TEST_F(NodeTest, AFadeSwapsScenesAtTheHalfAndCoversTheScreen) {
    runScene();
    Logged* old = Logged::create("old");
    scene()->addChild(old);
    Scene* next = Scene::create();
    next->addChild(Logged::create("new"));
    director().replaceSceneWithFade(next, 1.f);
    step();  // starts
    log.clear();
    // One frame short of the half: the old scene must still be running, under the cover.
    step(29);
    EXPECT_EQ(log.find("exit"), std::string::npos);
    EXPECT_EQ(renderer.quadCount(), 1);  // the black cover (the logged nodes draw no quads)
    step(1);  // 30 frames = half of 1 s
    EXPECT_EQ(scene(), next);
    EXPECT_NE(log.find("old:exit old:cleanup new:enter"), std::string::npos);
    step(30);
    EXPECT_FALSE(director().isInTransition());
    // One further frame is drawn after the fade has ended, and only that one is sure to be without
    // the cover.
    step(1);
    EXPECT_EQ(renderer.quadCount(), 0);
}

TEST_F(NodeTest, LayerColorDrawsOnePremultipliedQuadAndOpacityCascades) {
    runScene();
    Node* holder = Node::create();
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(128);
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    layer->setPosition(10, 20);
    holder->addChild(layer);
    scene()->addChild(holder);
    step();
    ASSERT_EQ(renderer.quadCount(), 1);
    // v[0] is the corner at the layer's position and v[2] the opposite one, 100 and 50 further on.
    // The holder's opacity brings alpha to 255 * 128 / 255 = 128, and premultiplying scales the
    // full red to the same 128. A plain colour carries no texture.
    const Quad& q = renderer.lastQuad();
    EXPECT_EQ(q.v[0].x, 10.f);
    EXPECT_EQ(q.v[0].y, 20.f);
    EXPECT_EQ(q.v[2].x, 110.f);
    EXPECT_EQ(q.v[2].y, 70.f);
    EXPECT_EQ(q.v[0].color.a, 128);
    EXPECT_EQ(q.v[0].color.r, 128);
    EXPECT_EQ(renderer.lastTexture(), nullptr);
}

TEST_F(NodeTest, EveryFrameMovesTheSimulatedClockOn) {
    Clock::instance().useSimulated(1000.0);
    // 90 frames at 30 per second are 3 seconds, which takes the clock from 1000 to 1003.
    step(90, 30);
    EXPECT_NEAR(Clock::instance().nowPrecise(), 1003.0, 1e-6);
    // The clock is shared, so later tests would go on reading simulated time without this.
    Clock::instance().useReal();
}

TEST_F(NodeTest, TotalFramesAndTimeCountEveryFrame) {
    runScene();
    // Both totals are compared as differences, because frames may have been counted before this
    // point. 30 frames at 30 per second add one second.
    unsigned long frames = director().getTotalFrames();
    double time = director().getTotalTime();
    step(30, 30);
    EXPECT_EQ(director().getTotalFrames(), frames + 30);
    EXPECT_NEAR(director().getTotalTime() - time, 1.0, 1e-9);
    EXPECT_EQ(director().getWinSize(), Size(800, 480));
}

}  // namespace
