/*
 * Drives scroll views and text fields with simulated touches, typed text and key presses, then
 * checks scroll offsets, tap counts, edit events and focus. The tests start a scene and add the
 * widget to it before sending input, since touches are given in design coordinates and must land
 * on a placed widget. Callbacks count into locals captured by reference, so the checks read what
 * the dispatched events did.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

using WidgetTest = EngineTest;

TEST_F(WidgetTest, ScrollViewDragsItsInnerContainerWithinLimits)
{
    Scene* scene = startScene();
    auto* view = ui::ScrollView::create();
    view->setDirection(ui::ScrollView::Direction::VERTICAL);
    // The offset can run from 455 - 990 = -535, showing the top, to 0, showing the bottom. Centred
    // on (640, 360), the view covers x 440 to 840 and y 132.5 to 587.5.
    view->setContentSize(Size(400, 455));
    view->setInnerContainerSize(Size(400, 990));
    view->setAnchorPoint(Vec2(0.5f, 0.5f));
    view->setPosition(Vec2(640, 360));
    view->setSwallowTouches(false);
    scene->addChild(view);
    // Starts at the top: the container's bottom is below the view.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 455.0f - 990.0f);

    // A row inside, with a menu, still taps.
    int taps = 0;
    auto* item = ImageButton::create("test/button.png", "test/button.png", [&](Ref*) { ++taps; });
    // This is in the inner container's space: at the starting offset, 900 - 535 = 365 lies inside
    // the 455-high view, so the item can be touched.
    item->setPosition(Vec2(200, 900));
    Menu* menu = Menu::create(item, nullptr);
    view->addChild(menu);
    EXPECT_EQ(menu->getParent(), view->getInnerContainer());
    // Converted only once the item is in the tree, so that the view's place and the scroll offset
    // are counted.
    Vec2 onItem = item->convertToWorldSpace(Vec2(100, 36));
    events()->tapAtDesign(onItem);
    EXPECT_EQ(taps, 1);

    // Dragging up by 100 shows rows further down; it stops at the bottom end.
    Vec2 start(640, 300);
    events()->dispatchTouchBeganAtDesign(1, start);
    events()->dispatchTouchMovedAtDesign(1, start + Vec2(0, 100));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 455.0f - 990.0f + 100.0f);
    // Unclamped, this would give -535 + 2000 = 1465; without bounce the offset stops at 0.
    events()->dispatchTouchMovedAtDesign(1, start + Vec2(0, 2000));
    events()->dispatchTouchEndedAtDesign(1, start + Vec2(0, 2000));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);

    // With bounce the list can be pulled past the end and springs back.
    view->setBounceEnabled(true);
    events()->dispatchTouchBeganAtDesign(2, start);
    events()->dispatchTouchMovedAtDesign(2, start + Vec2(0, 100));
    EXPECT_GT(view->getInnerContainerPosition().y, 0.0f);
    events()->dispatchTouchEndedAtDesign(2, start + Vec2(0, 100));
    // The spring back takes time, so frames must run before the offset is 0 again.
    frames(30);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);

    // Touches outside the view do not scroll it.
    events()->dispatchTouchBeganAtDesign(3, Vec2(10, 10));
    events()->dispatchTouchMovedAtDesign(3, Vec2(10, 300));
    events()->dispatchTouchEndedAtDesign(3, Vec2(10, 300));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
}

TEST_F(WidgetTest, TextFieldTapsAttachAndReportEvents)
{
    Scene* scene = startScene();
    auto* field = ui::TextField::create("Player Name", "fonts/ms_gothic.ttf", 50);
    field->setPosition(Vec2(640, 360));
    scene->addChild(field);
    std::vector<ui::TextField::EventType> got;
    field->setEditCallback([&](Ref*, ui::TextField::EventType t) { got.push_back(t); });
    EXPECT_EQ(field->getString(), "");
    EXPECT_GT(field->getContentSize().width, 0.0f);  // shows the placeholder

    events()->tapAtDesign(Vec2(640, 360));
    EXPECT_TRUE(field->isAttached());
    // Two characters in one dispatch make a single INSERT_TEXT event; the backspace then leaves
    // "A".
    events()->dispatchTextInput("Ab");
    events()->pressKey(EventKeyboard::KeyCode::KEY_BACKSPACE);
    events()->tapAtDesign(Vec2(10, 10));  // elsewhere: keyboard goes away
    EXPECT_FALSE(field->isAttached());
    events()->dispatchTextInput("zz");  // nobody listening
    EXPECT_EQ(field->getString(), "A");
    using E = ui::TextField::EventType;
    EXPECT_EQ(got, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::DELETE_BACKWARD,
                                   E::DETACH_WITH_IME}));
    field->setPlaceHolder("enter name");
    EXPECT_EQ(field->getPlaceHolder(), "enter name");
}

TEST_F(WidgetTest, ADragThatStartsOnAButtonOfTheListScrollsAndTapsNothing)
{
    Scene* scene = startScene();
    auto* view = ui::ScrollView::create();
    view->setContentSize(Size(400, 455));
    view->setInnerContainerSize(Size(400, 990));
    view->setAnchorPoint(Vec2(0.5f, 0.5f));
    view->setPosition(Vec2(640, 360));
    scene->addChild(view);
    int taps = 0;
    auto* item = ImageButton::create("test/button.png", "test/button.png", [&](Ref*) { ++taps; });
    item->setPosition(Vec2(200, 800));
    view->addChild(Menu::create(item, nullptr));
    const float top = view->getInnerContainerPosition().y;

    const Vec2 onItem = item->convertToWorldSpace(Vec2(100, 36));
    events()->dispatchTouchBeganAtDesign(1, onItem);
    events()->dispatchTouchMovedAtDesign(1, onItem + Vec2(0, 5));  // within the slop: a tap still
    EXPECT_TRUE(item->isSelected());
    // 60 units is past the slop, so the touch turns into a scroll and the item loses its
    // selection.
    events()->dispatchTouchMovedAtDesign(1, onItem + Vec2(0, 60));
    EXPECT_FALSE(item->isSelected());
    // The item moved with the list, so its position is worked out again: the finger lifts over the
    // button and still no tap counts.
    events()->dispatchTouchEndedAtDesign(1, item->convertToWorldSpace(Vec2(100, 36)));
    EXPECT_EQ(taps, 0);
    // The whole distance from the touch's start counts, with no slop taken off: -535 + 60 = -475.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + 60);

    // A tap on the item still works.
    events()->tapAtDesign(item->convertToWorldSpace(Vec2(100, 36)));
    EXPECT_EQ(taps, 1);
}

TEST_F(WidgetTest, EnterClosesTheKeyboardAsADevicesDoneKey)
{
    Scene* scene = startScene();
    auto* field = ui::TextField::create("Player Name", "fonts/ms_gothic.ttf", 50);
    field->setPosition(Vec2(640, 360));
    scene->addChild(field);
    int keyReleases = 0;
    auto* keys = KeyListener::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++keyReleases; };
    events()->addListenerWithPriority(keys, 10);

    events()->tapAtDesign(Vec2(640, 360));
    events()->dispatchTextInput("Ravi");
    events()->pressKey(EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(field->getString(), "Ravi");
    EXPECT_EQ(keyReleases, 0);  // typing keys reach the field only
    // With the field detached by the first Enter, the same key now reaches the listener.
    events()->pressKey(EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_EQ(keyReleases, 1);
    // The listener's callback refers to the local counter, so it must not outlive this test.
    events()->removeListener(keys);
}
