/*
 * Carries out the moves between screens for callers that know only mc::Node and mc::Scene.
 * Whole-scene moves go through the director's replaceScene, while popups are created and added to
 * the parent they are given. The closing functions go the other way: they find the stage, lesson
 * or pause overlay among the scene's children by tag and check its type before using it.
 */
#include "app/SceneFlow.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GoodPlayLayer.h"
#include "screens/GunsPropLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/RecoverLayer.h"
#include "screens/SelectStageScene.h"
#include "stage/HelloWorld.h"
#include "stage/guide/GuideLayer.h"
#include "stage/overlays/PauseLayer.h"

namespace sceneflow {

mc::Scene* StageMapScene() { return SelectStageScene::scene(); }

void OpenStageMap() { mc::Director::instance().replaceScene(SelectStageScene::scene()); }

void EnterCurrentStage() { mc::Director::instance().replaceScene(HelloWorld::scene()); }

void OpenMainMenu() { mc::Director::instance().replaceScene(MainMenuScene::scene()); }

mc::Node* OpenItemMall(mc::Node* parent, int z, int tag) {
    // A null parent is tested before create, so no mall is built that nothing would hold.
    GunsPropLayer* mall = parent ? GunsPropLayer::create() : nullptr;
    if (!mall) return nullptr;
    // The default tag -1 stands for no tag, so the mall is then added without one.
    if (tag == -1) {
        parent->addChild(mall, z);
    } else {
        parent->addChild(mall, z, tag);
    }
    return mall;
}

void ItemMallClosed(mc::Node* scene) {
    // A boss's last words that came up over the mall stay: the stage's ending waits for them.
    if (mc::Node* tutorial = scene->getChildByTag(GuideLayer::kTag)) {
        auto* guide = dynamic_cast<GuideLayer*>(tutorial);
        // Whatever else sits under the guide tag goes, including a node that is not a GuideLayer.
        if (!guide || guide->kind != GuideLayer::kBossWords) tutorial->removeFromParent();
    }
    // The stage is told last, when the lesson is already gone. A scene without a stage gives null
    // here and is left alone.
    if (auto* stage = dynamic_cast<HelloWorld*>(scene->getChildByTag(HelloWorld::kTag))) stage->ItemMallClosed();
}

mc::Node* OpenItemChoice(mc::Node* parent, int z) {
    ChooseItemLayer* choice = parent ? ChooseItemLayer::create() : nullptr;
    if (!choice) return nullptr;
    // ItemChoiceOpen looks for this same tag, so the two must stay together.
    parent->addChild(choice, z, ChooseItemLayer::kTag);
    return choice;
}

bool ItemChoiceOpen(const mc::Node* parent) { return parent && parent->getChildByTag(ChooseItemLayer::kTag); }

void ItemChoiceClosed(mc::Node* scene) {
    if (auto* pause = dynamic_cast<PauseLayer*>(scene->getChildByTag(PauseLayer::kTag))) pause->ForbidTouch(false);
}

void OpenRecoverPopup(mc::Node* parent, int z) {
    RecoverLayer* popup = parent ? RecoverLayer::create() : nullptr;
    if (popup) parent->addChild(popup, z);
}

void OpenHealthPack(mc::Node* parent, int z, int opener) {
    GoodPlayLayer* popup = parent ? GoodPlayLayer::create() : nullptr;
    if (!popup) return;
    // Set before the popup joins the parent, so it knows its opener from the moment it is shown.
    popup->SetFrom(opener);
    parent->addChild(popup, z);
}

}  // namespace sceneflow
