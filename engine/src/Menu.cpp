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
// ---- MenuItem -----------------------------------------------------------------------

MenuItem::MenuItem()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

MenuItem* MenuItem::create(const ccMenuCallback& callback)
{
    auto* item = new (std::nothrow) MenuItem();
    if (item && item->initWithCallback(callback))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback)
{
    if (!Node::init())
        return false;
    callback_ = callback;
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_)
        return;
    // Keep the item alive while its callback runs (the callback may switch
    // screens and release the menu).
    retain();
    ccMenuCallback cb = callback_;
    cb(this);
    release();
}

void MenuItem::selected()
{
    selected_ = true;
}

void MenuItem::unselected()
{
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

Rect MenuItem::rect() const
{
    return getBoundingBox();
}

// ---- MenuItemLabel ------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, const ccMenuCallback& callback)
{
    auto* item = new (std::nothrow) MenuItemLabel();
    if (item && item->initWithLabel(label, callback))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, const ccMenuCallback& callback)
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

void MenuItemLabel::setString(const std::string& text)
{
    if (auto* l = dynamic_cast<Label*>(label_))
    {
        l->setString(text);
        setContentSize(l->getContentSize());
    }
}

void MenuItemLabel::setEnabled(bool enabled)
{
    if (enabled_ != enabled && label_)
    {
        if (!enabled)
        {
            colorBackup_ = label_->getColor();
            label_->setColor(Color3B(126, 126, 126));
        }
        else
        {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::selected()
{
    if (!selected_)
        originalScale_ = getScaleX();
    MenuItem::selected();
    setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected()
{
    if (selected_)
        setScale(originalScale_);
    MenuItem::unselected();
}

// ---- MenuItemSprite -----------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback)
{
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const ccMenuCallback& callback)
{
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item && item->initWithNormalSprite(normal, selected, disabled, callback))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback)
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
void swapImage(MenuItem* item, Node*& slot, Node* image, int tag)
{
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

void MenuItemSprite::setNormalImage(Node* image)
{
    swapImage(this, normal_, image, 1);
    if (normal_)
        setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    swapImage(this, selectedImage_, image, 2);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    swapImage(this, disabled_, image, 3);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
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

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// ---- MenuItemImage ------------------------------------------------------------------

MenuItemImage* MenuItemImage::create()
{
    return createHelper(new (std::nothrow) MenuItemImage());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const ccMenuCallback& callback)
{
    return create(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage,
                                     const ccMenuCallback& callback)
{
    auto* item = new (std::nothrow) MenuItemImage();
    if (item && item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage,
                                        const std::string& selectedImage,
                                        const std::string& disabledImage,
                                        const ccMenuCallback& callback)
{
    Node* normal = normalImage.empty() ? nullptr : Sprite::create(normalImage);
    Node* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    Node* disabled = disabledImage.empty() ? nullptr : Sprite::create(disabledImage);
    return initWithNormalSprite(normal, selected, disabled, callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

// ---- MenuItemToggle -----------------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback,
                                                   const std::vector<MenuItem*>& items)
{
    auto* t = new (std::nothrow) MenuItemToggle();
    if (!t || !t->initWithCallback(callback))
    {
        delete t;
        return nullptr;
    }
    for (MenuItem* i : items) t->addSubItem(i);
    t->setSelectedIndex(0);
    t->autorelease();
    return t;
}

MenuItemToggle::~MenuItemToggle()
{
    for (MenuItem* i : subItems_) i->release();
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item)
        return;
    item->retain();
    subItems_.push_back(item);
}

void MenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index >= subItems_.size())
        return;
    if (MenuItem* cur = getSelectedItem())
        if (cur->getParent() == this)
            removeChild(cur, false);
    selectedIndex_ = index;
    MenuItem* item = subItems_[index];
    item->setAnchorPoint(Vec2::ZERO);
    item->setPosition(Vec2::ZERO);
    addChild(item);
    setContentSize(item->getContentSize());
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

void MenuItemToggle::activate()
{
    if (enabled_ && !subItems_.empty())
        setSelectedIndex(static_cast<unsigned>((selectedIndex_ + 1) % subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* i = getSelectedItem())
        i->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* i = getSelectedItem())
        i->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    for (MenuItem* i : subItems_) i->setEnabled(enabled);
}

// ---- Menu ---------------------------------------------------------------------------

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::createWithItem(MenuItem* item)
{
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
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

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    cascadeOpacity_ = true;
    cascadeColor_ = true;
    setPosition(Vec2::ZERO);
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                          this);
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
    if (child == selectedItem_)
    {
        selectedItem_ = nullptr;
        tracking_ = false;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit()
{
    if (tracking_ && selectedItem_)
        selectedItem_->unselected();
    tracking_ = false;
    selectedItem_ = nullptr;
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(const Vec2& designPoint)
{
    const auto& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        Vec2 local = item->convertToNodeSpace(designPoint);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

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
    MenuItem* now = getItemForTouch(touch->getLocation());
    if (now == selectedItem_)
        return;
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = now;
    if (selectedItem_)
        selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch)
{
    if (!tracking_)
        return;
    tracking_ = false;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item)
        return;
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
