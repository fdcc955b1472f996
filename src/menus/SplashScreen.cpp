#include "menus/SplashScreen.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

SplashScreen* SplashScreen::create()
{
    return engine::createHelper(new (std::nothrow) SplashScreen());
}

SplashScreen::~SplashScreen() = default;

bool SplashScreen::init()
{
    if (!Layer::init())
        return false;

    MainstateManager::getInstance()->hideBannerAds();

    const Size win = Director::getInstance()->getWinSize();

    auto* splash = Sprite::create("art/splash_screen.png");
    splash->setPosition(win.width / 2, win.height / 2);
    addChild(splash);

    runAction(Sequence::create(DelayTime::create(2.0f),
                               CallFunc::create([this]() { enableSplash(); }), nullptr));

    tapSprite = Sprite::create("art/selection/tap_to_continue.png");
    tapSprite->setPosition(win.width / 2, win.height / 2 - 300);
    tapSprite->setVisible(false);
    addChild(tapSprite);

    touchListener = screenkit::touchListenerFor(this, true);
    Director::getInstance()->getEventDispatcher()->addListenerForNode(touchListener, this);
    return true;
}

void SplashScreen::enableSplash()
{
    tapSprite->setVisible(true);
    runAction(Sequence::create(DelayTime::create(5.0f),
                               CallFunc::create([this]() { goToMainMenu(); }), nullptr));
}

void SplashScreen::goToMainMenu()
{
    // The tap and the five-second fallback can both arrive before the main menu
    // has replaced this scene; only the first one leaves.
    if (!leaving.claim())
        return;

    MainstateManager* state = MainstateManager::getInstance();
    state->hideBannerAds();
    state->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
    CricketAudio::getInstance()->PlayMusic("audio/main_menu_bgm.mp3", true);
}

bool SplashScreen::onTouchBegan(Touch*, Event*)
{
    // Claim every touch so nothing beneath the splash sees it.
    return true;
}

// Empty on purpose: the splash acts only where a touch ends.
void SplashScreen::onTouchMoved(Touch*, Event*) {}

void SplashScreen::onTouchEnded(Touch*, Event*)
{
    // Taps before the tap picture shows are ignored and not remembered.
    if (tapSprite->isVisible() && !leaving.hasLeft())
        goToMainMenu();
}

bool SplashScreen::isTapOffered() const
{
    return tapSprite && tapSprite->isVisible();
}
