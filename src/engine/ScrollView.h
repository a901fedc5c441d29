#pragma once
// A window of viewSize points onto a larger container node, clipped to the window.
//
// The content offset is the container's position in the view (0, 0 shows its bottom-left
// corner; scrolling right-to-left makes x negative). Dragging (a targeted delegate, priority
// as set, not swallowing) moves the offset along the allowed direction; on release an offset
// past the ends bounces back in 0.15 s. The delegate hears of every change of the offset,
// also on each frame of an animated move. getContentSize() is the view's size; the content's
// size is the container's.
#include "engine/Layer.h"

namespace mc {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollViewDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    static constexpr float kBounceSeconds = 0.15f;

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ScrollView();
    ~ScrollView() override;

    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setViewSize(const Size& s);
    const Size& getViewSize() const { return size_; }
    // Sets the container's size (the scrolled extent).
    void setContentSize(const Size& s) override;
    void setDirection(ScrollViewDirection d) { direction_ = d; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool c) { clipping_ = c; }
    bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Animated moves take kBounceSeconds.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // The offset range: min shows the container's far end, max (0, 0) its start.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(); }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isAnimating() const { return animating_; }

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void visit(const DrawContext& parent) override;
    void onExit() override;

private:
    void notifyScroll();
    void stopAnimation();
    void relocate();
    Vec2 clampOffset(const Vec2& o) const;

    Node* container_ = nullptr;  // a child
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    ScrollViewDelegate* delegate_ = nullptr;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool animating_ = false;
    int touchId_ = -1;
};

}  // namespace mc
