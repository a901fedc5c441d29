// The gun's energy and its skill: the bar, the energy every erased ball brings, the drain of
// each second, the release that flies to the gun and uses the skill's item, and the two boss
// attacks that act on the gun (the energy cut and the spin).
#include <algorithm>
#include <cstdlib>

#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystem.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "ui/StageArt.h"

namespace {

constexpr int kPowerFrameZ = 1410065508;
constexpr int kPowerBarZ = 1410065507;
constexpr int kSparkZ = 1000000;
constexpr int kCarrierZ = 1000000010;
constexpr int kFlashZ = 100000000;
constexpr int kSpinTag = 4401;  // the gun's spin action
// The release and the energy cut start their flights at the bar's middle.
const mc::Vec2 kBarMiddle(773.f, 320.f);

// The player's current gun when it has a skill to release, else null. A gun whose bar could
// never be measured (power 0 or less) counts as one without a skill.
const GunDes* SkillGun() {
    const auto& guns = CConfigFileMgr::instance().GetGunDesInfo();
    auto it = guns.find(CGameStatusMgr::instance().GetCurGunID());
    if (it == guns.end() || it->second.skill == 0 || it->second.power <= 0) return nullptr;
    return &it->second;
}

// Energy per ball at the current gun's level (levels count from 1).
float LevelPowerSpeed(const GunDes& gun) {
    if (gun.levels.empty()) return 1.f;
    int level = CGameStatusMgr::instance().GetGunLevel(CGameStatusMgr::instance().GetCurGunID());
    level = std::max(1, std::min(level, int(gun.levels.size())));
    return gun.levels[size_t(level - 1)].powerSpeed;
}

// A "point.png" carrier with the award sparkle, at the bar's middle.
mc::Sprite* SparkleCarrier(mc::Node* layer) {
    mc::Sprite* carrier = stageart::MakeSprite("point.png");
    if (!carrier) carrier = mc::Sprite::create();
    carrier->setPosition(kBarMiddle);
    if (mc::ParticleSystemQuad* sparkle = mc::ParticleSystemQuad::create("Award.plist")) {
        sparkle->setPosition(carrier->getContentSize().width / 2, carrier->getContentSize().height / 2);
        carrier->addChild(sparkle);
    }
    layer->addChild(carrier, kCarrierZ);
    return carrier;
}

}  // namespace

void HelloWorld::LoadPowerAndProcessBar() {
    // The first second of a stage counts 1 a ball; the drain then takes the gun level's.
    energyPerBall = 1.f;
    if (!SkillGun()) return;
    if (mc::Sprite* frame = stageart::MakeSprite("ui_game_power.png")) {
        frame->setAnchorPoint(mc::Vec2(0.5f, 0.f));
        frame->setPosition(773.f, 168.f);
        addChild(frame, kPowerFrameZ);
        hudBelowBand.push_back(frame->boundingBox());
        ShowWhenCurtainOpens(frame);
    }
    energyBar = stageart::MakeSprite("ui_game_star_Bar_2.png");
    if (energyBar) {
        energyBar->setAnchorPoint(mc::Vec2(0.5f, 0.f));
        energyBar->setPosition(770.f, 197.f);
        energyBar->setScaleY(0.01f);
        addChild(energyBar, kPowerBarZ);
        ShowWhenCurtainOpens(energyBar);
    }
}

void HelloWorld::AddEnergy(float amount, const mc::Vec2& from) {
    const GunDes* gunDes = SkillGun();
    if (!gunDes) return;
    const float power = float(gunDes->power);
    if (amount > 0.f) {
        if (mc::Sprite* spark = stageart::MakeSprite("ui_energy_point.png")) {
            // The spark aims at the bar's top as it stood before this energy.
            const mc::Vec2 top(772.f, energy / power * 130.f + 200.f);
            mc::BezierConfig curve;
            curve.controlPoint_1 = mc::Vec2((from.x + 772.f) / 2.f, 50.f + float(lrand48() % 350));
            curve.controlPoint_2 = top;
            curve.endPosition = top;
            spark->setPosition(from);
            addChild(spark, kSparkZ);
            const float seconds = std::max(0.f, (772.f - from.x) / 300.f);
            spark->runAction(mc::Sequence::create(mc::BezierTo::create(seconds, curve), mc::RemoveSelf::create()));
        }
    }
    energy += amount;
    if (energy < 0.f) energy = 0.f;
    if (energy >= power) {
        // One release a call; the energy is taken now, the skill acts when the flight arrives.
        energy -= power;
        mc::Sprite* carrier = SparkleCarrier(this);
        const mc::Vec2 gunAt = gun ? gun->getPosition() : kBarMiddle;
        carrier->runAction(mc::Sequence::create(
            mc::MoveTo::create(1.0f, gunAt),
            mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::GunsPowerCallBack)), mc::RemoveSelf::create()));
    }
    if (energyBar) energyBar->setScaleY(energy / power);
}

void HelloWorld::GunsPowerCallBack(mc::Node*) {
    ShakeScene(8, 0.01f, 2.0f, true);
    const GunDes* gunDes = SkillGun();
    if (!gunDes) return;
    if (mc::Sprite* flash = stageart::MakeSprite("taiyang1.png")) {
        flash->setPosition(gun ? gun->getPosition() : kBarMiddle);
        flash->setScale(0.3f);
        addChild(flash, kFlashZ);
        flash->runAction(mc::Sequence::create(mc::Spawn::create(mc::FadeTo::create(0.8f, 10), mc::ScaleTo::create(0.8f, 1.0f)),
                                              mc::RemoveSelf::create()));
    }
    UseItem(gunDes->skill, mc::Vec2(0.f, 0.f));
}

void HelloWorld::DrainEnergy() {
    const GunDes* gunDes = SkillGun();
    if (!gunDes) return;
    AddEnergy(-gunDes->dec, mc::Vec2(0.f, 0.f));
    energyPerBall = LevelPowerSpeed(*gunDes);
}

void HelloWorld::DoDeduceGunPower(int percent) {
    if (!energyBar || !SkillGun()) return;
    const float keep = float(100 - percent) / 100.f;
    energy = std::max(0.f, energy * keep);
    energyBar->setScaleY(std::max(0.f, energyBar->getScaleY() * keep));
    ShowBossNotice("ui_Boss_Notice_6.png", 3.0f, 100);
    mc::Sprite* carrier = SparkleCarrier(this);
    carrier->runAction(mc::Sequence::create(mc::MoveTo::create(1.0f, bossPos), mc::RemoveSelf::create()));
}

void HelloWorld::DoBadToGuns(int seconds) {
    ShowBossNotice("ui_Boss_Notice_4.png", 3.0f, 100);
    if (!gun || seconds <= 0) return;
    gunSpinning = true;
    gun->stopActionByTag(kSpinTag);
    mc::Action* spin = mc::Sequence::create(mc::RotateTo::create(float(seconds), float(seconds) * 360.f),
                                            mc::CallFunc::create(this, callfunc_selector(HelloWorld::GunRotateOverCallBack)));
    spin->setTag(kSpinTag);
    gun->runAction(spin);
    scheduleOnce(schedule_selector(HelloWorld::GunSpinCheckScheduleSelector), float(seconds) + 0.1f);
}

void HelloWorld::GunRotateOverCallBack() { gunSpinning = false; }

void HelloWorld::GunSpinCheckScheduleSelector(float) {
    if (!gun || !gun->getActionByTag(kSpinTag)) gunSpinning = false;
}
