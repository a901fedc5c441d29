#pragma once
// Interval actions: movement, scale, rotation, fade, tint, delay, composites, frame animation,
// the card turn and the camera follow. Every create() returns an autoreleased action.
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace mc {

class SpriteFrame;

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, const Vec2& end) : MoveBy(duration, Vec2()), end_(end) {}
    Vec2 end_;
};

struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// Cubic Bézier from the start position; BezierBy's points are relative to it.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    BezierBy(float duration, const BezierConfig& c) : ActionInterval(duration), config_(c) {}
    BezierConfig config_;
    BezierConfig relative_;
    Vec2 start_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

private:
    BezierTo(float duration, const BezierConfig& c) : BezierBy(duration, c) {}
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 1.f, startY_ = 1.f;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    float byX_, byY_;
};

// Turns to the given angle (degrees, clockwise) the shorter way; the difference from the
// current angle (taken modulo 360) is folded by one turn at most, so a target several turns
// away is reached by spinning (18000 from 0 spins 17640 degrees, ending at the same angle).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    RotateTo(float duration, float deg) : ActionInterval(duration), end_(deg) {}
    float end_;
    float start_ = 0.f, delta_ = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    RotateBy(float duration, float deg) : ActionInterval(duration), delta_(deg) {}
    float delta_;
    float start_ = 0.f;
};

// Fades from the opacity at start. FadeIn goes to 255, FadeOut to 0.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    FadeTo(float duration, uint8_t o) : ActionInterval(duration), end_(o) {}
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    TintTo(float duration, int r, int g, int b) : ActionInterval(duration), to_{r, g, b} {}
    int to_[3];
    int from_[3] = {255, 255, 255};
    int delta_[3] = {0, 0, 0};
};

// Adds the deltas to the colour at start (each channel kept in 0..255).
class TintBy : public TintTo {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;

private:
    TintBy(float duration, int r, int g, int b) : TintTo(duration, r, g, b) {}
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after another; an action starts (and reads its node) when its turn comes.
class Sequence : public ActionInterval {
public:
    // create(a, b, c, nullptr): the closing nullptr is optional; null parts are skipped.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, listPart<FiniteTimeAction>(rest)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) { return create({a, b}); }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // create(a, b, c, nullptr): the closing nullptr is optional; null parts are skipped.
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, listPart<FiniteTimeAction>(rest)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) { return create({a, b}); }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* inner_;  // retained
    unsigned times_;
    unsigned done_ = 0;
};

// Restarts its action whenever it ends, carrying the time left over into the new round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

private:
    explicit RepeatForever(ActionInterval* action);
    ActionInterval* inner_;  // retained
};

// The frames of a frame animation and the time each one shows.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.f);
    ~Animation() override;
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float d) { delay_ = d; }
    float getDuration() const { return delay_ * float(frames_.size()); }
    // Off by default: the node keeps the last frame when the animation ends.
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }

private:
    std::vector<SpriteFrame*> frames_;  // retained
    float delay_ = 0.f;
    bool restore_ = false;
};

// Shows each frame for the animation's delay through Node::setDisplayFrameForAnimation.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Animation* getAnimation() const { return animation_; }

private:
    explicit Animate(Animation* animation);
    Animation* animation_;  // retained
    SpriteFrame* original_ = nullptr;
    int shown_ = -1;
};

// A card turn about the node's vertical axis: the node's width is projected by cos(angle) as
// the angle runs from angleZ to angleZ + deltaAngleZ (degrees). Past 90 degrees the width turns
// negative, so the node shows mirrored, as the back of a turned card does. The projection
// scales the node's vertical scale, which a turn leaves alone. Radius and the x angle of the
// camera are accepted and do not change the picture.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    // True while the current angle shows the node's back (|cos| negative).
    bool isShowingBack() const { return back_; }

private:
    OrbitCamera(float duration, float angleZ, float deltaAngleZ)
        : ActionInterval(duration), angle_(angleZ), delta_(deltaAngleZ) {}
    float angle_, delta_;
    float base_ = 1.f;
    bool back_ = false;
};

// Moves its node so that the followed node stays at the centre of the screen, without showing
// anything outside the world rectangle (in the node's parent space). A zero rectangle means no
// limit. It runs until the followed node leaves the scene.
class Follow : public Action {
public:
    static Follow* create(Node* followed, const Rect& world = Rect());
    ~Follow() override;
    void step(double dt) override;
    bool isDone() const override;

private:
    Follow(Node* followed, const Rect& world);
    Node* followed_;  // retained
    bool bounded_ = false;
    float minX_ = 0.f, maxX_ = 0.f, minY_ = 0.f, maxY_ = 0.f;
};

}  // namespace mc
