/*
 * Runs the pause overlay: it slides a panel in, puts the buttons and switches on it and acts on
 * their presses. touchBan ties the handlers together: retry sets it before it starts anything,
 * resume, retry and main menu do nothing but click while it is set, and the health notifications
 * or ForbidTouch lift it. The music and sound switches keep their state in CGameStatusMgr, where 1
 * means off. Stage and popups are reached through getParent(), so the overlay must hang on the
 * node that holds the stage.
 */
#include "stage/overlays/PauseLayer.h"
#include "ui/DesktopBoards.h"
#include "progress/DesktopSettings.h"

#include "app/SceneFlow.h"
#include "common/CAudioMgr.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/overlays/OverlayParts.h"
#include "ui/ModeBoardLayer.h"
#include "ui/StageArt.h"

namespace {

const char* const kClick = "click.mp3";
const char* const kNoHealth = "NoHealth";
const char* const kNoHealthClose = "NoHealthClose";
const char* const kRecoverHealth = "RecoverHealth";

// A null object or one that is not an Integer fails the cast and counts as no match, so a
// notification without an opener number is ignored.
bool CarriesOpener(mc::Ref* object, int opener) {
    auto* n = dynamic_cast<mc::Integer*>(object);
    return n && n->getValue() == opener;
}

// The health popups go over the overlay, beside it on its parent.
constexpr int kHealthPopupZ = 100;

void OpenRecoverPopup(mc::Node* overlay) { sceneflow::OpenRecoverPopup(overlay->getParent(), kHealthPopupZ); }

// The opener number handed over here is what CarriesOpener later looks for, so the overlay reacts
// to the pack it opened itself.
void OpenHealthPack(mc::Node* overlay, int opener) {
    sceneflow::OpenHealthPack(overlay->getParent(), kHealthPopupZ, opener);
}

}  // namespace

