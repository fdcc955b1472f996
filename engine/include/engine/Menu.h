#pragma once
// Menus of items. A menu is a layer at (0, 0) whose children are items; it takes
// touches with scene-graph priority and swallows those it claims, so items are
// pressed before the layers beneath them see the touch.
//
// A touch is claimed when it begins on an item that is visible, enabled, and
// whose menu is visible, enabled and has visible ancestors; front-most items are
// tried first. The item shows its selected picture while the touch stays on it;
// when the touch ends on it, its callback runs with the item as sender. Items and
// their children take the menu's opacity and colour (cascading). A menu inside
// a scroll view takes only touches that begin inside the list's window, so
// items scrolled out of sight cannot be pressed.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Sprite;
class Label;
class EventListenerTouchOneByOne;
class Touch;

using ccMenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node
{
public:
    static MenuItem* create(const ccMenuCallback& callback = nullptr);
    bool initWithCallback(const ccMenuCallback& callback);

    // Runs the callback with this item as sender (when enabled). Tests press
    // items with it.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(const ccMenuCallback& callback) { callback_ = callback; }
    // The item's rectangle in its parent's space.
    Rect rect() const;

protected:
    MenuItem();
    ccMenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item shown as a label (the label becomes its child).
class MenuItemLabel : public MenuItem
{
public:
    static MenuItemLabel* create(Node* label, const ccMenuCallback& callback = nullptr);
    bool initWithLabel(Node* label, const ccMenuCallback& callback);
    Node* getLabel() const { return label_; }
    void setString(const std::string& text);
    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    Node* label_ = nullptr;
    float originalScale_ = 1.0f;
    Color3B colorBackup_ = Color3B::WHITE;
};

// An item shown as one of up to three nodes: normal, selected, disabled.
class MenuItemSprite : public MenuItem
{
public:
    static MenuItemSprite* create(Node* normal, Node* selected,
                                  const ccMenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const ccMenuCallback& callback = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                              const ccMenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void updateImagesVisibility();
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// An item from picture files ("x.png" normal, by convention "x_glow.png" selected).
class MenuItemImage : public MenuItemSprite
{
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const ccMenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage,
                                 const ccMenuCallback& callback = nullptr);
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const ccMenuCallback& callback);
    void setNormalSpriteFrame(class SpriteFrame* frame);
    void setSelectedSpriteFrame(class SpriteFrame* frame);
};

// Toggles between sub-items on each activation.
class MenuItemToggle : public MenuItem
{
public:
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback,
                                              const std::vector<MenuItem*>& items);
    void addSubItem(MenuItem* item);
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    ~MenuItemToggle() override;

private:
    std::vector<MenuItem*> subItems_;
    unsigned selectedIndex_ = 0;
};

class Menu : public Layer
{
public:
    static Menu* create();
    // Null-terminated list of items, as in `Menu::create(a, b, nullptr)` (the
    // terminator may be left out).
    template <typename... Ts>
    static Menu* create(MenuItem* first, Ts... rest)
    {
        std::vector<MenuItem*> items;
        if (first)
            items.push_back(first);
        (addIfItem(items, rest), ...);
        return createWithArray(items);
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    void onExit() override;
    // The item currently pressed (null when none).
    MenuItem* getSelectedItem() const { return selectedItem_; }
    // The item under a design point, as a touch would find it (null when none).
    MenuItem* getItemForTouch(const Vec2& designPoint);

private:
    template <typename T>
    static void addIfItem(std::vector<MenuItem*>& items, T item)
    {
        if constexpr (std::is_pointer_v<T>)
        {
            if (item)
                items.push_back(item);
        }
    }
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    bool enabled_ = true;
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    EventListenerTouchOneByOne* listener_ = nullptr;
};
}  // namespace engine
