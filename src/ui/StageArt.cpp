/*
 * Turns picture names into sprites, looped animations and gun decorations for the screens to
 * place. Names are looked up among the loaded atlas frames first, so an atlas must be in the frame
 * cache before its frames are asked for; the power ball and gun part code adds its own. Sprites
 * and animations are returned without a parent or target, and the caller attaches them. The one
 * piece of shared state is the switch for mouse wording.
 */
#include "ui/StageArt.h"

#include "engine/FileUtils.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"

namespace stageart {

namespace {
bool gMouseWords = false;
}

void SetMouseWords(bool on) { gMouseWords = on; }

// With the switch on, "Lesson.png" becomes "Lesson_Click.png" if that file is found. A name
// without a dot, or one whose twin is missing, comes back unchanged.
std::string LessonWords(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (!gMouseWords || dot == std::string::npos) return name;
    const std::string twin = name.substr(0, dot) + "_Click" + name.substr(dot);
    return mc::FileUtils::instance().fullPathForFilename(twin).empty() ? name : twin;
}

mc::Sprite* MakeSprite(const std::string& name) {
    if (mc::SpriteFrame* frame = mc::SpriteFrameCache::instance().findSpriteFrame(name)) {
        return mc::Sprite::createWithSpriteFrame(frame);
    }
    return mc::Sprite::create(name);
}

namespace {

mc::Animate* FromFrames(const std::vector<mc::SpriteFrame*>& frames, float delay) {
    // An empty run gives null rather than an animation without frames, so callers test the result
    // before running it.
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

void AddGunLevelParts(mc::Node* gun, const GunDes& des, int level, PartTurn turn) {
    // Has to come before the clamping: with no levels, level would end up as 1 and index an empty
    // list.
    if (des.levels.empty()) return;
    // With five levels, 9 becomes 5 and 0 becomes 1.
    if (size_t(level) > des.levels.size()) level = int(des.levels.size());
    if (level < 1) level = 1;
    char name[96];
    for (const GunActionDes& a : des.levels[size_t(level - 1)].actions) {
        mc::Node* part = nullptr;
        if (a.type != 0) {
            part = mc::ParticleSystemQuad::create(a.plist);
        } else {
            const bool animated = a.plist[0] != '\0';
            if (animated) mc::SpriteFrameCache::instance().addSpriteFramesWithFile(a.plist);
            std::snprintf(name, sizeof name, "%s_0.png", a.framePrefix);
            mc::Sprite* sprite = MakeSprite(name);
            if (sprite && animated && a.frameCount > 0) {
                // The doubled percent sign survives this call as a single one: the prefix "gun"
                // gives "gun_%d.png", which MakeFrameAnimation fills with 0 to frameCount - 1.
                std::snprintf(name, sizeof name, "%s_%%d.png", a.framePrefix);
                if (mc::Animate* run = MakeFrameAnimation(name, 0, a.frameCount - 1, a.interval)) {
                    sprite->runAction(mc::RepeatForever::create(run));
                }
            }
            if (sprite) sprite->setFlipX(a.flipX == 1);
            part = sprite;
        }
        if (!part) continue;
        part->setPosition(a.pointX, a.pointY);
        // A scale of zero or less counts as not given, and the part keeps its natural size.
        if (a.scale > 0.f) part->setScale(a.scale);
        if (turn == PartTurn::Turned) part->setRotation(float(a.rotate));
        if (a.fade == 1) {
            // Starting at the value where the loop ends lets the two-second pulse repeat without a
            // jump.
            part->setOpacity(100);
            part->runAction(mc::RepeatForever::create(
                mc::Sequence::create(mc::FadeTo::create(1.f, 255), mc::FadeTo::create(1.f, 100))));
        }
        gun->addChild(part, a.order);
    }
}

}  // namespace stageart
