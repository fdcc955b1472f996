#include "PlaceholderLayer.h"

#include "core/GameTypes.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"

PlaceholderLayer* PlaceholderLayer::create(const std::string& screenName)
{
    PlaceholderLayer* p = new (std::nothrow) PlaceholderLayer();
    // Autorelease comes only after a successful init. A layer whose init failed is deleted
    // directly, and deleting the null left by a failed allocation does nothing.
    if (p && p->initWithName(screenName))
    {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool PlaceholderLayer::initWithName(const std::string& name)
{
    if (!engine::Layer::init())
        return false;
    screenName = name;
    setName("placeholder:" + name);
    // Positions scale with the visible size: at a height of 640 the title sits at 384, the note at
    // 324 and the button at 160.
    engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Rgba{20, 60, 30, 255}), -1);
    if (engine::Label* title = engine::Label::create(name, "fonts/tahomabd.ttf", 48))
    {
        title->setPosition(vs.width / 2, vs.height * 0.6f);
        addChild(title);
    }
    if (engine::Label* note =
            engine::Label::create("This screen is coming soon", "fonts/arial.ttf", 26))
    {
        note->setPosition(vs.width / 2, vs.height * 0.6f - 60);
        addChild(note);
    }
    if (engine::Label* backText = engine::Label::create("BACK", "fonts/tahomabd.ttf", 36))
    {
        auto* item = engine::LabelButton::create(backText, [this](engine::Ref*) { onBack(); });
        auto* menu = engine::Menu::create(item, nullptr);
        menu->setPosition(vs.width / 2, vs.height * 0.25f);
        addChild(menu);
    }
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK)
            onBack();
    };
    engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(keys, this);
    return true;
}

void PlaceholderLayer::onBack()
{
    // The claim comes before the log and the switch, so a refused call leaves no trace.
    if (!leaving.claim())
        return;
    engine::log("placeholder %s: back to the main menu", screenName.c_str());
    MainstateManager::getInstance()->switchState(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT, -1);
}
