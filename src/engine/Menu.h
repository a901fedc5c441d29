#pragma once
// A group of items that takes touches as one targeted delegate: priority -128, swallowing.
//
// | Event | Rule |
// |---|---|
// | began | claimed only when the menu is enabled, it and its ancestors are visible, no other touch is being tracked, and the touch lies on a visible, enabled item (the topmost one drawn); that item shows selected |
// | moved | the pressed item shows selected while the touch is on it and normal when it leaves |
// | ended | the pressed item returns to normal and is activated if the touch ends on it and it is still visible and enabled |
// | cancelled | the pressed item returns to normal; nothing is activated |
//
// Unlike a layer, a menu sits at (0, 0) by default and its items are placed in its own space,
// which is then the screen's.
#include <initializer_list>
#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace mc {

class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    // create(a, b, nullptr): the closing nullptr is optional; null items are skipped.
    template <class... Rest>
    static Menu* create(MenuItem* item, Rest... rest) {
        return createWithArray(std::vector<MenuItem*>{item, listPart<MenuItem>(rest)...});
    }
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    Menu();

    // Same as setTouchPriority: an overlay that swallows below -128 gives its own menus a lower one.
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Lines the items up around the menu's origin, each item's scaled size plus the padding apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.f); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.f); }
    void alignItemsHorizontallyWithPadding(float padding);

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    // The item a press at this world point would take, or null.
    MenuItem* itemForTouch(const Vec2& world) const;
    MenuItem* getPressedItem() const { return pressed_; }

private:
    bool shownOnScreen() const;
    bool holdsPressed() const;
    void finishPress(bool activate, const Vec2& where);
    bool enabled_ = true;
    MenuItem* pressed_ = nullptr;  // a child; valid while tracking
    int trackedTouch_ = -1;
};

}  // namespace mc