// The layer is deleted by hand only when init fails; after autorelease the caller must add it to a
// parent to keep it alive.
PauseLayer* PauseLayer::create() {
    auto* layer = new PauseLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PauseLayer::init() {
    CAudioMgr::instance().PlayEffect("WindowSlide.mp3");
    overlay::AddDimmer(this, 180, 0);
    panel = stageart::MakeSprite("ui_game_pause_bg.png");
    // An empty sprite stands in for a missing background, because the code below uses panel
    // without a check and the buttons need a parent.
    if (!panel) panel = mc::Sprite::create();
    // SlideIn moves to an absolute point and sets no start, so the panel has to be placed above
    // the screen's middle first.
    panel->setPosition(400.f, 640.f);
    addChild(panel, 1);
    panel->runAction(overlay::SlideIn());
    overlay::AddPicture(panel, "ui_Pause.png", mc::Vec2(229.f, 260.f));
    AddButtons();
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void PauseLayer::AddButtons() {
    using overlay::Button;
    resumeItem = Button("ui_next_1.png", "ui_next_2.png", this, menu_selector(PauseLayer::menuResumeCallback),
                        mc::Vec2(360.f, 35.f));
    retryItem = Button("ui_retry_1.png", "ui_retry_2.png", this, menu_selector(PauseLayer::menuRetryCallback),
                       mc::Vec2(223.f, 35.f));
    mainMenuItem = Button("ui_zhuye_1.png", "ui_zhuye_2.png", this, menu_selector(PauseLayer::menuMainMenuCallback),
                          mc::Vec2(86.f, 35.f));
    // Both buttons of a pair share one point; ShowPair has to hide one of them, or they would lie
    // on top of each other.
    const mc::Vec2 musicAt(293.f, 159.f), soundAt(153.f, 159.f);
    musicOffItem = Button("ui_pause_music_2.png", "ui_pause_music_3.png", this,
                          menu_selector(PauseLayer::menuMusicOffCallback), musicAt);
    musicOnItem = Button("ui_pause_music_1.png", "ui_pause_music_4.png", this,
                         menu_selector(PauseLayer::menuMusicOnCallback), musicAt);
    soundOffItem = Button("ui_pause_sound_2.png", "ui_pause_sound_4.png", this,
                          menu_selector(PauseLayer::menuSoundOffCallback), soundAt);
    soundOnItem = Button("ui_pause_sound_1.png", "ui_pause_sound_3.png", this,
                         menu_selector(PauseLayer::menuSoundOnCallback), soundAt);
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    // A status other than 1 counts as on. With status 0 the music "off" button is shown, since
    // pressing it is what turns the music off.
    ShowPair(musicOnItem, musicOffItem, status.GetMusicStatus() != 1);
    ShowPair(soundOnItem, soundOffItem, status.GetSoundStatus() != 1);
    panel->addChild(mc::Menu::create(resumeItem, retryItem, mainMenuItem, musicOffItem, musicOnItem, soundOffItem,
                                     soundOnItem, nullptr),
                    overlay::kMenuZ);
    // The desktop's options, beside the sound switches.
    mc::NotificationCenter::instance().addObserver(this, callfuncO_selector(PauseLayer::OptionsChangedNotification),
                                                   desktopsettings::kOptionsChangedNotification);
    optionsItem = Button("ui_pause_options_1.png", "ui_pause_options_2.png", this,
                         menu_selector(PauseLayer::menuOptionsCallback), mc::Vec2(392.f, 159.f));
    panel->addChild(mc::Menu::create(optionsItem, nullptr), overlay::kMenuZ);
}

// Reads both statuses afresh and ignores the object, so it does not matter which of the two
// loudnesses changed.
void PauseLayer::OptionsChangedNotification(mc::Ref*) {
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    ShowPair(musicOnItem, musicOffItem, status.GetMusicStatus() != 1);
    ShowPair(soundOnItem, soundOffItem, status.GetSoundStatus() != 1);
}

// Does not look at touchBan. The board goes on the running scene rather than on this overlay, and
// its changes come back through OptionsChangedNotification.
void PauseLayer::menuOptionsCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    DesktopBoard::Open(DesktopBoard::Kind::Options);
}

void PauseLayer::ShowPair(mc::MenuItemImage* onItem, mc::MenuItemImage* offItem, bool switchOn) {
    mc::MenuItemImage* shown = switchOn ? offItem : onItem;
    mc::MenuItemImage* hidden = switchOn ? onItem : offItem;
    // Hiding comes before the check on shown, so the outdated button disappears even if its
    // partner could not be built.
    if (hidden) hidden->setVisible(false);
    if (!shown) return;
    shown->setVisible(true);
    shown->setOpacity(255);
}

void PauseLayer::menuResumeCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    if (touchBan) return;
    // The stage is found through this overlay's parent, so it must be woken before the overlay is
    // removed. Without a stage there, the overlay still closes.
    if (HelloWorld* stage = overlay::StageBeside(this)) {
        stage->PauseStageChildren(false);
        stage->ForbidTouch(false);
    }
    removeFromParent();  // last: this goes with it
}

void PauseLayer::menuRetryCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    if (touchBan) return;
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // The daily boss is one try a day; an endless run starts again at once, free of health.
    if (status.playMode == CGameStatusMgr::kDailyBoss) {
        // Returns before the ban is set, so the other buttons keep working after the notice.
        ModeBoardLayer::ShowNotice("ui_DailyBoss_Tried.png");
        return;
    }
    // Set before anything opens, so a second press cannot start another retry. The item choice
    // lifts it through ForbidTouch, the health popups through the notifications below; the endless
    // path leaves it set.
    touchBan = true;
    if (status.playMode == CGameStatusMgr::kEndless) {
        sceneflow::EnterCurrentStage();
        return;
    }
    if (status.GetCurHealth() >= 1) {
        overlay::OpenItemChoice(this);
        return;
    }
    mc::NotificationCenter& centre = mc::NotificationCenter::instance();
    // Reached with health below 1. A maximum of 10 goes straight to the recovery popup; with any
    // other maximum the health pack is offered first, and recovery follows if it is refused.
    if (status.GetMaxHealth() == 10) {
        // Observing starts before the popup opens, so its notification cannot come too early to be
        // heard.
        centre.addObserver(this, callfuncO_selector(PauseLayer::RecoverHealthNotification), kRecoverHealth);
        OpenRecoverPopup(this);
        return;
    }
    ObserveHealthGift(true);
    OpenHealthPack(this, kHealthGiftOpener);
}

