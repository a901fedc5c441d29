/*
 * Implements the scene graph's tree, transforms, life cycle and draw order. A parent holds one
 * reference to each child and numbers children as they arrive, which breaks ties between equal
 * z-orders. Timers and actions live in the Director's scheduler and action manager with the node
 * as their target; onEnter resumes them, onExit pauses them, and cleanup or destruction drops
 * them. Transforms are computed on demand and cached, and child lists are sorted only when a visit
 * finds them out of date.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <typeinfo>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"

namespace mc {

namespace {
Scheduler& scheduler() { return Director::instance().getScheduler(); }
ActionManager& actions() { return Director::instance().getActionManager(); }
}  // namespace

Node* Node::create() {
    Node* n = new Node();
    n->init();
    n->autorelease();
    return n;
}

Node::Node() = default;

// Children are unlinked and released without onExit or cleanup. One that somebody else still holds
// lives on with a null parent instead of a dangling one.
Node::~Node() {
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
    if (userObject_) userObject_->release();
    scheduler().forgetTarget(this);
    actions().forgetTarget(this);
    NotificationCenter::instance().removeAllObservers(this);
}

// Transforms all four corners and takes the extremes, because rotation or a negative scale can put
// any corner on any side. A 100 by 50 node turned by 90 degrees gets a box 50 wide and 100 high.
Rect Node::boundingBox() const {
    Affine t = nodeToParentTransform();
    Vec2 c[4] = {t.apply({0.f, 0.f}), t.apply({size_.width, 0.f}), t.apply({size_.width, size_.height}),
                 t.apply({0.f, size_.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// --- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

// The shorter overloads keep the z-order and tag already stored in the child. Their null tests
// only let a null pointer get as far as the check in the three-argument overload.
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    assert(child && !child->parent_ && child != this);
    if (!child || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    markDrawChanged();
    // The child is fully linked before it enters, so its onEnter can use its parent. When this
    // node is not running yet, the child enters later through this node's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Out of the list first, so that whatever onExit or cleanup does sees the tree without it.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    markDrawChanged();
    // parent_ stays set during onExit and cleanup, so the child can still reach its former parent
    // from them.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Gives back the reference taken in addChild. This may delete the child, so it has to be the
    // last step.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number puts the child behind its equals even when z is unchanged: with A and
    // B both at z 0, reordering A to 0 draws it after B.
    child->arrival_ = nextArrival_++;
    childrenDirty_ = true;
    markDrawChanged();
}

// Compares the exact dynamic type, so a subclass counts as not marking its changes unless it
// overrides this.
bool Node::marksDrawChanges() const { return typeid(*this) == typeid(Node); }

bool Node::clearDrawMarks() {
    drawChanged_ = false;
    bool trusted = true;
    for (Node* c : children_) {
        // The calls stand left of && so that they run even once trusted is false. A child left
        // marked under cleared ancestors would stop markDrawChanged at itself, and its next change
        // would not reach them.
        trusted = c->marksDrawChanges() && trusted;
        trusted = c->clearDrawMarks() && trusted;
    }
    return trusted;
}

void Node::setZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::setUserObject(Ref* o) {
    // Retaining before releasing keeps the object alive when the same one is set again.
    if (o) o->retain();
    if (userObject_) userObject_->release();
    userObject_ = o;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenDirty_) return;
    // (z, arrival) is a total order, so a plain sort is stable and does not allocate.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// --- coordinates

Affine Node::nodeToParentTransform() const {
    // Setters of position, anchor, size, scale, rotation and the ignore flag set transformDirty_.
    // Code that writes those fields directly must set it too, or the old matrix stays in use.
    if (!transformDirty_) return transform_;
    const float kRadians = 3.14159265358979323846f / 180.f;
    float c = 1.f, s = 0.f;
    if (rotation_ != 0.f) {
        c = std::cos(rotation_ * kRadians);
        s = std::sin(rotation_ * kRadians);
    }
    Vec2 ap = getAnchorPointInPoints();
    // Rotation and scale turn about the anchor; without ignoreAnchor the anchor sits at the
    // position, with it the content origin does.
    Vec2 p = ignoreAnchor_ ? position_ + ap : position_;
    Affine t;
    t.a = c * scaleX_;
    // With y pointing up, these signs turn positive angles clockwise: at 90 degrees the point (1,
    // 0) goes to (0, -1).
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    // Chosen so that the anchor lands on p. With anchor offset (50, 25), scale 2 and p (200, 100),
    // tx is 200 - 100 = 100, and the anchor maps to 2 * 50 + 100 = 200.
    t.tx = p.x - (t.a * ap.x + t.c * ap.y);
    t.ty = p.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // The parent's matrix goes on the left because it applies after the child's.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// --- life cycle

// Runs f on each child there was when it started, skipping any that left meanwhile: a child's
// onEnter, onExit or cleanup may add or remove its siblings.
template <class F>
void Node::forEachChildSnapshot(F f) {
    if (children_.empty()) return;
    std::vector<Node*> kids = children_;
    // A sibling that f removes may lose its last owner. These references keep it alive until the
    // loop is over, so that reading its parent_ stays valid.
    for (Node* k : kids) k->retain();
    for (Node* k : kids)
        if (k->parent_ == this) f(k);
    for (Node* k : kids) k->release();
}

void Node::onEnter() {
    // Set before the children enter: a child added from a sibling's onEnter is then entered by
    // addChild, and the running_ test below keeps children from entering twice.
    running_ = true;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    forEachChildSnapshot([](Node* k) {
        if (!k->running_) k->onEnter();
    });
}

void Node::onExit() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    running_ = false;
    forEachChildSnapshot([](Node* k) {
        if (k->running_) k->onExit();
    });
}

// Unlike onExit, which only pauses, this discards timers and actions for the whole subtree. A node
// removed without cleanup picks them up again on its next onEnter.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    NotificationCenter::instance().removeAllObservers(this);
    forEachChildSnapshot([](Node* k) { k->cleanup(); });
}

// --- timers

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    // The last argument starts the timer paused while the node is outside the running scene;
    // onEnter resumes it. runAction does the same for actions.
    scheduler().schedule(this, selector, interval, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    scheduler().scheduleOnce(this, selector, delay, !running_);
}

void Node::unschedule(SEL_SCHEDULE selector) { scheduler().unschedule(this, selector); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return scheduler().isScheduled(this, selector); }

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to the node, so the timer must go before the node does; the
    // destructor's forgetTarget sees to that. unscheduleUpdate finds it by the same "update" key.
    scheduler().schedule([this](float dt) { update(dt); }, this, 0.f, "update", !running_);
}

void Node::unscheduleUpdate() { scheduler().unschedule(this, "update"); }

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actions().removeAction(action); }

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

int Node::numberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

// --- drawing

void Node::visit(const DrawContext& parent) {
    if (!visible_) return;
    DrawContext ctx = parent;
    ctx.transform = parent.transform.concat(nodeToParentTransform());
    sortChildrenIfNeeded();
    if (children_.empty()) {
        draw(ctx);
        return;
    }
    DrawContext childCtx = ctx;
    // Opacities multiply as fractions of 255: 128 under 128 gives 64. Without cascading, children
    // get 255, which also cuts them off from the opacity of nodes further up.
    childCtx.opacity = cascadeOpacity_ ? uint8_t(unsigned(opacity_) * parent.opacity / 255) : 255;
    childCtx.color = cascadeColor_ ? Color3B(uint8_t(unsigned(color_.r) * parent.color.r / 255),
                                             uint8_t(unsigned(color_.g) * parent.color.g / 255),
                                             uint8_t(unsigned(color_.b) * parent.color.b / 255))
                                   : Color3B();
    size_t i = 0;
    // The count is read once, so drawing a child must not add to or remove from this list.
    const size_t n = children_.size();
    for (; i < n && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(childCtx);
    draw(ctx);
    for (; i < n; ++i) children_[i]->visit(childCtx);
}

}  // namespace mc
