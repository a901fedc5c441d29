#pragma once
// A particle emitter read from a property list (gravity mode), drawn as one quad per particle.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace mc {

// What the plist describes; angles in degrees (counter-clockwise, 0 = right), sizes in points,
// times in seconds, colours 0..1. A field "...Var" is the ± variance of the field before it.
struct ParticleConfig {
    // The game's emitters use at most a hundred; a file asking for more is clamped to this.
    static constexpr int kMaxParticles = 4000;
    int maxParticles = 0;
    float duration = -1.f;  // -1 emits for ever
    float emissionRate = 0.f;  // per second; maxParticles / lifespan when the plist has none
    float angle = 0.f, angleVar = 0.f;
    float speed = 0.f, speedVar = 0.f;
    Vec2 gravity;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    float life = 0.f, lifeVar = 0.f;
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = -1.f, endSizeVar = 0.f;  // -1 keeps the start size
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    Color4F startColor, startColorVar, endColor, endColorVar;
    Vec2 posVar;
    BlendFunc blend = BlendFunc::additive();
    std::string textureFileName;
};

// Reads the keys of an emitter plist; false when it is missing, malformed or not gravity mode.
// The picture name is resolved beside the plist when a file of that name is there.
bool loadParticleConfig(const std::string& plist, ParticleConfig& out);

// Emitter plists parsed once each, by the file a name resolves to (so a change of search
// folders finds the other file). Effects create emitters all through a stage; they copy these.
class ParticleConfigCache {
public:
    static ParticleConfigCache& instance();

    // The emitter of that resource name, parsed on first use; null when it is missing,
    // malformed or not gravity mode. Its picture name is as the plist writes it.
    const ParticleConfig* configFor(const std::string& plist);
    void removeAll() { configs_.clear(); }
    size_t count() const { return configs_.size(); }

private:
    ParticleConfigCache() = default;

    std::map<std::string, ParticleConfig> configs_;  // full path -> its emitter
};

class ParticleSystemQuad : public Node {
public:
    // Free: particles stay where they were born in the world. Relative: they follow the
    // emitter's parent. Grouped: they move with the emitter itself.
    enum PositionType { Free, Relative, Grouped };

    // Null when the plist is missing or malformed. A missing picture is logged and the
    // particles are simulated but not drawn.
    static ParticleSystemQuad* create(const std::string& plist);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config, Texture2D* texture);
    ~ParticleSystemQuad() override;

    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setDuration(float d) { config_.duration = d; }
    float getDuration() const { return config_.duration; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setBlendFunc(const BlendFunc& b) { config_.blend = b; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    void setEmissionRate(float r) { config_.emissionRate = r; }
    void setTotalParticles(int n);
    void setSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }
    Texture2D* getTexture() const { return texture_; }
    const ParticleConfig& getConfig() const { return config_; }

    // Stops emitting; living particles play out.
    void stopSystem();
    // Starts again from nothing.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return int(particles_.size()); }
    // Emitting stopped and every particle gone.
    bool isFinished() const { return !active_ && particles_.empty(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(const DrawContext& ctx) override;

private:
    struct Particle {
        Vec2 pos;     // from origin, in this node's units
        Vec2 origin;  // the emitter's point at birth, in the space of the position type
        Vec2 dir;     // velocity, points a second
        Color4F color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float spin = 0.f, deltaSpin = 0.f;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        float timeToLive = 0.f;
    };

    ParticleSystemQuad() = default;
    float random11();  // uniform in [-1, 1]
    void emit();
    Vec2 emitterPoint() const;
    Affine spaceToNode() const;

    ParticleConfig config_;
    Texture2D* texture_ = nullptr;  // retained
    std::vector<Particle> particles_;
    PositionType positionType_ = Free;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    uint32_t rng_ = 0x2545F491u;
};

}  // namespace mc
