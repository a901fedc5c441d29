#pragma once
// The desktop's own boards, in the game's look: "Quit the game?", About (version, where the
// progress is kept, the controls) and Options (music and sound loudness, fullscreen, aim
// guide, reduced flashing, the controls).
//
// Each opens over the running scene at kZ with a dimmer and a touch guard that keeps every
// touch from the screen below; its buttons sit in a menu one priority lower still. Back (and
// the close button) closes it.
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace mc {
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace mc

class DesktopBoard : public mc::Layer {
public:
    static constexpr int kTag = 13013;
    static constexpr int kZ = 20000;
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuPriority = -141;

    enum class Kind { Quit, About, Options };

    // Opens the board on the running scene (one desktop board at a time: an open one is
    // replaced); null when it could not be built.
    static DesktopBoard* Open(Kind kind);
    // The one open on the running scene, if any.
    static DesktopBoard* Shown();

    // "Yes" on the quit board was pressed: the window closes after this frame.
    static bool QuitRequested();
    static void ClearQuitRequest();

    // The controls, one line per device ("Mouse: ...", "Keyboard: ...", "Gamepad: ...").
    static const std::vector<std::string>& ControlsLines();

    Kind kind() const { return kind_; }
    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;
    void ccTouchMoved(mc::Touch* touch, mc::Event* event) override;
    void keyBackClicked() override;

    void menuCloseCallback(mc::Ref* sender);
    void menuQuitYesCallback(mc::Ref* sender);
    void menuMusicDownCallback(mc::Ref* sender);
    void menuMusicUpCallback(mc::Ref* sender);
    void menuSoundDownCallback(mc::Ref* sender);
    void menuSoundUpCallback(mc::Ref* sender);
    void menuFullscreenCallback(mc::Ref* sender);
    void menuAimGuideCallback(mc::Ref* sender);
    void menuFlashingCallback(mc::Ref* sender);

    // The options board's parts, valid while it is open (tests read them).
    struct Slider {
        mc::Sprite* track = nullptr;
        mc::Sprite* fill = nullptr;
        mc::Sprite* knob = nullptr;
        mc::LabelTTF* value = nullptr;
    };
    Slider music, sound;
    mc::MenuItemImage* fullscreenBox = nullptr;
    mc::MenuItemImage* aimGuideBox = nullptr;
    mc::MenuItemImage* flashingBox = nullptr;
    mc::Sprite* board = nullptr;

private:
    bool Build(Kind kind);
    void BuildQuit();
    void BuildAbout();
    void BuildOptions();
    void Close();

    mc::Sprite* Picture(mc::Node* parent, const std::string& file, float x, float y, int z = 1);
    mc::LabelTTF* Text(mc::Node* parent, const std::string& text, float size, float x, float y, float ax = 0.5f,
                       float wrap = 0.f);
    mc::MenuItemImage* Button(const char* normal, const char* pressed, mc::SEL_MenuHandler handler, float x, float y);
    void AddMenu(const std::vector<mc::MenuItem*>& items);
    void AddControls(float top, float size);

    void BuildSlider(Slider& s, const char* name, float y, mc::SEL_MenuHandler down, mc::SEL_MenuHandler up);
    void ShowSlider(Slider& s, int volume);
    // The slider under a board point and the loudness there, for a press or a drag on it.
    bool SliderAt(const mc::Vec2& boardPoint, Slider*& which, int& volume);
    void SetVolume(Slider& s, int volume);
    mc::MenuItemImage* CheckBox(const char* label, bool on, mc::SEL_MenuHandler handler, float x, float y);
    static void ShowCheck(mc::MenuItemImage* box, bool on);
    void Refresh();

    Kind kind_ = Kind::About;
    Slider* dragging_ = nullptr;
};
