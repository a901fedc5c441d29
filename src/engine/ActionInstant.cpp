/*
 * One-off actions that change the target node or call back into other code. The work sits in
 * update, which ignores its progress argument and does the whole job on each call, whether it
 * comes from ActionInstant::step or from a composite. startWithTarget must come first, since the
 * node actions use target_ without a check.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace mc {

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(double) { target_->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(double) { target_->setVisible(false); }

Place* Place::create(const Vec2& p) { return autoreleased(new Place(p)); }
void Place::update(double) { target_->setPosition(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
void RemoveSelf::update(double) { target_->removeFromParentAndCleanup(cleanup_); }

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    auto* a = new CallFunc();
    a->callTarget_ = target;
    a->selector_ = selector;
    // Held so that the receiver lives as long as the action; the destructor gives it back. A null
    // target is accepted and makes update do nothing.
    if (target) target->retain();
    return autoreleased(a);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

CallFunc::~CallFunc() {
    if (callTarget_) callTarget_->release();
}

void CallFunc::update(double) {
    // Each create fills in either the function or the target and selector pair; an empty function
    // with no pair does nothing.
    if (fn_) fn_();
    else if (callTarget_ && selector_) (callTarget_->*selector_)();
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    auto* a = new CallFuncN();
    a->callTarget_ = target;
    a->selector_ = selector;
    if (target) target->retain();
    return autoreleased(a);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

CallFuncN::~CallFuncN() {
    if (callTarget_) callTarget_->release();
}

void CallFuncN::update(double) {
    // The callback receives the node the action is running on, so one function can serve many
    // nodes.
    if (fn_) fn_(target_);
    else if (callTarget_ && selector_) (callTarget_->*selector_)(target_);
}

}  // namespace mc
