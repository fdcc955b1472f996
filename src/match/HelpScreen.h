#pragma once
// The in-match options panel: music and sound-effect switches and a help
// button leading to two picture pages (batting and bowling help). Built with
// every match scene and opened from the pause menu's options action; it goes
// back to the pause menu when closed.
#include "engine/Node.h"

namespace engine {
class ImageButton;
class Sprite;
}  // namespace engine

class HelpScreen : public engine::Node
{
public:
    static HelpScreen* create();
    bool init() override;

    void onOptionsBackButton(engine::Ref* sender);
    void hideOptions();
    void onAudioMuteButton(engine::Ref* sender);
    void onAudioPlayButton(engine::Ref* sender);
    void onFxMuteButton(engine::Ref* sender);
    void onFxPlayButton(engine::Ref* sender);
    void onHelpButton(engine::Ref* sender);
    void onHelpBackButton(engine::Ref* sender);
    void hideOptionsHelp();
    void onLeftArrowButton(engine::Ref* sender);
    void onRightArrowButton(engine::Ref* sender);
    void showCurrentSprite();
    void hidePreviousSprite();

    engine::Node* optionsNode = nullptr;
    engine::Node* helpNode = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::ImageButton* musicOffButton = nullptr;
    engine::ImageButton* musicOnButton = nullptr;
    engine::ImageButton* soundOffButton = nullptr;
    engine::ImageButton* soundOnButton = nullptr;
    engine::ImageButton* helpButton = nullptr;
    engine::Sprite* battingHelp = nullptr;
    engine::Sprite* bowlingHelp = nullptr;
    engine::Sprite* previousPage = nullptr;
    int currentPage = 0;

private:
    void buildOptionsPage(const engine::Size& win);
    void buildHelpPages(const engine::Size& win);
};
