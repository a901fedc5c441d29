#include "stage/StageArt.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SpriteFrameCache.h"

namespace stageart {

mc::Sprite* MakeSprite(const std::string& name) {
    if (mc::SpriteFrame* frame = mc::SpriteFrameCache::instance().findSpriteFrame(name)) {
        return mc::Sprite::createWithSpriteFrame(frame);
    }
    return mc::Sprite::create(name);
}

namespace {

mc::Animate* FromFrames(const std::vector<mc::SpriteFrame*>& frames, float delay) {
    if (frames.empty()) return nullptr;
    mc::Animation* animation = mc::Animation::createWithSpriteFrames(frames, delay);
    return mc::Animate::create(animation);
}

// The frames a format and range name, found once and kept while the frame cache is unchanged
// (the gun asks for the same rolling ball on every shot). The pointers stay valid that long,
// since the frame cache still holds each of them.
const std::vector<mc::SpriteFrame*>& FramesOf(const char* format, bool hasLead, int lead, int first, int last) {
    static std::unordered_map<std::string, std::vector<mc::SpriteFrame*>> runs;
    static uint64_t generation = 0;
    mc::SpriteFrameCache& cache = mc::SpriteFrameCache::instance();
    if (cache.generation() != generation) {
        runs.clear();
        generation = cache.generation();
    }
    static std::string key;  // reused, so a lookup allocates nothing
    key.assign(format);
    const int numbers[4] = {hasLead ? 1 : 0, lead, first, last};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    auto found = runs.find(key);
    if (found != runs.end()) return found->second;
    std::vector<mc::SpriteFrame*>& frames = runs[key];
    char name[96];
    for (int i = first; i <= last; ++i) {
        if (hasLead) {
            std::snprintf(name, sizeof name, format, lead, i);
        } else {
            std::snprintf(name, sizeof name, format, i);
        }
        if (mc::SpriteFrame* f = cache.findSpriteFrame(name)) frames.push_back(f);
    }
    return frames;
}

}  // namespace

mc::Animate* MakeFrameAnimation(const char* format, int first, int last, float delay) {
    return FromFrames(FramesOf(format, false, 0, first, last), delay);
}

mc::Animate* MakeFrameAnimation(const char* format, int lead, int first, int last, float delay) {
    return FromFrames(FramesOf(format, true, lead, first, last), delay);
}

mc::Sprite* MakePowerBallPicture(int kind) {
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("EffectBall.plist");
    char name[32];
    std::snprintf(name, sizeof name, "EffectBall_%d.png", kind);
    mc::Sprite* picture = MakeSprite(name);
    if (picture && kind == 3) picture->runAction(mc::RepeatForever::create(mc::RotateBy::create(1.f, 360.f)));
    return picture;
}

}  // namespace stageart
