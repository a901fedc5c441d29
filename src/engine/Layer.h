#pragma once
// A screen-sized node that can take touches and the Back key.
//
// Touches: with touch enabled, the layer registers when it enters the running scene and leaves
// the dispatcher when it exits. AllAtOnce (the default) makes it a standard delegate getting
// ccTouches*; OneByOne makes it a targeted delegate getting ccTouch* with its priority
// (default 0) and swallowing (default on: a touch it claims goes to nobody after it).
// Override registerWithTouchDispatcher to register some other way.
// Back key: with keypad enabled, the layer registers on entering the scene (or when enabled
// while in it); the key goes to the layer registered last.
#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace mc {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    Layer();
    ~Layer() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool on);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    Node* touchDelegateNode() override { return this; }
    void onEnter() override;
    void onExit() override;

private:
    void reregister();
    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour (an untextured quad); its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(const DrawContext& ctx) override;
    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }

private:
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace mc
