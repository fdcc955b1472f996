#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

using EventTest = EngineTest;

namespace {
using KeyCode = EventKeyboard::KeyCode;

// A full-screen node with a touch listener that records what reaches it.
Node* touchNode(Node* parent, const std::string& name, int z, bool claim, bool swallow,
                std::vector<std::string>* out)
{
    Node* n = Node::create();
    n->setContentSize(Size(1280, 720));
    parent->addChild(n, z, name);
    auto* l = TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [=](Touch*, Event*) {
        out->push_back(name + " began");
        return claim;
    };
    l->onTouchMoved = [=](Touch*, Event*) { out->push_back(name + " moved"); };
    l->onTouchEnded = [=](Touch*, Event*) { out->push_back(name + " ended"); };
    Director::getInstance()->getEventDispatcher()->addListenerForNode(l, n);
    return n;
}

TouchListener* fixedListener(int priority, const std::string& name, bool claim, bool swallow,
                             std::vector<std::string>* out)
{
    auto* l = TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [=](Touch*, Event*) {
        out->push_back(name + " began");
        return claim;
    };
    l->onTouchEnded = [=](Touch*, Event*) { out->push_back(name + " ended"); };
    Director::getInstance()->getEventDispatcher()->addListenerWithPriority(l, priority);
    return l;
}
}  // namespace

