/*
 * Makes pictures and two-picture buttons and gives null when one cannot be made; AddPicture
 * attaches its result, while Button leaves that to the caller, who puts the item in a menu.
 */
#include "ui/Board.h"

#include "ui/StageArt.h"

namespace board {

mc::Sprite* AddPicture(mc::Node* parent, const std::string& file, const mc::Vec2& at, int z) {
    mc::Sprite* s = stageart::MakeSprite(file);
    if (!s) return nullptr;
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

mc::MenuItemImage* Button(const char* normal, const char* pressed, mc::Ref* target, mc::SEL_MenuHandler selector,
                          const mc::Vec2& at) {
    mc::MenuItemImage* item = mc::MenuItemImage::create(normal, pressed, target, selector);
    if (!item) return nullptr;
    item->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    item->setPosition(at);
    return item;
}

}  // namespace board
