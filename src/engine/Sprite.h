#pragma once
// A node that shows a rectangle of a picture as one textured quad.
//
// Drawing your own way: Sprite::draw is virtual. A subclass builds the quad the sprite would
// draw with fillQuad(ctx, quad) and submits it itself, e.g. a light that cuts a hole into a dim
// RenderTexture:
//     void draw(const DrawContext& ctx) override {
//         DrawContext inCanvas = ctx;
//         inCanvas.transform = dim->worldToCanvas().concat(ctx.transform);
//         Quad q;
//         if (!fillQuad(inCanvas, q)) return;
//         dim->begin(ctx.renderer);
//         ctx.renderer->submit(q, getTexture(), BlendFunc{BF_ZERO, BF_ONE_MINUS_SRC_ALPHA});
//         dim->end();
//     }
// fillQuad(ctx) gives design points; worldToCanvas() turns them into the canvas's points (the
// same ones for a design-size canvas at the design centre), so the hole lands under the sprite.
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace mc {

class Sprite : public Node {
public:
    static Sprite* create();
    // The whole picture (through TextureCache), or a rectangle of it in pixels from the top-left.
    // Null when the picture is missing (logged once per name).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when no loaded atlas has the frame (logged once per name).
    static Sprite* createWithSpriteFrameName(const std::string& name);
    Sprite();
    ~Sprite() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithFile(const std::string& file);

    Texture2D* getTexture() const { return texture_; }
    // Keeps the current rectangle (the whole picture when the sprite had none).
    void setTexture(Texture2D* texture);
    // Rectangle in texture pixels; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset = Vec2());
    const Rect& getTextureRect() const { return rect_; }
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    void setDisplayFrameForAnimation(SpriteFrame* frame) override { setDisplayFrame(frame); }
    // The frame shown now (made from the texture rectangle when none was set).
    SpriteFrame* getDisplayFrameForAnimation() const override;
    SpriteFrame* displayFrame() const { return getDisplayFrameForAnimation(); }

    void setFlipX(bool f) { flipX_ = f; markDrawChanged(); }
    void setFlipY(bool f) { flipY_ = f; markDrawChanged(); }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; markDrawChanged(); }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(const DrawContext& ctx) override;
    bool marksDrawChanges() const override;

    // The quad draw() submits: corners in ctx's space, texture coordinates, vertex colour (the
    // displayed colour and opacity). False when there is nothing to draw.
    bool fillQuad(const DrawContext& ctx, Quad& out) const;
    // Displayed colour and opacity: this node's times what cascades from its parent.
    Color4B displayedColor(const DrawContext& ctx) const;

protected:
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;                     // in texture pixels, top-left origin
    bool rotated_ = false;
    Vec2 offset_;                   // trimmed rectangle's centre from the untrimmed one, y up
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    mutable SpriteFrame* frame_ = nullptr;  // retained; dropped when the rectangle changes
};

}  // namespace mc
