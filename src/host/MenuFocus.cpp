/*
 * Moves a focus over the menu buttons of the running scene and draws a ring around the focused
 * one. LiveItems gathers the buttons that can be pressed now, move chooses among them, target
 * reports the centre of the choice, and placeMarker fits the ring to it. Screens may remove their
 * buttons at any time, so item_ is checked against a fresh list before it is used. shown_ tells
 * whether the focus is visible; item_ can outlast a hide.
 */
#include "host/MenuFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

constexpr int kMarkerTag = 0x7F0C05;
// Far above ordinary z orders, so the ring is drawn over the scene's other children.
constexpr int kMarkerZ = 1 << 30;

std::vector<mc::Node*> DrawOrder(const mc::Node* n) {
    // Sorts a copy, leaving the node's own list alone; children of equal z keep their order.
    std::vector<mc::Node*> c = n->getChildren();
    std::stable_sort(c.begin(), c.end(), [](mc::Node* a, mc::Node* b) { return a->getZOrder() < b->getZOrder(); });
    return c;
}

mc::Rect WorldBox(const mc::Node* n) {
    mc::Size s = n->getContentSize();
    mc::Vec2 a = n->convertToWorldSpace(mc::Vec2(0.f, 0.f)), b = n->convertToWorldSpace(mc::Vec2(s.width, s.height));
    // Taking the minimum and the absolute size keeps the box valid when a negative scale swaps the
    // corners. Only two opposite corners are converted, so the box is exact only for unrotated
    // nodes.
    return mc::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Inside every clipping scroll view above it (a strip button scrolled out of view is not live).
bool InsideClips(const mc::Node* n, const mc::Vec2& centre) {
    for (const mc::Node* p = n->getParent(); p; p = p->getParent()) {
        auto* sv = dynamic_cast<const mc::ScrollView*>(p);
        if (!sv || !sv->isClippingToBounds()) continue;
        mc::Size v = sv->getViewSize();
        mc::Vec2 a = sv->convertToWorldSpace(mc::Vec2(0.f, 0.f)), b = sv->convertToWorldSpace(mc::Vec2(v.width, v.height));
        // Only the centre counts, so a button that is partly scrolled out stays live while its
        // middle shows.
        if (centre.x < std::min(a.x, b.x) || centre.x > std::max(a.x, b.x) || centre.y < std::min(a.y, b.y) ||
            centre.y > std::max(a.y, b.y))
            return false;
    }
    return true;
}

void Collect(mc::Node* n, std::vector<mc::MenuItem*>& out) {
    if (!n->isVisible()) return;
    if (auto* menu = dynamic_cast<mc::Menu*>(n)) {
        if (!menu->isEnabled()) return;
        for (mc::Node* c : DrawOrder(menu)) {
            auto* item = dynamic_cast<mc::MenuItem*>(c);
            // Buttons faded below opacity 20 are passed over, though they are still enabled and
            // visible by flag.
            if (!item || !item->isVisible() || !item->isEnabled() || item->getOpacity() < 20) continue;
            mc::Rect box = WorldBox(item);
            mc::Vec2 centre((box.minX() + box.maxX()) * 0.5f, (box.minY() + box.maxY()) * 0.5f);
            // Drops buttons shrunk to almost nothing and those whose centre lies off the 800 x 480
            // screen.
            if (box.size.width < 4.f || centre.x < 0.f || centre.x > 800.f || centre.y < 0.f || centre.y > 480.f) continue;
            if (!InsideClips(item, centre)) continue;
            out.push_back(item);
        }
        return;
    }
    for (mc::Node* c : DrawOrder(n)) Collect(c, out);
}

mc::Vec2 Centre(const mc::MenuItem* item) {
    mc::Rect b = WorldBox(item);
    return mc::Vec2((b.minX() + b.maxX()) * 0.5f, (b.minY() + b.maxY()) * 0.5f);
}

// A rounded frame of the given pixel size: a bright ring with a soft dark edge.
mc::Texture2D* RingPicture(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
    // The radius shrinks for small frames: 40 x 20 gives min(14, 10 - 1) = 9. It must not exceed
    // half a side, or the clamps below would get crossed bounds.
    const float r = std::min(14.f, std::min(w, h) * 0.5f - 1.f), t = 3.f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance from the rounded rectangle's outline.
            float cx = std::clamp(float(x) + 0.5f, r, float(w) - r), cy = std::clamp(float(y) + 0.5f, r, float(h) - r);
            float d = r - std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);  // >0 inside
            // Strongest at 3 pixels inside the outline, and 0 at the outline and 6 pixels in.
            // Pixels skipped here keep the zero fill and stay transparent.
            float ring = 1.f - std::fabs(d - t) / t;
            if (ring <= 0.f) continue;
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            bool core = std::fabs(d - t) < t * 0.5f;
            p[0] = core ? 255 : 40;
            p[1] = core ? 236 : 30;
            p[2] = core ? 120 : 20;
            // Alpha is full from ring 0.625 upwards; below that it fades, so 0.5 gives about 204.
            p[3] = uint8_t(std::min(1.f, ring * 1.6f) * 255.f);
        }
    }
    return mc::Texture2D::createWithPixels(std::move(px), w, h);
}

}  // namespace

MenuFocus::~MenuFocus() {
    // Gives back the reference that placeMarker took with retain.
    if (marker_) marker_->release();
}

