#include "engine/StaticLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Director.h"
#include "engine/Texture2D.h"

namespace mc {

namespace {

bool gCaching = true;

// Takes down the quads a subtree submits; anything beyond plain quads makes it unrecordable.
class Recorder : public Renderer {
public:
    explicit Recorder(std::vector<StaticLayer::Recorded>& out) : out_(out) {}
    bool failed() const { return failed_; }

    bool isNull() const override { return false; }
    void beginFrame(const Color4B&) override {}
    void submit(const Quad& quad, Texture2D* texture, const BlendFunc& blend) override {
        out_.push_back(StaticLayer::Recorded{quad, texture, blend});
    }
    void flush() override {}
    void endFrame() override {}
    void setClip(const Rect*) override { failed_ = true; }
    void pushTarget(Texture2D*) override { failed_ = true; }
    void popTarget() override {}
    void clearTarget(const Color4F&) override { failed_ = true; }
    void* createTexture(const uint8_t*, int, int) override {
        failed_ = true;
        return nullptr;
    }
    void* createTargetTexture(int, int) override {
        failed_ = true;
        return nullptr;
    }
    void destroyTexture(void*) override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    int quadCount() const override { return int(out_.size()); }

private:
    std::vector<StaticLayer::Recorded>& out_;
    bool failed_ = false;
};

bool sameQuads(const std::vector<StaticLayer::Recorded>& a, const std::vector<StaticLayer::Recorded>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].texture != b[i].texture || !(a[i].blend == b[i].blend)) return false;
        if (std::memcmp(&a[i].quad, &b[i].quad, sizeof(Quad)) != 0) return false;
    }
    return true;
}

// True when `now` is `then` moved as a whole by one offset (a shaken screen): same pictures,
// blends, texture corners and colours, every corner shifted alike.
bool movedAsOne(const std::vector<StaticLayer::Recorded>& now, const std::vector<StaticLayer::Recorded>& then,
                Vec2& by) {
    if (now.empty() || now.size() != then.size()) return false;
    const float dx = now[0].quad.v[0].x - then[0].quad.v[0].x, dy = now[0].quad.v[0].y - then[0].quad.v[0].y;
    constexpr float kSlack = 1e-3f;  // the transform's rounding differs from corner to corner
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].texture != then[i].texture || !(now[i].blend == then[i].blend)) return false;
        for (int k = 0; k < 4; ++k) {
            const Vertex &a = now[i].quad.v[k], &b = then[i].quad.v[k];
            if (a.u != b.u || a.v != b.v || std::memcmp(&a.color, &b.color, sizeof(Color4B)) != 0) return false;
            if (std::fabs(a.x - b.x - dx) > kSlack || std::fabs(a.y - b.y - dy) > kSlack) return false;
        }
    }
    by = Vec2(dx, dy);
    return true;
}

// What a layer inherits from its parent (transform, opacity, colour) is as before.
bool sameInheritance(const DrawContext& a, const DrawContext& b) {
    const Affine &s = a.transform, &t = b.transform;
    return s.a == t.a && s.b == t.b && s.c == t.c && s.d == t.d && s.tx == t.tx && s.ty == t.ty &&
           a.opacity == b.opacity && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b;
}

// Blends after which a destination that is opaque stays opaque.
bool keepsOpaque(const BlendFunc& b) {
    return b.dst == BF_ONE || (b.dst == BF_ONE_MINUS_SRC_ALPHA && (b.src == BF_ONE || b.src == BF_SRC_ALPHA));
}

}  // namespace

StaticLayer* StaticLayer::create() {
    auto* s = new StaticLayer();
    s->autorelease();
    return s;
}

StaticLayer::~StaticLayer() {
    for (Recorded& r : last_)
        if (r.texture) r.texture->release();
    for (Recorded& r : cached_)
        if (r.texture) r.texture->release();
    if (cache_) cache_->release();
}

void StaticLayer::setCachingEnabled(bool on) { gCaching = on; }
bool StaticLayer::cachingEnabled() { return gCaching; }

bool StaticLayer::cacheIsOpaque() const { return cache_ && cache_->isOpaque(); }

void StaticLayer::keep(std::vector<Recorded>& into, const std::vector<Recorded>& from) {
    for (const Recorded& r : from)
        if (r.texture) r.texture->retain();
    for (Recorded& r : into)
        if (r.texture) r.texture->release();
    into = from;
}

