// The stage map's unlock board: how many stars a locked big stage still needs, a close button
// and a button that opens the big stage at once.
#include <algorithm>

#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "progress/CGameStatusMgr.h"
#include "screens/CCircleSPriteRoll.h"
#include "screens/SelectStageScene.h"

// The wheel answers only while the map is neither forbidden nor under the board; either one
// coming or going sets it again, so closing an overlay over the board leaves the wheel still.
// The scene drives the strip itself and the scroll view's own dragging stays off, so for the
// strip the board's flag is what stops its gestures while the board shows.
void SelectStageScene::UpdateWheelTouch() {
    if (wheel_) wheel_->setWheelTouch(!touchForbidden_ && !unlockBoardShown_);
}

void SelectStageScene::ShowUnlockStage() {
    if (unlockBoardShown_) return;
    unlockBoardShown_ = true;
    UpdateWheelTouch();
    if (mc::Sprite* mask = mc::Sprite::create("Mask.png")) {
        mask->setPosition(400.f, 240.f);
        mask->setOpacity(150);
        addChild(mask, 999, kMaskTag);
    }
    unlockBoard_ = mc::Sprite::create("level_unlock_Board.png");
    if (!unlockBoard_) unlockBoard_ = mc::Sprite::create();
    unlockBoard_->setPosition(400.f, 270.f);
    addChild(unlockBoard_, 1000);

    mc::MenuItemImage* buy = mc::MenuItemImage::create("level_unlock_BtnBuy_1.png", "level_unlock_BtnBuy_2.png", this,
                                                       menu_selector(SelectStageScene::menuBuyCloseback));
    mc::MenuItemImage* close = mc::MenuItemImage::create("level_unlock_BtnClose_1.png", "level_unlock_BtnClose_2.png",
                                                         this, menu_selector(SelectStageScene::menuUnlockCloseback));
    buy->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    buy->setPosition(308.f, 54.f);
    close->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    close->setPosition(397.f, 163.f);
    unlockBoard_->addChild(mc::Menu::create(buy, close), 200);

    if (mc::Sprite* star = mc::Sprite::create("ui_xg_4.png")) {
        star->setPosition(321.f, 146.f);
        unlockBoard_->addChild(star, 1);
    }
    const int missing =
        std::max(0, StarsNeeded(shownBigStage_) - CGameStatusMgr::instance().GetTotalStars());
    char buf[32];
    CGamePublic::GenerateSymbools(buf, sizeof buf, missing);
    missingStarsLabel_ = mc::LabelAtlas::create(buf, "level_font_UnlockFont.png", 21, 25, '0');
    if (missingStarsLabel_) {
        missingStarsLabel_->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        missingStarsLabel_->setPosition(278.f, 147.f);
        unlockBoard_->addChild(missingStarsLabel_, 1);
    }
}

void SelectStageScene::CloseUnlockBoard() {
    unlockBoardShown_ = false;
    UpdateWheelTouch();
    removeChildByTag(kMaskTag);
    if (unlockBoard_) unlockBoard_->removeFromParent();
    unlockBoard_ = nullptr;
    missingStarsLabel_ = nullptr;
}

void SelectStageScene::menuUnlockCloseback(mc::Ref*) {
    if (touchForbidden_ || !unlockBoardShown_) return;
    CloseUnlockBoard();
}

void SelectStageScene::menuBuyCloseback(mc::Ref*) {
    if (touchForbidden_ || !unlockBoardShown_) return;
    CloseUnlockBoard();
    CAudioMgr::instance().PlayEffect("StageUnlock.mp3");
    ShowNotice(MapNotice::StageUnlocked);
    CGameStatusMgr& status = CGameStatusMgr::instance();
    const int b = shownBigStage_;
    status.SetBigStageUnlock(b);
    if (wheel_) wheel_->UnLockUnit(b);
    if (b * CGameStatusMgr::kStagesPerBigStage == ReachStage() + CGameStatusMgr::kStagesPerBigStage) {
        // addStage opens the stage after the current one: start it from the reached stage, not
        // from an earlier stage the player picked this run.
        status.setStage(ReachStage());
        status.addStage();
        RefreshStarTotal();
        InitDownElements(b);
    }
}
