/*
 * Draws part of a sprite's picture as a bar that grows with a percentage. The sprite supplies the
 * quad, texture, blend function and its own tint, but its draw is not called; visibleFraction
 * turns percentage, midpoint and rate into a rectangle in 0..1, and draw cuts that rectangle out
 * of the quad's positions and texture coordinates alike. The timer retains its sprite until
 * another replaces it or the timer is destroyed.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

namespace mc {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* p = new ProgressTimer();
    p->anchor_ = Vec2(0.5f, 0.5f);
    p->setSprite(sprite);
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* s) {
    // Retaining before releasing keeps the sprite alive when the same one is set again. Null drops
    // the sprite and leaves the content size as it was.
    if (s) s->retain();
    if (sprite_) sprite_->release();
    sprite_ = s;
    if (sprite_) setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::min(100.f, std::max(0.f, p)); }

Rect ProgressTimer::visibleFraction() const {
    float alpha = percentage_ / 100.f;
    // Along a direction that changes, the bar is alpha long; along one that does not, whole.
    float half[2] = {((1.f - rate_.x) + alpha * rate_.x) * 0.5f, ((1.f - rate_.y) + alpha * rate_.y) * 0.5f};
    float mid[2] = {std::min(1.f, std::max(0.f, midpoint_.x)), std::min(1.f, std::max(0.f, midpoint_.y))};
    float lo[2], hi[2];
    for (int k = 0; k < 2; ++k) {
        lo[k] = mid[k] - half[k];
        hi[k] = mid[k] + half[k];
        // Slide the span back inside the box, so a midpoint on an edge fills from that edge.
        if (lo[k] < 0.f) { hi[k] -= lo[k]; lo[k] = 0.f; }
        if (hi[k] > 1.f) { lo[k] -= hi[k] - 1.f; hi[k] = 1.f; }
        lo[k] = std::max(0.f, lo[k]);
    }
    return Rect(lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]);
}

void ProgressTimer::draw(const DrawContext& ctx) {
    if (!ctx.renderer || !sprite_) return;
    DrawContext own = ctx;
    Color4B mine = sprite_->displayedColor(ctx);
    own.color = Color3B(uint8_t(unsigned(mine.r) * color_.r / 255), uint8_t(unsigned(mine.g) * color_.g / 255),
                        uint8_t(unsigned(mine.b) * color_.b / 255));
    own.opacity = uint8_t(unsigned(mine.a) * opacity_ / 255);
    // The sprite's quad over our content box; then the visible part of it, by interpolation.
    DrawContext neutral = own;
    // Only positions and texture coordinates are taken from this quad; at() writes the combined
    // tint into each corner itself.
    neutral.color = Color3B(255, 255, 255);
    neutral.opacity = 255;
    Quad full;
    if (!sprite_->fillQuad(neutral, full)) return;
    Rect f = visibleFraction();
    if (f.size.width <= 0.f || f.size.height <= 0.f) return;
    auto at = [&](float s, float t) {
        // Three corners fix the two edge directions. Each coordinate moves along both, so a quad
        // or picture turned on its side is still cut along its own edges.
        const Vertex &bl = full.v[0], &br = full.v[1], &tl = full.v[3];
        Vertex v;
        v.x = bl.x + s * (br.x - bl.x) + t * (tl.x - bl.x);
        v.y = bl.y + s * (br.y - bl.y) + t * (tl.y - bl.y);
        v.u = bl.u + s * (br.u - bl.u) + t * (tl.u - bl.u);
        v.v = bl.v + s * (br.v - bl.v) + t * (tl.v - bl.v);
        v.color = Color4B(own.color.r, own.color.g, own.color.b, own.opacity);
        return v;
    };
    Quad q;
    q.v[0] = at(f.minX(), f.minY());
    q.v[1] = at(f.maxX(), f.minY());
    q.v[2] = at(f.maxX(), f.maxY());
    q.v[3] = at(f.minX(), f.maxY());
    ctx.renderer->submit(q, sprite_->getTexture(), sprite_->getBlendFunc());
}

}  // namespace mc
