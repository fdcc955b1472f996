/*
 * Builds two sibling pages under one panel, an options page with audio switches and a help page
 * with two pictures, and shows one of them at a time. Both are created once by init; after that
 * the handlers only toggle visibility. Each move between the pages also reports the new pause
 * state through menuPauseHost, and that state and the visible page must change together. Closing
 * the panel brings back the pause menu held by the overlay that is its parent.
 */
#include "match/HelpScreen.h"

#include "core/CricketAudio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "match/CanvasLayer.h"
#include "match/MatchFlowHost.h"
#include "match/PauseGameSelection.h"

using namespace engine;

namespace {
const char* const kClick = "audio/button_sound.mp3";

template <typename F>
ImageButton* item(const char* normal, const char* selected, F handler)
{
    return ImageButton::create(normal, selected, handler);
}
}  // namespace

// Returns an autoreleased node, so the caller must add it to a parent or retain it to keep it. A
// failed init deletes the half-built panel and gives null.
HelpScreen* HelpScreen::create()
{
    auto* node = new HelpScreen();
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool HelpScreen::init()
{
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    buildOptionsPage(win);
    buildHelpPages(win);
    return true;
}

// The options page: the settings bar with the help, sound and music switches,
// and the back button.
void HelpScreen::buildOptionsPage(const Size& win)
{
    const float W = win.width, H = win.height;
    optionsNode = Node::create();
    optionsNode->setPosition(0, 0);
    addChild(optionsNode);
    backdrop = Sprite::create("tutorial/black_transparent_1280.png");
    backdrop->setPosition(W / 2, H / 2);
    optionsNode->addChild(backdrop);
    auto* bar = Sprite::create("art/settings_bar.png");
    // The bar is a child of the backdrop, so its centre is taken in the backdrop's own coordinates
    // and not from the window size.
    bar->setPosition(backdrop->getContentSize().width / 2, backdrop->getContentSize().height / 2);
    backdrop->addChild(bar);

    auto* back = item("art/selection/back_button_normal.png", "art/selection/back_button_glow.png",
                      [this](Ref* s) { onOptionsBackButton(s); });
    back->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    auto* backMenu = Menu::create(back, nullptr);
    backMenu->setPosition(0, 0);
    optionsNode->addChild(backMenu);

    const float b = bar->getContentSize().width, c = bar->getContentSize().height;
    helpButton = item("art/settings_help_button.png", "art/settings_help_button_glow.png",
                      [this](Ref* s) { onHelpButton(s); });
    helpButton->setPosition(b * 0.5f, c * 0.5f);
    soundOffButton = item("art/settings_sound_off.png", "art/settings_sound_off_glow.png",
                          [this](Ref* s) { onFxMuteButton(s); });
    // Offsets are in button widths from the bar's centre: with a bar 800 wide and buttons 80 wide,
    // sound sits at 400 - 200 = 200 and music at 400 + 160 = 560. The on picture copies the off
    // picture's x, so a swap does not shift the button.
    soundOffButton->setPosition(b * 0.5f - 2.5f * soundOffButton->getContentSize().width, c / 2);
    soundOnButton = item("art/settings_sound_on.png", "art/settings_sound_on_glow.png",
                         [this](Ref* s) { onFxPlayButton(s); });
    soundOnButton->setPosition(soundOffButton->getPositionX(), c / 2);
    musicOffButton = item("art/settings_music_off.png", "art/settings_music_off_glow.png",
                          [this](Ref* s) { onAudioMuteButton(s); });
    musicOffButton->setPosition(b * 0.5f + 2.0f * musicOffButton->getContentSize().width, c * 0.5f);
    musicOnButton = item("art/settings_music_on.png", "art/settings_music_on_glow.png",
                         [this](Ref* s) { onAudioPlayButton(s); });
    musicOnButton->setPosition(musicOffButton->getPositionX(), c * 0.5f);

    CricketAudio* audio = CricketAudio::getInstance();
    // Each pair shows the current state, not the action: the off picture is visible while that
    // kind of audio is disabled. The state is read only here; afterwards the handlers keep exactly
    // one button of each pair visible.
    soundOffButton->setVisible(audio->getIsSoundDisabled());
    soundOnButton->setVisible(!audio->getIsSoundDisabled());
    musicOffButton->setVisible(audio->getIsMusicDisabled());
    musicOnButton->setVisible(!audio->getIsMusicDisabled());

    auto* switches =
        Menu::create(musicOffButton, musicOnButton, soundOffButton, soundOnButton, helpButton);
    switches->setPosition(0, 0);
    bar->addChild(switches);
}

// The two help pages (batting, bowling) with their arrows and back button.
void HelpScreen::buildHelpPages(const Size& win)
{
    const float W = win.width, H = win.height;
    helpNode = Node::create();
    helpNode->setPosition(0, 0);
    addChild(helpNode);
    helpNode->setVisible(false);
    currentPage = 0;
    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(W / 2, H / 2);
    helpNode->addChild(background);
    battingHelp = Sprite::create("art/batting_help.png");
    battingHelp->setPosition(W / 2, H / 2);
    helpNode->addChild(battingHelp);
    previousPage = battingHelp;
    bowlingHelp = Sprite::create("art/bowling_help.png");
    bowlingHelp->setPosition(W / 2, H / 2);
    bowlingHelp->setVisible(false);
    helpNode->addChild(bowlingHelp);

    auto* helpBack =
        item("art/selection/back_button_normal.png", "art/selection/back_button_glow.png",
             [this](Ref* s) { onHelpBackButton(s); });
    helpBack->setPosition(helpBack->getContentSize().width / 2,
                          helpBack->getContentSize().height / 2);
    const float pageHalf = bowlingHelp->getContentSize().width * 0.5f;
    auto* left = item("art/fixtures_back.png", "art/fixtures_back_glow.png",
                      [this](Ref* s) { onLeftArrowButton(s); });
    // The arrows stand 100 units outside the page picture: with a window 1280 wide and a picture
    // 800 wide they are at x = 140 and x = 1140.
    left->setPosition(W / 2 - pageHalf - 100, H / 2);
    auto* right = item("art/fixtures_back.png", "art/fixtures_back_glow.png",
                       [this](Ref* s) { onRightArrowButton(s); });
    right->setPosition(W / 2 + pageHalf + 100, H / 2);
    // A negative scale flips the left arrow's picture to point the other way, so one image serves
    // both arrows.
    right->setScale(-1.0f);
    auto* pageMenu = Menu::create(helpBack, left, right);
    pageMenu->setPosition(0, 0);
    helpNode->addChild(pageMenu);
}

void HelpScreen::onOptionsBackButton(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    hideOptions();
}

// Hides the whole panel and leaves its two pages as they are. The pause menu is shown again only
// when the parent is a CanvasLayer that has one; otherwise just the state changes and the panel
// hides.
void HelpScreen::hideOptions()
{
    menuPauseHost().setPauseState(PAUSE_MENU);
    setVisible(false);
    if (auto* overlay = dynamic_cast<CanvasLayer*>(getParent()))
        if (overlay->panels().pauseGameSelection)
            overlay->panels().pauseGameSelection->setVisible(true);
}

// Runs when the off picture is pressed, that is while music is disabled, so it passes false to
// lift the stop and swaps to the on picture.
void HelpScreen::onAudioMuteButton(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    CricketAudio::getInstance()->stopMusic(false);
    musicOffButton->setVisible(false);
    musicOnButton->setVisible(true);
}

void HelpScreen::onAudioPlayButton(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    CricketAudio::getInstance()->stopMusic(true);
    musicOffButton->setVisible(true);
    musicOnButton->setVisible(false);
}

void HelpScreen::onFxMuteButton(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    CricketAudio::getInstance()->stopEffects(false);
    soundOffButton->setVisible(false);
    soundOnButton->setVisible(true);
}

void HelpScreen::onFxPlayButton(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    CricketAudio::getInstance()->stopEffects(true);
    soundOffButton->setVisible(true);
    soundOnButton->setVisible(false);
}

// currentPage is not reset, so help reopens on the page that was last shown.
void HelpScreen::onHelpButton(Ref*)
{
    menuPauseHost().setPauseState(PAUSE_HELP);
    optionsNode->setVisible(false);
    helpNode->setVisible(true);
}

void HelpScreen::onHelpBackButton(Ref*)
{
    hideOptionsHelp();
}

void HelpScreen::hideOptionsHelp()
{
    menuPauseHost().setPauseState(PAUSE_OPTIONS);
    helpNode->setVisible(false);
    optionsNode->setVisible(true);
}

// Steps back with wrap-around: from page 0 the index becomes -1 and turns into 1.
void HelpScreen::onLeftArrowButton(Ref*)
{
    currentPage -= 1;
    if (currentPage < 0)
        currentPage = 1;
    // The order matters, because showCurrentSprite also points previousPage at the page to hide.
    // Hiding first would use the value from the last move, and after two presses both pictures
    // would be visible.
    showCurrentSprite();
    hidePreviousSprite();
}

void HelpScreen::onRightArrowButton(Ref*)
{
    currentPage += 1;
    if (currentPage > 1)
        currentPage = 0;
    showCurrentSprite();
    hidePreviousSprite();
}

// With two pages the one to hide is simply the other one; a third page would need more than this
// choice.
void HelpScreen::showCurrentSprite()
{
    if (currentPage == 0)
    {
        battingHelp->setVisible(true);
        previousPage = bowlingHelp;
    }
    else
    {
        bowlingHelp->setVisible(true);
        previousPage = battingHelp;
    }
}

void HelpScreen::hidePreviousSprite()
{
    previousPage->setVisible(false);
}
