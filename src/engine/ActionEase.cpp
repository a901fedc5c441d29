/*
 * Wraps an interval action and feeds it reshaped progress. The wrapper's own clock measures the
 * time and the inner action is driven through update alone, so its elapsed time does not advance.
 * The create functions turn a null action away because the constructor reads its duration at once.
 */
#include "engine/ActionEase.h"

#include <cmath>

namespace mc {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {
    inner_->retain();
}

ActionEase::~ActionEase() { inner_->release(); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* a) {
    return a ? autoreleased(new EaseExponentialIn(a)) : nullptr;
}

// The exponential curves miss 0 and 1 by 2^-10; the ends are pinned so the action lands exactly.
void EaseExponentialIn::update(double t) {
    // Halfway through, the inner action is at 2^-5, about 0.03.
    inner_->update(t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : std::pow(2.0, 10.0 * (t - 1.0)));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* a) {
    return a ? autoreleased(new EaseExponentialOut(a)) : nullptr;
}

void EaseExponentialOut::update(double t) {
    // The mirror image: t = 0.5 already gives 1 - 2^-5, about 0.97.
    inner_->update(t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t));
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* a) {
    return a ? autoreleased(new EaseExponentialInOut(a)) : nullptr;
}

void EaseExponentialInOut::update(double t) {
    double v;
    // Each half squeezes one curve into half the range, and they meet at 0.5: t = 0.25 gives about
    // 0.016 and t = 0.75 about 0.984.
    if (t <= 0.0) v = 0.0;
    else if (t >= 1.0) v = 1.0;
    else if (t < 0.5) v = 0.5 * std::pow(2.0, 10.0 * (2.0 * t - 1.0));
    else v = 0.5 * (2.0 - std::pow(2.0, -10.0 * (2.0 * t - 1.0)));
    inner_->update(v);
}

}  // namespace mc
