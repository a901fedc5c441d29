#pragma once
// Actions map frame time onto a node. An interval action adds dt to its elapsed time each frame
// (double precision), shows update(min(1, elapsed / duration)) and is done on the frame its
// elapsed time reaches its duration (within 1e-9 s and the
// float rounding of the duration). An instant action does its work on its first
// step. Composite actions (Sequence, Spawn, Repeat, eases) drive their parts through update(t).
#include "engine/Ref.h"

namespace mc {

class Node;

class Action : public Ref {
public:
    // Called when the action starts running on target (also on every restart by a composite).
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // One frame of dt seconds.
    virtual void step(double dt) = 0;
    // Progress t in 0..1 (double, so that composites find their parts' boundaries exactly).
    virtual void update(double) {}

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // not retained here: the action manager retains it while running
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.f;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) { duration_ = duration; }
    double elapsed_ = 0.0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// How close frame time must come to a boundary of t seconds to count as reaching it: 1e-9 s,
// plus the rounding of t itself when it was given as a float (0.1f is a little above 0.1).
inline double timeTolerance(double t) { return 1e-9 + (t < 0 ? -t : t) * 1.2e-7; }

// Helper for the create() factories: hands the new object to the pool.
template <class T>
T* autoreleased(T* p) {
    p->autorelease();
    return p;
}

}  // namespace mc
