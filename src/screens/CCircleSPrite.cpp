/*
 * Builds one wheel cell as a small tree: the island picture hangs on the cell, and the lock, star
 * plate, star label and arrow hang on the picture. Whether the cell is locked or shows its arrow
 * is kept only in the visibility of those parts, which are looked up by tag through picturePart. A
 * part whose image did not load is simply absent, and the setters pass over it.
 */
#include "screens/CCircleSPrite.h"

#include <cstdio>

#include "common/CGamePublic.h"
#include "engine/ActionInterval.h"
#include "engine/LabelAtlas.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"

namespace {

const mc::Size kCellSize(800.f, 360.f);
// Every big stage has 18 stages of up to 3 stars.
constexpr int kBigStageMaxStars = 54;

std::string StarText(int bigStage) {
    char buf[32] = {};
    CGamePublic::GenerateSymbools(buf, sizeof buf, CGameStatusMgr::instance().GetBigStageStarNum(bigStage),
                                  kBigStageMaxStars, 0);
    return buf;
}

std::string PictureFrameName(int tankId) {
    char name[32];
    std::snprintf(name, sizeof name, "SelectScene%d.png", tankId);
    return name;
}

}  // namespace

// A failed initCell deletes the cell here; a good one is handed out autoreleased, so the caller
// must add it to a parent to keep it.
CCircleSPrite* CCircleSPrite::create(int tankId, const TwoFloatPair& slot) {
    auto* cell = new CCircleSPrite();
    if (!cell->initCell(tankId, slot)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CCircleSPrite::initCell(int tankId, const TwoFloatPair& slot) {
    tankId_ = tankId;
    slotScale = slot.scale;
    slotOpacity = slot.opacity;
    slotPosition = slot.position;
    setContentSize(kCellSize);
    setAnchorPoint(mc::Vec2(0.5f, 0.5f));

    mc::Sprite* picture = mc::Sprite::createWithSpriteFrameName(PictureFrameName(tankId));
    // An empty sprite replaces a missing frame, because the code below needs a picture to measure
    // and to hang the other parts on.
    if (!picture) picture = mc::Sprite::create();
    picture->setPosition(kCellSize.width / 2.f, kCellSize.height / 2.f);
    addChild(picture, 0, kPictureTag);
    const mc::Size pic = picture->getContentSize();

    // The lock is visible as soon as it is made, so a new cell reads as locked until
    // setLock(false).
    if (mc::Sprite* lock = mc::Sprite::create("level_scene_Lock.png")) {
        lock->setPosition(pic.width / 2.f, pic.height / 2.f);
        lock->setScale(0.8f);
        picture->addChild(lock, 1, kLockTag);
    }
    if (mc::Sprite* plate = mc::Sprite::create("ui_xg_9.png")) {
        plate->setPosition(pic.width / 2.f, 30.f);
        picture->addChild(plate, 1, kStarPlateTag);
    }
    if (mc::LabelAtlas* stars = mc::LabelAtlas::create(StarText(tankId), "level_font_IslandStarNum.png", 16, 17, '0')) {
        stars->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        stars->setPosition(pic.width / 2.f + 12.f, 30.f);
        picture->addChild(stars, 2, kStarLabelTag);
    }
    if (mc::Sprite* arrow = mc::Sprite::create("ui_Current.png")) {
        arrow->setPosition(pic.width / 2.f - 10.f, pic.height);
        arrow->setVisible(false);
        // One second down by 20 points and one second up again cancel out, so the endless loop
        // does not drift. It also runs while the arrow is hidden.
        arrow->runAction(mc::RepeatForever::create(mc::Sequence::create(
            mc::MoveBy::create(1.f, mc::Vec2(0.f, -20.f)), mc::MoveBy::create(1.f, mc::Vec2(0.f, 20.f)), nullptr)));
        picture->addChild(arrow, 3, kArrowTag);
    }
    // Scale, opacity and position come last: the setOpacity override can only pass the value on to
    // parts that already exist.
    setScale(slot.scale);
    setOpacity(uint8_t(slot.opacity));
    setPosition(slot.position);
    return true;
}

mc::Node* CCircleSPrite::picturePart(int tag) const {
    mc::Node* picture = getChildByTag(kPictureTag);
    if (!picture) return nullptr;
    return tag == kPictureTag ? picture : picture->getChildByTag(tag);
}

void CCircleSPrite::setLock(bool locked) {
    if (mc::Node* lock = picturePart(kLockTag)) lock->setVisible(locked);
}

bool CCircleSPrite::isLocked() const {
    // Without a lock image the cell counts as unlocked.
    mc::Node* lock = picturePart(kLockTag);
    return lock && lock->isVisible();
}

void CCircleSPrite::SetTankId(int tankId) {
    tankId_ = tankId;
    if (auto* picture = dynamic_cast<mc::Sprite*>(picturePart(kPictureTag))) {
        // An unknown frame leaves the old picture up, while the id and the star count still
        // change.
        if (mc::SpriteFrame* frame = mc::SpriteFrameCache::instance().spriteFrameByName(PictureFrameName(tankId)))
            picture->setDisplayFrame(frame);
    }
    if (auto* stars = dynamic_cast<mc::LabelAtlas*>(picturePart(kStarLabelTag))) stars->setString(StarText(tankId));
}

void CCircleSPrite::ShowArrow(bool on) {
    if (mc::Node* arrow = picturePart(kArrowTag)) arrow->setVisible(on);
}

bool CCircleSPrite::isArrowShown() const {
    mc::Node* arrow = picturePart(kArrowTag);
    return arrow && arrow->isVisible();
}

// A fade run on the cell reaches its parts through this override. The arrow is not in the list and
// keeps its own opacity.
void CCircleSPrite::setOpacity(uint8_t o) {
    mc::Sprite::setOpacity(o);
    for (int tag : {kPictureTag, kLockTag, kStarPlateTag, kStarLabelTag}) {
        if (mc::Node* part = picturePart(tag)) part->setOpacity(o);
    }
}
