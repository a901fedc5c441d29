/*
 * The base class holds the wrapped action and passes start and stop on to it, while the derived
 * classes differ only in the curve their update applies.
 */
#pragma once
// Exponential eases: the inner action runs over the same time with its progress reshaped.
#include "engine/Action.h"

namespace mc {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // A borrowed pointer: a caller that needs it beyond the life of the ease must retain it.
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    // Needs a non-null inner action and copies its duration, so a later setDuration on the inner
    // one does not change the ease.
    explicit ActionEase(ActionInterval* inner);
    ActionInterval* inner_;  // retained
};

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    void update(double t) override;

private:
    using ActionEase::ActionEase;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    void update(double t) override;

private:
    using ActionEase::ActionEase;
};

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    void update(double t) override;

private:
    using ActionEase::ActionEase;
};

}  // namespace mc
