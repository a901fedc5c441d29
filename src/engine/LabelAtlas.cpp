/*
 * Turns a string into textured quads cut from a grid of equal cells. setString builds the quads in
 * node space, and draw copies them on each call to apply the transform and colour, so moving or
 * tinting the label needs no rebuild. The texture and cell size must be set before setString,
 * which divides by them.
 */
#include "engine/LabelAtlas.h"

#include "engine/TextureCache.h"

namespace mc {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    Texture2D* tex = TextureCache::instance().addImage(charMapFile);
    if (!tex || itemWidth <= 0 || itemHeight <= 0) return nullptr;
    auto* l = new LabelAtlas();
    l->texture_ = tex;
    tex->retain();
    l->itemWidth_ = itemWidth;
    l->itemHeight_ = itemHeight;
    l->startChar_ = startChar;
    l->setString(text);
    l->autorelease();
    return l;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    glyphs_.clear();
    int columns = texture_->getPixelsWide() / itemWidth_;
    int rows = texture_->getPixelsHigh() / itemHeight_;
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    float w = float(itemWidth_), h = float(itemHeight_);
    for (size_t i = 0; i < text.size(); ++i) {
        int k = int(static_cast<unsigned char>(text[i])) - startChar_;
        // With startChar_ '0' and 10 columns in 1 row, '7' gives k = 7 and is drawn; '.' gives -2
        // and is skipped, but i still advances, so its cell stays blank.
        if (k < 0 || columns <= 0 || k >= columns * rows) continue;
        float u0 = float(k % columns) * w / tw, v0 = float(k / columns) * h / th;
        float u1 = u0 + w / tw, v1 = v0 + h / th;
        float x0 = float(i) * w;
        Quad q;
        // The bottom corners take v1, the larger v, because node y grows upward while the cells
        // are counted from the top.
        q.v[0] = {x0, 0.f, u0, v1, Color4B()};
        q.v[1] = {x0 + w, 0.f, u1, v1, Color4B()};
        q.v[2] = {x0 + w, h, u1, v0, Color4B()};
        q.v[3] = {x0, h, u0, v0, Color4B()};
        glyphs_.push_back(q);
    }
    setContentSize(Size(float(text.size()) * w, h));
}

void LabelAtlas::draw(const DrawContext& ctx) {
    if (!ctx.renderer) return;
    Color4B c(uint8_t(unsigned(color_.r) * ctx.color.r / 255), uint8_t(unsigned(color_.g) * ctx.color.g / 255),
              uint8_t(unsigned(color_.b) * ctx.color.b / 255), uint8_t(unsigned(opacity_) * ctx.opacity / 255));
    for (const Quad& g : glyphs_) {
        // Works on a copy, so glyphs_ stays in node space for the next draw.
        Quad q = g;
        for (Vertex& v : q.v) {
            Vec2 p = ctx.transform.apply(Vec2(v.x, v.y));
            v.x = p.x;
            v.y = p.y;
            v.color = c;
        }
        ctx.renderer->submit(q, texture_, blend_);
    }
}

}  // namespace mc