void StaticLayer::visit(const DrawContext& parent) {
    const bool drewBefore = drewCache_;
    drewCache_ = false;
    Renderer* renderer = parent.renderer;
    if (!visible_ || !renderer || renderer->isNull() || !gCaching) {
        Node::visit(parent);
        return;
    }
    const Size design = Director::instance().getWinSize();
    // Nothing below changed since a frame that drew the texture: draw it again.
    if (drewBefore && trusted_ && !drawChanged_ && cache_ && composedFor_ == renderer && cache_->owner() == renderer &&
        sameInheritance(parent, inherited_) && design.width == design_.width && design.height == design_.height) {
        drawCache(renderer, design);
        return;
    }
    ++walks_;
    inherited_ = parent;
    inherited_.renderer = nullptr;
    design_ = design;
    trusted_ = clearDrawMarks();
    frame_.clear();
    Recorder recorder(frame_);
    DrawContext recording = parent;
    recording.renderer = &recorder;
    Node::visit(recording);
    if (recorder.failed()) {
        Node::visit(parent);
        return;
    }
    const bool composed = cache_ && composedFor_ == renderer && cache_->owner() == renderer;
    const bool current = composed && sameQuads(frame_, cached_);
    shift_ = Vec2();
    // Shaken as a whole: the texture drawn where the pictures went (no source needed again).
    if (composed && !current && movedAsOne(frame_, cached_, shift_)) {
        keep(last_, frame_);
        drawCache(renderer, design);
        return;
    }
    if (!current) {
        // Compose when the quads hold still (they repeat last frame's) or nothing was composed yet.
        const bool settled = sameQuads(frame_, last_) || compositions_ == 0 || composedFor_ != renderer;
        if (!settled) {
            keep(last_, frame_);
            replay(renderer);
            return;
        }
        compose(renderer, design);
    }
    keep(last_, frame_);
    drawCache(renderer, design);
}

void StaticLayer::replay(Renderer* renderer) const {
    for (const Recorded& r : frame_) renderer->submit(r.quad, r.texture, r.blend);
}

bool StaticLayer::opaqueComposition(const Size& design) const {
    // Opaque everywhere once some quad covers the whole area with an opaque picture at full
    // opacity, and every quad after it keeps an opaque destination opaque.
    bool opaque = false;
    for (const Recorded& r : frame_) {
        if (!keepsOpaque(r.blend)) {
            opaque = false;
            continue;
        }
        if (opaque || !r.texture || !r.texture->isOpaque()) continue;
        bool solid = true;
        float minX = r.quad.v[0].x, maxX = minX, minY = r.quad.v[0].y, maxY = minY;
        for (const Vertex& v : r.quad.v) {
            solid = solid && v.color.a == 255;
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        const Vertex* v = r.quad.v;
        const bool upright = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x;
        opaque = solid && upright && minX <= 0.f && minY <= 0.f && maxX >= design.width && maxY >= design.height;
    }
    return opaque;
}

void StaticLayer::compose(Renderer* renderer, const Size& design) {
    const int w = int(design.width + 0.5f), h = int(design.height + 0.5f);
    if (!cache_ || cache_->getPixelsWide() != w || cache_->getPixelsHigh() != h) {
        if (cache_) cache_->release();
        cache_ = Texture2D::createTarget(w, h);
        if (!cache_) return;
        cache_->retain();
    }
    if (!cache_->handleFor(renderer)) return;
    // Pictures nothing else has drawn this frame are needed again only if the layer changes.
    std::vector<Texture2D*> onlyHere;
    for (const Recorded& r : frame_)
        if (r.texture && !r.texture->isRenderTarget() && r.texture->lastUse() < renderer->frameNumber())
            onlyHere.push_back(r.texture);
    // Canvas points are design points here: the canvas is the design size, origin bottom-left.
    renderer->pushTarget(cache_);
    renderer->clearTarget(Color4F(0.f, 0.f, 0.f, 0.f));
    for (const Recorded& r : frame_) renderer->submit(r.quad, r.texture, r.blend);
    renderer->popTarget();
    for (Texture2D* t : onlyHere) t->unload();
    // Known only now: the submits above uploaded the pictures and learnt their opacity.
    cache_->setOpaque(opaqueComposition(design));
    keep(cached_, frame_);
    composedFor_ = renderer;
    ++compositions_;
}

void StaticLayer::drawCache(Renderer* renderer, const Size& design) {
    if (!cache_ || composedFor_ != renderer) {
        replay(renderer);
        return;
    }
    Quad q;
    const float xs[4] = {0.f, design.width, design.width, 0.f};
    const float ys[4] = {0.f, 0.f, design.height, design.height};
    const float us[4] = {0.f, 1.f, 1.f, 0.f};
    const float vs[4] = {1.f, 1.f, 0.f, 0.f};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i] + shift_.x;
        q.v[i].y = ys[i] + shift_.y;
        q.v[i].u = us[i];
        q.v[i].v = vs[i];
        q.v[i].color = Color4B(255, 255, 255, 255);
    }
    // The canvas holds premultiplied colour, as the pictures it was drawn from.
    renderer->submit(q, cache_, BlendFunc::alphaPremultiplied());
    drewCache_ = true;
}

}  // namespace mc
