#pragma once
// The tutorial pages opened from the main menu's options: a batting page and a
// bowling page, one shown at a time, changed with two arrows; back returns to
// the main menu.
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

class TutorialState : public engine::Layer
{
public:
    static TutorialState* create();
    ~TutorialState() override;

    bool init() override;
    void onExit() override;

    void onBackButton(engine::Ref* sender);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    void onLeftArrowButton(engine::Ref* sender);
    void onRightArrowButton(engine::Ref* sender);

    void hidePreviousSprite();
    void showCurrentSprite();
    void hideAllSprites();

    // For tests: the page nodes, the page index and the buttons.
    engine::Node* getPage(int index) const
    {
        return (index == 0 || index == 1) ? pages[index] : nullptr;
    }
    int getPageIndex() const { return pageIndex; }
    engine::MenuItem* getBackButton() const { return backButton; }
    engine::MenuItem* getLeftArrow() const { return leftArrow; }
    engine::MenuItem* getRightArrow() const { return rightArrow; }

private:
    bool isLeaving = false;
    engine::Node* pages[2] = {nullptr, nullptr};
    engine::Node* shownPage = nullptr;
    int pageIndex = 0;
    engine::EventListenerKeyboard* keyListener = nullptr;

    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* leftArrow = nullptr;
    engine::MenuItem* rightArrow = nullptr;
};
