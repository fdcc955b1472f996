/*
 * Asks the player to confirm leaving or restarting a match and carries out the answer. The opener
 * calls updateMenuFrom, which stores the purpose, sets the question and moves the pause state to
 * the confirmation step. The yes button then acts on that stored purpose, while the no button goes
 * through hideConfirmation back to the pause menu. The banner ad follows the popup: updateMenuFrom
 * shows it, and both answers hide it.
 */
#include "match/ConfirmationMenu.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "match/CanvasLayer.h"
#include "match/MatchFlowHost.h"
#include "match/PauseGameSelection.h"

using namespace engine;

namespace {
const char* const kClick = "audio/button_sound.mp3";
}

// A popup whose init fails is deleted here and the caller gets null. A good one is handed over
// autoreleased, so the caller has to add it to a parent to keep it.
ConfirmationMenu* ConfirmationMenu::create()
{
    auto* node = new ConfirmationMenu();
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ConfirmationMenu::init()
{
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    auto* picture = Sprite::create("art/unlock_container.png");
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);
    const Size ps = picture->getContentSize();
    questionLabel = Label::create("", "fonts/ms_gothic.ttf", 45);
    questionLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The label is a child of the picture, so its place is measured from the picture's own size
    // and not from the window.
    questionLabel->setPosition(ps.width / 2, ps.height / 2 + 50);
    picture->addChild(questionLabel);

    auto* yes = ImageButton::create("art/btn_yes.png", "art/btn_yes_glow.png",
                                    [this](Ref* sender) { onYesButton(sender); });
    auto* no = ImageButton::create("art/btn_no.png", "art/btn_no_glow.png",
                                   [this](Ref* sender) { onNoButton(sender); });
    yes->setScale(0.5f);
    no->setScale(0.5f);
    // The label sits inside the picture; the buttons are placed in the
    // overlay's space beside its centre.
    const float labelX = picture->getPositionX();
    // The buttons are children of the menu, not of the picture, so they take the picture's
    // position as their origin. With a button 200 wide, yes sits 70 left of the centre and no 70
    // right of it.
    const float y = picture->getPositionY() - yes->getContentSize().height / 2;
    yes->setPosition(labelX - 0.35f * yes->getContentSize().width, y);
    no->setPosition(labelX + 0.35f * no->getContentSize().width, y);
    auto* menu = Menu::create(yes, no, nullptr);
    // With the menu at the origin, the button positions worked out above hold unchanged in the
    // popup's space.
    menu->setPosition(0, 0);
    addChild(menu);
    purpose = CONFIRMATION_FOR_EXIT;
    return true;
}

// Only prepares the popup and doesn't make it visible; that is left to the caller. It has to run
// before an answer is given, since onYesButton reads the purpose stored here.
void ConfirmationMenu::updateMenuFrom(int newPurpose)
{
    purpose = newPurpose;
    menuPauseHost().setPauseState(PAUSE_CONFIRMATION);
    switch (purpose)
    {
        case CONFIRMATION_FOR_EXIT:
            questionLabel->setString("Are You Sure You Want To Exit?");
            break;
        case CONFIRMATION_FOR_QUIT:
            questionLabel->setString("Do You Really Want To Exit?");
            break;
        case CONFIRMATION_FOR_RESTART:
            questionLabel->setString("Are You Sure You Want To Restart?");
            break;
        default:
            // An unknown purpose leaves the previous question on the label.
            break;
    }
    MainstateManager::getInstance()->showBannerAds(0);
}

void ConfirmationMenu::onYesButton(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    MainstateManager* m = MainstateManager::getInstance();
    m->hideBannerAds();
    switch (purpose)
    {
        case CONFIRMATION_FOR_EXIT:
            // The innings in progress is stored, so the match can be resumed.
            m->setInningStatistics();
            setVisible(false);
            if (m->getGamemode() == MULTIPLAYER)
                m->quitMultiplayer();
            CricketAudio::getInstance()->PlayMusic("audio/main_menu_bgm.mp3", true);
            m->switchState(STATE_MAIN_MENU, 0, -1);
            break;
        case CONFIRMATION_FOR_RESTART: {
            // The choices are copied before the two resets below and written back after them, so
            // the new match doesn't depend on what the resets leave in the manager.
            bool userBatting = m->getIsUserBatting();
            const int userTeam = m->getSelectedPlayerTeam();
            const int opponent = m->getSelectedOpponentTeam();
            const int overs = m->getUserSelectedOvers();
            // The restarted match begins with the side that batted first.
            if (m->getCurrentInningsIndex() > 0)
                userBatting = !userBatting;
            m->resetMainstateManager();
            m->resetCurrentMatchRms();
            m->setSelectedPlayerTeam(userTeam);
            m->setSelectedOpponentTeam(opponent);
            m->setUserSelectedOvers(overs);
            m->setIsUserBatting(userBatting);
            m->switchState(STATE_INGAME, 0, -1);
            break;
        }
        default:
            break;
    }
}

void ConfirmationMenu::onNoButton(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    hideConfirmation();
}

// Undoes what updateMenuFrom set up. The pause panel is brought back only if the parent is a
// CanvasLayer, as the cast gives null otherwise, but the pause state and the banner are put back
// in either case.
void ConfirmationMenu::hideConfirmation()
{
    setVisible(false);
    if (auto* overlay = dynamic_cast<CanvasLayer*>(getParent()))
    {
        if (PauseGameSelection* pause = overlay->panels().pauseGameSelection)
        {
            pause->setVisible(true);
            pause->pauseBackground->setVisible(true);
        }
    }
    menuPauseHost().setPauseState(PAUSE_MENU);
    MainstateManager::getInstance()->hideBannerAds();
}
