#include "engine/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Renderer.h"

namespace mc {

Texture2D* Texture2D::createWithImageData(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[size_t(y) * w * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return createWithPixels(std::move(px), w, h);
}

Texture2D* Texture2D::createWithPixels(std::vector<uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return nullptr;
    auto* t = new Texture2D();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture2D();
    t->width_ = width;
    t->height_ = height;
    t->target_ = true;
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() { releaseHandle(); }

Color4B Texture2D::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Texture2D::setPixels(std::vector<uint8_t> rgba, int width, int height) {
    if (target_ || width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    releaseHandle();
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

void Texture2D::releaseHandle() {
    if (owner_) {
        if (handle_) owner_->destroyTexture(handle_);
        owner_->forgetTexture(this);
    }
    handle_ = nullptr;
    owner_ = nullptr;
}

void* Texture2D::handleFor(Renderer* renderer) {
    if (!renderer) return nullptr;
    if (owner_ == renderer && handle_) return handle_;
    releaseHandle();
    if (target_) {
        handle_ = renderer->createTargetTexture(width_, height_);
    } else {
        std::vector<uint8_t> pm(pixels_);
        for (size_t i = 0; i + 3 < pm.size(); i += 4) {
            unsigned a = pm[i + 3];
            for (int k = 0; k < 3; ++k) pm[i + k] = uint8_t((pm[i + k] * a + 127) / 255);
        }
        handle_ = renderer->createTexture(pm.data(), width_, height_);
    }
    if (handle_) {
        owner_ = renderer;
        renderer->adoptTexture(this);
    }
    return handle_;
}

}  // namespace mc
