#include "stage/guide/LightSprite.h"

#include "engine/RenderTexture.h"
#include "stage/guide/GuideLayer.h"

LightSprite* LightSprite::create(const std::string& file) {
    auto* light = new LightSprite();
    if (!light->initWithFile(file)) {
        delete light;
        return nullptr;
    }
    light->autorelease();
    return light;
}

LightSprite::~LightSprite() = default;

void LightSprite::draw(const mc::DrawContext& ctx) {
    if (!ctx.renderer) return;
    if (from_ != kFromGuide) {
        mc::Sprite::draw(ctx);
        return;
    }
    auto* overlay = dynamic_cast<GuideLayer*>(getParent());
    mc::RenderTexture* cover = overlay ? overlay->dimTexture : nullptr;
    if (!cover) return;
    // ctx.transform maps to design points; the canvas wants its own points, which differ from
    // design points only when the overlay itself is moved.
    mc::DrawContext inCanvas = ctx;
    inCanvas.transform = cover->worldToCanvas().concat(ctx.transform);
    mc::Quad quad;
    if (fillQuad(inCanvas, quad)) overlay->CutHole(quad, getTexture());
}
