// The special items the player chose before the stage: applied once during set-up, before the
// chains are built, each with its notice; they are used up as the stage starts.
#include "bridge/CJniCALLMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

namespace {

// A notice that appears after delay seconds at the centre and drifts up while fading.
void ShowPreNotice(mc::Node* layer, const char* picture, float delay) {
    mc::Sprite* notice = stageart::MakeSprite(picture);
    if (!notice) return;
    notice->setPosition(400.f, 240.f);
    notice->setVisible(false);
    layer->addChild(notice, 1000000000);
    notice->runAction(mc::Sequence::create(
        {mc::DelayTime::create(delay), mc::Show::create(),
         mc::Spawn::create(mc::MoveTo::create(2.f, mc::Vec2(400.f, 340.f)), mc::FadeTo::create(2.f, 100)),
         mc::RemoveSelf::create()}));
}

}  // namespace

void HelloWorld::UseSpecialItems() {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    CJniCALLMgr& plugin = CJniCALLMgr::instance();
    // UpdateSpecialItemNum empties the status list; the stage works on its own copy.
    const std::vector<int> chosen = status.GetChooseSpecialItems();
    status.AddSpecialItemUseTimes(int(chosen.size()));
    float delay = 0.f;
    for (int item : chosen) {
        status.SendEvent(3, 1, item);
        const char* notice = nullptr;
        switch (item) {
            case 2:
                holeEaterMode = true;
                plugin.SendAdsEvent(12, 1, 1081);
                plugin.SendAdsEvent(12, 1, 1071);
                notice = "ui_Pre_Notice_Defence.png";
                break;
            case 3:
                scoreBonusPerBall += 10;
                plugin.SendAdsEvent(12, 1, 1081);
                plugin.SendAdsEvent(12, 2, 1071);
                notice = "ui_Pre_Notice_Add_Score.png";
                break;
            case 4:
                extraRun += 1;
                break;
            case 5:
                speedReduction = 0.2f;
                if (mc::Sprite* veil = stageart::MakeSprite("ui_Slow_Effect.png")) {
                    veil->setPosition(400.f, 240.f);
                    veil->setScale(2.f);
                    veil->setOpacity(10);
                    addChild(veil, 100000);
                    veil->runAction(mc::FadeTo::create(0.5f, 255));
                }
                plugin.SendAdsEvent(12, 1, 1081);
                plugin.SendAdsEvent(12, 3, 1071);
                notice = "ui_Pre_Notice_Slow_Down.png";
                break;
            case 6:
                dropOneColour = true;
                plugin.SendAdsEvent(12, 1, 1081);
                plugin.SendAdsEvent(12, 4, 1071);
                notice = "ui_Pre_Notice_EraseBall.png";
                break;
            default:
                break;
        }
        if (!notice) continue;
        ShowPreNotice(this, notice, delay);
        delay += 0.5f;
    }
    status.UpdateSpecialItemNum();
}
