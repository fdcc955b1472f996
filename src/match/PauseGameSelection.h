#pragma once
// The in-match pause menu: a column of picture buttons that resume, restart
// (quick play only), show the bowling or batting figures, hand the innings to
// the autoplay simulation or leave for the main menu. It only routes: each
// button hides the menu and opens the panel that does the work, which brings
// the menu back when it closes.
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Menu;
class ImageButton;
class Sprite;
}  // namespace engine

enum PauseButtonTag {
    PAUSE_TAG_RESUME = 4001,
    PAUSE_TAG_RESTART = 4002,
    PAUSE_TAG_BOWLING_DETAILS = 4003,
    PAUSE_TAG_BATTING_DETAILS = 4004,
    PAUSE_TAG_OPTIONS = 4005,
    PAUSE_TAG_AUTOPLAY = 4006,
    PAUSE_TAG_MAIN_MENU = 4007,
};

class PauseGameSelection : public engine::Layer
{
public:
    static PauseGameSelection* create();
    bool init() override;

    void onIngameButton(engine::Ref* sender);
    void resumeGame();
    void hideBanner();

    // The button with that tag, null when this mode has none.
    engine::ImageButton* getButtonByTag(int tag) const;

    engine::Sprite* pauseBackground = nullptr;
    engine::Menu* ingameButtonMenu = nullptr;
    std::vector<engine::ImageButton*> ingameButton;
};
