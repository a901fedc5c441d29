/*
 * Lets drawing between begin and end land in a texture. bound_ is set only when a usable renderer
 * has the target pushed, and end and clear rely on it to keep pushes and pops paired.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"

namespace mc {

RenderTexture* RenderTexture::create(int width, int height) {
    Texture2D* t = Texture2D::createTarget(width, height);
    if (!t) return nullptr;
    auto* rt = new RenderTexture();
    rt->texture_ = t;
    t->retain();
    rt->anchor_ = Vec2(0.5f, 0.5f);
    rt->setContentSize(Size(float(width), float(height)));
    rt->sprite_ = Sprite::createWithTexture(t);
    rt->sprite_->retain();  // kept even if someone removes our children
    rt->sprite_->setAnchorPoint(Vec2(0.f, 0.f));
    rt->addChild(rt->sprite_);
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    // Pops the target while texture_ is still held, since the renderer was given that pointer.
    if (bound_) end();
    if (sprite_) sprite_->release();
    if (texture_) texture_->release();
}

Renderer* RenderTexture::pick(Renderer* r) {
    if (!r) r = Director::instance().getRenderer();
    return (r && !r->isNull()) ? r : nullptr;
}

void RenderTexture::begin(Renderer* renderer) {
    // Nested calls don't stack: the first end unbinds the canvas.
    if (bound_) return;
    Renderer* r = pick(renderer);
    if (!r || !texture_->handleFor(r)) return;
    r->pushTarget(texture_);
    bound_ = r;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, Renderer* renderer) {
    begin(renderer);
    // Also clears a canvas that was already bound, using the renderer from the earlier begin.
    if (bound_) bound_->clearTarget(Color4F(r, g, b, a));
}

void RenderTexture::end() {
    if (!bound_) return;
    bound_->popTarget();
    bound_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a, Renderer* renderer) {
    if (bound_) {
        bound_->clearTarget(Color4F(r, g, b, a));
        return;
    }
    beginWithClear(r, g, b, a, renderer);
    end();
}

}  // namespace mc
