#include "engine/NullRenderer.h"

namespace mc {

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
    return new TextureRecord{width, height, false};
}

void* NullRenderer::createTargetTexture(int width, int height) {
    ++liveTextures_;
    return new TextureRecord{width, height, true};
}

void NullRenderer::destroyTexture(void* handle) {
    if (!handle) return;
    --liveTextures_;
    delete static_cast<TextureRecord*>(handle);
}

}  // namespace mc