TEST_F(EventTest, TouchPriorityOrderAndSwallowing)
{
    struct Case
    {
        const char* what;
        bool frontSwallows;
        bool frontClaims;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nobody swallows: everyone is asked, front first",
         false,
         true,
         {"fixed-5 began", "front began", "back began", "fixed+5 began", "fixed-5 ended",
          "front ended", "back ended", "fixed+5 ended"}},
        {"front claims and swallows: the touch stops there",
         true,
         true,
         {"fixed-5 began", "front began", "fixed-5 ended", "front ended"}},
        {"front swallows but refuses: the touch goes on",
         true,
         false,
         {"fixed-5 began", "front began", "back began", "fixed+5 began", "fixed-5 ended",
          "back ended", "fixed+5 ended"}},
    };
    for (const Case& c : cases)
    {
        resetForTests();
        Scene* scene = startScene();
        std::vector<std::string> out;
        // Added back to front in an order unlike their drawing order.
        touchNode(scene, "front", 5, c.frontClaims, c.frontSwallows, &out);
        touchNode(scene, "back", 0, true, false, &out);
        fixedListener(5, "fixed+5", true, false, &out);
        fixedListener(-5, "fixed-5", true, false, &out);
        events()->tapAtDesign(Vec2(100, 100));
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST_F(EventTest, OrderWithinAGroupFollowsPriorityThenAddingAndTheDrawingOrder)
{
    Scene* scene = startScene();
    std::vector<std::string> out;
    // Two fixed listeners on each side of 0 at one priority, one more at another,
    // added out of order; two nodes and a second listener on one of them.
    fixedListener(3, "p3 first", true, false, &out);
    fixedListener(-2, "n2 first", true, false, &out);
    fixedListener(1, "p1", true, false, &out);
    fixedListener(-7, "n7", true, false, &out);
    fixedListener(-2, "n2 second", true, false, &out);
    fixedListener(3, "p3 second", true, false, &out);
    Node* left = touchNode(scene, "left", 2, true, false, &out);
    touchNode(scene, "right", 1, true, false, &out);
    auto* again = TouchListener::create();
    again->onTouchBegan = [&](Touch*, Event*) {
        out.push_back("left again began");
        return false;
    };
    events()->addListenerForNode(again, left);

    auto began = [&] {
        out.clear();
        events()->dispatchTouchBeganAtDesign(1, Vec2(5, 5));
        events()->dispatchTouchEndedAtDesign(1, Vec2(5, 5));
        std::vector<std::string> b;
        for (const std::string& s : out)
            if (s.size() > 6 && s.compare(s.size() - 6, 6, " began") == 0)
                b.push_back(s.substr(0, s.size() - 6));
        return b;
    };
    EXPECT_EQ(began(),
              (std::vector<std::string>{"n7", "n2 first", "n2 second", "left", "left again",
                                        "right", "p1", "p3 first", "p3 second"}));
    // The node drawn in front is asked first: moving "left" behind "right" turns them.
    left->setLocalZOrder(0);
    EXPECT_EQ(began(), (std::vector<std::string>{"n7", "n2 first", "n2 second", "right", "left",
                                                 "left again", "p1", "p3 first", "p3 second"}));
    // A child of positive z is drawn after its parent and comes before it; one of
    // negative z is drawn before its parent and comes after it.
    touchNode(left, "under left", -5, true, false, &out);
    touchNode(left, "over left", 5, true, false, &out);
    EXPECT_EQ(began(), (std::vector<std::string>{"n7", "n2 first", "n2 second", "right",
                                                 "over left", "left", "left again", "under left",
                                                 "p1", "p3 first", "p3 second"}));
}

TEST_F(EventTest, MovedAndEndedReachOnlyTheClaimant)
{
    Scene* scene = startScene();
    std::vector<std::string> out;
    touchNode(scene, "refuser", 1, false, false, &out);
    touchNode(scene, "taker", 0, true, true, &out);
    events()->dispatchTouchBeganAtDesign(3, Vec2(1, 1));
    events()->dispatchTouchMovedAtDesign(3, Vec2(2, 2));
    events()->dispatchTouchEndedAtDesign(3, Vec2(2, 2));
    // A stray move for a touch nobody claimed goes nowhere.
    events()->dispatchTouchMovedAtDesign(9, Vec2(2, 2));
    EXPECT_EQ(out, (std::vector<std::string>{"refuser began", "taker began", "taker moved",
                                             "taker ended"}));
}

TEST_F(EventTest, ListenersFollowTheirNodes)
{
    Scene* scene = startScene();
    std::vector<std::string> out;
    Node* n = touchNode(scene, "node", 0, true, true, &out);
    auto* fixed = fixedListener(10, "fixed", true, false, &out);

    // Invisible nodes still hear touches (their owners decide), paused ones do not.
    n->setVisible(false);
    events()->tapAtDesign(Vec2(1, 1));
    n->setVisible(true);
    n->pause();
    events()->tapAtDesign(Vec2(1, 1));
    n->resume();
    EXPECT_EQ(out,
              (std::vector<std::string>{"node began", "node ended", "fixed began", "fixed ended"}));

    // Off the scene, the listener is quiet; destroyed, it is gone; the fixed one
    // stays until removed by hand.
    out.clear();
    n->retain();
    n->removeFromParent();
    events()->tapAtDesign(Vec2(1, 1));
    n->release();
    frames(1);  // the pool's reference goes too: the node is freed
    EXPECT_EQ(out, (std::vector<std::string>{"fixed began", "fixed ended"}));
    EXPECT_EQ(events()->getListenerCount(), 1u);
    events()->removeListener(fixed);
    EXPECT_EQ(events()->getListenerCount(), 0u);

    // A disabled listener is skipped.
    out.clear();
    auto* l = fixedListener(1, "off", true, false, &out);
    l->setEnabled(false);
    events()->tapAtDesign(Vec2(1, 1));
    EXPECT_TRUE(out.empty());
}

TEST_F(EventTest, ListenerRemovedDuringItsOwnCallbackIsSafe)
{
    Scene* scene = startScene();
    std::vector<std::string> out;
    Node* victim = touchNode(scene, "victim", 0, true, false, &out);
    Node* front = Node::create();
    scene->addChild(front, 1);
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        victim->removeFromParent();  // frees the node and its listener
        front->removeFromParent();   // and this listener's own node
        return true;
    };
    events()->addListenerForNode(l, front);
    events()->tapAtDesign(Vec2(1, 1));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EventTest, BackKeysReachKeyboardListeners)
{
    Scene* scene = startScene();
    std::vector<int> released;
    auto add = [&](int tag) {
        auto* k = KeyListener::create();
        k->onKeyReleased = [&, tag](KeyCode code, Event*) {
            released.push_back(tag * 100 + static_cast<int>(code));
        };
        events()->addListenerWithPriority(k, 10);
    };
    add(1);
    add(2);  // two at the same priority: both hear it, first added first
    events()->pressKey(KeyCode::KEY_ESCAPE);
    events()->pressKey(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    EXPECT_EQ(released, (std::vector<int>{106, 206, 107, 207}));

    // While a text field has the keyboard, Backspace edits it instead.
    released.clear();
    auto* field = ui::TextField::create("Player Name", "fonts/ms_gothic.ttf", 50);
    scene->addChild(field);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(10);
    field->attachWithIME();
    events()->dispatchTextInput("Sachin");
    events()->pressKey(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(field->getString(), "Sachi");
    EXPECT_TRUE(released.empty());
    events()->dispatchTextInput("nTendulkarXYZ");
    EXPECT_EQ(field->getString(), "SachinTend");  // cut at ten characters
    field->detachWithIME();
    events()->pressKey(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(EventTest, MenusTakeTouchesBeforeTheLayersBeneath)
{
    Scene* scene = startScene();
    std::vector<std::string> out;
    touchNode(scene, "layer", 0, true, true, &out);
    Ref* sender = nullptr;
    auto* item = ImageButton::create("test/button.png", "test/button_glow.png", [&](Ref* s) {
        sender = s;
        out.push_back("item");
    });
    ASSERT_NE(item, nullptr);
    item->setPosition(Vec2(400, 300));
    item->setTag(4001);
    // The menu is added first and so sits below the layer in insertion order,
    // but as a child of a higher-z panel it is drawn in front.
    Node* panel = Node::create();
    scene->addChild(panel, 2);
    Menu* menu = Menu::create(item, nullptr);
    panel->addChild(menu);
    EXPECT_EQ(menu->getPosition(), Vec2::ZERO);

    events()->tapAtDesign(Vec2(400, 300));
    EXPECT_EQ(out, (std::vector<std::string>{"item"}));
    EXPECT_EQ(sender, item);
    EXPECT_EQ(static_cast<Node*>(sender)->getTag(), 4001);

    // The pressed picture shows while the finger is down.
    events()->dispatchTouchBeganAtDesign(0, Vec2(400, 300));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    events()->dispatchTouchMovedAtDesign(0,
                                         Vec2(900, 600));  // slides off: released without a press
    EXPECT_FALSE(item->isSelected());
    events()->dispatchTouchEndedAtDesign(0, Vec2(900, 600));
    EXPECT_EQ(out.size(), 1u);

    // Disabled item, disabled menu, hidden item, hidden parent: the touch falls through.
    struct Case
    {
        const char* what;
        bool itemEnabled, menuEnabled, itemVisible, panelVisible;
    };
    const Case cases[] = {{"item disabled", false, true, true, true},
                          {"menu disabled", true, false, true, true},
                          {"item hidden", true, true, false, true},
                          {"parent hidden", true, true, true, false}};
    for (const Case& c : cases)
    {
        item->setEnabled(c.itemEnabled);
        menu->setEnabled(c.menuEnabled);
        item->setVisible(c.itemVisible);
        panel->setVisible(c.panelVisible);
        out.clear();
        events()->tapAtDesign(Vec2(400, 300));
        EXPECT_EQ(out, (std::vector<std::string>{"layer began", "layer ended"})) << c.what;
    }
}

TEST_F(EventTest, MenuOpacityReachesItsItems)
{
    Scene* scene = startScene();
    auto* a = ImageButton::create("test/button.png", "test/button.png");
    Menu* menu = Menu::create(a, nullptr);
    scene->addChild(menu);
    Sprite* lock = Sprite::create("test/icon.png");
    scene->addChild(lock);
    menu->setOpacity(100);
    EXPECT_EQ(a->getDisplayedOpacity(), 100);
    EXPECT_EQ(a->getNormalImage()->getDisplayedOpacity(), 100);
    EXPECT_EQ(lock->getDisplayedOpacity(), 255);
}
