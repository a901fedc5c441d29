#pragma once
// The pieces every board and screen of the game's look is built from: a picture placed on its
// parent, and a two-picture button.
#include <string>

#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace board {

// A picture (atlas frame or file) centred at a point of parent; null when it is missing.
mc::Sprite* AddPicture(mc::Node* parent, const std::string& file, const mc::Vec2& at, int z = 0);
// A button of two pictures at a point of its menu, anchored at its centre.
mc::MenuItemImage* Button(const char* normal, const char* pressed, mc::Ref* target, mc::SEL_MenuHandler selector,
                          const mc::Vec2& at);

}  // namespace board
