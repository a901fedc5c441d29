#pragma once
// The scene-graph node: transform, colour, children, life cycle, timers and actions.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace mc {

class Action;
class Renderer;
class SpriteFrame;

// What a parent hands to its children while drawing.
struct DrawContext {
    Renderer* renderer = nullptr;
    Affine transform;           // node space -> design points (or the bound target's points)
    uint8_t opacity = 255;      // displayed opacity of the parent (used when cascading)
    Color3B color;              // displayed colour of the parent (used when cascading)
};

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- transform (rotation in degrees, clockwise; anchor as a fraction of the content size)
    virtual void setPosition(const Vec2& p) { position_ = p; transformDirty_ = true; markDrawChanged(); }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(const Vec2& a) { anchor_ = a; transformDirty_ = true; markDrawChanged(); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // Layers and scenes place their origin at their position, whatever their anchor.
    void ignoreAnchorPointForPosition(bool v) { ignoreAnchor_ = v; transformDirty_ = true; markDrawChanged(); }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& s) { size_ = s; transformDirty_ = true; markDrawChanged(); }
    const Size& getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; transformDirty_ = true; markDrawChanged(); }
    void setScaleX(float s) { scaleX_ = s; transformDirty_ = true; markDrawChanged(); }
    void setScaleY(float s) { scaleY_ = s; transformDirty_ = true; markDrawChanged(); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float deg) { rotation_ = deg; transformDirty_ = true; markDrawChanged(); }
    float getRotation() const { return rotation_; }
    // Bounding box of the content in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // --- appearance
    virtual void setOpacity(uint8_t o) { opacity_ = o; markDrawChanged(); }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; markDrawChanged(); }
    const Color3B& getColor() const { return color_; }
    // When on, children draw with this node's displayed opacity / colour multiplied in.
    void setCascadeOpacityEnabled(bool v) { cascadeOpacity_ = v; markDrawChanged(); }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool v) { cascadeColor_ = v; markDrawChanged(); }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setVisible(bool v) { visible_ = v; markDrawChanged(); }
    bool isVisible() const { return visible_; }

    // --- hierarchy (z-order stable for equal z: order of addition)
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    int getChildrenCount() const { return int(children_.size()); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    void* getUserData() const { return userData_; }
    void setUserData(void* p) { userData_ = p; }
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* o);  // retained

    // --- coordinates
    // position, then rotation and scale about the anchor point; the anchor sits at the position,
    // or with ignoreAnchorPointForPosition the content's origin does.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point instead of the content origin.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;

    // --- life cycle
    virtual void onEnter();                  // joined the running scene: timers and actions run
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();                   // left it: they pause
    virtual void cleanup();                  // removed for good: they stop, observers removed
    bool isRunning() const { return running_; }

    // --- timers (see Scheduler.h for the exact semantics)
    void schedule(SEL_SCHEDULE selector, float interval = 0.f);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    bool isScheduled(SEL_SCHEDULE selector) const;
    // Calls update(dt) every frame (a timer like the others, in the order of scheduling).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- frame animation: Animate shows its frames through these (sprites override them)
    virtual void setDisplayFrameForAnimation(SpriteFrame*) {}
    virtual SpriteFrame* getDisplayFrameForAnimation() const { return nullptr; }

    // --- drawing
    // Skips invisible subtrees; draws children of z < 0, then this node, then the others, in
    // (z, order of addition). Children get this node's opacity and colour in ctx only when it
    // cascades them.
    virtual void visit(const DrawContext& parent);
    // Draws this node alone (children are drawn by visit). ctx.transform is this node's;
    // ctx.opacity and ctx.color are what the parent cascades (255 and white when it does not).
    virtual void draw(const DrawContext&) {}

    // --- change marks (StaticLayer relies on them to skip walking children that hold still)
    // Something this node draws changed: marks it and its ancestors up to one already marked.
    // Node's and Sprite's setters and the hierarchy calls mark; a new node starts marked.
    void markDrawChanged() {
        for (Node* n = this; n && !n->drawChanged_; n = n->parent_) n->drawChanged_ = true;
    }
    bool drawChanged() const { return drawChanged_; }
    // True when every change of what this node draws goes through markDrawChanged: Node and
    // Sprite themselves. A subclass may draw from state of its own and is not trusted.
    virtual bool marksDrawChanges() const;
    // Clears the marks of this subtree; true when every node below this one marks its changes.
    bool clearDrawMarks();

protected:
    template <class F>
    void forEachChildSnapshot(F f);
    void sortChildrenIfNeeded();
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool visible_ = true;
    int zOrder_ = 0;
    unsigned arrival_ = 0;  // order of addition, for a stable sort among equal z
    int tag_ = -1;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    unsigned nextArrival_ = 0;
    bool childrenDirty_ = false;
    bool running_ = false;
    mutable bool transformDirty_ = true;
    bool drawChanged_ = true;
    mutable Affine transform_;
};

}  // namespace mc
