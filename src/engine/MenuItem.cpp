/*
 * Provides the pressable items of a menu: a handler with a hit test, a version that shows one of
 * up to three child pictures, and one that makes those pictures from names. Changes to the
 * pictures or to the selected or enabled state end in updateImages, which decides which child is
 * visible. A handler is either a callback or a target with a selector, and activate runs the kind
 * that was set last.
 */
#include "engine/MenuItem.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace mc {

// --- MenuItem

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    MenuItem* m = new MenuItem();
    m->setTarget(target, selector);
    m->autorelease();
    return m;
}

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* m = new MenuItem();
    m->setCallback(std::move(callback));
    m->autorelease();
    return m;
}

MenuItem::MenuItem() { anchor_ = Vec2(0.5f, 0.5f); }

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    // The target is not retained here, so it must still exist when the item is activated.
    target_ = target;
    selector_ = selector;
    // activate tries callback_ first, so an old callback left in place would hide the new target.
    callback_ = nullptr;
}

void MenuItem::setCallback(Callback callback) {
    callback_ = std::move(callback);
    target_ = nullptr;
    selector_ = nullptr;
}

void MenuItem::activate() {
    if (!enabled_) return;
    // The handler may remove this item (or its whole screen).
    retain();
    if (callback_) {
        // Runs a copy, so a handler that sets another callback on this item does not destroy the
        // function being executed.
        Callback cb = callback_;
        cb(this);
    } else if (target_ && selector_) {
        (target_->*selector_)(this);
    }
    release();
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    // The test is made in the item's own space against its unscaled content size. Points exactly
    // on an edge count as inside.
    Vec2 p = convertToNodeSpace(world);
    return p.x >= 0.f && p.y >= 0.f && p.x <= size_.width && p.y <= size_.height;
}

// --- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    MenuItemSprite* m = new MenuItemSprite();
    m->initWithImages(normal, selected, disabled);
    m->autorelease();
    return m;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
    // With no disabled picture, a disabled item shows its normal one, as updateImages falls back
    // to it.
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    MenuItemSprite* m = create(normal, selected, disabled);
    m->setTarget(target, selector);
    return m;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    MenuItemSprite* m = create(normal, selected, disabled);
    m->setCallback(std::move(callback));
    return m;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled) {
    // Goes through the setters so that each picture becomes a child and the item takes the size of
    // the normal one.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return init();
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Without this return, setting the same picture again would remove it, and perhaps free it,
    // before adding it back.
    if (image == slot) return;
    // The slot is a plain pointer and the child list keeps the picture alive, so the old one may
    // be gone after this call and the slot is overwritten at once.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // The pictures fill the item from its origin.
        image->setAnchorPoint(Vec2(0.f, 0.f));
        image->setPosition(Vec2(0.f, 0.f));
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Only the normal picture sets the content size, and with it the area containsWorldPoint
    // tests; a larger selected picture does not widen it. Setting null keeps the previous size.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::updateImages() {
    // Disabled is tested before selected, and a missing picture falls back to the normal one: a
    // pressed item without a selected picture goes on showing normal_. If there is no normal
    // picture either, shown is null and the pictures that exist are hidden.
    Node* shown = normal_;
    if (!enabled_ && disabled_) shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    if (normal_) normal_->setVisible(shown == normal_);
    if (selectedImage_) selectedImage_->setVisible(shown == selectedImage_);
    if (disabled_) disabled_->setVisible(shown == disabled_);
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImages reads the state it changes.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
    // Turning the item off in mid-press swaps the picture at once, as the disabled case does not
    // look at the selected state.
    MenuItem::setEnabled(on);
    updateImages();
}

void MenuItemSprite::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    // Hidden pictures get the value too, so the look stays the same when the item switches between
    // them. A picture set later keeps its own opacity until the next call.
    for (Node* n : {normal_, selectedImage_, disabled_})
        if (n) n->setOpacity(o);
}

void MenuItemSprite::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    // Passed to all three pictures for the same reason as the opacity.
    for (Node* n : {normal_, selectedImage_, disabled_})
        if (n) n->setColor(c);
}

// --- MenuItemImage

Node* MenuItemImage::pictureFor(const std::string& name) {
    if (name.empty()) return nullptr;
    // A frame in the sprite frame cache wins over an image file of the same name. An empty name
    // gives null, which leaves that slot without a picture.
    if (SpriteFrame* f = SpriteFrameCache::instance().findSpriteFrame(name)) return Sprite::createWithSpriteFrame(f);
    return Sprite::create(name);
}

MenuItemImage* MenuItemImage::make(const std::string& normal, const std::string& selected,
                                   const std::string& disabled) {
    MenuItemImage* m = new MenuItemImage();
    m->initWithImages(pictureFor(normal), pictureFor(selected), pictureFor(disabled));
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return make(normal, selected, "");
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Ref* target,
                                     SEL_MenuHandler selector) {
    return create(normal, selected, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    // The pictures are in place before the handler is set; the overloads without a disabled name
    // end up here as well.
    MenuItemImage* m = make(normal, selected, disabled);
    m->setTarget(target, selector);
    return m;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* m = make(normal, selected, disabled);
    m->setCallback(std::move(callback));
    return m;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // A null frame is ignored and the current picture stays; to remove it, pass null to
    // setNormalImage. A new frame also resizes the item to fit.
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    // On an item that is already disabled the new picture shows at once, since replaceImage ends
    // in updateImages.
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace mc
