#include "ui/StageArt.h"

#include <cstdio>
#include <string>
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

}  // namespace

mc::Animate* MakeFrameAnimation(const char* format, int first, int last, float delay) {
    return FromFrames(mc::SpriteFrameCache::instance().frameRun(format, false, 0, first, last), delay);
}

mc::Animate* MakeFrameAnimation(const char* format, int lead, int first, int last, float delay) {
    return FromFrames(mc::SpriteFrameCache::instance().frameRun(format, true, lead, first, last), delay);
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