std::vector<mc::MenuItem*> MenuFocus::LiveItems(mc::Scene* scene) {
    std::vector<mc::MenuItem*> items;
    if (!scene) return items;
    std::vector<mc::Node*> top = DrawOrder(scene);
    // Walks from the topmost child down and stops at the first with live buttons, so an open
    // dialog keeps the focus off the buttons beneath it.
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        if ((*it)->getTag() == kMarkerTag) continue;
        Collect(*it, items);
        if (!items.empty()) break;
    }
    std::stable_sort(items.begin(), items.end(), [](mc::MenuItem* a, mc::MenuItem* b) {
        mc::Vec2 pa = Centre(a), pb = Centre(b);
        if (std::fabs(pa.y - pb.y) > 24.f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return items;
}

mc::MenuItem* MenuFocus::focusedItem() {
    if (!item_) return nullptr;
    std::vector<mc::MenuItem*> items = LiveItems(mc::Director::instance().getRunningScene());
    // Compares addresses only, so a button that has been destroyed is not touched; a lost one is
    // forgotten here.
    if (std::find(items.begin(), items.end(), item_) == items.end()) item_ = nullptr;
    return item_;
}

// A dx of 2 or -2 steps through the list, and other values are a direction with y up. While the
// focus is hidden the direction is ignored and the press only brings it into view.
void MenuFocus::move(int dx, int dy) {
    std::vector<mc::MenuItem*> items = LiveItems(mc::Director::instance().getRunningScene());
    if (items.empty()) {
        hide();
        return;
    }
    mc::MenuItem* cur = focusedItem();
    mc::MenuItem* next = nullptr;
    if (!cur || !shown_) {
        // The first press shows the focus where a player looks first: the button nearest the
        // screen's centre.
        float best = 1e30f;
        for (mc::MenuItem* i : items) {
            mc::Vec2 c = Centre(i);
            float d = std::hypot(c.x - 400.f, c.y - 240.f);
            if (d < best) best = d, next = i;
        }
        // A hidden focus whose button is still live comes back where it was, not at the centre.
        if (cur && !shown_) next = cur;
    } else if (dx == 2 || dx == -2) {
        long at = long(std::find(items.begin(), items.end(), cur) - items.begin());
        long n = long(items.size());
        // The added n keeps the index positive when stepping back: with 3 buttons, from 0, (-1 % 3
        // + 3) % 3 = 2.
        next = items[size_t(((at + (dx > 0 ? 1 : -1)) % n + n) % n)];
    } else {
        // The nearest button in the direction, within 60 degrees either side of it; a button
        // straight on weighs less than one off to the side.
        mc::Vec2 from = Centre(cur);
        float best = 1e30f;
        for (mc::MenuItem* i : items) {
            if (i == cur) continue;
            mc::Vec2 c = Centre(i);
            float ax = c.x - from.x, ay = c.y - from.y;
            float along = ax * float(dx) + ay * float(dy);
            float across = std::fabs(ax * float(-dy) + ay * float(dx));
            if (along <= 1.f || across > along * 1.8f) continue;
            // Lower wins. Going right, a button 100 along and 30 across scores 160 and loses to
            // one 140 straight ahead.
            float score = along + across * 2.f;
            if (score < best) best = score, next = i;
        }
        // With no button that way the focus stays put instead of wrapping.
        if (!next) next = cur;
    }
    item_ = next;
    shown_ = true;
    placeMarker(next);
}

bool MenuFocus::target(mc::Vec2& at) {
    mc::MenuItem* item = shown_ ? focusedItem() : nullptr;
    if (!item) return false;
    at = Centre(item);
    return true;
}

void MenuFocus::hide() {
    // item_ is kept so that move can return to it, and the retained marker survives removal for
    // reuse.
    shown_ = false;
    if (marker_) marker_->removeFromParent();
}

void MenuFocus::placeMarker(mc::MenuItem* item) {
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    if (!item || !scene) {
        hide();
        return;
    }
    mc::Rect box = WorldBox(item);
    int w = int(box.size.width + 16.f), h = int(box.size.height + 16.f);
    // The ring is drawn for one exact size, 8 beyond the button on each side, so another size
    // needs a new picture.
    if (!marker_ || marker_->getContentSize().width != float(w) || marker_->getContentSize().height != float(h)) {
        if (marker_) {
            marker_->removeFromParent();
            marker_->release();
            marker_ = nullptr;
        }
        if (mc::Texture2D* t = RingPicture(std::max(w, 8), std::max(h, 8))) {
            marker_ = mc::Sprite::createWithTexture(t);
            // The extra reference keeps the sprite alive while it has no parent.
            if (marker_) marker_->retain();
        }
    }
    if (!marker_) return;
    // After a scene change the ring is still attached to the old scene, or to none, and has to
    // move over.
    if (marker_->getParent() != scene) {
        marker_->removeFromParent();
        scene->addChild(marker_, kMarkerZ, kMarkerTag);
    }
    marker_->setPosition((box.minX() + box.maxX()) * 0.5f, (box.minY() + box.maxY()) * 0.5f);
}

void MenuFocus::update() {
    if (!shown_) return;
    mc::MenuItem* item = focusedItem();
    // hide clears shown_, so move(0, 0) takes its first branch and picks the button nearest the
    // centre. If the new screen has no buttons yet, the focus stays hidden until the next move.
    if (!item) {
        // The button went (its screen closed): the focus moves to the new screen's buttons.
        hide();
        std::vector<mc::MenuItem*> items = LiveItems(mc::Director::instance().getRunningScene());
        if (!items.empty()) move(0, 0);
        return;
    }
    // Placed again on each update, so the ring follows a button that slides or changes size.
    placeMarker(item);
}
