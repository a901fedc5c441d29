/*
 * Builds the menu's buttons in three separate menus, starts their opening animations and connects
 * each press to the status, the audio, a board or the next scene. The music and sound switches
 * live in CGameStatusMgr; the button pairs only mirror them, so each change of a status here is
 * followed by ShowPair. Changes made elsewhere come in through a notification that reads both
 * switches again. Meanwhile a timer keeps asking the platform bridge for the sign-in answer and
 * stores it.
 */
#include "engine/NotificationCenter.h"
#include "progress/DesktopSettings.h"
#include "screens/MainMenuLayer.h"
#include "ui/Board.h"
#include "ui/DesktopBoards.h"

#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "progress/CGameStatusMgr.h"
#include "screens/SelectStageScene.h"

namespace {

constexpr int kMenuZ = 110;
const char* const kMenuMusic = "bg_main.mp3";
const char* const kClick = "click.mp3";

}  // namespace

MainMenuLayer* MainMenuLayer::create() {
    auto* layer = new MainMenuLayer();
    // The layer joins the autorelease pool only after init has succeeded, so a failed one can be
    // deleted directly without the pool releasing it again.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MainMenuLayer::init() {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    status.currentScreen = 0;
    mc::Clock::instance().reseedRandom();
    AddLogo();
    AddPlayButton();
    AddToggles();
    AddModeButtons();
    CJniCALLMgr::instance().SendGooglePlayEvent(3, 0, 0);
    // The first request was sent just above; the timer repeats the same one and is the only place
    // where the answer is read.
    schedule(schedule_selector(MainMenuLayer::SignInScheduleSelector), 0.1f);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    CJniCALLMgr& plugin = CJniCALLMgr::instance();
    plugin.SendAdsEvent(1, 1, 0);
    plugin.SendAdsEvent(0, 1, 0);
    if (status.firstPlayFlag) plugin.SendAdsEvent(12, 0, 2000);
    CAudioMgr::instance().PlayBgMusic(kMenuMusic, true);
    return true;
}

void MainMenuLayer::AddLogo() {
    mc::Sprite* logo = mc::Sprite::create("logo.png");
    if (!logo) return;
    logo->setPosition(400.f, 355.f);
    // Practically invisible until 1.8 s. It then overshoots to 1.2 and settles at 1 after 1.8 +
    // 0.25 + 0.15 = 2.2 s, the moment at which the play button begins its own entrance.
    logo->setScale(0.001f);
    addChild(logo, 0);
    logo->runAction(mc::Sequence::create(mc::DelayTime::create(1.8f), mc::ScaleTo::create(0.25f, 1.2f),
                                         mc::ScaleTo::create(0.15f, 1.f)));
}

void MainMenuLayer::AddPlayButton() {
    // Live from the start, only invisible: a press during the opening already plays.
    playItem = board::Button("play1.png", "play2.png", this, menu_selector(MainMenuLayer::menuClassicCallBack),
                      mc::Vec2(400.f, 136.f));
    playItem->setOpacity(1);
    // The RotateBy of 120 below is relative, so it must cancel this angle exactly: -120 + 120
    // leaves the button upright. Change both together.
    playItem->setRotation(-120.f);
    playItem->setScale(0.1f);
    playItem->runAction(mc::Sequence::create(mc::DelayTime::create(2.2f), mc::ScaleTo::create(0.3f, 1.2f),
                                             mc::ScaleTo::create(0.15f, 1.f)));
    // Runs beside the scale sequence with the same 2.2 s wait. Fade and turn end at 2.5 s, the
    // scale at 2.65 s; a change to one delay needs the same change in the other.
    playItem->runAction(mc::Sequence::create(
        mc::DelayTime::create(2.2f), mc::Spawn::create(mc::FadeTo::create(0.3f, 255), mc::RotateBy::create(0.3f, 120.f))));
    // A menu of its own, kept in a field so that ForBidTouch can switch it off without touching
    // the toggles.
    playMenu = mc::Menu::create(playItem, nullptr);
    addChild(playMenu, kMenuZ);
}

void MainMenuLayer::AddToggles() {
    // Both buttons of a pair share one position, so a toggle seems to change its picture in place
    // while really one item replaces the other.
    const mc::Vec2 musicAt(610.f, 30.f), soundAt(670.f, 30.f);
    musicOnItem = board::Button("ui_mainmenu_music_1.png", "ui_mainmenu_music_4.png", this,
                         menu_selector(MainMenuLayer::menuMusicOnCallback), musicAt);
    musicOffItem = board::Button("ui_mainmenu_music_2.png", "ui_mainmenu_music_3.png", this,
                          menu_selector(MainMenuLayer::menuMusicOffCallback), musicAt);
    soundOnItem = board::Button("ui_mainmenu_sound_1.png", "ui_mainmenu_sound_4.png", this,
                         menu_selector(MainMenuLayer::menuSoundOnCallback), soundAt);
    soundOffItem = board::Button("ui_mainmenu_sound_2.png", "ui_mainmenu_sound_3.png", this,
                          menu_selector(MainMenuLayer::menuSoundOffCallback), soundAt);
    feedbackItem = board::Button("ui_mainmenu_feedback.png", "ui_mainmenu_feedback_1.png", this,
                          menu_selector(MainMenuLayer::menuFeedbackCallback), mc::Vec2(750.f, 50.f));
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    // A stored 1 means switched off; any other value counts as on. The callbacks write just 0 and
    // 1.
    ShowPair(musicOnItem, musicOffItem, status.GetMusicStatus() != 1);
    ShowPair(soundOnItem, soundOffItem, status.GetSoundStatus() != 1);
    addChild(mc::Menu::create(musicOnItem, musicOffItem, soundOnItem, soundOffItem, feedbackItem, nullptr), kMenuZ);
    // The desktop's own: options and quit in a column above the feedback button.
    mc::NotificationCenter::instance().addObserver(this, callfuncO_selector(MainMenuLayer::OptionsChangedNotification),
                                                   desktopsettings::kOptionsChangedNotification);
    optionsItem = board::Button("ui_mainmenu_options_1.png", "ui_mainmenu_options_2.png", this,
                         menu_selector(MainMenuLayer::menuOptionsCallback), mc::Vec2(750.f, 214.f));
    quitItem = board::Button("ui_mainmenu_quit_1.png", "ui_mainmenu_quit_2.png", this,
                      menu_selector(MainMenuLayer::menuQuitCallback), mc::Vec2(750.f, 132.f));
    addChild(mc::Menu::create(optionsItem, quitItem, nullptr), kMenuZ);
}

