#include "engine/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/SdlLibrary.h"

namespace mc {

namespace {

uint32_t BigEndian(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

// PNG: the 8-byte signature, then the IHDR chunk (length, "IHDR", width, height).
bool PngSize(const std::string& b, int& width, int& height) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    const uint32_t w = BigEndian(b, 16, 4), h = BigEndian(b, 20, 4);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = int(w);
    height = int(h);
    return true;
}

// JPEG: walk the marker segments from SOI to the first start-of-frame (C0-CF other than the
// DHT C4, JPG C8 and DAC CC markers), which holds the height and then the width.
bool JpegSize(const std::string& b, int& width, int& height) {
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) return false;
        const uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
            at += 2;
            continue;
        }
        const size_t length = BigEndian(b, at + 2, 2);
        if (length < 2) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size() || length < 7) return false;
            const uint32_t h = BigEndian(b, at + 5, 2), w = BigEndian(b, at + 7, 2);
            if (w == 0 || h == 0) return false;
            width = int(w);
            height = int(h);
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end of picture or scan before a frame
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool ReadImageSize(const std::string& bytes, int& width, int& height) {
    int w = 0, h = 0;
    if (!PngSize(bytes, w, h) && !JpegSize(bytes, w, h)) return false;
    if (w > kMaxPictureSide || h > kMaxPictureSide || int64_t(w) * h > kMaxPicturePixels) return false;
    width = w;
    height = h;
    return true;
}

namespace {

// Straight RGBA, top row first. Only a PNG or JPEG whose header gives a size within the limits
// is handed to the decoder: a header may claim any size, and the decoder allocates it first.
bool DecodeImage(const std::string& bytes, std::vector<uint8_t>& px, int& w, int& h) {
    int headerW = 0, headerH = 0;
    if (!ReadImageSize(bytes, headerW, headerH)) return false;
    if (bytes.empty() || !sdl::open(sdl::Library::Image)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    if (w != headerW || h != headerH) {
        SDL_FreeSurface(rgba);
        return false;
    }
    px.assign(size_t(w) * size_t(h) * 4, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[size_t(y) * w * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return w > 0 && h > 0;
}

}  // namespace

static void premultiply(std::vector<uint8_t>& px) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;
        for (int k = 0; k < 3; ++k) px[i + k] = uint8_t((px[i + k] * a + 127) / 255);
    }
}

Texture2D* Texture2D::createDeferred(std::string bytes) {
    int w = 0, h = 0;
    if (!ReadImageSize(bytes, w, h)) return nullptr;
    auto* t = new Texture2D();
    t->width_ = w;
    t->height_ = h;
    t->encoded_ = std::move(bytes);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createDeferredFromFile(const std::string& head, const std::string& fullPath) {
    int w = 0, h = 0;
    if (fullPath.empty() || !ReadImageSize(head, w, h)) return nullptr;
    auto* t = new Texture2D();
    t->width_ = w;
    t->height_ = h;
    t->sourcePath_ = fullPath;
    t->autorelease();
    return t;
}

void Texture2D::decode() const {
    // Pixels dropped after an upload come back from their file.
    if (pixels_.empty() && encoded_.empty() && sourcePath_.empty() && !target_ && !reloadPath_.empty() &&
        !reloadFailed_) {
        sourcePath_ = reloadPath_;
        reloadFailed_ = true;  // cleared below once the pixels are back
    }
    if (!sourcePath_.empty()) {
        // A file that went away or was cut short since its size was read fails below.
        FileUtils::readPath(sourcePath_, encoded_);
        sourcePath_.clear();
        if (encoded_.empty()) {
            std::fprintf(stderr, "mc: unreadable picture \"%s\"\n", name_.c_str());
            return;
        }
    }
    if (encoded_.empty()) return;
    std::string bytes = std::move(encoded_);
    encoded_.clear();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // A picture whose body does not match its header stays empty: it measures, and reads as clear.
    if (!DecodeImage(bytes, px, w, h) || w != width_ || h != height_) {
        std::fprintf(stderr, "mc: unreadable picture \"%s\"\n", name_.c_str());
        return;
    }
    pixels_ = std::move(px);
    reloadFailed_ = false;
}

void Texture2D::scanOpacity() const {
    bool opaque = !pixels_.empty();
    for (size_t i = 3; opaque && i < pixels_.size(); i += 4) opaque = pixels_[i] == 255;
    opaque_ = opaque;
    // Each pixel equal to the next one: all the same.
    const size_t n = pixels_.size();
    oneColour_ = n >= 4 && std::memcmp(pixels_.data(), pixels_.data() + 4, n - 4) == 0;
    colour_ = oneColour_ ? Color4B(pixels_[0], pixels_[1], pixels_[2], pixels_[3]) : Color4B();
}

const std::vector<uint8_t>& Texture2D::pixels() const {
    decode();
    pixelsRead_ = true;
    return pixels_;
}

Texture2D* Texture2D::createWithImageData(const std::string& bytes) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!DecodeImage(bytes, px, w, h)) return nullptr;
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
    decode();
    pixelsRead_ = true;
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Texture2D::setPixels(std::vector<uint8_t> rgba, int width, int height) {
    if (target_ || width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    releaseHandle();
    encoded_.clear();
    sourcePath_.clear();
    reloadPath_.clear();  // the file no longer holds this picture
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

void Texture2D::unload() {
    if (target_) return;
    releaseHandle();
    if (!reloadPath_.empty() && !pixelsRead_) std::vector<uint8_t>().swap(pixels_);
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
    lastUse_ = renderer->frameNumber();
    if (owner_ == renderer && handle_) return handle_;
    releaseHandle();
    if (target_) {
        handle_ = renderer->createTargetTexture(width_, height_);
    } else if (renderer->isNull()) {
        // It keeps sizes only: deferred pixels stay undecoded.
        handle_ = renderer->createTexture(nullptr, width_, height_);
    } else {
        decode();
        scanOpacity();
        // A picture its file can give back and nobody has read is premultiplied in place and
        // dropped once uploaded; others upload a premultiplied copy. Opaque pixels need neither.
        const bool drop = !reloadPath_.empty() && !pixelsRead_;
        if (oneColour_) {
            // Sampled anywhere with any filter, one pixel gives what the whole picture would.
            std::vector<uint8_t> one(pixels_.begin(), pixels_.begin() + 4);
            premultiply(one);
            handle_ = renderer->createTexture(one.data(), 1, 1);
        } else if (opaque_ || pixels_.empty()) {
            handle_ = renderer->createTexture(pixels_.data(), width_, height_);
        } else if (drop) {
            premultiply(pixels_);
            handle_ = renderer->createTexture(pixels_.data(), width_, height_);
        } else {
            std::vector<uint8_t> pm(pixels_);
            premultiply(pm);
            handle_ = renderer->createTexture(pm.data(), width_, height_);
        }
        if (drop) std::vector<uint8_t>().swap(pixels_);
    }
    if (handle_) {
        owner_ = renderer;
        renderer->adoptTexture(this);
    }
    return handle_;
}

}  // namespace mc
