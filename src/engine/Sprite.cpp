/*
 * Turns a rectangle of a texture into one quad with position, texture coordinates and colour, and
 * submits it to the renderer. The create functions build a sprite, run an init method and hand the
 * result to finish(). The init methods end in setTexture and setTextureRect, which hold the state
 * that fillQuad later reads. Both setters drop frame_, the cached frame that describes this state,
 * so setDisplayFrame stores its frame after calling them. Changes to the picture call
 * markDrawChanged.
 */
#include "engine/Sprite.h"

#include <typeinfo>
#include <utility>

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace mc {

namespace {

// Settles ownership for the create functions: a failed sprite is released and null returned, a
// good one is autoreleased. A caller that keeps the sprite needs its own retain.
Sprite* finish(Sprite* s, bool ok) {
    if (!ok) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

}  // namespace

Sprite* Sprite::create() { return finish(new Sprite(), true); }

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    return finish(s, s->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    // A null texture from addImage is turned down by initWithTexture, so a missing picture gives a
    // null sprite.
    return finish(s, s->initWithTexture(TextureCache::instance().addImage(file), rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    // The null test comes first because the rectangle is read from the texture itself.
    bool ok = texture && s->initWithTexture(texture, Rect(0, 0, texture->getContentSize().width,
                                                         texture->getContentSize().height));
    return finish(s, ok);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    return finish(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
}

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

SpriteFrame* Sprite::getDisplayFrameForAnimation() const {
    // Built on first request and kept, so repeated calls return the same frame until the texture
    // or rectangle changes. The extra retain is needed because frame_ outlives the autorelease of
    // a created frame; the setters and the destructor release it.
    if (!frame_ && texture_) {
        frame_ = SpriteFrame::create(texture_, rect_, rotated_, offset_, size_);
        if (frame_) frame_->retain();
    }
    return frame_;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* t = TextureCache::instance().addImage(file);
    if (!t) return false;
    return initWithTexture(t, Rect(0, 0, t->getContentSize().width, t->getContentSize().height));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // The cached frame names the old texture, so it cannot stay.
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    markDrawChanged();
    // An existing rectangle is kept, which lets a sprite swap between sheets of the same layout.
    // It takes an empty width and an empty height to select the whole picture.
    if (texture_ && rect_.size.width <= 0 && rect_.size.height <= 0)
        setTextureRect(Rect(0, 0, texture_->getContentSize().width, texture_->getContentSize().height));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset) {
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // The content size is the untrimmed one, so frames trimmed by different amounts can keep the
    // same box.
    setContentSize(untrimmedSize);
    markDrawChanged();
}

// True for a plain Sprite but false for subclasses, whose own draw may depend on state that
// changes without markDrawChanged. A subclass that marks its changes can override this.
bool Sprite::marksDrawChanges() const { return typeid(*this) == typeid(Sprite); }

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();  // it may be our own frame_, which setTextureRect drops
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset());
    // Stored last because the setters above clear frame_. The retain at the top becomes the
    // reference that frame_ holds.
    frame_ = frame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares texture and rectangle, not the pointer, so a separate frame object with the same
    // values matches. Rotation and offset are not compared.
    return frame && frame->getTexture() == texture_ && frame->getRect().origin == rect_.origin &&
           frame->getRect().size == rect_.size;
}

Color4B Sprite::displayedColor(const DrawContext& ctx) const {
    // Each channel is a product scaled back to 0 to 255, rounding down: 128 under a parent's 128
    // gives 64, and 255 leaves the other factor unchanged. Opacity is not multiplied into the
    // colour here.
    unsigned a = unsigned(opacity_) * ctx.opacity / 255;
    return Color4B(uint8_t(unsigned(color_.r) * ctx.color.r / 255), uint8_t(unsigned(color_.g) * ctx.color.g / 255),
                   uint8_t(unsigned(color_.b) * ctx.color.b / 255), uint8_t(a));
}

bool Sprite::fillQuad(const DrawContext& ctx, Quad& out) const {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return false;
    // The trimmed rectangle inside the untrimmed content box, mirrored with the flips.
    float w = rect_.size.width, h = rect_.size.height;
    // A 60x40 rectangle in a 100x80 box with offset (5, -3) starts at x 20 + 5 = 25 and y 20 - 3 =
    // 17. Flipped in x it starts at 100 - 25 - 60 = 15, so the trimmed margins swap sides.
    float x0 = (size_.width - w) * 0.5f + offset_.x;
    float y0 = (size_.height - h) * 0.5f + offset_.y;
    if (flipX_) x0 = size_.width - x0 - w;
    if (flipY_) y0 = size_.height - y0 - h;
    // Same corner order as uv below; the two arrays are paired by index.
    const Vec2 corners[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};

    // Texture coordinates of the picture's bottom-left, bottom-right, top-right, top-left.
    float tw = texture_->getContentSize().width, th = texture_->getContentSize().height;
    float u0 = rect_.origin.x / tw, v0 = rect_.origin.y / th;
    Vec2 uv[4];
    if (!rotated_) {
        // Texture rows count down from the top while node points go up, so the bottom corners take
        // the larger v.
        float u1 = (rect_.origin.x + w) / tw, v1 = (rect_.origin.y + h) / th;
        uv[0] = {u0, v1}; uv[1] = {u1, v1}; uv[2] = {u1, v0}; uv[3] = {u0, v0};
    } else {
        // Stored turned 90° clockwise: the picture's left edge is the atlas rectangle's top edge.
        float u1 = (rect_.origin.x + h) / tw, v1 = (rect_.origin.y + w) / th;
        uv[0] = {u0, v0}; uv[1] = {u0, v1}; uv[2] = {u1, v1}; uv[3] = {u1, v0};
    }
    // The corners have already moved, so this mirrors the picture within them. Swapping by corner
    // also works for rotated frames, where a flip in x exchanges v values.
    if (flipX_) { std::swap(uv[0], uv[1]); std::swap(uv[2], uv[3]); }
    if (flipY_) { std::swap(uv[0], uv[3]); std::swap(uv[1], uv[2]); }

    Color4B c = displayedColor(ctx);
    for (int i = 0; i < 4; ++i) {
        Vec2 p = ctx.transform.apply(corners[i]);
        out.v[i].x = p.x;
        out.v[i].y = p.y;
        out.v[i].u = uv[i].x;
        out.v[i].v = uv[i].y;
        out.v[i].color = c;
    }
    return true;
}

void Sprite::draw(const DrawContext& ctx) {
    if (!ctx.renderer) return;
    Quad q;
    // With no texture or an empty rectangle fillQuad returns false and leaves q unfilled, so
    // nothing is submitted.
    if (fillQuad(ctx, q)) ctx.renderer->submit(q, texture_, blend_);
}

}  // namespace mc