// The names tell what a press does, not the present state: with music status 0, switchOn is true
// and the visible button is musicOffItem, which turns the music off. The hidden item must stay
// invisible, as both lie on the same spot.
void MainMenuLayer::ShowPair(mc::MenuItemImage* onItem, mc::MenuItemImage* offItem, bool switchOn) {
    mc::MenuItemImage* shown = switchOn ? offItem : onItem;
    mc::MenuItemImage* hidden = switchOn ? onItem : offItem;
    hidden->setVisible(false);
    shown->setVisible(true);
    shown->setOpacity(255);
}

// Covers the play button and the mode column only; the toggles, feedback, options and quit keep
// reacting while the lock is on. The null checks allow a call before either menu has been built.
void MainMenuLayer::ForBidTouch(bool forbid) {
    if (playMenu) playMenu->setEnabled(!forbid);
    if (modesMenu) modesMenu->setEnabled(!forbid);
}

void MainMenuLayer::menuClassicCallBack(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    // One fade at a time: a second press while it runs changes nothing.
    mc::Director& director = mc::Director::instance();
    // Tested before SelectStageScene::scene() is called, so a refused press builds no scene that
    // would then be thrown away. The click has already been played by then.
    if (director.isInTransition()) return;
    director.replaceSceneWithFade(SelectStageScene::scene(), 1.0f);
}

// Reached from the button shown while music is on. Status and picture change together, so a menu
// built later from the stored status shows the same button as this one.
void MainMenuLayer::menuMusicOffCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    CGameStatusMgr::instance().setMusicStatus(1);
    ShowPair(musicOnItem, musicOffItem, false);
    CAudioMgr::instance().StopCurrentBgMusic(false);
}

void MainMenuLayer::menuMusicOnCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    CGameStatusMgr::instance().setMusicStatus(0);
    ShowPair(musicOnItem, musicOffItem, true);
    // The same looping track as in init, so the menu sounds the same whether music was on from the
    // start or is switched on here.
    CAudioMgr::instance().PlayBgMusic(kMenuMusic, true);
}

// Unlike the music pair, nothing is stopped or started here: only the stored status and the
// picture change.
void MainMenuLayer::menuSoundOffCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    CGameStatusMgr::instance().setSoundStatus(1);
    ShowPair(soundOnItem, soundOffItem, false);
}

void MainMenuLayer::menuSoundOnCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    CGameStatusMgr::instance().setSoundStatus(0);
    ShowPair(soundOnItem, soundOffItem, true);
}

void MainMenuLayer::menuFeedbackCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    CJniCALLMgr::instance().SendAdsEvent(18, 0, 0);
}

// Takes no data from the notification. It reads both statuses afresh, so it is right whichever of
// the two changed, and harmless when neither did.
void MainMenuLayer::OptionsChangedNotification(mc::Ref*) {
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    ShowPair(musicOnItem, musicOffItem, status.GetMusicStatus() != 1);
    ShowPair(soundOnItem, soundOffItem, status.GetSoundStatus() != 1);
}

void MainMenuLayer::menuOptionsCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    DesktopBoard::Open(DesktopBoard::Kind::Options);
}

void MainMenuLayer::menuQuitCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    DesktopBoard::Open(DesktopBoard::Kind::Quit);
}

// Back does not close the menu itself; the key press is passed to the bridge as an event.
void MainMenuLayer::keyBackClicked() { CJniCALLMgr::instance().SendAdsEvent(2, 0, 0); }

// Only 0 and 1 count as answers; any other value leaves the stored status as it was until the next
// tick asks again. An answer of 0 also starts the data synchronisation, an answer of 1 is merely
// stored.
void MainMenuLayer::SignInScheduleSelector(float) {
    const int answer = CJniCALLMgr::instance().SendGooglePlayEvent(3, 0, 0);
    if (answer != 0 && answer != 1) return;
    CGameStatusMgr& status = CGameStatusMgr::instance();
    status.SetSignInStatus(answer);
    if (answer == 0) {
        status.SetSignInStatus(0);
        status.SynAllDataTogoogle();
    }
}
