#include "engine/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/SdlLibrary.h"
#include "engine/Texture2D.h"

namespace mc {

namespace {

SDL_BlendFactor sdlFactor(int f, bool* ok) {
    switch (f) {
    case BF_ZERO: return SDL_BLENDFACTOR_ZERO;
    case BF_ONE: return SDL_BLENDFACTOR_ONE;
    case BF_SRC_COLOR: return SDL_BLENDFACTOR_SRC_COLOR;
    case BF_ONE_MINUS_SRC_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BF_SRC_ALPHA: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BF_ONE_MINUS_SRC_ALPHA: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BF_DST_ALPHA: return SDL_BLENDFACTOR_DST_ALPHA;
    case BF_ONE_MINUS_DST_ALPHA: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BF_DST_COLOR: return SDL_BLENDFACTOR_DST_COLOR;
    case BF_ONE_MINUS_DST_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    default: *ok = false; return SDL_BLENDFACTOR_ONE;
    }
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::open(const std::string& title, int w, int h, Uint32 flags) {
    if (!sdl::open(sdl::Library::Core)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "mc: no SDL video: %s\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!r->window_) {
        std::fprintf(stderr, "mc: no window: %s\n", SDL_GetError());
        return nullptr;  // the destructor quits the video subsystem
    }
    // The OpenGL renderer serves every custom blend mode we use; take another one if it fails.
    bool asked = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;  // the user's choice wins
    if (!asked) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, rflags);
    if (!r->renderer_ && !asked) {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r->renderer_) {
        std::fprintf(stderr, "mc: no SDL renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(r->renderer_, &ow, &oh);
    r->levels_.push_back(Level{nullptr, ow, oh, false, {0, 0, 0, 0}});
    r->vertices_.reserve(4 * 1024);
    r->indices_.reserve(6 * 1024);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindowed(const std::string& title, int width, int height,
                                                         bool resizable) {
    // Mesa's software rasterizer starts a thread per core. For one 800x480 picture every 16 ms,
    // waking and joining them all costs more CPU than they save. Drawing in the game's own
    // thread costs least, but the heaviest frames (a fade over two full scenes) then come
    // near 20 ms; two threads keep every frame on time. The user's own setting wins, and no
    // hardware driver reads it.
    setenv("LP_NUM_THREADS", "2", 0);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    std::unique_ptr<SdlRenderer> r = open(title, width, height, flags);
    if (r) r->finishFrames_ = r->findFrameFinisher();
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (!sdl::open(sdl::Library::Core)) return nullptr;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return open("offscreen", width, height, SDL_WINDOW_HIDDEN);
}

SdlRenderer::~SdlRenderer() {
    if (backdrop_) backdrop_->release();
    // Textures die with the SDL renderer; the base class tells their Texture2D owners.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return std::string();
    return info.name ? info.name : "";
}

int SdlRenderer::displayRefreshRate() const {
    SDL_DisplayMode mode{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool SdlRenderer::useVsyncAt60Hz() {
    int hz = displayRefreshRate();
    bool want = hz >= 59 && hz <= 61;
    return SDL_RenderSetVSync(renderer_, want ? 1 : 0) == 0 && want;
}

Vec2 SdlRenderer::windowToDesign(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return Vec2();
    return ViewFit::make(Size(float(w), float(h)), design_, policy_).toDesign(x, y);
}

void SdlRenderer::setBackdrop(Texture2D* picture) {
    if (picture) picture->retain();
    if (backdrop_) backdrop_->release();
    backdrop_ = picture;
}

SDL_BlendMode SdlRenderer::blendModeFor(const BlendFunc& blend) {
    // Nearly every quad repeats the blend of the one before it.
    if (blend == lastBlend_) return lastMode_;
    lastBlend_ = blend;
    lastMode_ = composeBlendMode(blend);
    return lastMode_;
}

bool SdlRenderer::supportsCustomBlending() const {
    SDL_BlendMode m = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_BlendMode before = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &before);
    bool ok = SDL_SetRenderDrawBlendMode(renderer_, m) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, before);
    return ok;
}

SDL_BlendMode SdlRenderer::composeBlendMode(const BlendFunc& blend) {
    auto key = std::make_pair(blend.src, blend.dst);
    auto it = blendModes_.find(key);
    if (it != blendModes_.end()) return it->second;
    bool ok = true;
    int src = blend.src == BF_SRC_ALPHA ? int(BF_ONE) : blend.src;
    SDL_BlendFactor s = sdlFactor(src, &ok), d = sdlFactor(blend.dst, &ok);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (ok) {
        mode = SDL_ComposeCustomBlendMode(s, d, SDL_BLENDOPERATION_ADD, s, d, SDL_BLENDOPERATION_ADD);
        // Ask the renderer whether it can draw the mode at all.
        if (SDL_SetRenderDrawBlendMode(renderer_, mode) != 0) ok = false;
    }
    if (!ok) {
        // A renderer without custom modes (the software one): the nearest built-in mode.
        if (blend.dst == BF_ONE) mode = SDL_BLENDMODE_ADD;
        else if ((blend.src == BF_DST_COLOR && blend.dst == BF_ZERO) || (blend.src == BF_ZERO && blend.dst == BF_SRC_COLOR))
            mode = SDL_BLENDMODE_MOD;
        else mode = SDL_BLENDMODE_BLEND;
        std::fprintf(stderr, "mc: blend (%d, %d) unsupported by the renderer; using the nearest built-in mode\n",
                     blend.src, blend.dst);
    }
    blendModes_[key] = mode;
    return mode;
}

void SdlRenderer::bindLevel(const Level& l) {
    SDL_SetRenderTarget(renderer_, l.texture);
    applyClip(l);
}

void SdlRenderer::applyClip(const Level& l) {
    const SDL_Rect* clip = l.clipped ? &l.clip : nullptr;
    if (!clip && !l.texture && fit_.hasBars()) clip = &designRect_;
    SDL_RenderSetClipRect(renderer_, clip);
}

void SdlRenderer::mapPoint(float x, float y, float& px, float& py) const {
    const Level& l = levels_.back();
    if (l.texture) {
        px = x;
        py = float(l.height) - y;
    } else {
        px = fit_.offsetX + x * fit_.scaleX;
        py = fit_.offsetY + (design_.height - y) * fit_.scaleY;
    }
}

void SdlRenderer::fillRect(float x0, float y0, float x1, float y1, SDL_Color c) {
    SDL_Vertex v[4];
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{xs[i], ys[i]}, c, SDL_FPoint{0.f, 0.f}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// The bars: the backdrop cover-fitted over the whole window, dimmed so the game stands out, then
// the design area cleared to the scene's clear colour.
void SdlRenderer::drawBars(const Color4B& clearColor) {
    const float w = float(levels_[0].width), h = float(levels_[0].height);
    SDL_Texture* tex = backdrop_ ? static_cast<SDL_Texture*>(backdrop_->handleFor(this)) : nullptr;
    if (tex) {
        float tw = float(backdrop_->getPixelsWide()), th = float(backdrop_->getPixelsHigh());
        float s = std::max(w / tw, h / th);
        float x0 = (w - tw * s) * 0.5f, y0 = (h - th * s) * 0.5f, x1 = x0 + tw * s, y1 = y0 + th * s;
        const SDL_Color dim{150, 150, 165, 255};
        SDL_Vertex v[4] = {{SDL_FPoint{x0, y0}, dim, SDL_FPoint{0.f, 0.f}},
                           {SDL_FPoint{x1, y0}, dim, SDL_FPoint{1.f, 0.f}},
                           {SDL_FPoint{x1, y1}, dim, SDL_FPoint{1.f, 1.f}},
                           {SDL_FPoint{x0, y1}, dim, SDL_FPoint{0.f, 1.f}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
        // A soft shadow along the design area's edges sets the game off from the backdrop.
        for (int i = 1; i <= 6; ++i) {
            SDL_Color c{0, 0, 0, Uint8(70 - i * 10)};
            float g = float(i) * 2.f;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_Vertex r[4];
            float rx0 = float(designRect_.x) - g, ry0 = float(designRect_.y) - g;
            float rx1 = float(designRect_.x + designRect_.w) + g, ry1 = float(designRect_.y + designRect_.h) + g;
            const float xs[4] = {rx0, rx1, rx1, rx0}, ys[4] = {ry0, ry0, ry1, ry1};
            for (int k = 0; k < 4; ++k) r[k] = SDL_Vertex{SDL_FPoint{xs[k], ys[k]}, c, SDL_FPoint{0.f, 0.f}};
            SDL_RenderGeometry(renderer_, nullptr, r, 4, idx, 6);
        }
    }
    unsigned a = clearColor.a;
    fillRect(float(designRect_.x), float(designRect_.y), float(designRect_.x + designRect_.w),
             float(designRect_.y + designRect_.h),
             SDL_Color{Uint8(clearColor.r * a / 255), Uint8(clearColor.g * a / 255), Uint8(clearColor.b * a / 255),
                       Uint8(a)});
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    flush();
    levels_.resize(1);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    levels_[0] = Level{nullptr, w, h, false, {0, 0, 0, 0}};
    fit_ = ViewFit::make(Size(float(w), float(h)), design_, policy_);
    {
        Vec2 tl = fit_.toFrame(0.f, design_.height), br = fit_.toFrame(design_.width, 0.f);
        int x0 = int(tl.x + 0.5f), y0 = int(tl.y + 0.5f);
        designRect_ = SDL_Rect{x0, y0, int(br.x + 0.5f) - x0, int(br.y + 0.5f) - y0};
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    unsigned a = clearColor.a;
    SDL_SetRenderDrawColor(renderer_, Uint8(clearColor.r * a / 255), Uint8(clearColor.g * a / 255),
                           Uint8(clearColor.b * a / 255), Uint8(a));
    SDL_RenderClear(renderer_);
    if (fit_.hasBars()) drawBars(clearColor);
    bindLevel(levels_[0]);
    quads_ = 0;
    batches_ = 0;
    inFrame_ = true;
    countFrame();
}

bool SdlRenderer::pixelExact(const SDL_Vertex* v, const Texture2D& texture) {
    // Corners bottom-left, bottom-right, top-right, top-left: an upright rectangle ...
    const float eps = 0.01f;
    auto same = [eps](float a, float b) { return std::fabs(a - b) < eps; };
    if (!same(v[0].position.y, v[1].position.y) || !same(v[2].position.y, v[3].position.y) ||
        !same(v[0].position.x, v[3].position.x) || !same(v[1].position.x, v[2].position.x))
        return false;
    // ... whose texture coordinates run along the same axes (no turned atlas frame) ...
    if (!same(v[0].tex_coord.y, v[1].tex_coord.y) || !same(v[0].tex_coord.x, v[3].tex_coord.x)) return false;
    // ... one texel a pixel ...
    const float w = std::fabs(v[1].position.x - v[0].position.x), h = std::fabs(v[0].position.y - v[3].position.y);
    const float tw = std::fabs(v[1].tex_coord.x - v[0].tex_coord.x) * float(texture.getPixelsWide());
    const float th = std::fabs(v[0].tex_coord.y - v[3].tex_coord.y) * float(texture.getPixelsHigh());
    if (!same(w, tw) || !same(h, th)) return false;
    // ... on whole pixels.
    auto whole = [eps](float a) { return std::fabs(a - std::round(a)) < eps; };
    return whole(v[3].position.x) && whole(v[3].position.y);
}

// A picture of one colour whose premultiplied channels are all 0 or 255 (a black mask, a white
// one): texel times vertex colour is the vertex colour or nothing, so the quad draws as that
// colour, exactly, without sampling. True when the vertices now carry it.
static bool takePlainColour(const Texture2D& texture, SDL_Vertex* sv) {
    if (!texture.isOneColour()) return false;
    const Color4B c = texture.oneColour();
    auto full = [](uint8_t v) { return v == 0 || v == 255; };
    if (!full(c.a) || (c.a != 0 && !(full(c.r) && full(c.g) && full(c.b)))) return false;
    for (int i = 0; i < 4; ++i) {
        SDL_Color& v = sv[i].color;
        v = c.a == 0 ? SDL_Color{0, 0, 0, 0}
                     : SDL_Color{c.r ? v.r : Uint8(0), c.g ? v.g : Uint8(0), c.b ? v.b : Uint8(0), v.a};
    }
    return true;
}

void SdlRenderer::submit(const Quad& quad, Texture2D* texture, const BlendFunc& blend) {
    SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(texture->handleFor(this)) : nullptr;
    if (texture && !tex) return;  // a picture the device refused draws nothing
    SDL_Vertex sv[4];
    bool solid = true;
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = quad.v[i];
        mapPoint(v.x, v.y, sv[i].position.x, sv[i].position.y);
        unsigned a = v.color.a;
        solid = solid && a == 255;
        sv[i].color = SDL_Color{Uint8(v.color.r * a / 255), Uint8(v.color.g * a / 255), Uint8(v.color.b * a / 255),
                                Uint8(a)};
        sv[i].tex_coord = SDL_FPoint{v.u, v.v};
    }
    SDL_BlendMode mode = blendModeFor(blend);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (texture && drawShortcuts()) {
        // "Source over" of an opaque picture at full opacity is a plain copy.
        const bool over = blend.dst == BF_ONE_MINUS_SRC_ALPHA && (blend.src == BF_ONE || blend.src == BF_SRC_ALPHA);
        if (over && solid && texture->isOpaque()) mode = SDL_BLENDMODE_NONE;
        if (pixelExact(sv, *texture)) scale = SDL_ScaleModeNearest;
        if (takePlainColour(*texture, sv)) {
            tex = nullptr;
            scale = SDL_ScaleModeLinear;
        }
    }
    if (!vertices_.empty() && (tex != batchTexture_ || mode != batchBlend_ || scale != batchScale_)) flush();
    batchTexture_ = tex;
    batchBlend_ = mode;
    batchScale_ = scale;
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), sv, sv + 4);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx) indices_.push_back(base + i);
    ++quads_;
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
        SDL_ScaleMode now = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(batchTexture_, &now);
        if (now != batchScale_) {
            // The filter is texture state that SDL applies at once: what it has queued with
            // this texture must be drawn with the old one first.
            SDL_RenderFlush(renderer_);
            SDL_SetTextureScaleMode(batchTexture_, batchScale_);
        }
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    vertices_.clear();
    indices_.clear();
    ++batches_;
}

void SdlRenderer::endFrame() {
    flush();
    while (levels_.size() > 1) popTarget();
    if (keepLast_) {
        lastFrame_.clear();
        readPixels(lastFrame_, lastW_, lastH_);
    }
    inFrame_ = false;
    SDL_RenderPresent(renderer_);
    if (finishFrames_) finishFrames_();
}

SdlRenderer::FrameFinisher SdlRenderer::findFrameFinisher() const {
    // A window no display shows (SDL's offscreen driver) has no real swap to end a frame: a
    // software rasterizer then keeps queueing frame after frame until its buffers fill, and
    // draws them all in one go, a long stall every few frames and megabytes held meanwhile.
    // Flushing after each present draws each frame in its own time. (Screenshot runs read the
    // frames they keep, which draws them; the rest may be skipped.)
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::string(video) != "offscreen" || driverName().compare(0, 6, "opengl") != 0) return nullptr;
    return reinterpret_cast<FrameFinisher>(SDL_GL_GetProcAddress("glFlush"));
}

void SdlRenderer::setClip(const Rect* rect) {
    flush();
    Level& l = levels_.back();
    l.clipped = rect != nullptr;
    if (rect) {
        float x0, y0, x1, y1;
        mapPoint(rect->minX(), rect->maxY(), x0, y0);  // top-left in pixels
        mapPoint(rect->maxX(), rect->minY(), x1, y1);
        l.clip = SDL_Rect{int(x0 + 0.5f), int(y0 + 0.5f), int(x1 - x0 + 0.5f), int(y1 - y0 + 0.5f)};
        if (l.clip.w < 0) l.clip.w = 0;
        if (l.clip.h < 0) l.clip.h = 0;
        // The window's own clip (the design area beside bars) still holds inside a clip.
        if (!l.texture && fit_.hasBars()) {
            const SDL_Rect& d = designRect_;
            int cx0 = std::max(l.clip.x, d.x), cy0 = std::max(l.clip.y, d.y);
            int cx1 = std::min(l.clip.x + l.clip.w, d.x + d.w), cy1 = std::min(l.clip.y + l.clip.h, d.y + d.h);
            l.clip = SDL_Rect{cx0, cy0, std::max(0, cx1 - cx0), std::max(0, cy1 - cy0)};
        }
    }
    applyClip(l);
}

void SdlRenderer::pushTarget(Texture2D* target) {
    SDL_Texture* tex = target ? static_cast<SDL_Texture*>(target->handleFor(this)) : nullptr;
    flush();
    Level l;
    l.texture = tex;
    l.width = target ? target->getPixelsWide() : levels_.back().width;
    l.height = target ? target->getPixelsHigh() : levels_.back().height;
    if (!tex) l = levels_.back();  // no target to bind: draw where we were
    levels_.push_back(l);
    bindLevel(l);
}

void SdlRenderer::popTarget() {
    if (levels_.size() <= 1) return;
    flush();
    levels_.pop_back();
    bindLevel(levels_.back());
}

void SdlRenderer::clearTarget(const Color4F& c) {
    flush();
    auto k = [](float v) { return v < 0.f ? 0.f : v > 1.f ? 1.f : v; };
    float a = k(c.a);
    SDL_SetRenderDrawColor(renderer_, Uint8(k(c.r) * a * 255.f + 0.5f), Uint8(k(c.g) * a * 255.f + 0.5f),
                           Uint8(k(c.b) * a * 255.f + 0.5f), Uint8(a * 255.f + 0.5f));
    SDL_RenderClear(renderer_);
}

void* SdlRenderer::createTexture(const uint8_t* rgba, int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        std::fprintf(stderr, "mc: texture %dx%d refused: %s\n", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void* SdlRenderer::createTargetTexture(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        std::fprintf(stderr, "mc: render target %dx%d refused: %s\n", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A new canvas starts transparent.
    flush();
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    bindLevel(levels_.back());
    return t;
}

void SdlRenderer::destroyTexture(void* handle) {
    auto* t = static_cast<SDL_Texture*>(handle);
    if (!t) return;
    if (t == batchTexture_) flush();
    if (t == batchTexture_) batchTexture_ = nullptr;
    for (size_t i = 1; i < levels_.size(); ++i)
        if (levels_[i].texture == t) levels_[i].texture = nullptr;
    SDL_DestroyTexture(t);
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    flush();
    const Level& l = levels_.back();
    if (!inFrame_ && !l.texture && !lastFrame_.empty()) {
        rgba = lastFrame_;
        width = lastW_;
        height = lastH_;
        return true;
    }
    width = l.width;
    height = l.height;
    rgba.assign(size_t(width) * height * 4, 0);
    // Reading ignores the clip, so lift it for the read.
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4);
    applyClip(l);
    return rc == 0;
}

bool SdlRenderer::writePng(const std::string& path) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h) || w <= 0 || h <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    if (!sdl::open(sdl::Library::Image)) {
        SDL_FreeSurface(s);
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) std::fprintf(stderr, "mc: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace mc
