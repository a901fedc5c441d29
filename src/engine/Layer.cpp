/*
 * Ties a node to the Director's touch and keypad dispatchers for as long as it is running. The
 * setters store their value and reach a dispatcher only when the layer is running; onEnter
 * registers what is enabled by then, and onExit removes it. LayerColor adds an untextured quad of
 * the layer's size, filled from the node's colour and opacity.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace mc {

namespace {
TouchDispatcher& touches() { return Director::instance().getTouchDispatcher(); }
KeypadDispatcher& keypad() { return Director::instance().getKeypadDispatcher(); }
}  // namespace

Layer* Layer::create() {
    Layer* l = new Layer();
    l->init();
    l->autorelease();
    return l;
}

Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
    size_ = Director::instance().getWinSize();
}

Layer::~Layer() {
    // A layer that registered itself some other way must not outlive its registration.
    touches().removeDelegate(this);
    keypad().removeDelegate(this);
}

// onEnter, setTouchEnabled and reregister all come through here, so one override covers each way
// of registering.
void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::AllAtOnce) touches().addStandardDelegate(this, touchPriority_);
    else touches().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::reregister() {
    if (!running_ || !touchEnabled_) return;
    // Mode, priority and swallowing are handed over at registration, so a change takes a new one.
    // The old entry goes first so that it cannot stay beside the new.
    touches().removeDelegate(this);
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    // Outside the running scene only the flag changes, and onEnter acts on it later.
    if (!running_) return;
    if (on) registerWithTouchDispatcher();
    else touches().removeDelegate(this);
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    reregister();
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    reregister();
}

void Layer::setSwallowsTouches(bool on) {
    if (on == swallowsTouches_) return;
    swallowsTouches_ = on;
    reregister();
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    if (!running_) return;
    // The layer is both the delegate and the gating node, so the key reaches it only while it is
    // running.
    if (on) keypad().addDelegate(this, this);
    else keypad().removeDelegate(this);
}

void Layer::onEnter() {
    // Registered before the children, so an overlay inside this layer comes after it.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) keypad().addDelegate(this, this);
    Node::onEnter();
}

void Layer::onExit() {
    // Also drops a registration made by an override of registerWithTouchDispatcher.
    touches().removeDelegate(this);
    keypad().removeDelegate(this);
    Node::onExit();
}

// --- LayerColor

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::instance().getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = new LayerColor();
    l->initWithColor(color, width, height);
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The colour is split here: red, green and blue become the node colour and alpha becomes the
    // opacity. draw combines them again, so a later change of either shows.
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    // Replaces the window size that the Layer constructor set.
    setContentSize(Size(width, height));
    return init();
}

void LayerColor::draw(const DrawContext& ctx) {
    if (!ctx.renderer) return;
    // Own and inherited opacity multiply: 128 under a parent at 128 gives 64. A result of 0
    // submits no quad.
    unsigned a = unsigned(opacity_) * ctx.opacity / 255;
    if (a == 0) return;
    // Vertex colours go to the back end premultiplied by alpha.
    auto channel = [a](unsigned own, unsigned parent) { return uint8_t(own * parent / 255 * a / 255); };
    // With a = 64, a red of 200 under a parent red of 255 becomes 200 * 64 / 255 = 50.
    Color4B c(channel(color_.r, ctx.color.r), channel(color_.g, ctx.color.g), channel(color_.b, ctx.color.b),
              uint8_t(a));
    const Vec2 corners[4] = {{0.f, 0.f}, {size_.width, 0.f}, {size_.width, size_.height}, {0.f, size_.height}};
    Quad q;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = ctx.transform.apply(corners[i]);
        q.v[i].x = p.x;
        q.v[i].y = p.y;
        q.v[i].color = c;
    }
    ctx.renderer->submit(q, nullptr, blend_);
}

}  // namespace mc
