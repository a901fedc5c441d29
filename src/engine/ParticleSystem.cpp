/*
 * Loads particle settings from plist files, then emits, moves and draws the particles. Parsed
 * settings are cached by full path and copied into each system, which can change its own copy. A
 * running node updates once per frame: it emits what is due, ages and moves the particles, packs
 * the survivors together and may remove itself from its parent. Each particle stores a birth
 * point, in a space chosen by the position type, apart from its flight from there; drawing joins
 * the two.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/TextureCache.h"

namespace mc {

namespace {

const float kPi = 3.14159265358979f;

// Missing colour channels read as 0, while alpha falls back to the caller's value: 1 for colours,
// so they are opaque, and 0 for variances, so alpha does not spread.
Color4F readColor(const PlistValue& d, const std::string& prefix, float fallbackAlpha) {
    return Color4F(d[prefix + "Red"].asFloat(0.f), d[prefix + "Green"].asFloat(0.f), d[prefix + "Blue"].asFloat(0.f),
                   d[prefix + "Alpha"].asFloat(fallbackAlpha));
}

Color4F clamp01(const Color4F& c) {
    auto k = [](float v) { return std::min(1.f, std::max(0.f, v)); };
    return Color4F(k(c.r), k(c.g), k(c.b), k(c.a));
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool parseParticleConfig(const std::string& plist, ParticleConfig& c) {
    PlistValue d;
    if (!loadPlistFile(plist, d) || !d.isDict() || !d.has("maxParticles")) return false;
    // A missing type counts as 0, the only one accepted. Up to here c is untouched, so a rejected
    // file leaves the caller's settings as they were.
    if (d["emitterType"].asInt(0) != 0) return false;
    c = ParticleConfig();
    c.maxParticles = std::max(0, d["maxParticles"].asInt());
    if (c.maxParticles > ParticleConfig::kMaxParticles) {
        TextureCache::instance().logMissingOnce(
            "particle limit clamped to " + std::to_string(ParticleConfig::kMaxParticles), plist);
        c.maxParticles = ParticleConfig::kMaxParticles;
    }
    // A negative duration means no time limit: update compares elapsed time with it only when it
    // is 0 or more.
    c.duration = d["duration"].asFloat(-1.f);
    c.angle = d["angle"].asFloat();
    c.angleVar = d["angleVariance"].asFloat();
    c.speed = d["speed"].asFloat();
    c.speedVar = d["speedVariance"].asFloat();
    c.gravity = Vec2(d["gravityx"].asFloat(), d["gravityy"].asFloat());
    c.radialAccel = d["radialAcceleration"].asFloat();
    c.radialAccelVar = d["radialAccelVariance"].asFloat();
    c.tangentialAccel = d["tangentialAcceleration"].asFloat();
    c.tangentialAccelVar = d["tangentialAccelVariance"].asFloat();
    c.life = d["particleLifespan"].asFloat();
    c.lifeVar = d["particleLifespanVariance"].asFloat();
    c.startSize = d["startParticleSize"].asFloat();
    c.startSizeVar = d["startParticleSizeVariance"].asFloat();
    // The default of -1 marks an absent end size, which emit takes as no change of size.
    c.endSize = d["finishParticleSize"].asFloat(-1.f);
    c.endSizeVar = d["finishParticleSizeVariance"].asFloat();
    c.startSpin = d["rotationStart"].asFloat();
    c.startSpinVar = d["rotationStartVariance"].asFloat();
    c.endSpin = d["rotationEnd"].asFloat();
    c.endSpinVar = d["rotationEndVariance"].asFloat();
    c.startColor = readColor(d, "startColor", 1.f);
    c.startColorVar = readColor(d, "startColorVariance", 0.f);
    c.endColor = readColor(d, "finishColor", 1.f);
    c.endColorVar = readColor(d, "finishColorVariance", 0.f);
    c.posVar = Vec2(d["sourcePositionVariancex"].asFloat(), d["sourcePositionVariancey"].asFloat());
    c.blend = BlendFunc{d["blendFuncSource"].asInt(BF_SRC_ALPHA), d["blendFuncDestination"].asInt(BF_ONE)};
    c.emissionRate = d["emissionRate"].asFloat(0.f);
    // Without a stated rate, a full set of particles is spread over one average life: 100
    // particles living 2 seconds give 50 per second.
    if (c.emissionRate <= 0.f && c.life > 0.f) c.emissionRate = float(c.maxParticles) / c.life;
    c.textureFileName = d["textureFileName"].asString();
    return true;
}

}  // namespace

ParticleConfigCache& ParticleConfigCache::instance() {
    static ParticleConfigCache cache;
    return cache;
}

// Looks up by resolved path, so different names for one file share an entry, and a name that
// resolves elsewhere later gets its own.
const ParticleConfig* ParticleConfigCache::configFor(const std::string& plist) {
    std::string full = FileUtils::instance().fullPathForFilename(plist);
    if (full.empty()) return nullptr;
    auto it = configs_.find(full);
    if (it != configs_.end()) return &it->second;
    // Failures are not kept: a file that was broken may be fixed, and they are rare.
    ParticleConfig c;
    if (!parseParticleConfig(plist, c)) return nullptr;
    return &configs_.emplace(std::move(full), std::move(c)).first->second;
}

bool loadParticleConfig(const std::string& plist, ParticleConfig& c) {
    const ParticleConfig* cached = ParticleConfigCache::instance().configFor(plist);
    if (!cached) return false;
    c = *cached;
    // Resolved on each load: it depends on the name's folder and the search folders of now.
    const std::string tex = std::move(c.textureFileName);
    // A moved-from string has an unspecified value, so it is cleared in case there is no texture
    // name. Only the caller's copy is changed here, not the cached settings.
    c.textureFileName.clear();
    if (!tex.empty()) {
        // The plist's own folder goes first: "fx/fire.plist" naming "spark.png" tries
        // "fx/spark.png", then falls back to "spark.png" for the usual search.
        std::string local = folderOf(plist) + tex;
        c.textureFileName = (local != tex && FileUtils::instance().isFileExist(local)) ? local : tex;
    }
    return true;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plist) {
    ParticleConfig c;
    if (!loadParticleConfig(plist, c)) {
        TextureCache::instance().logMissingOnce("missing or malformed particle file", plist);
        return nullptr;
    }
    // A system without a texture is still created and updated, but draw shows nothing for it.
    Texture2D* tex = c.textureFileName.empty() ? nullptr : TextureCache::instance().addImage(c.textureFileName);
    return createWithConfig(c, tex);
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    auto* p = new ParticleSystemQuad();
    p->config_ = config;
    p->texture_ = texture;
    if (texture) texture->retain();
    p->anchor_ = Vec2(0.5f, 0.5f);
    // Clamped again because settings can also come straight from a caller. The reserve below then
    // covers the largest count emit can reach, so emission does not reallocate.
    p->config_.maxParticles = std::min(std::max(0, config.maxParticles), ParticleConfig::kMaxParticles);
    p->particles_.reserve(size_t(p->config_.maxParticles));
    p->autorelease();
    return p;
}

ParticleSystemQuad::~ParticleSystemQuad() {
    if (texture_) texture_->release();
}

void ParticleSystemQuad::setTotalParticles(int n) {
    config_.maxParticles = std::min(std::max(0, n), ParticleConfig::kMaxParticles);
    // New particles are appended and update keeps their order, so lowering the limit drops the
    // youngest ones.
    if (int(particles_.size()) > config_.maxParticles) particles_.resize(size_t(config_.maxParticles));
    particles_.reserve(size_t(config_.maxParticles));
}

// Scales the generator's state to the range -1 to 1, so a variance spreads to both sides of its
// base value. The state must not become zero, since shifts and xors would keep it there.
float ParticleSystemQuad::random11() {
    // xorshift32: our own sequence, so the game's lrand48 draws are left alone.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(double(rng_) / 4294967295.0 * 2.0 - 1.0);
}

// Ends emission only; particles already alive go on moving and ageing in update.
void ParticleSystemQuad::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.f;
}

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystemQuad::onEnter() {
    // The base call comes first so that running_ is already true and the update timer does not
    // start paused.
    Node::onEnter();
    scheduleUpdate();
}

// Where a new particle starts, in the space its position type keeps particles in.
Vec2 ParticleSystemQuad::emitterPoint() const {
    // Free keeps the birth point in world space and Relative in the parent's space, so moving the
    // node leaves old particles behind. With Free, a particle born at x 100 sits at -30 in node
    // space once the unscaled node has moved to 130. In the default case particles travel with the
    // node.
    switch (positionType_) {
    case Free: return nodeToWorldTransform().apply(Vec2());
    case Relative: return nodeToParentTransform().apply(Vec2());
    default: return Vec2();
    }
}

// From the particles' space to this node's space.
Affine ParticleSystemQuad::spaceToNode() const {
    switch (positionType_) {
    case Free: return nodeToWorldTransform().inverse();
    case Relative: return nodeToParentTransform().inverse();
    default: return Affine();
    }
}

void ParticleSystemQuad::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    // A large variance could make the life negative, hence the floor at 0. Such a particle
    // disappears in the update that emitted it.
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * random11());
    p.origin = emitterPoint();
    p.pos = Vec2(c.posVar.x * random11(), c.posVar.y * random11());
    float a = (c.angle + c.angleVar * random11()) * kPi / 180.f;
    float speed = c.speed + c.speedVar * random11();
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
    Color4F s(c.startColor.r + c.startColorVar.r * random11(), c.startColor.g + c.startColorVar.g * random11(),
              c.startColor.b + c.startColorVar.b * random11(), c.startColor.a + c.startColorVar.a * random11());
    Color4F e(c.endColor.r + c.endColorVar.r * random11(), c.endColor.g + c.endColorVar.g * random11(),
              c.endColor.b + c.endColorVar.b * random11(), c.endColor.a + c.endColorVar.a * random11());
    s = clamp01(s);
    e = clamp01(e);
    p.color = s;
    // Turns total changes into changes per second, so end values are reached as life runs out:
    // size 10 to 30 over 2 seconds grows by 10 per second. A zero life gives 0 instead of a
    // division by zero.
    float inv = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
    p.deltaColor = Color4F((e.r - s.r) * inv, (e.g - s.g) * inv, (e.b - s.b) * inv, (e.a - s.a) * inv);
    p.size = std::max(0.f, c.startSize + c.startSizeVar * random11());
    if (c.endSize >= 0.f) p.deltaSize = (std::max(0.f, c.endSize + c.endSizeVar * random11()) - p.size) * inv;
    p.spin = c.startSpin + c.startSpinVar * random11();
    p.deltaSpin = (c.endSpin + c.endSpinVar * random11() - p.spin) * inv;
    particles_.push_back(p);
}

void ParticleSystemQuad::update(float dt) {
    if (active_ && config_.emissionRate > 0.f) {
        float rate = 1.f / config_.emissionRate;
        // Time builds up only while there is room, so a full system does not save up a burst for
        // later. At 50 per second each particle costs 0.02; a dt of 0.05 emits two and carries
        // 0.01 over.
        if (int(particles_.size()) < config_.maxParticles) emitCounter_ += dt;
        while (int(particles_.size()) < config_.maxParticles && emitCounter_ > rate) {
            emit();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (config_.duration >= 0.f && elapsed_ >= config_.duration) stopSystem();
    } else if (active_ && config_.duration >= 0.f) {
        // With nothing to emit, the duration still has to run down so that the system stops.
        elapsed_ += dt;
        if (elapsed_ >= config_.duration) stopSystem();
    }

    // Without a renderer nobody can see a particle: only its life is kept, which decides when
    // the system is finished. Emission draws the same random numbers either way.
    const bool moving = Director::instance().getRenderer() != nullptr;
    // Counts survivors and is also the slot for the next one. It does not pass i, so moving a
    // particle down overwrites only entries already handled, and the order is kept.
    size_t live = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) continue;
        if (!moving) {
            if (live != i) particles_[live] = p;
            ++live;
            continue;
        }
        float len = p.pos.length();
        // pos is measured from the birth point, so radial points away from it and tangential is
        // radial turned a quarter counterclockwise. At the birth point itself there is no
        // direction, and both are zero.
        Vec2 radial = len > 0.f ? p.pos / len : Vec2();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity changes before position, so this step's acceleration already counts in this
        // step's movement.
        p.dir += acc * dt;
        p.pos += p.dir * dt;
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.spin += p.deltaSpin * dt;
        if (live != i) particles_[live] = p;
        ++live;
    }
    particles_.resize(live);

    // Done after the particle loop, because removal runs onExit and cleanup, which also drop this
    // node's update timer.
    if (autoRemove_ && isFinished() && getParent()) {
        retain();  // outlive this call; the pool lets go at the end of the frame
        removeFromParent();
        autorelease();
    }
}

void ParticleSystemQuad::draw(const DrawContext& ctx) {
    if (!ctx.renderer || !texture_ || particles_.empty()) return;
    // The birth point stays put in its space; the flight from it is in our units, so the
    // node's scale grows both the spread and the particles.
    Affine toNode = spaceToNode();
    for (const Particle& p : particles_) {
        Vec2 centre = toNode.apply(p.origin) + p.pos;
        float h = p.size * 0.5f;
        float r = -p.spin * kPi / 180.f;  // clockwise degrees
        float cs = std::cos(r), sn = std::sin(r);
        const Vec2 corner[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        // v is 1 at the two lower corners and 0 at the upper ones, so texture rows run downwards.
        const float uv[4][2] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};
        // Colours advance in steps and can drift slightly past their ends; converting an
        // out-of-range float to uint8_t would be undefined.
        Color4F c = clamp01(p.color);
        // Adding 0.5 rounds to the nearest whole value. Only alpha takes in this node's opacity
        // and the parent's: particle alpha 0.5 with opacities 128 and 255 gives 0.5 * 128 = 64.
        Color4B col(uint8_t(c.r * 255.f + 0.5f), uint8_t(c.g * 255.f + 0.5f), uint8_t(c.b * 255.f + 0.5f),
                    uint8_t(c.a * float(unsigned(opacity_) * ctx.opacity / 255) + 0.5f));
        Quad q;
        for (int i = 0; i < 4; ++i) {
            // The corner is turned about the particle's centre in node space first; the node's
            // full transform then applies to the result.
            Vec2 local(centre.x + corner[i].x * cs - corner[i].y * sn, centre.y + corner[i].x * sn + corner[i].y * cs);
            Vec2 out = ctx.transform.apply(local);
            q.v[i] = {out.x, out.y, uv[i][0], uv[i][1], col};
        }
        ctx.renderer->submit(q, texture_, config_.blend);
    }
}

}  // namespace mc
