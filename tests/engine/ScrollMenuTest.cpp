// A menu whose items are the rows of a scrolling list: a drag that starts on
// an item scrolls the list and presses nothing, a tap still presses, and items
// scrolled out of the list's window cannot be pressed.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Menu.h"
#include "engine/Widgets.h"

using namespace engine;

class ScrollMenuTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Scene* scene = startScene();
        list = ui::ScrollView::create();
        list->setDirection(ui::ScrollView::Direction::VERTICAL);
        list->setBounceEnabled(true);
        list->setContentSize(Size(400, 300));
        list->setInnerContainerSize(Size(400, 1000));
        list->setAnchorPoint(Vec2(0.5f, 0.5f));
        list->setPosition(Vec2(640, 360));
        scene->addChild(list);
        // Ten rows of 100 points, row 0 at the top of the area.
        std::vector<MenuButton*> items;
        for (int i = 0; i < 10; ++i)
        {
            auto* item = ImageButton::create("test/button.png", "test/button.png",
                                             [this, i](Ref*) { pressed.push_back(i); });
            item->setPosition(Vec2(200, 950 - 100.0f * i));
            rows.push_back(item);
            items.push_back(item);
        }
        menu = Menu::createWithArray(items);
        menu->setPosition(0, 0);
        list->addChild(menu);
        frames(1);
    }
    Vec2 centreOf(MenuButton* item) const
    {
        const Size s = item->getContentSize();
        return item->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    float top() const { return 300.0f - 1000.0f; }

    ui::ScrollView* list = nullptr;
    Menu* menu = nullptr;
    std::vector<MenuButton*> rows;
    std::vector<int> pressed;
};

TEST_F(ScrollMenuTest, ADragStartedOnAnItemScrollsTheListAndPressesNothing)
{
    const Vec2 start = centreOf(rows[1]);
    events()->dispatchTouchBeganAtDesign(0, start);
    events()->dispatchTouchMovedAtDesign(0, start + Vec2(0, 40));
    events()->dispatchTouchMovedAtDesign(0, start + Vec2(0, 150));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top() + 150);
    EXPECT_FALSE(rows[1]->isSelected());
    // Released over another item: nothing is pressed.
    events()->dispatchTouchEndedAtDesign(0, start + Vec2(0, 150));
    EXPECT_TRUE(pressed.empty());
    // A plain tap afterwards presses the item under it.
    events()->tapAtDesign(centreOf(rows[3]));
    EXPECT_EQ(pressed, std::vector<int>{3});
}

TEST_F(ScrollMenuTest, ItemsOutsideTheListsWindowCannotBePressed)
{
    // Row 5 sits below the window while the list shows its top.
    const Vec2 hidden = centreOf(rows[5]);
    ASSERT_FALSE(list->hitTest(hidden));
    events()->tapAtDesign(hidden);
    EXPECT_TRUE(pressed.empty());
    list->jumpToBottom();
    events()->tapAtDesign(centreOf(rows[9]));
    EXPECT_EQ(pressed, std::vector<int>{9});
}
