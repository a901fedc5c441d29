/*
 * Counts quads and keeps only the last one and the current clip, while texture handles point to
 * size records owned by this renderer.
 */
#include "engine/NullRenderer.h"

namespace mc {

NullRenderer::~NullRenderer() {
    for (TextureRecord* r : records_) delete r;
}

void NullRenderer::submit(const Quad& quad, Texture2D* texture, const BlendFunc&) {
    ++quads_;
    last_ = quad;
    lastTexture_ = texture;
}

void NullRenderer::setClip(const Rect* rect) {
    clipped_ = rect != nullptr;
    if (rect) clip_ = *rect;
}

void* NullRenderer::createTexture(const uint8_t*, int width, int height) {
    ++liveTextures_;
    return *records_.insert(new TextureRecord{width, height, false}).first;
}

void* NullRenderer::createTargetTexture(int width, int height) {
    ++liveTextures_;
    return *records_.insert(new TextureRecord{width, height, true}).first;
}

void NullRenderer::destroyTexture(void* handle) {
    // Erasing from the set first makes an unknown or already destroyed handle a no-op, so the live
    // count drops once per record.
    if (!handle || !records_.erase(static_cast<TextureRecord*>(handle))) return;
    --liveTextures_;
    delete static_cast<TextureRecord*>(handle);
}

}  // namespace mc
