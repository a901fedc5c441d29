// The scroll view: offset, clipping, dragging along its direction, bounce back, the delegate.
#include "TestScene.h"
#include "engine/ScrollView.h"

using namespace mc;

namespace {

// Counts the callbacks and keeps the offset read back from the view during the latest one, so a
// test can check both how often the delegate was called and what it saw.
class Watcher : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* v) override {
        ++scrolls;
        last = v->getContentOffset();
    }
    int scrolls = 0;
    Vec2 last;
};

class ScrollViewTest : public mctest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene();
        content = Node::create();
        // The content is as tall as the view but wider, so there is only horizontal room to move:
        // x runs from 660 - 2034 = -1374 up to 0.
        content->setContentSize(Size(2034, 105));
        view = ScrollView::create(Size(660, 105), content);
        view->setPosition(70, 17);
        view->setDirection(ScrollViewDirection::Horizontal);
        view->setDelegate(&watcher);
        scene()->addChild(view, 10);
    }
    Node* content = nullptr;
    ScrollView* view = nullptr;
    Watcher watcher;
};

TEST_F(ScrollViewTest, TheOffsetIsTheContainersPositionAndTheDelegateHearsOfIt) {
    view->setContentOffset(Vec2(-686, 0));
    EXPECT_EQ(content->getPosition(), Vec2(-686, 0));
    EXPECT_EQ(watcher.scrolls, 1);
    EXPECT_EQ(view->minContainerOffset(), Vec2(660 - 2034, 0));
    // A point of the content shows at the view's position plus the offset.
    EXPECT_EQ(content->convertToWorldSpace(Vec2(686, 0)), Vec2(70, 17));
}

TEST_F(ScrollViewTest, AnAnimatedMoveReportsEachFrameAndLandsOnItsOffset) {
    view->setContentOffset(Vec2(-300, 0), true);
    EXPECT_TRUE(view->isAnimating());
    step(9);  // 0.15 s
    EXPECT_FALSE(view->isAnimating());
    // The delegate must hear of the landing itself, not just of the frames before it.
    EXPECT_EQ(watcher.last, Vec2(-300, 0));
    EXPECT_GE(watcher.scrolls, 9);
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheViewInScreenPoints) {
    struct Probe : Node {
        void draw(const DrawContext& ctx) override {
            // The cast holds only because the tests draw through a NullRenderer. The clip is
            // copied here because it is gone again once the view has drawn.
            auto* r = static_cast<NullRenderer*>(ctx.renderer);
            clipped = r->hasClip();
            clip = r->clip();
        }
        bool clipped = false;
        Rect clip;
    };
    auto* p = new Probe();
    p->autorelease();
    content->addChild(p);
    step();
    EXPECT_TRUE(p->clipped);
    EXPECT_EQ(p->clip.origin, Vec2(70, 17));
    EXPECT_EQ(p->clip.size, Size(660, 105));
    EXPECT_FALSE(renderer.hasClip());  // cleared after the view
}

TEST_F(ScrollViewTest, DraggingMovesAlongTheDirectionAndBouncesBackPastTheEnd) {
    press(Vec2(300, 50));
    drag(Vec2(250, 80));
    EXPECT_TRUE(view->isDragging());
    // The finger moved by (-50, 30); the vertical 30 is dropped because the direction is
    // Horizontal.
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
    drag(Vec2(500, 80));  // 200 past the start
    // From 250 to 500 adds 250 to -50. While the finger is down the offset may pass its limit of
    // 0; the way back starts after the lift.
    EXPECT_EQ(view->getContentOffset(), Vec2(200, 0));
    lift(Vec2(500, 80));
    EXPECT_FALSE(view->isDragging());
    step(10);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWithTouchOffAreNotTaken) {
    // The view covers x 70 to 730 and y 17 to 122, so this press misses it on both axes.
    press(Vec2(20, 300));
    drag(Vec2(0, 300));
    lift(Vec2(0, 300));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setTouchEnabled(false);
    // This press is inside the view, so only the touch switch can keep it from scrolling.
    press(Vec2(300, 50));
    drag(Vec2(250, 50));
    lift(Vec2(250, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(watcher.scrolls, 0);
}

}  // namespace
