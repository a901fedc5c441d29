/*
 * Keeps the clock of interval actions and the done flag of instant ones, and turns each frame's
 * step into an update.
 */
#include "engine/Action.h"

namespace mc {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(double dt) {
    elapsed_ += dt;
    double t = duration_ > 0.f ? elapsed_ / duration_ : 1.0;
    // isDone accepts a time slightly short of the duration, so the last update still gets exactly
    // 1.0.
    if (isDone() || t > 1.0) t = 1.0;
    update(t);
}

bool ActionInterval::isDone() const {
    return elapsed_ + timeTolerance(duration_) >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double) {
    done_ = true;
    update(1.0);
}

}  // namespace mc
