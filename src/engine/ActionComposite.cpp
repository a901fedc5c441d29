// Sequence, Spawn, Repeat and RepeatForever.
#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"

namespace mc {

namespace {

// Null entries are dropped before the retain, so the loops over the parts, up to the release in
// the destructors, need no null check.
void retainAll(std::vector<FiniteTimeAction*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (FiniteTimeAction* a : list) a->retain();
}

}  // namespace

// --- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0.f), actions_(actions) {
    retainAll(actions_);
    double total = 0.0;
    for (FiniteTimeAction* a : actions_) {
        // A part starts at the sum of the durations before it: parts of 1, 0 and 2 s start at 0, 1
        // and 1, and the total is 3.
        starts_.push_back(total);
        total += a->getDuration();
    }
    duration_ = float(total);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Finished parts were already stopped in update, so at most the running one is left to stop.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(double t) {
    // At t = 1 everything finishes, whatever rounding did to the sum of the durations.
    double now = t >= 1.0 ? HUGE_VAL : t * duration_;
    // A part's update may stop this sequence, which clears target_. Comparing it with the target
    // held here ends the loop before another part is started.
    Node* target = target_;
    while (current_ < actions_.size() && target_ == target) {
        FiniteTimeAction* a = actions_[current_];
        double start = starts_[current_];
        double d = a->getDuration();
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        // A long frame can finish several parts in one update. With parts of 1 and 2 s, now = 1.5
        // finishes the first, then starts the second and gives it (1.5 - 1) / 2 = 0.25.
        if (now + timeTolerance(start + d) >= start + d) {
            // Moved on before the final update, so that a stop() arriving from inside it finds no
            // started part and does not stop this one a second time.
            ++current_;
            currentStarted_ = false;
            a->update(1.0);
            a->stop();
            continue;
        }
        a->update(d > 0.0 ? (now - start) / d : 1.0);
        break;
    }
}

// --- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return autoreleased(new Spawn(actions)); }

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0.f), actions_(actions) {
    retainAll(actions_);
    // The longest part sets the duration; shorter ones finish earlier, in update.
    for (FiniteTimeAction* a : actions_) duration_ = std::max(duration_, a->getDuration());
    finished_.assign(actions_.size(), false);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared on each start, so that a composite can run the same spawn again.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(double t) {
    double now = t >= 1.0 ? HUGE_VAL : t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        double d = actions_[i]->getDuration();
        if (now + timeTolerance(d) >= d) {
            // Marked before the final update, so that a stop() from inside it skips this part,
            // which is stopped just below.
            finished_[i] = true;
            actions_[i]->update(1.0);
            actions_[i]->stop();
        } else {
            // A part of no time passes the test above, so the division never sees a zero d.
            actions_[i]->update(now / d);
        }
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? autoreleased(new Repeat(action, times)) : nullptr;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * float(times)), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update has already stopped the inner action, and with times_ at 0 it
    // was never started.
    if (done_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(double t) {
    double d = inner_->getDuration();
    // Rounds done so far, in units of the inner duration (all of them at t = 1).
    double rounds = t >= 1.0 ? double(times_) : (d > 0.0 ? t * duration_ / d : double(times_));
    Node* target = target_;
    // Asks whether the end of round done_ + 1 has been reached. For an inner 2 s repeated 3 times,
    // t = 0.5 gives rounds = 0.5 * 6 / 2 = 1.5: the first check is (1.5 - 0 - 1) * 2 = 1 and ends
    // a round, the second is -1 and leaves the loop, and the inner action then gets 0.5. An inner
    // action of no time runs all its rounds in one update.
    while (done_ < times_ && target_ == target && (rounds - done_ - 1) * d + timeTolerance(rounds * d) >= 0.0) {
        ++done_;
        inner_->update(1.0);
        inner_->stop();
        if (done_ < times_) inner_->startWithTarget(target);
    }
    // The tolerance can end a round a hair early, which leaves rounds - done_ just below zero; the
    // clamp keeps the progress from going negative.
    if (done_ < times_ && target_ == target) inner_->update(std::max(0.0, rounds - done_));
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    Node* target = target_;
    inner_->step(dt);
    // The inner step may have stopped this action; restarting the inner one then would revive it
    // on a node it has left.
    if (!inner_->isDone() || target_ != target) return;
    // Read before the restart, which zeroes the elapsed time. A 1 s round with 1.03 s elapsed
    // passes 0.03 s on. There is one restart per frame at most; an excess longer than a round
    // stays in the inner elapsed time for the next frames.
    double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target);
    // The time past the end of the round belongs to the next one (a round of no time waits
    // for the next frame, or it would run twice in this one).
    if (inner_->getDuration() > 0.f) inner_->step(std::max(0.0, over));
}

}  // namespace mc
