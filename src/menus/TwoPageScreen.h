#pragma once
// A screen of two pictures shown one at a time over the menu background,
// turned with two arrows beside them, with a back button and the back key that
// return to the main menu. The tutorial pages and the help scene are two of
// these.
#include "core/ScreenKit.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class TwoPageScreen : public engine::Layer
{
public:
    void onExit() override;

    void onBackButton(engine::Ref* sender);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    void onLeftArrowButton(engine::Ref* sender);
    void onRightArrowButton(engine::Ref* sender);

    // For tests: the page pictures, the page shown and the buttons.
    engine::Sprite* getPage(int index) const
    {
        return (index == 0 || index == 1) ? pages[index] : nullptr;
    }
    int getPageIndex() const { return pageIndex; }
    engine::MenuButton* getBackButton() const { return backButton; }
    engine::MenuButton* getLeftArrow() const { return leftArrow; }
    engine::MenuButton* getRightArrow() const { return rightArrow; }

protected:
    // Where the back button sits: the screen's bottom-left corner, or just
    // left of the pages' lower left corner, a little larger.
    enum class BackPlacement { ScreenCorner, BesidePage };

    // Builds the screen on the first page.
    bool initWithPages(const char* firstPage, const char* secondPage, BackPlacement placement);
    // Hides the page shown; shows the page `pageIndex` names; hides both.
    void hidePreviousSprite();
    void showCurrentSprite();
    void hideAllSprites();

    int pageIndex = 0;

private:
    screenkit::LeaveOnce leaving;
    engine::Sprite* pages[2] = {nullptr, nullptr};
    engine::Sprite* shownPage = nullptr;
    engine::KeyListenerOwner keys;

    engine::MenuButton* backButton = nullptr;
    engine::MenuButton* leftArrow = nullptr;
    engine::MenuButton* rightArrow = nullptr;
};
