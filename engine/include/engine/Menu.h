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
class TouchListener;
class Touch;

using MenuCallback = std::function<void(Ref* sender)>;

class MenuButton : public Node
{
public:
    static MenuButton* create(const MenuCallback& callback = nullptr);
    bool initWithCallback(const MenuCallback& callback);

    // Runs the callback with this item as sender (when enabled). Tests press
    // items with it.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    // The item's rectangle in its parent's space.
    Rect rect() const;

protected:
    MenuButton();
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item shown as a label (the label becomes its child).
class LabelButton : public MenuButton
{
public:
    static LabelButton* create(Node* label, const MenuCallback& callback = nullptr);
    bool initWithLabel(Node* label, const MenuCallback& callback);
    Node* getLabel() const { return label_; }
    void setString(const std::string& text);
    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    Node* label_ = nullptr;
    float originalScale_ = 1.0f;
    Rgb colorBackup_ = Rgb::WHITE;
};

// An item shown as one of up to three nodes: normal, selected, disabled.
class SpriteButton : public MenuButton
{
public:
    static SpriteButton* create(Node* normal, Node* selected,
                                const MenuCallback& callback = nullptr);
    static SpriteButton* create(Node* normal, Node* selected, Node* disabled,
                                const MenuCallback& callback = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                              const MenuCallback& callback);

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
class ImageButton : public SpriteButton
{
public:
    static ImageButton* create();
    static ImageButton* create(const std::string& normalImage, const std::string& selectedImage,
                               const MenuCallback& callback = nullptr);
    static ImageButton* create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage,
                               const MenuCallback& callback = nullptr);
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const MenuCallback& callback);
    void setNormalSpriteFrame(class SpriteFrame* frame);
    void setSelectedSpriteFrame(class SpriteFrame* frame);
};

// Toggles between sub-items on each activation.
class ToggleButton : public MenuButton
{
public:
    static ToggleButton* createWithCallback(const MenuCallback& callback,
                                            const std::vector<MenuButton*>& items);
    void addSubItem(MenuButton* item);
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuButton* getSelectedItem() const;
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    ~ToggleButton() override;

private:
    std::vector<MenuButton*> subItems_;
    unsigned selectedIndex_ = 0;
};

class Menu : public Layer
{
public:
    static Menu* create();
    // Null-terminated list of items, as in `Menu::create(a, b, nullptr)` (the
    // terminator may be left out).
    template <typename... Ts>
    static Menu* create(MenuButton* first, Ts... rest)
    {
        std::vector<MenuButton*> items;
        if (first)
            items.push_back(first);
        (addIfItem(items, rest), ...);
        return createWithArray(items);
    }
    static Menu* createWithArray(const std::vector<MenuButton*>& items);
    static Menu* createWithItem(MenuButton* item);
    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuButton*>& items);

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
    MenuButton* getSelectedItem() const { return selectedItem_; }
    // The item under a design point, as a touch would find it (null when none).
    MenuButton* getItemForTouch(const Vec2& designPoint);

private:
    template <typename T>
    static void addIfItem(std::vector<MenuButton*>& items, T item)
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
    MenuButton* selectedItem_ = nullptr;
    bool tracking_ = false;
    TouchListener* listener_ = nullptr;
};
}  // namespace engine
