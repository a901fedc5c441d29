#pragma once
// Buttons. An item calls its handler when activated (a menu activates it when a press that
// began on it is released on it). Items hold no reference to their handler's target.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace mc {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(Callback callback);
    MenuItem();

    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(Callback callback);
    // Calls the handler with this item, when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The item's box in its parent's space.
    Rect rect() const { return boundingBox(); }
    // True when a point in world space lies on the item's content (rotation and scale included).
    bool containsWorldPoint(const Vec2& world) const;

protected:
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item shown by up to three nodes: normal, selected (while pressed) and disabled. A missing
// selected or disabled node shows the normal one instead. Opacity and colour reach the nodes.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    void setOpacity(uint8_t o) override;
    void setColor(const Color3B& c) override;

protected:
    bool initWithImages(Node* normal, Node* selected, Node* disabled);
    void replaceImage(Node*& slot, Node* image);
    void updateImages();
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// An item from picture names: a name of a loaded atlas frame is taken from the atlas, any
// other name is a picture file. An empty name means no picture for that state.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Ref* target,
                                 SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback);

    void setNormalSpriteFrame(class SpriteFrame* frame);
    void setSelectedSpriteFrame(class SpriteFrame* frame);
    void setDisabledSpriteFrame(class SpriteFrame* frame);

    // The picture a name stands for, or null (the missing picture is logged by the sprite).
    static Node* pictureFor(const std::string& name);

private:
    static MenuItemImage* make(const std::string& normal, const std::string& selected, const std::string& disabled);
};

}  // namespace mc
