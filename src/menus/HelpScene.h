#pragma once
// The help scene: a batting help picture and a bowling help picture, one shown
// at a time, changed with two arrows; back returns to the main menu.
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class MenuHelpScene : public engine::Layer
{
public:
    static MenuHelpScene* create();
    ~MenuHelpScene() override;

    bool init() override;
    void onExit() override;

    void onBackButton(engine::Ref* sender);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    void onLeftArrowButton(engine::Ref* sender);
    void onRightArrowButton(engine::Ref* sender);
    void showCurrentSprite();
    void hidePreviousSprite();

    // For tests.
    engine::Sprite* getBattingHelp() const { return battingHelp; }
    engine::Sprite* getBowlingHelp() const { return bowlingHelp; }
    int getCurrentPage() const { return currentPage; }
    engine::MenuItem* getBackButton() const { return backButton; }
    engine::MenuItem* getLeftArrow() const { return leftArrow; }
    engine::MenuItem* getRightArrow() const { return rightArrow; }

private:
    bool isLeaving = false;
    engine::Sprite* battingHelp = nullptr;
    engine::Sprite* bowlingHelp = nullptr;
    engine::Sprite* previousSprite = nullptr;
    int currentPage = 0;
    engine::EventListenerKeyboard* keyListener = nullptr;

    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* leftArrow = nullptr;
    engine::MenuItem* rightArrow = nullptr;
};
