/*
 * Builds and runs the quit, about and options boards. Open removes the board already showing, lets
 * Build assemble the new one, and adds it to the running scene only if that worked. Everything on
 * the panel is a child of board and uses its coordinates, so it moves with the panel as that drops
 * in. Settings live in desktopsettings: handlers write there and then update the pictures, and
 * Refresh loads all of them at once. A press on Yes leaves a flag for the program to poll through
 * QuitRequested.
 */
#include "ui/DesktopBoards.h"

#include <algorithm>
#include <cmath>

#include "common/CAudioMgr.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "progress/DesktopSettings.h"
#include "ui/StageArt.h"

#ifndef MC_VERSION
// Used when the build defines no version of its own; the about board prints it.
#define MC_VERSION "1.0.0"
#endif

namespace {

const char* const kClick = "click.mp3";
const mc::Color3B kInk(62, 38, 16);
// Sliders: 300 points of track centred at kSliderX on the board.
constexpr float kSliderX = 330.f;
// With the centre at 330, the track runs from x 180 to x 480.
constexpr float kSliderWidth = 300.f;
// Step of the plus and minus buttons; dragging moves in steps of 5 instead.
constexpr int kStep = 10;
// Kept outside the board so that it outlives it; once set, it stays true until ClearQuitRequest.
bool gQuitRequested = false;

}  // namespace

const std::vector<std::string>& DesktopBoard::ControlsLines() {
    static const std::vector<std::string> lines = {
        "Mouse: move to aim, left click fires (on the gun: swap), right click or wheel swaps",
        "Keyboard: Left/Right turn the gun, Space swaps, P pauses, Esc is Back, F11 fullscreen; "
        "in menus the arrows or Tab pick a button and Enter or Space presses it",
        "Gamepad: stick or d-pad aims, A fires, B or X swaps, Start pauses; in menus the d-pad picks, "
        "A presses and B is Back",
    };
    return lines;
}

bool DesktopBoard::QuitRequested() { return gQuitRequested; }
void DesktopBoard::ClearQuitRequest() { gQuitRequested = false; }

DesktopBoard* DesktopBoard::Shown() {
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    // The cast also gives null if some other kind of node carries this tag.
    return scene ? dynamic_cast<DesktopBoard*>(scene->getChildByTag(kTag)) : nullptr;
}

