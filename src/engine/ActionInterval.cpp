/*
 * Moves, scales, turns, fades, tints and re-frames nodes over time, and keeps a followed node in
 * view. An action reads its node's state in startWithTarget, so what it does depends on the node
 * at start rather than at creation. update(t) then sets a value computed from that start state,
 * which keeps rounding errors from adding up; t is the fraction of the way, 0 at the start and 1
 * at the end. Subclasses such as MoveTo, ScaleBy and TintBy let the base class capture the start,
 * then rewrite the end or delta that the inherited update uses. Follow has no fraction and
 * recomputes the position on every step.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace mc {

namespace {
// The fraction is applied in double and the result narrowed once; lerp(10, 20, 0.25) gives 12.5.
// Nothing is clamped here, so a t outside 0..1 extrapolates.
float lerp(float a, float b, double t) { return float(a + (b - a) * t); }
Vec2 lerp(const Vec2& a, const Vec2& b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
// The four weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. The curve begins at a
// and ends at d, and is only pulled towards b and c.
float bezier(float a, float b, float c, float d, double t) {
    double u = 1.0 - t;
    return float(u * u * u * a + 3.0 * t * u * u * b + 3.0 * t * t * u * c + t * t * t * d);
}
}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// The position is set outright, so a move made by other code while this runs is overwritten by the
// next update.
void MoveBy::update(double t) {
    target_->setPosition(lerp(start_, start_ + delta_, t));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return autoreleased(new MoveTo(duration, position)); }

// The base call has to come first, because it sets start_. From (10, 0) to an end of (30, 0) the
// delta becomes (20, 0), and the inherited update does the rest.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& c) { return autoreleased(new BezierBy(duration, c)); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    relative_ = config_;
}

void BezierBy::update(double t) {
    const BezierConfig& c = relative_;
    float x = bezier(0.f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t);
    float y = bezier(0.f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t);
    target_->setPosition(start_ + Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& c) { return autoreleased(new BezierTo(duration, c)); }

// Turns the absolute points into offsets from the start, which is the form the inherited update
// expects. config_ itself stays absolute, so a second start from another place still ends at the
// same point.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    relative_.controlPoint_1 = config_.controlPoint_1 - start_;
    relative_.controlPoint_2 = config_.controlPoint_2 - start_;
    relative_.endPosition = config_.endPosition - start_;
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return autoreleased(new ScaleTo(duration, sx, sy)); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return autoreleased(new ScaleBy(duration, sx, sy)); }

// Until this runs, endX_ and endY_ hold the bare factors. The factors are kept apart in byX_ and
// byY_ because the ends are overwritten on each start: a scale of 2 with a factor of 1.5 ends at
// 3, and started again from 3 it ends at 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float duration, float deg) { return autoreleased(new RotateTo(duration, deg)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign, so -450 becomes -90. The first update writes the folded angle to the
    // node, which looks the same.
    start_ = std::fmod(target->getRotation(), 360.f);
    // One fold only: a target many turns away spins there ("to 18000 degrees in 100 s").
    delta_ = end_ - start_;
    // From 350 to 10 the difference is -340, and adding a turn makes it +20. A difference of
    // exactly 180 or -180 is left alone and keeps its direction.
    if (delta_ > 180.f) delta_ -= 360.f;
    if (delta_ < -180.f) delta_ += 360.f;
}

void RotateTo::update(double t) { target_->setRotation(lerp(start_, start_ + delta_, t)); }

RotateBy* RotateBy::create(float duration, float deg) { return autoreleased(new RotateBy(duration, deg)); }

// Unlike RotateTo, nothing is folded here, so a delta of 720 makes two full turns and the node's
// rotation keeps the sum.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(double t) { target_->setRotation(lerp(start_, start_ + delta_, t)); }

FadeTo* FadeTo::create(float duration, uint8_t o) { return autoreleased(new FadeTo(duration, o)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(double t) {
    // Rounds to nearest instead of cutting off: halfway from 255 to 0 is 127.5, which becomes 128.
    target_->setOpacity(uint8_t(std::lround(lerp(float(start_), float(end_), t))));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(duration, r, g, b));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B& c = target->getColor();
    from_[0] = c.r;
    from_[1] = c.g;
    from_[2] = c.b;
    // The deltas are ints because a darkening channel needs a negative one, which uint8_t could
    // not hold.
    for (int i = 0; i < 3; ++i) delta_[i] = to_[i] - from_[i];
}

void TintTo::update(double t) {
    uint8_t ch[3];
    for (int i = 0; i < 3; ++i) {
        long v = std::lround(from_[i] + delta_[i] * t);
        // The clamp comes before the narrowing, so a value just outside 0..255 stays at the limit
        // instead of wrapping round.
        ch[i] = uint8_t(std::clamp(v, 0L, 255L));
    }
    target_->setColor(Color3B(ch[0], ch[1], ch[2]));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return autoreleased(new TintBy(duration, dr, dg, db));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B& c = target->getColor();
    from_[0] = c.r;
    from_[1] = c.g;
    from_[2] = c.b;
    // Here to_ holds signed offsets, not a target colour. Clamping the end rather than each step
    // spreads the change over the whole duration: 200 with +100 ends at 255, so the delta is 55
    // and the limit is reached only at t = 1.
    for (int i = 0; i < 3; ++i) delta_[i] = std::clamp(from_[i] + to_[i], 0, 255) - from_[i];
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

// --- frame animation

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delay_ = delay;
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

// A null frame is skipped and so adds nothing to the duration. A frame added twice is retained
// twice, matching the one release per entry in the destructor.
void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

Animate* Animate::create(Animation* animation) { return animation ? autoreleased(new Animate(animation)) : nullptr; }

// The length is worked out once, here: 4 frames at 0.25 s last 1 s. A delay set on the animation
// later does not change it. create() has to reject null because the animation is read before the
// body runs.
Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {
    animation_->retain();
}

Animate::~Animate() {
    if (original_) original_->release();
    animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update always sets a frame. The action may be started
    // again, hence the release of the frame saved by an earlier start.
    shown_ = -1;
    if (original_) original_->release();
    original_ = nullptr;
    if (animation_->getRestoreOriginalFrame()) {
        original_ = target->getDisplayFrameForAnimation();
        if (original_) original_->retain();
    }
}

void Animate::stop() {
    // The saved frame goes back before the base class stops the action, because this needs
    // target_.
    if (target_ && original_ && animation_->getRestoreOriginalFrame()) target_->setDisplayFrameForAnimation(original_);
    ActionInterval::stop();
}

void Animate::update(double t) {
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    int n = int(frames.size());
    // With 4 frames, t = 0.5 gives index 2, and t = 1 gives 4, which min brings back to 3. The
    // small addend keeps a product that falls a hair short of a whole number from showing the
    // previous frame once more.
    int index = std::min(n - 1, int(std::floor(t * n + 1e-6)));
    if (index == shown_) return;
    shown_ = index;
    target_->setDisplayFrameForAnimation(frames[size_t(index)]);
}

// --- card turn

OrbitCamera* OrbitCamera::create(float duration, float, float, float angleZ, float deltaAngleZ, float, float) {
    return autoreleased(new OrbitCamera(duration, angleZ, deltaAngleZ));
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The horizontal scale could not serve as the base, since update overwrites it: a turn ending
    // at 90 degrees leaves it at 0, and a second turn from 270 to 360 must still find the full
    // width. The update below sets the starting angle at once.
    base_ = target->getScaleY();
    update(0.0);
}

void OrbitCamera::update(double t) {
    const double kRadians = 3.14159265358979323846 / 180.0;
    double c = std::cos((angle_ + delta_ * t) * kRadians);
    // cos(90) is not exactly 0 in floating point; an edge-on card is drawn as nothing.
    if (std::fabs(c) < 1e-6) c = 0.0;
    // Taken after the snap to zero, so an edge-on card counts as front. At 135 degrees with a base
    // of 2 the scale is about -1.41 and the back shows.
    back_ = c < 0.0;
    target_->setScaleX(float(base_ * c));
}

// --- camera follow

Follow* Follow::create(Node* followed, const Rect& world) {
    return followed ? autoreleased(new Follow(followed, world)) : nullptr;
}

Follow::Follow(Node* followed, const Rect& world) : followed_(followed) {
    followed_->retain();
    if (world.size.width == 0.f && world.size.height == 0.f) return;
    bounded_ = true;
    Size win = Director::instance().getWinSize();
    // The limits apply to the moving node's position, so they are the world's edges negated. A
    // world from x = 0 to 2000 in a window 800 wide gives -1200..0.
    minX_ = -(world.maxX() - win.width);
    maxX_ = -world.minX();
    minY_ = -(world.maxY() - win.height);
    maxY_ = -world.minY();
    // A world narrower than the screen stays centred.
    if (maxX_ < minX_) minX_ = maxX_ = (minX_ + maxX_) * 0.5f;
    // Besides centring, this keeps min <= max, which std::clamp requires. A world 240 high from y
    // = 0 in a window of 480 gives 240 and 0, so both become 120.
    if (maxY_ < minY_) minY_ = maxY_ = (minY_ + maxY_) * 0.5f;
}

Follow::~Follow() { followed_->release(); }

void Follow::step(double) {
    Size win = Director::instance().getWinSize();
    // In a window 800 wide, a followed x of 1000 puts the node at -600, which brings the followed
    // node to 400, the centre. The elapsed time plays no part, so the view does not lag behind.
    Vec2 p = Vec2(win.width * 0.5f, win.height * 0.5f) - followed_->getPosition();
    if (bounded_) {
        p.x = std::clamp(p.x, minX_, maxX_);
        p.y = std::clamp(p.y, minY_, maxY_);
    }
    target_->setPosition(p);
}

// followed_ is retained, so it can still be asked after it has left the scene.
bool Follow::isDone() const { return !followed_->isRunning(); }

}  // namespace mc
