/*
 * Touch-driven buttons and the menu that runs them. A Menu registers one touch listener, finds the
 * button under the finger among its children, and drives it through selected, unselected and
 * activate, which calls the button's callback. Buttons show their state by scale and grey tint, by
 * switching pictures, or by passing it on to the current sub-item. tracking_ and selectedItem_
 * hold the press in progress and are reset when it ends, is cancelled or the menu exits.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"

namespace engine {
// ---- MenuButton -----------------------------------------------------------------------

MenuButton::MenuButton()
{
    // Centred anchor: the alignment methods of Menu place items by their centres, and scaling on
    // press grows a button evenly on all sides.
    anchorPoint_ = Vec2(0.5f, 0.5f);
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

MenuButton* MenuButton::create(const MenuCallback& callback)
{
    auto* item = new (std::nothrow) MenuButton();
    if (item && item->initWithCallback(callback))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuButton::initWithCallback(const MenuCallback& callback)
{
    if (!Node::init())
        return false;
    callback_ = callback;
    return true;
}

void MenuButton::activate()
{
    if (!enabled_ || !callback_)
        return;
    // Keep the item alive while its callback runs (the callback may switch
    // screens and release the menu).
    retain();
    MenuCallback cb = callback_;
    cb(this);
    release();
}

void MenuButton::selected()
{
    selected_ = true;
}

void MenuButton::unselected()
{
    selected_ = false;
}

void MenuButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

Rect MenuButton::rect() const
{
    return getBoundingBox();
}

// ---- LabelButton ------------------------------------------------------------------

LabelButton* LabelButton::create(Node* label, const MenuCallback& callback)
{
    auto* item = new (std::nothrow) LabelButton();
    if (item && item->initWithLabel(label, callback))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool LabelButton::initWithLabel(Node* label, const MenuCallback& callback)
{
    if (!initWithCallback(callback) || !label)
        return false;
    label_ = label;
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    setContentSize(label->getContentSize());
    colorBackup_ = label->getColor();
    return true;
}

void LabelButton::setString(const std::string& text)
{
    if (auto* l = dynamic_cast<Label*>(label_))
    {
        l->setString(text);
        setContentSize(l->getContentSize());
    }
}

void LabelButton::setEnabled(bool enabled)
{
    // The colour is saved only on a real change from enabled to disabled. Disabling twice would
    // otherwise store the grey as the backup, and enabling would bring back grey.
    if (enabled_ != enabled && label_)
    {
        if (!enabled)
        {
            colorBackup_ = label_->getColor();
            label_->setColor(Rgb(126, 126, 126));
        }
        else
        {
            label_->setColor(colorBackup_);
        }
    }
    MenuButton::setEnabled(enabled);
}

void LabelButton::selected()
{
    // Recorded only when not yet pressed, before the base call sets selected_. At scale 1 a second
    // call then sets 1.2 again instead of growing to 1.44.
    if (!selected_)
        originalScale_ = getScaleX();
    MenuButton::selected();
    setScale(originalScale_ * 1.2f);
}

void LabelButton::unselected()
{
    if (selected_)
        setScale(originalScale_);
    MenuButton::unselected();
}

// ---- SpriteButton -----------------------------------------------------------------

SpriteButton* SpriteButton::create(Node* normal, Node* selected, const MenuCallback& callback)
{
    return create(normal, selected, nullptr, callback);
}

SpriteButton* SpriteButton::create(Node* normal, Node* selected, Node* disabled,
                                   const MenuCallback& callback)
{
    auto* item = new (std::nothrow) SpriteButton();
    if (item && item->initWithNormalSprite(normal, selected, disabled, callback))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool SpriteButton::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                        const MenuCallback& callback)
{
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normal_)
        setContentSize(normal_->getContentSize());
    updateImagesVisibility();
    return true;
}

namespace {
// Replaces the picture in slot and removes the old one with cleanup; a null image just empties the
// slot. slot refers to the button's own field, so that field is updated too.
void swapImage(MenuButton* item, Node*& slot, Node* image, int tag)
{
    // Setting the same picture again must stop here: further down it would be removed from the
    // item and might be freed while slot still pointed to it.
    if (image == slot)
        return;
    if (image)
    {
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        item->addChild(image, 0, tag);
    }
    if (slot)
        item->removeChild(slot, true);
    slot = image;
}
}  // namespace

void SpriteButton::setNormalImage(Node* image)
{
    swapImage(this, normal_, image, 1);
    // Only the normal picture sets the button's size; the selected and disabled ones leave it
    // alone, so pressing does not change the touch area.
    if (normal_)
        setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void SpriteButton::setSelectedImage(Node* image)
{
    swapImage(this, selectedImage_, image, 2);
    updateImagesVisibility();
}

void SpriteButton::setDisabledImage(Node* image)
{
    swapImage(this, disabled_, image, 3);
    updateImagesVisibility();
}

// Picks the visible picture from selected_, enabled_ and the filled slots. A disabled button
// without a disabled picture still shows the normal one, even while selected. Each method that
// changes one of these inputs has to call this afterwards.
void SpriteButton::updateImagesVisibility()
{
    // Normal shows unless a better-fitting picture exists for the state.
    bool showSelected = selected_ && enabled_ && selectedImage_;
    bool showDisabled = !enabled_ && disabled_;
    if (normal_)
        normal_->setVisible(!showSelected && !showDisabled);
    if (selectedImage_)
        selectedImage_->setVisible(showSelected);
    if (disabled_)
        disabled_->setVisible(showDisabled);
}

void SpriteButton::selected()
{
    MenuButton::selected();
    updateImagesVisibility();
}

void SpriteButton::unselected()
{
    MenuButton::unselected();
    updateImagesVisibility();
}

void SpriteButton::setEnabled(bool enabled)
{
    MenuButton::setEnabled(enabled);
    updateImagesVisibility();
}

// ---- ImageButton ------------------------------------------------------------------

ImageButton* ImageButton::create()
{
    return createHelper(new (std::nothrow) ImageButton());
}

ImageButton* ImageButton::create(const std::string& normalImage, const std::string& selectedImage,
                                 const MenuCallback& callback)
{
    return create(normalImage, selectedImage, std::string(), callback);
}

ImageButton* ImageButton::create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const MenuCallback& callback)
{
    auto* item = new (std::nothrow) ImageButton();
    if (item && item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool ImageButton::initWithNormalImage(const std::string& normalImage,
                                      const std::string& selectedImage,
                                      const std::string& disabledImage,
                                      const MenuCallback& callback)
{
    Node* normal = normalImage.empty() ? nullptr : Sprite::create(normalImage);
    Node* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    Node* disabled = disabledImage.empty() ? nullptr : Sprite::create(disabledImage);
    return initWithNormalSprite(normal, selected, disabled, callback);
}

void ImageButton::setNormalSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void ImageButton::setSelectedSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

// ---- ToggleButton -----------------------------------------------------------------

ToggleButton* ToggleButton::createWithCallback(const MenuCallback& callback,
                                               const std::vector<MenuButton*>& items)
{
    auto* t = new (std::nothrow) ToggleButton();
    if (!t || !t->initWithCallback(callback))
    {
        delete t;
        return nullptr;
    }
    for (MenuButton* i : items) t->addSubItem(i);
    t->setSelectedIndex(0);
    t->autorelease();
    return t;
}

ToggleButton::~ToggleButton()
{
    for (MenuButton* i : subItems_) i->release();
}

void ToggleButton::addSubItem(MenuButton* item)
{
    if (!item)
        return;
    // The toggle keeps its own reference to each sub-item, released in the destructor, because
    // only the current one is a child and held by the tree.
    item->retain();
    subItems_.push_back(item);
}

void ToggleButton::setSelectedIndex(unsigned index)
{
    if (index >= subItems_.size())
        return;
    // The old item is detached without cleanup, so its actions and scheduled callbacks are kept
    // for when it is shown again. On the first call nothing is attached yet, hence the parent
    // check.
    if (MenuButton* cur = getSelectedItem())
        if (cur->getParent() == this)
            removeChild(cur, false);
    selectedIndex_ = index;
    MenuButton* item = subItems_[index];
    item->setAnchorPoint(Vec2::ZERO);
    item->setPosition(Vec2::ZERO);
    addChild(item);
    setContentSize(item->getContentSize());
}

MenuButton* ToggleButton::getSelectedItem() const
{
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

void ToggleButton::activate()
{
    // Moves on before the callback runs, so the callback sees the new index. The modulo wraps:
    // with three items, index 2 goes to (2 + 1) % 3 = 0. The sub-items' own callbacks are not
    // called here.
    if (enabled_ && !subItems_.empty())
        setSelectedIndex(static_cast<unsigned>((selectedIndex_ + 1) % subItems_.size()));
    MenuButton::activate();
}

void ToggleButton::selected()
{
    MenuButton::selected();
    if (MenuButton* i = getSelectedItem())
        i->selected();
}

void ToggleButton::unselected()
{
    MenuButton::unselected();
    if (MenuButton* i = getSelectedItem())
        i->unselected();
}

void ToggleButton::setEnabled(bool enabled)
{
    MenuButton::setEnabled(enabled);
    for (MenuButton* i : subItems_) i->setEnabled(enabled);
}

// ---- Menu ---------------------------------------------------------------------------

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::createWithItem(MenuButton* item)
{
    return createWithArray(item ? std::vector<MenuButton*>{item} : std::vector<MenuButton*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuButton*>& items)
{
    auto* m = new (std::nothrow) Menu();
    if (m && m->initWithArray(items))
    {
        m->autorelease();
        return m;
    }
    delete m;
    return nullptr;
}

Menu::~Menu()
{
    if (listener_)
        listener_->release();
}

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuButton*>& items)
{
    if (!Layer::init())
        return false;
    cascadeOpacity_ = true;
    cascadeColor_ = true;
    setPosition(Vec2::ZERO);
    int z = 0;
    // Increasing z keeps the given order for alignment, and makes a later item win over an earlier
    // one where they overlap, since getItemForTouch searches from the back.
    for (MenuButton* item : items) addChild(item, z++);
    listener_ = TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    // The lambdas hold a plain this. ~Node takes a destroyed node's listeners out of the
    // dispatcher, so they are not called once the menu is gone.
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addListenerForNode(listener_, this);
    return true;
}

void Menu::addChild(Node* child)
{
    Layer::addChild(child);
}

void Menu::addChild(Node* child, int localZOrder)
{
    Layer::addChild(child, localZOrder);
}

void Menu::addChild(Node* child, int localZOrder, int tag)
{
    Layer::addChild(child, localZOrder, tag);
}

void Menu::addChild(Node* child, int localZOrder, const std::string& name)
{
    Layer::addChild(child, localZOrder, name);
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // Forget a pressed item before it is removed, since removal may free it and later touch events
    // would use the old pointer.
    if (child == selectedItem_)
    {
        selectedItem_ = nullptr;
        tracking_ = false;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit()
{
    // A press cut short by leaving must be undone here: if tracking_ stayed true, onTouchBegan
    // would refuse every touch after the menu is shown again.
    if (tracking_ && selectedItem_)
        selectedItem_->unselected();
    tracking_ = false;
    selectedItem_ = nullptr;
    Layer::onExit();
}

// Returns the topmost usable item at the point, or null. Children come sorted by z order, so
// searching from the back meets the last drawn first. Converting the point to item space accounts
// for scale and rotation.
MenuButton* Menu::getItemForTouch(const Vec2& designPoint)
{
    const auto& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    {
        auto* item = dynamic_cast<MenuButton*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        Vec2 local = item->convertToNodeSpace(designPoint);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

// Returns true only when an item was pressed. A second finger is refused while tracking_ is set.
// getItemForTouch checks just the item's own visibility, so a hidden menu or ancestor is ruled out
// here.
bool Menu::onTouchBegan(Touch* touch)
{
    if (tracking_ || !enabled_)
        return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    // Inside a list, only the items the list's window shows can be pressed.
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* list = dynamic_cast<ui::ScrollView*>(n);
            list && !list->hitTest(touch->getLocation()))
            return false;
    selectedItem_ = getItemForTouch(touch->getLocation());
    if (!selectedItem_)
        return false;
    tracking_ = true;
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!tracking_)
        return;
    MenuButton* now = getItemForTouch(touch->getLocation());
    if (now == selectedItem_)
        return;
    if (selectedItem_)
        selectedItem_->unselected();
    // May be null when the finger slides off the items. tracking_ stays set, so sliding back onto
    // an item, even another one, selects it.
    selectedItem_ = now;
    if (selectedItem_)
        selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch)
{
    if (!tracking_)
        return;
    // State is cleared before activate, because the callback may remove items, leave the screen or
    // lead to a new press.
    tracking_ = false;
    MenuButton* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item)
        return;
    // Must come before the hit test and activate. A LabelButton is back at normal scale by then: a
    // release 55 units from the centre of a 100-wide one was inside the pressed half-width of 60,
    // but is outside 50 and does not activate. A ToggleButton clears its old sub-item before
    // activate swaps it.
    item->unselected();
    // The item must still be under the finger (and usable) when it lifts.
    if (getItemForTouch(touch->getLocation()) != item)
        return;
    retain();
    item->activate();
    release();
}

void Menu::onTouchCancelled(Touch*)
{
    if (tracking_ && selectedItem_)
        selectedItem_->unselected();
    tracking_ = false;
    selectedItem_ = nullptr;
}

// ---- alignment ----------------------------------------------------------------------

void Menu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(5.0f);
}

// Stacks the children downwards by their centres, around the menu's origin. Starting at -padding
// cancels the one gap too many. Heights 40 and 20 with padding 5 total 65, so y starts at 32.5 and
// the centres land at 12.5 and -22.5. Hidden children take up space as well.
void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const auto& kids = getChildren();
    float height = -padding;
    for (Node* c : kids) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* c : kids)
    {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Vec2(0.0f, y - h / 2.0f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(5.0f);
}

// Same scheme from left to right: widths 100 and 60 with padding 10 total 170, x starts at -85 and
// the centres land at -35 and 55.
void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const auto& kids = getChildren();
    float width = -padding;
    for (Node* c : kids) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* c : kids)
    {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Vec2(x + w / 2.0f, 0.0f));
        x += w + padding;
    }
}
}  // namespace engine