DesktopBoard* DesktopBoard::Open(Kind kind) {
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    // The old board goes before the new one is built, so if building fails no board is left open.
    if (DesktopBoard* old = Shown()) old->removeFromParentAndCleanup(true);
    DesktopBoard* b = new DesktopBoard();
    // A failed board has not been autoreleased or added to the scene yet, which is why it can be
    // deleted directly.
    if (!b->init() || !b->Build(kind)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    scene->addChild(b, kZ, kTag);
    return b;
}

bool DesktopBoard::Build(Kind kind) {
    kind_ = kind;
    // The dimmer may be missing, but without the panel picture the build fails, since all the
    // parts hang on it.
    if (mc::Sprite* mask = Picture(this, "Mask.png", 400.f, 240.f, 0)) mask->setOpacity(170);
    board = Picture(this, kind == Kind::Quit ? "desk_board.png" : "desk_board_big.png", 400.f, 240.f, 1);
    if (!board) return false;
    // In like the game's other boards: a quick drop with a small bounce.
    board->setPosition(400.f, 620.f);
    // The drop takes 0.25 + 0.07 + 0.07 = 0.39 s. The two bounce moves must cancel out, +12 and
    // -12, or the panel would not come to rest at y 240.
    board->runAction(mc::Sequence::create(
        mc::MoveTo::create(0.25f, mc::Vec2(400.f, 240.f)), mc::MoveBy::create(0.07f, mc::Vec2(0.f, 12.f)),
        mc::MoveBy::create(0.07f, mc::Vec2(0.f, -12.f))));
    CAudioMgr::instance().PlayEffect("WindowSlide.mp3");
    switch (kind) {
        case Kind::Quit: BuildQuit(); break;
        case Kind::About: BuildAbout(); break;
        case Kind::Options: BuildOptions(); break;
    }
    setTouchMode(mc::TouchMode::OneByOne);
    // A lower number is served first: the menus at -141 get a touch before this guard at -140,
    // which swallows whatever they leave. With the order reversed, the buttons would get no
    // presses.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// ---- parts

mc::Sprite* DesktopBoard::Picture(mc::Node* parent, const std::string& file, float x, float y, int z) {
    mc::Sprite* s = stageart::MakeSprite(file);
    if (!s) return nullptr;
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

mc::LabelTTF* DesktopBoard::Text(mc::Node* parent, const std::string& text, float size, float x, float y, float ax,
                                 float wrap) {
    // ax sets both anchor and alignment: 0 gives left-aligned text starting at x, 0.5 gives text
    // centred on x.
    mc::LabelTTF* label = mc::LabelTTF::create(text, "DejaVuSans-Bold", size, mc::Size(wrap, 0.f),
                                               ax < 0.25f ? mc::TextAlignment::Left : mc::TextAlignment::Center);
    if (!label) return nullptr;
    label->setColor(kInk);
    label->setAnchorPoint(mc::Vec2(ax, 0.5f));
    label->setPosition(x, y);
    parent->addChild(label, 2);
    return label;
}

mc::MenuItemImage* DesktopBoard::Button(const char* normal, const char* pressed, mc::SEL_MenuHandler handler, float x,
                                        float y) {
    mc::MenuItemImage* item = mc::MenuItemImage::create(normal, pressed, this, handler);
    if (item) item->setPosition(x, y);
    return item;
}

void DesktopBoard::AddMenu(const std::vector<mc::MenuItem*>& items) {
    // Missing buttons are dropped here, so callers can pass the result of Button or CheckBox
    // unchecked and the rest of the menu still works.
    std::vector<mc::MenuItem*> live;
    for (mc::MenuItem* i : items)
        if (i) live.push_back(i);
    mc::Menu* menu = mc::Menu::createWithArray(live);
    menu->setHandlerPriority(kMenuPriority);
    // With the menu at the board's origin, item positions are plain board coordinates.
    menu->setPosition(0.f, 0.f);
    board->addChild(menu, 5);
}

// top is the upper edge of the first line. Text anchors a label at mid-height, so each one is
// anchored again at its top left corner. Lines wrap within margins of 46 points and differ in
// height, so y drops by the measured height plus 6: a label 30 high puts the next one 36 lower.
void DesktopBoard::AddControls(float top, float size) {
    const float w = board->getContentSize().width;
    float y = top;
    for (const std::string& line : ControlsLines()) {
        if (mc::LabelTTF* l = Text(board, line, size, 46.f, y, 0.f, w - 92.f)) {
            l->setAnchorPoint(mc::Vec2(0.f, 1.f));
            l->setPosition(46.f, y);
            y -= l->getContentSize().height + 6.f;
        }
    }
}

// ---- the three boards

void DesktopBoard::BuildQuit() {
    const mc::Size size = board->getContentSize();
    Text(board, "Quit the game?", 34.f, size.width / 2.f, size.height - 92.f);
    Text(board, "Your progress is already saved.", 18.f, size.width / 2.f, size.height - 150.f);
    const float mid = size.width / 2.f;
    AddMenu({Button("desk_btn_yes_1.png", "desk_btn_yes_2.png", menu_selector(DesktopBoard::menuQuitYesCallback),
                    mid - 95.f, 92.f),
             Button("desk_btn_no_1.png", "desk_btn_no_2.png", menu_selector(DesktopBoard::menuCloseCallback),
                    mid + 95.f, 92.f)});
}

void DesktopBoard::BuildAbout() {
    const mc::Size size = board->getContentSize();
    Text(board, std::string("Marble Chain ") + MC_VERSION, 32.f, size.width / 2.f, size.height - 58.f);
    std::string where = mc::UserDefault::instance().path();
    // A store that has no file on disk gets a plain sentence in place of its path.
    if (where.empty() || where == ":memory:") where = "in memory only (nothing is kept)";
    Text(board, "Your progress is kept in\n" + where, 15.f, size.width / 2.f, size.height - 112.f, 0.5f,
         size.width - 80.f);
    AddControls(size.height - 158.f, 15.f);
    AddMenu({Button("desk_btn_ok_1.png", "desk_btn_ok_2.png", menu_selector(DesktopBoard::menuCloseCallback),
                    size.width / 2.f, 58.f)});
}

void DesktopBoard::BuildOptions() {
    const mc::Size size = board->getContentSize();
    Text(board, "Options", 32.f, size.width / 2.f, size.height - 52.f);
    BuildSlider(music, "Music", size.height - 112.f, menu_selector(DesktopBoard::menuMusicDownCallback),
                menu_selector(DesktopBoard::menuMusicUpCallback));
    BuildSlider(sound, "Sound", size.height - 168.f, menu_selector(DesktopBoard::menuSoundDownCallback),
                menu_selector(DesktopBoard::menuSoundUpCallback));
    const float rowY = size.height - 232.f;
    // The boxes are made before AddMenu, which has to receive them to make them pressable; the
    // members are kept so that ShowCheck can change their pictures later.
    fullscreenBox = CheckBox("Fullscreen", desktopsettings::Fullscreen(),
                             menu_selector(DesktopBoard::menuFullscreenCallback), 70.f, rowY);
    aimGuideBox = CheckBox("Aim guide", desktopsettings::AimGuide(), menu_selector(DesktopBoard::menuAimGuideCallback),
                           260.f, rowY);
    flashingBox = CheckBox("Less flashing", desktopsettings::ReducedFlashing(),
                           menu_selector(DesktopBoard::menuFlashingCallback), 430.f, rowY);
    AddMenu({fullscreenBox, aimGuideBox, flashingBox,
             Button("desk_btn_close_1.png", "desk_btn_close_2.png", menu_selector(DesktopBoard::menuCloseCallback),
                    size.width - 44.f, size.height - 44.f)});
    AddControls(size.height - 268.f, 12.5f);
    // Needed because BuildSlider leaves the knob in mid-track and the number at "0"; this puts in
    // the stored values.
    Refresh();
}

// Lays out one row around the track: minus button at x 144, track from 180 to 480, plus button at
// 516 and the number at 580. The handlers differ per slider, so the caller supplies them.
void DesktopBoard::BuildSlider(Slider& s, const char* name, float y, mc::SEL_MenuHandler down,
                               mc::SEL_MenuHandler up) {
    Text(board, name, 20.f, 46.f, y, 0.f);
    s.track = Picture(board, "desk_slider_track.png", kSliderX, y, 2);
    s.fill = Picture(board, "desk_slider_fill.png", kSliderX - kSliderWidth / 2.f, y, 3);
    // Anchored at its left end, so that scaling in ShowSlider makes it grow to the right from the
    // start of the track.
    if (s.fill) s.fill->setAnchorPoint(mc::Vec2(0.f, 0.5f));
    s.knob = Picture(board, "desk_slider_knob_1.png", kSliderX, y, 4);
    s.value = Text(board, "0", 18.f, kSliderX + kSliderWidth / 2.f + 100.f, y, 0.5f);
    AddMenu({Button("desk_btn_minus_1.png", "desk_btn_minus_2.png", down, kSliderX - kSliderWidth / 2.f - 36.f, y),
             Button("desk_btn_plus_1.png", "desk_btn_plus_2.png", up, kSliderX + kSliderWidth / 2.f + 36.f, y)});
}

// Expects 0 to 100. A volume of 40 scales the fill to 0.4 and puts the knob at 180 + 300 * 0.4 =
// 300. At 0 the fill is hidden, and its scale stays just above zero.
void DesktopBoard::ShowSlider(Slider& s, int volume) {
    const float t = float(volume) / 100.f;
    if (s.fill) {
        s.fill->setScaleX(std::max(0.001f, t));
        s.fill->setVisible(volume > 0);
    }
    if (s.knob && s.track) s.knob->setPositionX(kSliderX - kSliderWidth / 2.f + kSliderWidth * t);
    if (s.value) s.value->setString(volume == 0 ? "Off" : std::to_string(volume));
}

// The box comes back without a parent, and the caller must put it in a menu. Its label hangs on
// the board, outside the button, so pressing the words does not toggle it.
mc::MenuItemImage* DesktopBoard::CheckBox(const char* label, bool on, mc::SEL_MenuHandler handler, float x,
                                          float y) {
    mc::MenuItemImage* box = on ? Button("desk_check_on_1.png", "desk_check_on_2.png", handler, x, y)
                                : Button("desk_check_off_1.png", "desk_check_off_2.png", handler, x, y);
    if (mc::LabelTTF* l = Text(board, label, 18.f, x + 32.f, y, 0.f)) l->setPositionY(y + 2.f);
    return box;
}

// Changes the normal and the pressed picture together; if one cannot be made, the box keeps the
// one it had.
void DesktopBoard::ShowCheck(mc::MenuItemImage* box, bool on) {
    if (!box) return;
    if (mc::Sprite* n = stageart::MakeSprite(on ? "desk_check_on_1.png" : "desk_check_off_1.png")) box->setNormalImage(n);
    if (mc::Sprite* p = stageart::MakeSprite(on ? "desk_check_on_2.png" : "desk_check_off_2.png")) box->setSelectedImage(p);
}

void DesktopBoard::Refresh() {
    ShowSlider(music, desktopsettings::MusicVolume());
    ShowSlider(sound, desktopsettings::SoundVolume());
    ShowCheck(fullscreenBox, desktopsettings::Fullscreen());
    ShowCheck(aimGuideBox, desktopsettings::AimGuide());
    ShowCheck(flashingBox, desktopsettings::ReducedFlashing());
}

void DesktopBoard::SetVolume(Slider& s, int volume) {
    // Callers may overshoot: 95 plus a step of 10 gives 105 and is stored as 100.
    volume = std::max(0, std::min(100, volume));
    // The setting is chosen by the slider's address, so s must be the member itself, not a copy;
    // anything but music counts as sound.
    if (&s == &music) desktopsettings::SetMusicVolume(volume);
    else desktopsettings::SetSoundVolume(volume);
    ShowSlider(s, volume);
}

bool DesktopBoard::SliderAt(const mc::Vec2& p, Slider*& which, int& volume) {
    for (Slider* s : {&music, &sound}) {
        if (!s->track) continue;
        const float y = s->track->getPositionY();
        const float x0 = kSliderX - kSliderWidth / 2.f;
        // The row reaches 22 points up and down. The rows are 56 apart, so a point cannot match
        // both. Sideways, 12 extra points at each end make 0 and 100 easier to hit.
        if (std::fabs(p.y - y) > 22.f || p.x < x0 - 12.f || p.x > x0 + kSliderWidth + 12.f) continue;
        which = s;
        // Whole steps of 5, so a drag lands on round numbers.
        volume = int(std::lround((p.x - x0) / kSliderWidth * 20.f)) * 5;
        return true;
    }
    return false;
}

// ---- touches and keys

bool DesktopBoard::ccTouchBegan(mc::Touch* touch, mc::Event*) {
    // Cleared on each new touch, so a drag that began on a slider does not carry over to a press
    // elsewhere.
    dragging_ = nullptr;
    if (kind_ == Kind::Options && board) {
        Slider* s = nullptr;
        int v = 0;
        // Slider positions are in board coordinates, and the board may still be moving, so the
        // touch is converted first.
        if (SliderAt(board->convertToNodeSpace(touch->getLocation()), s, v)) {
            dragging_ = s;
            SetVolume(*s, v);
        }
    }
    return true;  // the guard: nothing below sees the touch
}

// Follows x alone, so the drag continues when the pointer leaves the row, and past the ends it
// holds 0 or 100. At x 263 it gives 83 / 300 * 20 = 5.53, rounded to 6, so 30.
void DesktopBoard::ccTouchMoved(mc::Touch* touch, mc::Event*) {
    if (!dragging_ || !board) return;
    const mc::Vec2 p = board->convertToNodeSpace(touch->getLocation());
    const float x0 = kSliderX - kSliderWidth / 2.f;
    const float t = std::max(0.f, std::min(1.f, (p.x - x0) / kSliderWidth));
    const int v = int(std::lround(t * 20.f)) * 5;
    // Many moves land on the same step of 5; the setting is written only when the value changes.
    if (dragging_ == &music ? v != desktopsettings::MusicVolume() : v != desktopsettings::SoundVolume())
        SetVolume(*dragging_, v);
}

void DesktopBoard::keyBackClicked() { Close(); }

void DesktopBoard::Close() { removeFromParentAndCleanup(true); }

void DesktopBoard::menuCloseCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    // Comes last, because removing the board may destroy it.
    Close();
}

// Sets the flag and leaves the board open; closing the window is up to the code that polls
// QuitRequested.
void DesktopBoard::menuQuitYesCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    gQuitRequested = true;
}

// Steps from the stored value, so 25 goes down to 15, and 5 goes to -5, which SetVolume turns into
// 0.
void DesktopBoard::menuMusicDownCallback(mc::Ref*) { SetVolume(music, desktopsettings::MusicVolume() - kStep); }
void DesktopBoard::menuMusicUpCallback(mc::Ref*) { SetVolume(music, desktopsettings::MusicVolume() + kStep); }
void DesktopBoard::menuSoundDownCallback(mc::Ref*) {
    SetVolume(sound, desktopsettings::SoundVolume() - kStep);
    CAudioMgr::instance().PlayEffect(kClick);  // heard at the new loudness
}
void DesktopBoard::menuSoundUpCallback(mc::Ref*) {
    SetVolume(sound, desktopsettings::SoundVolume() + kStep);
    CAudioMgr::instance().PlayEffect(kClick);
}

void DesktopBoard::menuFullscreenCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    desktopsettings::SetFullscreen(!desktopsettings::Fullscreen());
    // The setting is read back instead of assumed, so the box shows what is really stored; the two
    // handlers below do the same.
    ShowCheck(fullscreenBox, desktopsettings::Fullscreen());
}

void DesktopBoard::menuAimGuideCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    desktopsettings::SetAimGuide(!desktopsettings::AimGuide());
    ShowCheck(aimGuideBox, desktopsettings::AimGuide());
}

void DesktopBoard::menuFlashingCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    desktopsettings::SetReducedFlashing(!desktopsettings::ReducedFlashing());
    ShowCheck(flashingBox, desktopsettings::ReducedFlashing());
}