// The two observers are added and removed as a pair, because either answer ends the wait. One left
// behind would still be registered at the next retry.
void PauseLayer::ObserveHealthGift(bool on) {
    mc::NotificationCenter& centre = mc::NotificationCenter::instance();
    if (!on) {
        centre.removeObserver(this, kNoHealth);
        centre.removeObserver(this, kNoHealthClose);
        return;
    }
    centre.addObserver(this, callfuncO_selector(PauseLayer::NoHealthNotification), kNoHealth);
    centre.addObserver(this, callfuncO_selector(PauseLayer::NoHealthCloseNotification), kNoHealthClose);
}

// Ends the wait and makes the buttons work again. It does not restart the stage: the player has to
// press retry once more, and health is then checked anew.
void PauseLayer::NoHealthNotification(mc::Ref* object) {
    if (!CarriesOpener(object, kHealthGiftOpener)) return;
    touchBan = false;
    ObserveHealthGift(false);
}

void PauseLayer::NoHealthCloseNotification(mc::Ref* object) {
    if (!CarriesOpener(object, kHealthGiftOpener)) return;
    ObserveHealthGift(false);
    // The pack was refused: the recovery popup follows, and the ban stays until it closes.
    mc::NotificationCenter::instance().addObserver(this, callfuncO_selector(PauseLayer::RecoverHealthNotification),
                                                   kRecoverHealth);
    OpenRecoverPopup(this);
}

void PauseLayer::RecoverHealthNotification(mc::Ref*) {
    // Removed on the first call, since each retry or refusal that leads to the recovery popup adds
    // this observer again.
    mc::NotificationCenter::instance().removeObserver(this, kRecoverHealth);
    touchBan = false;
}

void PauseLayer::menuMainMenuCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    if (touchBan) return;
    overlay::GoToStageMap();
}

// Like the other switches, this one works while touchBan is set. The status is written first, then
// the picture changes and the music stops.
void PauseLayer::menuMusicOffCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    CGameStatusMgr::instance().setMusicStatus(1);
    ShowPair(musicOnItem, musicOffItem, false);
    CAudioMgr::instance().StopCurrentBgMusic(false);
}

void PauseLayer::menuMusicOnCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    CGameStatusMgr::instance().setMusicStatus(0);
    ShowPair(musicOnItem, musicOffItem, true);
    // Starts this fixed track, whatever was playing when the music was switched off.
    CAudioMgr::instance().PlayBgMusic("bg_main.mp3", true);
}

void PauseLayer::menuSoundOffCallback(mc::Ref*) {
    // The click is asked for before the status turns to 1, while sound is still on.
    CAudioMgr::instance().PlayEffect(kClick);
    CGameStatusMgr::instance().setSoundStatus(1);
    ShowPair(soundOnItem, soundOffItem, false);
}

void PauseLayer::menuSoundOnCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    CGameStatusMgr::instance().setSoundStatus(0);
    ShowPair(soundOnItem, soundOffItem, true);
}

// Back takes the same path as the resume button, ban included; the null sender is fine because the
// callback does not use it.
void PauseLayer::keyBackClicked() { menuResumeCallback(nullptr); }

// Swallows every touch, so nothing below the overlay gets it.
bool PauseLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }
