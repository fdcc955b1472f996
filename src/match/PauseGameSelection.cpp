/*
 * Shows the pause menu and carries out the button tapped on it. init stacks the buttons for the
 * current game mode, and they all share one handler, which tells them apart by tag. The handler
 * hides this panel, then opens a sibling panel through the overlay or calls the match through the
 * pause port. Going back to play runs through resumeGame, which undoes the pause.
 */
#include "match/PauseGameSelection.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "match/AutoPlaySelection.h"
#include "match/CanvasLayer.h"
#include "match/ConfirmationMenu.h"
#include "match/HelpScreen.h"
#include "match/MatchFlowHost.h"
#include "scoring/ScoreCard.h"

using namespace engine;

namespace {
struct ButtonDef
{
    int tag;
    // Image path without its ending: init adds ".png" for the normal picture and "_glow.png" for
    // the pressed one, so both files must exist.
    const char* base;
};

const ButtonDef kResume{PAUSE_TAG_RESUME, "art/pause/pause_resume_btn"};
const ButtonDef kRestart{PAUSE_TAG_RESTART, "art/pause/pause_restart_btn"};
const ButtonDef kBowling{PAUSE_TAG_BOWLING_DETAILS, "art/pause/pause_bowling_details_btn"};
const ButtonDef kBatting{PAUSE_TAG_BATTING_DETAILS, "art/pause/pause_batting_details_btn"};
const ButtonDef kAutoplay{PAUSE_TAG_AUTOPLAY, "art/pause/pause_autoplay_btn"};
const ButtonDef kMainMenu{PAUSE_TAG_MAIN_MENU, "art/pause/pause_mainmenu_btn"};

// Gives null for a null node, a node without a parent or a parent of another type. Callers must
// check, since the panel has no parent until it is added to the overlay.
CanvasLayer* overlayOf(Node* node)
{
    return dynamic_cast<CanvasLayer*>(node ? node->getParent() : nullptr);
}
}  // namespace

