/*
 * Lines up menu items and turns one tracked touch into the highlight and activation of an item.
 * ccTouchBegan stores the item and the touch id, the later touch handlers act only on that id, and
 * finishPress or onExit clears both. pressed_ is not retained, so holdsPressed looks for it among
 * the children before it is dereferenced.
 */
#include "engine/Menu.h"

#include <algorithm>

namespace mc {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* m = new Menu();
    for (MenuItem* i : items)
        if (i) m->addChild(i);
    m->init();
    m->autorelease();
    return m;
}

Menu::Menu() {
    // A new menu is not running yet, so these calls only store values and onEnter does the
    // registering.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    position_ = Vec2(0.f, 0.f);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at -padding cancels the one padding too many that the loop adds. Heights 40 and 20
    // with padding 5 give -5 + 45 + 25 = 65, so y starts at 32.5 and the centres land at 12.5 and
    // -22.5.
    float height = -padding;
    for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* c : children_) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // The same scheme from left to right: widths 40 and 20 with padding 5 start at x = -32.5 and
    // get the centres -12.5 and 22.5.
    float width = -padding;
    for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* c : children_) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

bool Menu::shownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& world) const {
    // Topmost first: children in reverse drawing order.
    const_cast<Menu*>(this)->sortChildrenIfNeeded();
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::holdsPressed() const {
    // The pressed item may have been removed (and freed) by a handler since the press.
    return pressed_ && std::find(children_.begin(), children_.end(), pressed_) != children_.end();
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    // A second touch is refused while a press is held. If the pressed item has been removed
    // meanwhile, a new touch can take over.
    if (!enabled_ || holdsPressed() || !shownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    pressed_ = item;
    trackedTouch_ = touch->getID();
    item->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (!holdsPressed() || touch->getID() != trackedTouch_) return;
    bool on = pressed_->containsWorldPoint(touch->getLocation());
    // Checking isSelected first means the item is told only when the touch crosses its edge, not
    // on every move.
    if (on && !pressed_->isSelected()) pressed_->selected();
    else if (!on && pressed_->isSelected()) pressed_->unselected();
}

void Menu::ccTouchEnded(Touch* touch, Event*) {
    if (touch->getID() != trackedTouch_) return;
    finishPress(true, touch->getLocation());
}

void Menu::ccTouchCancelled(Touch* touch, Event*) {
    if (touch->getID() != trackedTouch_) return;
    finishPress(false, touch->getLocation());
}

void Menu::finishPress(bool activate, const Vec2& where) {
    MenuItem* item = holdsPressed() ? pressed_ : nullptr;
    // Cleared before the item is called, so a handler that removes the item or starts something
    // new finds no press in progress.
    pressed_ = nullptr;
    trackedTouch_ = -1;
    if (!item) return;
    item->unselected();
    // Visibility and the enabled flag are tested again because they may have changed since the
    // press began. activate comes last, as its handler may remove this menu.
    if (activate && item->isVisible() && item->isEnabled() && shownOnScreen() && item->containsWorldPoint(where))
        item->activate();
}

void Menu::onExit() {
    // Leaving the scene in mid-press works like a cancel: the item goes back to normal and is not
    // activated.
    if (holdsPressed()) pressed_->unselected();
    pressed_ = nullptr;
    trackedTouch_ = -1;
    Layer::onExit();
}

}  // namespace mc
