/*
 * Builds the pictures, labels, menus and scrolling lists of the pre-match screens, each set up,
 * added to the given parent and returned for the caller to adjust.
 */
#include "prematch/PrematchScreen.h"

#include "engine/Director.h"

using namespace engine;

namespace prematch {

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header are what let other files link to these two.
const char* const kGothicFont = "fonts/ms_gothic.ttf";
const char* const kTahomaFont = "fonts/tahomabd.ttf";

Size winSize()
{
    return Director::getInstance()->getWinSize();
}

Sprite* addPicture(Node* parent, const std::string& path, float x, float y, int z)
{
    Sprite* s = Sprite::create(path);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

Label* addLabel(Node* parent, const std::string& text, const char* font, float size, float x,
                float y, int z)
{
    Label* l = Label::create(text, font, size);
    l->setPosition(x, y);
    parent->addChild(l, z);
    return l;
}

Menu* addMenu(Node* parent, const std::vector<MenuButton*>& items, int z)
{
    Menu* menu = screenkit::menuOf(items);
    parent->addChild(menu, z);
    return menu;
}

ui::ScrollView* makeList(Node* parent, const Size& view, const Size& area, float x, float y)
{
    ui::ScrollView* list = ui::ScrollView::create();
    list->setDirection(ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setSwallowTouches(false);
    list->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->setContentSize(view);
    // The list has something to scroll only where this area is taller than the view set above.
    list->setInnerContainerSize(area);
    list->setPosition(x, y);
    parent->addChild(list);
    return list;
}

}  // namespace prematch
