#pragma once
// A visible keyboard and gamepad focus over the buttons of the running screen.
//
// The buttons that can take the focus are the live menu items (item and menu enabled, everything
// up to the scene visible, centre on screen and inside any clipping scroll view) of the topmost
// part of the scene that has any: the last top-level child of the scene, in drawing order, that
// holds one. So an overlay takes the focus from the screen below it.
// Pressing the focused button is a tap at its centre: the screen's own touch rules decide what
// happens, exactly as for a finger or a click.
#include <vector>

#include "engine/Types.h"

namespace mc {
class MenuItem;
class Node;
class Scene;
class Sprite;
}

class MenuFocus {
public:
    ~MenuFocus();
    // Moves the focus: (dx, dy) a direction (the nearest button that way), dx = 2 the next
    // button in reading order and -2 the one before (both wrap). While the focus is hidden a
    // move only shows it, on the button nearest the screen's centre.
    void move(int dx, int dy);
    // The design point to tap for the focused button; false when none is focused.
    bool target(mc::Vec2& at);
    // The mouse took over: the focus is hidden until the next move.
    void hide();
    // Once a frame after the scene has run: the marker follows its button, or goes with it.
    void update();
    bool shown() const { return shown_; }
    // The live buttons as described above, in reading order (top row first, left to right).
    static std::vector<mc::MenuItem*> LiveItems(mc::Scene* scene);

private:
    mc::MenuItem* focusedItem();
    void placeMarker(mc::MenuItem* item);

    mc::MenuItem* item_ = nullptr;  // not retained: found again in LiveItems before every use
    mc::Sprite* marker_ = nullptr;  // retained; a child of the running scene while shown
    bool shown_ = false;
};