// A layer that initialises goes to the autorelease pool, so the caller must add it to a parent or
// retain it to keep it. One that fails was never pooled and is deleted directly.
PauseGameSelection* PauseGameSelection::create()
{
    auto* layer = new PauseGameSelection();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool PauseGameSelection::init()
{
    if (!Layer::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;

    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(W / 2, H / 2);
    addChild(background);
    pauseBackground = Sprite::create("art/pause_bg.png");
    pauseBackground->setPosition(W * 0.5f, H * 0.5f);
    addChild(pauseBackground);

    ingameButtonMenu = Menu::create();
    // The first button's centre lies 150 below the picture's top edge: a picture 600 high centred
    // at 400 gives 400 + 300 - 150 = 550.
    float y =
        pauseBackground->getPositionY() + pauseBackground->getContentSize().height * 0.5f - 150.0f;
    std::vector<ButtonDef> specs;
    // Restart is offered in quick play alone; the other modes also move autoplay up to second
    // place.
    if (MainstateManager::getInstance()->getGamemode() == QUICK_PLAY)
        specs = {kResume, kRestart, kBowling, kBatting, kAutoplay, kMainMenu};
    else
        specs = {kResume, kAutoplay, kBowling, kBatting, kMainMenu};
    for (std::size_t i = 0; i < specs.size(); ++i)
    {
        const std::string base = specs[i].base;
        auto* button = ImageButton::create(base + ".png", base + "_glow.png",
                                           [this](Ref* sender) { onIngameButton(sender); });
        ingameButton.push_back(button);
        button->setTag(specs[i].tag);
        button->setPosition(W / 2, y);
        ingameButtonMenu->addChild(button);
        const float h = button->getContentSize().height;
        log("ingameButton[i]->getContentSize().height = %f, startY  = %f", static_cast<double>(h),
            static_cast<double>(y));
        // The step uses the height of the button just placed, so the gap is 10 when neighbours are
        // equally high. From 550 with a height of 60, the next centres are 480 and 410.
        y -= h + 10.0f;
    }
    ingameButtonMenu->setPosition(0, 0);
    addChild(ingameButtonMenu);
    return true;
}

// Returns the first button with the tag, or null when this mode's menu has none, as for restart
// outside quick play.
ImageButton* PauseGameSelection::getButtonByTag(int tag) const
{
    for (ImageButton* button : ingameButton)
        if (button->getTag() == tag)
            return button;
    return nullptr;
}

void PauseGameSelection::onIngameButton(Ref* sender)
{
    CricketAudio::getInstance()->playFX("audio/button_sound.mp3", false, false);
    auto* node = dynamic_cast<Node*>(sender);
    if (!node)
        return;
    // Null while the panel is not under an overlay; the cases below then skip the sibling panels
    // but still do the rest.
    CanvasLayer* overlay = overlayOf(this);
    PausePanelHost& host = pausePanelHost();
    MainstateManager* m = MainstateManager::getInstance();
    switch (node->getTag())
    {
        case PAUSE_TAG_RESUME:
            resumeGame();
            // Music restarts here and not in resumeGame, so other callers of resumeGame must see
            // to it themselves.
            CricketAudio::getInstance()->resumeMusic();
            break;
        case PAUSE_TAG_RESTART:
            setVisible(false);
            if (overlay && overlay->panels().confirmationMenu)
            {
                // The menu is told what it confirms before it is shown; restart and exit share
                // this one menu and differ in this value.
                overlay->panels().confirmationMenu->updateMenuFrom(CONFIRMATION_FOR_RESTART);
                overlay->panels().confirmationMenu->setVisible(true);
            }
            // The picture has its own visible flag, so showing this panel again does not bring it
            // back until that flag is set too.
            pauseBackground->setVisible(false);
            break;
        case PAUSE_TAG_BOWLING_DETAILS:
            setVisible(false);
            host.updateScorecard(SCORECARD_FROM_DETAILS, SCORECARD_BOWLING);
            hideBanner();
            break;
        case PAUSE_TAG_BATTING_DETAILS:
            setVisible(false);
            host.updateScorecard(SCORECARD_FROM_DETAILS, SCORECARD_BATTING);
            hideBanner();
            break;
        case PAUSE_TAG_OPTIONS:
            host.setPauseState(PAUSE_OPTIONS);
            setVisible(false);
            if (overlay && overlay->panels().helpScreen)
                overlay->panels().helpScreen->setVisible(true);
            hideBanner();
            break;
        case PAUSE_TAG_AUTOPLAY:
            setVisible(false);
            if (overlay && overlay->panels().autoPlaySelection)
            {
                AutoPlaySelection* autoplay = overlay->panels().autoPlaySelection;
                autoplay->setVisible(true);
                // Autoplay is refused while the user bats with the batting tutorial undone. The
                // autoplay panel still opens, but with showOptions(false); when he bowls, the
                // tutorial does not matter.
                const bool refused =
                    m->getIsUserBatting() && !m->gameTutorialRms.battingTutorialDone;
                autoplay->showOptions(!refused);
            }
            // Play stays paused; just the pause state changes, to say that the autoplay menu is
            // now in front.
            host.setPauseState(PAUSE_AUTOPLAY_MENU);
            break;
        case PAUSE_TAG_MAIN_MENU:
            setVisible(false);
            if (overlay && overlay->panels().confirmationMenu)
            {
                overlay->panels().confirmationMenu->updateMenuFrom(CONFIRMATION_FOR_EXIT);
                overlay->panels().confirmationMenu->setVisible(true);
            }
            pauseBackground->setVisible(false);
            m->showInterstitialAds(1);
            break;
        default:
            break;
    }
}

// Clears both the pause state and the gameplay pause, as they are set separately and clearing one
// leaves the other in force. It then brings back the pause button, if there is an overlay, and the
// field-setting map.
void PauseGameSelection::resumeGame()
{
    PausePanelHost& host = pausePanelHost();
    host.setPauseState(PAUSE_NONE);
    setVisible(false);
    host.setPauseGameplayUpdate(false);
    if (CanvasLayer* overlay = overlayOf(this))
        overlay->enablePauseBtn(true);
    host.showFieldSettingPanel(true);
    hideBanner();
}

void PauseGameSelection::hideBanner()
{
    MainstateManager::getInstance()->hideBannerAds();
}
