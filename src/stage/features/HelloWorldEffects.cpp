// Effects over the stage: the screen shake after heavy hits and the boss's cloud curtain.
// Cloud and ice covers on chain balls are put on when the balls are made (generation).
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "progress/DesktopSettings.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

namespace {

constexpr int kCloudNoticeZ = 1000002;
constexpr int kBossCloudZ = 1215752194;

}  // namespace

// A new shake replaces a running one and starts from wherever that one left the layer; only the
// layer's own actions stop, never its children's.
void HelloWorld::ShakeScene(int count, float interval, float amplitude, bool) {
    if (desktopsettings::ReducedFlashing()) return;  // the player asked for a still screen
    stopAllActions();
    unschedule(schedule_selector(HelloWorld::ShakyScheduleSelector));
    shakeCount = count;
    shakeInterval = interval;
    shakeAmplitude = amplitude;
    shakeStep = 0;
    schedule(schedule_selector(HelloWorld::ShakyScheduleSelector), shakeInterval);
}

// Ticks go +x, -x, +y, -y; after count x 4 ticks the layer is put back at the origin.
void HelloWorld::ShakyScheduleSelector(float) {
    mc::Vec2 at = getPosition();
    switch (shakeStep % 4) {
        case 0: at.x += shakeAmplitude; break;
        case 1: at.x -= shakeAmplitude; break;
        case 2: at.y += shakeAmplitude; break;
        default: at.y -= shakeAmplitude; break;
    }
    setPosition(at);
    ++shakeStep;
    if (shakeStep < shakeCount * 4) return;
    setPosition(0.f, 0.f);
    unschedule(schedule_selector(HelloWorld::ShakyScheduleSelector));
}

// The notice rises and fades in 3 s. The cloud flies from the boss while growing (0.5 s), stands
// lifetime - 1 s, fades in 1 s and goes: lifetime + 0.5 s in all. It only hides what is under it.
void HelloWorld::GenerateClound(const FiveNum& record) {
    if (mc::Sprite* notice = stageart::MakeSprite("ui_Boss_Notice_3.png")) {
        notice->setPosition(400.f, 240.f);
        notice->setVisible(false);
        addChild(notice, kCloudNoticeZ);
        notice->runAction(mc::Sequence::create(
            {mc::Show::create(),
             mc::Spawn::create(mc::MoveTo::create(3.f, mc::Vec2(400.f, 340.f)), mc::FadeTo::create(3.f, 100)),
             mc::RemoveSelf::create()}));
    }
    mc::Sprite* cloud = stageart::MakeSprite("Boss_Clould.png");
    if (!cloud) return;
    cloud->setScale(0.1f);
    cloud->setRotation(float(record.num6));
    cloud->setPosition(bossPos);
    addChild(cloud, kBossCloudZ);
    const float stay = record.num2 > 1 ? float(record.num2 - 1) : 0.f;
    const mc::Vec2 to(float(record.num3), float(record.num4));
    std::vector<mc::FiniteTimeAction*> life;
    life.push_back(
        mc::Spawn::create(mc::MoveTo::create(0.5f, to), mc::ScaleTo::create(0.5f, float(record.num5) / 100.f)));
    if (stay > 0.f) life.push_back(mc::DelayTime::create(stay));  // lifetime 1: fades once it has arrived
    life.push_back(mc::FadeTo::create(1.f, 1));
    life.push_back(mc::RemoveSelf::create());
    cloud->runAction(mc::Sequence::create(life));
}
