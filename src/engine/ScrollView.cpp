/*
 * Scrolls a container child by moving its position, which is itself the content offset. Touches
 * move it directly, and on release relocate starts an animated move if it lies outside the range.
 * An animated move pairs an action on the container with a scheduler timer that reports each frame
 * to the delegate; animating_ covers both, and stopAnimation ends them together. visit clips the
 * drawing to the view's box.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

namespace mc {

namespace {
const int kAnimationTag = 0x5c011;
const char* const kAnimationKey = "ScrollView.animation";
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    ScrollView* v = new ScrollView();
    v->setViewSize(viewSize);
    v->setContainer(container ? container : Node::create());
    v->init();
    v->autorelease();
    return v;
}

ScrollView::ScrollView() {
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

// The timer's function captures this and the scheduler does not retain the target, so a timer left
// behind would call into a deleted view.
ScrollView::~ScrollView() { Director::instance().getScheduler().unschedule(this, kAnimationKey); }

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    // With the anchor at the bottom-left corner, the container's position equals the offset at any
    // scale.
    container_->setAnchorPoint(Vec2(0.f, 0.f));
    addChild(container_);
}

// Calls the Node version by name because the override here resizes the container instead.
void ScrollView::setViewSize(const Size& s) { Node::setContentSize(s); }

void ScrollView::setContentSize(const Size& s) {
    if (container_) container_->setContentSize(s);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size& c = container_->getContentSize();
    // A view 200 wide over content 500 wide at scale 1 gives -300. Content 100 wide would give
    // 100, which is cut to 0, so small content rests at the start and the lower bound never
    // exceeds the upper one that clampOffset passes to std::clamp.
    return Vec2(std::min(0.f, size_.width - c.width * container_->getScaleX()),
                std::min(0.f, size_.height - c.height * container_->getScaleY()));
}

Vec2 ScrollView::clampOffset(const Vec2& o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y));
}

void ScrollView::notifyScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    if (container_) container_->stopActionByTag(kAnimationTag);
    Director::instance().getScheduler().unschedule(this, kAnimationKey);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceSeconds);
        return;
    }
    stopAnimation();
    if (!container_) return;
    // A bounceable view keeps an offset past the ends here; only the end of a touch pulls it back.
    container_->setPosition(bounceable_ ? offset : clampOffset(offset));
    notifyScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!container_) return;
    stopAnimation();
    animating_ = true;
    Action* move = Sequence::create(MoveTo::create(seconds, offset), CallFunc::create([this] {
        // Cleared before the delegate is told, so it sees a finished move and may start another
        // from its call-back.
        animating_ = false;
        Director::instance().getScheduler().unschedule(this, kAnimationKey);
        notifyScroll();
    }), nullptr);
    move->setTag(kAnimationTag);
    container_->runAction(move);
    // Every frame of the move is a scroll the delegate hears of (the last one from the call-back).
    Director::instance().getScheduler().schedule([this](float) { notifyScroll(); }, this, 0.f, kAnimationKey,
                                                 !running_);
}

bool ScrollView::ccTouchBegan(Touch* touch, Event*) {
    if (dragging_ || !container_) return false;
    // A hidden ancestor hides this view too, so the whole parent chain must be visible for a touch
    // to count.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (p.x < 0.f || p.y < 0.f || p.x > size_.width || p.y > size_.height) return false;
    // A new touch catches a moving container where it is, so the animation does not pull against
    // the finger.
    stopAnimation();
    dragging_ = true;
    touchMoved_ = false;
    touchId_ = touch->getID();
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event*) {
    // Other fingers are ignored until the one that began the drag ends.
    if (!dragging_ || touch->getID() != touchId_) return;
    // The finger's move in the view's own space, so a scaled view scrolls with the finger.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == ScrollViewDirection::Horizontal) delta.y = 0.f;
    if (direction_ == ScrollViewDirection::Vertical) delta.x = 0.f;
    if (delta.x == 0.f && delta.y == 0.f) return;
    touchMoved_ = true;
    Vec2 next = getContentOffset() + delta;
    container_->setPosition(bounceable_ ? next : clampOffset(next));
    notifyScroll();
}

void ScrollView::ccTouchEnded(Touch* touch, Event*) {
    if (!dragging_ || touch->getID() != touchId_) return;
    dragging_ = false;
    touchId_ = -1;
    relocate();
}

void ScrollView::ccTouchCancelled(Touch* touch, Event* event) { ccTouchEnded(touch, event); }

void ScrollView::relocate() {
    // Without bouncing, a drag has already been clamped, so there is normally nothing to move
    // back.
    Vec2 now = getContentOffset(), inside = clampOffset(now);
    if (inside != now) setContentOffset(inside, true);
}

void ScrollView::onExit() {
    // A view leaving the stage may not get the end of its touch; a dragging_ left true would make
    // ccTouchBegan refuse every later one.
    dragging_ = false;
    touchId_ = -1;
    Layer::onExit();
}

void ScrollView::visit(const DrawContext& parent) {
    if (!visible_ || !clipping_ || !parent.renderer) {
        Layer::visit(parent);
        return;
    }
    // The clip is the view's box in the points of whatever is being drawn into.
    Affine t = parent.transform.concat(nodeToParentTransform());
    // All four corners are needed because a rotated view has its extremes at any of them; the clip
    // is the upright box around them.
    Vec2 c[4] = {t.apply({0.f, 0.f}), t.apply({size_.width, 0.f}), t.apply({size_.width, size_.height}),
                 t.apply({0.f, size_.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Rect clip(x0, y0, x1 - x0, y1 - y0);
    // Quads queued before this view must be sent before the clip is set, or they would be cut by
    // it.
    parent.renderer->flush();
    parent.renderer->setClip(&clip);
    Layer::visit(parent);
    // Sends the view's own quads while the clip still applies.
    parent.renderer->flush();
    parent.renderer->setClip(nullptr);
}

}  // namespace mc
