/*
 * Builds the parts the stage overlays have in common and links them to what surrounds them. The
 * stage and the item choice are both reached through the overlay's parent, so the overlay must be
 * attached before those calls; StageBeside alone checks for a missing parent and then gives null.
 */
#include "stage/overlays/OverlayParts.h"

#include "app/SceneFlow.h"
#include "engine/Director.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

namespace overlay {

mc::Sprite* AddDimmer(mc::Node* layer, uint8_t opacity, int z) {
    mc::Sprite* mask = AddPicture(layer, "Mask.png", mc::Vec2(400.f, 240.f), z);
    if (mask) mask->setOpacity(opacity);
    return mask;
}

mc::Sequence* SlideIn(mc::FiniteTimeAction* landed) {
    std::vector<mc::FiniteTimeAction*> steps = {
        mc::MoveTo::create(0.3f, mc::Vec2(400.f, 240.f)), mc::MoveBy::create(0.075f, mc::Vec2(0.f, 15.f)),
        mc::MoveBy::create(0.075f, mc::Vec2(0.f, -15.f)), mc::MoveBy::create(0.075f, mc::Vec2(0.f, 7.f)),
        mc::MoveBy::create(0.075f, mc::Vec2(0.f, -7.f))};
    // Added last, so it starts once the panel is at rest, after 0.3 + 4 * 0.075 = 0.6 s.
    if (landed) steps.push_back(landed);
    return mc::Sequence::create(steps);
}

mc::Vec2 StarSlotPosition(float panelWidth, int i) {
    const float x = panelWidth / 2.f;
    // Offsets from the panel's middle: a width of 458 puts the slots at x 93, 229 and 365. The
    // index is not checked and must be 0 to 2.
    static const float kDx[3] = {-136.f, 0.f, 136.f};
    static const float kY[3] = {404.f, 421.f, 404.f};
    return mc::Vec2(x + kDx[i], kY[i]);
}

float StarSlotRotation(int i) {
    static const float kTurn[3] = {-15.f, 0.f, 15.f};
    return kTurn[i];
}

void AddStarSlots(mc::Node* panel, std::vector<mc::Sprite*>* out) {
    const float width = panel->getContentSize().width;
    for (int i = 0; i < 3; ++i) {
        mc::Sprite* slot = AddPicture(panel, "ui_shenli_4.png", StarSlotPosition(width, i));
        // A missing picture is skipped, so an index in out may differ from the slot number; the
        // tag still tells which slot it is.
        if (!slot) continue;
        slot->setRotation(StarSlotRotation(i));
        slot->setTag(kFirstStarSlotTag + i);
        if (out) out->push_back(slot);
    }
}

HelloWorld* StageBeside(const mc::Node* overlay) {
    mc::Node* parent = overlay->getParent();
    return parent ? dynamic_cast<HelloWorld*>(parent->getChildByTag(HelloWorld::kTag)) : nullptr;
}

bool ItemChoiceOpen(const mc::Node* overlay) { return sceneflow::ItemChoiceOpen(overlay->getParent()); }

bool OpenItemChoice(mc::Node* overlay) { return sceneflow::OpenItemChoice(overlay->getParent(), kItemChoiceZ) != nullptr; }

void GoToStageMap() { sceneflow::OpenStageMap(); }

}  // namespace overlay
