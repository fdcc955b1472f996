/*
 * Lets the user continue saved progress or start afresh, the latter behind a yes-or-no question.
 * Both pages are built in init and stay in the layer, so moving between them by button only
 * changes what is visible. Resume, Yes, Back and the back key leave the screen: each takes the
 * single claim on `leaving`, calls switchState and stops the key listener. Resume and Yes first
 * have the saved progress loaded or reset, and open the state that this returns.
 */
#include "prematch/ResumeMenu.h"

#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "prematch/PrematchRules.h"

using namespace engine;
using namespace prematch;

ResumeMenu* ResumeMenu::create()
{
    return createHelper(new (std::nothrow) ResumeMenu());
}

bool ResumeMenu::init()
{
    if (!Layer::init())
        return false;
    log("creating ResumeMenu...");
    const Size win = winSize();
    addPicture(this, "art/selection/main_menu_selection_bg.png", win.width / 2, win.height / 2);
    Sprite* panel = addPicture(this, "art/unlock_container.png", win.width / 2, win.height / 2);
    // Centred half its own height above the panel's top edge, so it rests on the panel. It is a
    // child of the layer and not of a page, so hiding mainPage does not hide it.
    header = Sprite::create("art/selection/tournament_header.png");
    header->setPosition(win.width / 2, panel->getPositionY() + panel->getContentSize().height / 2 +
                                           header->getContentSize().height / 2);
    addChild(header);
    buildMainPage(panel);
    buildConfirmationPage();
    keyListener.listenWhileShown(
        this, [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    MainstateManager::getInstance()->showBannerAds(0);
    log("created ResumeMenu...");
    return true;
}

void ResumeMenu::buildMainPage(Sprite* panel)
{
    mainPage = Node::create();
    mainPage->setAnchorPoint(Vec2(0, 0));
    mainPage->setPosition(0, 0);
    addChild(mainPage);

    const float px = panel->getPositionX(), py = panel->getPositionY();
    const Size ps = panel->getContentSize();
    resumeButton = imageButton("art/resume_btn.png", "art/resume_btn_glow.png",
                               [this](Ref* s) { onResumeButton(s); });
    resumeButton->setPosition(px, py + resumeButton->getContentSize().height / 2);
    newGameButton = imageButton("art/newgame_btn.png", "art/newgame_btn_glow.png",
                                [this](Ref* s) { onNewGame(s); });
    newGameButton->setPosition(resumeButton->getPositionX(),
                               py - newGameButton->getContentSize().height / 2);
    backButton = screenkit::backButton([this](Ref* s) { onbackButton(s); });
    backButton->setScale(1.3f);
    const Size bs = backButton->getContentSize();
    // The size is taken unscaled, so 1.3 is applied by hand. The button's left edge meets the
    // panel's left edge, and its centre lies 0.65 of its scaled height below the panel. For a
    // height of 100 that is 84.5 points; half the scaled button is 65, which leaves a gap of 19.5.
    backButton->setPosition(px - ps.width / 2 + bs.width / 2 * 1.3f,
                            py - ps.height / 2 - 0.65f * bs.height * 1.3f);
    addMenu(mainPage, {resumeButton, newGameButton, backButton});
}

void ResumeMenu::buildConfirmationPage()
{
    const Size win = winSize();
    confirmationPage = Node::create();
    confirmationPage->setAnchorPoint(Vec2(0, 0));
    confirmationPage->setPosition(0, 0);
    // Starts hidden because the screen opens on the main page; onNewGame shows it.
    confirmationPage->setVisible(false);
    addChild(confirmationPage);

    Sprite* panel =
        addPicture(confirmationPage, "art/unlock_container.png", win.width / 2, win.height / 2);
    const Size ps = panel->getContentSize();
    question = Label::create("Are You Sure To Start New Game ?", kGothicFont, 45);
    // Placed in the panel's own coordinates, as its child, one text height above the middle.
    question->setPosition(ps.width / 2, ps.height / 2 + question->getContentSize().height);
    panel->addChild(question);

    // The buttons sit under the question, either side of its centre, which on
    // the page is the panel's centre.
    const float questionX = panel->getPositionX();
    yesButton =
        imageButton("art/btn_yes.png", "art/btn_yes_glow.png", [this](Ref* s) { onYesButton(s); });
    const Size ys = yesButton->getContentSize();
    // The offsets use the full size although the button is drawn at half scale. For a width of 200
    // each centre is 70 points from the middle and each button reaches 50 to either side, so 40
    // points stay free between the two.
    yesButton->setPosition(questionX - 0.35f * ys.width, panel->getPositionY() - ys.height / 2);
    yesButton->setScale(0.5f);
    noButton =
        imageButton("art/btn_no.png", "art/btn_no_glow.png", [this](Ref* s) { onNoButton(s); });
    noButton->setPosition(questionX + 0.35f * noButton->getContentSize().width,
                          yesButton->getPositionY());
    noButton->setScale(0.5f);
    addMenu(confirmationPage, {yesButton, noButton});
}

void ResumeMenu::onResumeButton(Ref*)
{
    // Claimed before any work, so a second tap, or a back key in the same moment, cannot load the
    // progress or switch the state again.
    if (!leaving.claim())
        return;
    resumeButton->setEnabled(false);
    MainstateManager* state = MainstateManager::getInstance();
    state->hideBannerAds();
    playButtonClick();
    // Read before resumeProgress runs, so the transition is chosen by the mode the user resumed
    // from, whatever the loading does to the manager.
    const int mode = state->getGamemode();
    const int next = resumeProgress(mode);
    state->switchState(next, mode == QUICK_PLAY ? TRANSITION_NONE : TRANSITION_SLIDE_FROM_RIGHT,
                       -1);
    keyListener.stop();
}

void ResumeMenu::onNewGame(Ref*)
{
    // Only asks whether the screen has left and takes no claim: the user stays here, and Yes, No
    // or the back key must still work afterwards.
    if (leaving.hasLeft())
        return;
    playButtonClick();
    mainPage->setVisible(false);
    confirmationPage->setVisible(true);
    header->setVisible(false);
}

void ResumeMenu::onNoButton(Ref*)
{
    if (leaving.hasLeft())
        return;
    playButtonClick();
    mainPage->setVisible(true);
    confirmationPage->setVisible(false);
    header->setVisible(true);
    MainstateManager::getInstance()->showBannerAds(0);
}

void ResumeMenu::onYesButton(Ref*)
{
    if (!leaving.claim())
        return;
    yesButton->setEnabled(false);
    MainstateManager* state = MainstateManager::getInstance();
    state->hideBannerAds();
    playButtonClick();
    // The mode is read before the call begins, so the reset of the manager inside restartProgress
    // cannot change which progress is rebuilt.
    const int next = restartProgress(state->getGamemode());
    state->switchState(next, TRANSITION_SLIDE_FROM_RIGHT, -1);
    keyListener.stop();
}

void ResumeMenu::onbackButton(Ref*)
{
    if (!leaving.claim())
        return;
    backButton->setEnabled(false);
    playButtonClick();
    MainstateManager* state = MainstateManager::getInstance();
    const int mode = state->getGamemode();
    // Settled before the switch, by the mode being left: quick play hides the banner, the other
    // modes ask for it.
    if (resumeBackShowsBanner(mode))
        state->showBannerAds(0);
    else
        state->hideBannerAds();
    state->switchState(resumeBackState(mode), TRANSITION_SLIDE_FROM_LEFT, -1);
    keyListener.stop();
}

void ResumeMenu::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    // The key is tested first, so that releasing some other key does not use up the claim and
    // leave the buttons dead. With the question open the claim is spent as well, because that case
    // goes through switchState and does not flip the pages as No does.
    if (!isBackKey(code) || !leaving.claim())
        return;
    MainstateManager* state = MainstateManager::getInstance();
    if (confirmationPage->isVisible())
    {
        // Back from the question: this screen again, on its main page.
        state->switchState(STATE_RESUME_MENU, TRANSITION_NONE, -1);
        keyListener.stop();
        state->showBannerAds(0);
        return;
    }
    state->switchState(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT, -1);
    keyListener.stop();
}
