#pragma once
// The aim guide of the options: a dotted line from the gun along its aim to the first ball its
// shot would hit (within 36 points of a ball's centre, as the collision test has it) or to the
// edge of the screen. It lives on the stage layer for the whole stage and shows only while the
// option is on and the player may shoot; it reads the option once a second, not every frame.
#include "engine/Node.h"

class HelloWorld;

class AimGuide : public mc::Node {
public:
    static constexpr int kTag = 13014;
    static constexpr int kMaxDots = 48;
    static constexpr float kDotSpacing = 18.f;

    // Adds the guide to a stage layer (once).
    static void AttachTo(HelloWorld* stage);

    void update(float dt) override;

    // What the line ends on this frame, for the runner's state line.
    int dotsShown() const { return dotsShown_; }
    bool endsOnBall() const { return endsOnBall_; }

private:
    bool init() override;
    void Trace(const HelloWorld& w);

    mc::Node* dots_[kMaxDots] = {};
    int dotsShown_ = 0;
    bool endsOnBall_ = false;
    bool enabled_ = false;
    float sinceRead_ = 1e9f;
};
