#pragma once
// The first screen of every run: the splash picture, then after two seconds the
// tap-to-continue picture; a tap, or five more seconds without one, opens the
// main menu and starts the menu music.
#include "core/ScreenKit.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"

class SplashScreen : public engine::Layer
{
public:
    static SplashScreen* create();
    ~SplashScreen() override;

    bool init() override;

    // Two seconds in: offers the tap and arms the five-second fallback.
    void enableSplash();
    // Leaves for the main menu (once) and starts the menu music.
    void goToMainMenu();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // For tests and the host: whether the tap picture is on show.
    bool isTapOffered() const;

private:
    screenkit::LeaveOnce leaving;
    engine::TouchListener* touchListener = nullptr;
    engine::Node* tapSprite = nullptr;
};
