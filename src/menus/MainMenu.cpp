/*
 * Builds the whole menu once in init() and from then on only shows, hides or disables parts of it.
 * Button handlers either swap panels through enableRequiredNode() or choose a game mode and ask
 * MainstateManager for another state. The handlers that start play or the tutorial set isBusyFlag,
 * which stays set until init() runs again, and call leave() to drop the key listener. Going online
 * also replaces the tutorial flags; the player's own values wait in a file-level record, outside
 * the menu object, until the next menu's init() puts them back.
 */
#include "menus/MainMenu.h"

#include <algorithm>

#include "competitions/TournamentManager.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/ms_gothic.ttf";
// Replaces the text the notice label was built with when online play is refused for want of a
// connection.
const char* const kNoInternet = "Please Check Your Internet Connection And Try Again";

// The tutorial flags the player had before online play marked both as done.
struct OnlineTutorialOverride
{
    // Tells whether the two values below hold a player's flags; saveGameTutorial() and
    // endOnlineTutorialOverride() test it before using them.
    bool active = false;
    bool battingTutorialDone = false;
    bool bowlingTutorialDone = false;
};
// Kept at file level because the menu that starts an online session is not the object that ends
// it: a later menu's init() does. It lives in memory only and is lost when the process ends.
OnlineTutorialOverride onlineTutorial;

// Turns a member function into the callback ImageButton wants. The lambda holds a bare pointer to
// the menu, so a button must not be pressed after its menu is gone; the items made here sit in
// menus that belong to the layer's own tree.
ImageButton* makeItem(const char* normal, const char* selected, MainMenuSelection* menu,
                      void (MainMenuSelection::*handler)(Ref*))
{
    return ImageButton::create(normal, selected,
                               [menu, handler](Ref* sender) { (menu->*handler)(sender); });
}
}  // namespace

MainMenuSelection* MainMenuSelection::create()
{
    // With nothrow, a failed allocation reaches createHelper as a null pointer instead of an
    // exception.
    return engine::createHelper(new (std::nothrow) MainMenuSelection());
}

bool MainMenuSelection::init()
{
    // Stops before any widget is made, so after a failure the panel pointers are still null and no
    // key listener is registered.
    if (!Layer::init())
        return false;

    isBusyFlag = false;
    isNoticeShownFlag = false;
    // Must run before the player can pick a way of playing: those handlers set a new game mode,
    // and the restore needs the mode the online session left behind.
    endOnlineTutorialOverride();

    // The frame comes first because every later builder places its widgets by these measures.
    const MenuFrame frame = buildBackground();
    buildMainPanel(frame);
    buildTournamentPanel(frame);
    buildOptionsPanel(frame);
    buildQuitPanel(frame);
    buildInternetNotice(frame);
    buildTopRow(frame);

    // The switches show the stored options.
    CricketAudio* audio = CricketAudio::getInstance();
    // Each on/off pair occupies one spot, so exactly one item of a pair may be visible. The
    // visible one shows the current state and a tap on it switches to the other.
    musicOffItem->setVisible(audio->getIsMusicDisabled());
    musicOnItem->setVisible(!audio->getIsMusicDisabled());
    soundOffItem->setVisible(audio->getIsSoundDisabled());
    soundOnItem->setVisible(!audio->getIsSoundDisabled());

    // Registered after the builders because onKeyReleased() reads the panels without null checks.
    // The callback captures this, which is why leave() and onExit() stop the listener.
    keys.listen([this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });

    updateSignIn();
    return true;
}

// The background and the title, and the measures the panels are placed by.
MainMenuSelection::MenuFrame MainMenuSelection::buildBackground()
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;

    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(W / 2, H / 2);
    addChild(background);
    // The background is drawn larger than any design area so it always covers
    // the window; the layout is measured on the part of it that shows.
    const Size picture = background->getContentSize();
    // Takes the smaller measure on each axis. For example, a 1600 x 900 picture in a 1280 x 720
    // window gives 1280 x 720, so offsets taken from it stay on screen.
    const Size bg(std::min(picture.width, W), std::min(picture.height, H));

    auto* title = Sprite::create("art/selection/menu_cricket_name.png");
    const Size ts = title->getContentSize();
    // Sits a tenth of its own width left of centre and 38% of the visible height above it. With H
    // and bg.height both 720 that is 360 + 273.6 = 633.6.
    title->setPosition(W / 2 - 0.1f * ts.width, H / 2 + 0.38f * bg.height);
    addChild(title);
    const float titleY = title->getPositionY();

    MenuFrame frame;
    frame.W = W;
    frame.H = H;
    frame.background = bg;
    frame.title = ts;
    frame.titleY = titleY;
    return frame;
}

// The exhibition, online, options and cups buttons under the title.
void MainMenuSelection::buildMainPanel(const MenuFrame& frame)
{
    const Size ts = frame.title;
    const float titleY = frame.titleY;
    mainPanel = Node::create();
    addChild(mainPanel);

    exhibitionButton = makeItem("art/selection/mainmenu_exhibition_normal.png",
                                "art/selection/mainmenu_exhibition_glow.png", this,
                                &MainMenuSelection::onExhibitionButton);
    const Size exh = exhibitionButton->getContentSize();
    // Both coordinates are measured from the title's bottom edge.
    const float titleBottom = titleY - ts.height / 2;
    // The x position comes from a height, so a change in the title picture's height or position
    // moves the buttons sideways too. With titleBottom at 580 and a button 300 wide, the centre is
    // at x = 430 and the right edge at x = 580.
    exhibitionButton->setPosition(titleBottom - exh.width / 2, titleBottom - 0.65f * exh.height);

    multiplayerButton = makeItem("art/selection/mainmenu_multiplayer_normal.png",
                                 "art/selection/mainmenu_multiplayer_glow.png", this,
                                 &MainMenuSelection::onMultiplayerButton);
    const Size mp = multiplayerButton->getContentSize();
    // Half of each width plus 3 puts the two buttons edge to edge with a gap of 3 units. The rest
    // of the panel is chained the same way, so moving the exhibition button moves all four.
    multiplayerButton->setPosition(
        exhibitionButton->getPositionX() + exh.width / 2 + mp.width / 2 + 3,
        exhibitionButton->getPositionY());

    optionsButton = makeItem("art/selection/mainmenu_options_button_normal.png",
                             "art/selection/mainmenu_options_button_glow.png", this,
                             &MainMenuSelection::onOptionsButton);
    const Size opt = optionsButton->getContentSize();
    // Starts the second row. The factor 0.53 is half the button's height plus a 3% gap: with both
    // buttons 100 high the centre drops 50 + 53 = 103, leaving 3 units between them.
    optionsButton->setPosition(
        exhibitionButton->getPositionX() + 23,
        exhibitionButton->getPositionY() - exh.height / 2 - 0.53f * opt.height);

    tournamentButton = makeItem("art/selection/mainmenu_tournament_normal.png",
                                "art/selection/mainmenu_tournament_glow.png", this,
                                &MainMenuSelection::onTournamentButton);
    const Size tour = tournamentButton->getContentSize();
    tournamentButton->setPosition(
        optionsButton->getPositionX() + opt.width / 2 + tour.width / 2 + 5,
        optionsButton->getPositionY() - 5);

    mainMenu =
        Menu::create(exhibitionButton, multiplayerButton, optionsButton, tournamentButton, nullptr);
    // With the menu at the origin, the item positions worked out above are used unshifted; the
    // other menus of this screen do the same.
    mainMenu->setPosition(0, 0);
    mainPanel->addChild(mainMenu);
}

// The four cups in their box, with a back button.
void MainMenuSelection::buildTournamentPanel(const MenuFrame& frame)
{
    const float W = frame.W, H = frame.H;
    tournamentPanel = Node::create();
    // Hidden from the start, like the options and quit panels, so the first view matches
    // PANEL_MAIN without a call to enableRequiredNode().
    tournamentPanel->setVisible(false);
    addChild(tournamentPanel);

    auto* cupBox = Sprite::create("art/selection/tournament_container_bg.png");
    cupBox->setPosition(W / 2, H / 2);
    tournamentPanel->addChild(cupBox);
    const Size box = cupBox->getContentSize();
    const float boxX = cupBox->getPositionX(), boxY = cupBox->getPositionY();

    worldCupButton = makeItem("art/selection/tournament_worldcup_normal.png",
                              "art/selection/tournament_worldcup_glow.png", this,
                              &MainMenuSelection::onWorldCupButton);
    const Size wc = worldCupButton->getContentSize();
    // The row starts at the box's left edge with a margin of 3% of the button's width: for a width
    // of 200 the centre is 106 units in, so the button itself begins 6 units inside.
    worldCupButton->setPosition(boxX - box.width / 2 + 0.53f * wc.width, boxY - 30);
    const float cupY = worldCupButton->getPositionY();

    t20WorldCupButton = makeItem("art/selection/tournament_20worldcup_normal.png",
                                 "art/selection/tournament_20worldcup_glow.png", this,
                                 &MainMenuSelection::onTTWorldCupButton);
    const Size t20 = t20WorldCupButton->getContentSize();
    // Each cup hangs on the one before it: half the neighbour's width, then 0.53 of its own.
    // Swapping or resizing one picture shifts every cup to its right.
    t20WorldCupButton->setPosition(
        worldCupButton->getPositionX() + wc.width / 2 + 0.53f * t20.width, cupY);

    asiaCupButton = makeItem("art/selection/tournament_asiancup_normal.png",
                             "art/selection/tournament_asiancup_glow.png", this,
                             &MainMenuSelection::onAsianCupButton);
    const Size asia = asiaCupButton->getContentSize();
    asiaCupButton->setPosition(
        t20WorldCupButton->getPositionX() + t20.width / 2 + 0.53f * asia.width, cupY);

    championsTrophyButton = makeItem("art/selection/tournament_championshipcup_normal.png",
                                     "art/selection/tournament_championshipcup_glow.png", this,
                                     &MainMenuSelection::onChampionsCupButton);
    const Size ct = championsTrophyButton->getContentSize();
    championsTrophyButton->setPosition(
        asiaCupButton->getPositionX() + asia.width / 2 + 0.53f * ct.width, cupY);

    tournamentBackButton =
        makeItem("art/selection/back_button_normal.png", "art/selection/back_button_glow.png", this,
                 &MainMenuSelection::onTournamentBackButton);
    tournamentBackButton->setScale(1.3f);
    const Size cupBack = tournamentBackButton->getContentSize();
    // The content size does not include the scale, so 1.3 is multiplied in by hand and must change
    // together with setScale() above. For a 100 x 100 picture the left edge lines up with the box,
    // and the top edge lies 84.5 - 65 = 19.5 units below it.
    tournamentBackButton->setPosition(boxX - box.width / 2 + 0.5f * cupBack.width * 1.3f,
                                      boxY - box.height / 2 - 0.65f * cupBack.height * 1.3f);

    auto* cupMenu = Menu::create(worldCupButton, t20WorldCupButton, asiaCupButton,
                                 championsTrophyButton, tournamentBackButton, nullptr);
    cupMenu->setPosition(0, 0);
    tournamentPanel->addChild(cupMenu);
}

// Music and sound switches, tutorial, share, achievements, account, back.
void MainMenuSelection::buildOptionsPanel(const MenuFrame& frame)
{
    const float W = frame.W, H = frame.H;
    const Size bg = frame.background;
    optionsPanel = Node::create();
    optionsPanel->setVisible(false);
    addChild(optionsPanel);

    musicOffItem = makeItem("art/selection/tovi_mainmenu_music_on_off.png",
                            "art/selection/tovi_mainmenu_music_on_off.png", this,
                            &MainMenuSelection::onMusicOffButton);
    const Size music = musicOffItem->getContentSize();
    // Anchor of the whole options layout: the switches, the tutorial button, the row below and the
    // back button all take their places from this item, directly or through a neighbour.
    musicOffItem->setPosition(W / 2 - 0.32f * bg.width, 0.55f * H);
    const float musicX = musicOffItem->getPositionX(), musicY = musicOffItem->getPositionY();

    musicOnItem = makeItem("art/selection/tovi_mainmenu_music_on_glow.png",
                           "art/selection/tovi_mainmenu_music_on_glow.png", this,
                           &MainMenuSelection::onMusicOnButton);
    // Same spot as the off item; visibility alone decides which of the two the player sees.
    musicOnItem->setPosition(musicX, musicY);

    soundOffItem =
        makeItem("art/selection/settings_music_off.png", "art/selection/settings_music_off.png",
                 this, &MainMenuSelection::onSoundOffButton);
    const Size snd = soundOffItem->getContentSize();
    soundOffItem->setPosition(musicX + music.width / 2 + 0.51f * snd.width, musicY);

    soundOnItem = makeItem("art/selection/settings_music_on_glow.png",
                           "art/selection/settings_music_on_glow.png", this,
                           &MainMenuSelection::onSoundOnButton);
    soundOnItem->setPosition(soundOffItem->getPosition());

    tutorialButton =
        makeItem("art/selection/load_tutorial_off.png", "art/selection/load_tutorial_on.png", this,
                 &MainMenuSelection::onTutorialButton);
    const Size tut = tutorialButton->getContentSize();
    tutorialButton->setPosition(soundOffItem->getPositionX() + snd.width / 2 + 0.51f * tut.width,
                                musicY);

    shareButton = makeItem("art/selection/tovi_mainmenu_share_normal.png",
                           "art/selection/tovi_mainmenu_share_glow.png", this,
                           &MainMenuSelection::onShareButton);
    const Size share = shareButton->getContentSize();
    // Second row, one step below the switches: half the music item's height plus 0.51 of this
    // button's, which leaves a gap of 1% of its height.
    shareButton->setPosition(musicX, musicY - music.height / 2 - 0.51f * share.height);
    const float shareX = shareButton->getPositionX(), shareY = shareButton->getPositionY();

    achievementsButton = makeItem("art/selection/tovi_mainmenu_achievements_normal.png",
                                  "art/selection/tovi_mainmenu_achievements_glow.png", this,
                                  &MainMenuSelection::onAchievementsButton);
    const Size ach = achievementsButton->getContentSize();
    achievementsButton->setPosition(shareX + share.width / 2 + 0.51f * ach.width, shareY);

    signOutItem = makeItem("art/selection/tovi_mainmenu_sign_out_normal.png",
                           "art/selection/tovi_mainmenu_sign_out_glow.png", this,
                           &MainMenuSelection::onSignOutButton);
    const Size out = signOutItem->getContentSize();
    signOutItem->setPosition(achievementsButton->getPositionX() + ach.width / 2 + 0.51f * out.width,
                             shareY);

    signInItem = makeItem("art/selection/tovi_mainmenu_sign_in_normal.png",
                          "art/selection/tovi_mainmenu_sign_in_glow.png", this,
                          &MainMenuSelection::onSignInButton);
    // Shares the sign-out item's spot; updateSignIn() keeps just one of them visible.
    signInItem->setPosition(signOutItem->getPosition());

    optionsBackButton =
        makeItem("art/selection/back_button_normal.png", "art/selection/back_button_glow.png", this,
                 &MainMenuSelection::onOptionsBackButton);
    optionsBackButton->setScale(1.3f);
    const Size optBack = optionsBackButton->getContentSize();
    // Same reckoning as the cups' back button, with the share button as the reference: left edges
    // line up and the scale of 1.3 is multiplied in by hand.
    optionsBackButton->setPosition(shareX - share.width / 2 + 0.5f * optBack.width * 1.3f,
                                   shareY - share.height / 2 - 0.65f * optBack.height * 1.3f);

    auto* optionsMenu = Menu::create(musicOffItem, musicOnItem, soundOffItem, soundOnItem,
                                     tutorialButton, shareButton, achievementsButton, signOutItem,
                                     signInItem, optionsBackButton, nullptr);
    optionsMenu->setPosition(0, 0);
    optionsPanel->addChild(optionsMenu);
}

// "Quit Game?" with yes and no.
void MainMenuSelection::buildQuitPanel(const MenuFrame& frame)
{
    const float W = frame.W, H = frame.H;
    quitPanel = Node::create();
    quitPanel->setVisible(false);
    addChild(quitPanel);

    auto* exitBox = Sprite::create("art/selection/exit_bg.png");
    exitBox->setPosition(W / 2, H / 2);
    quitPanel->addChild(exitBox);
    const Size ebox = exitBox->getContentSize();
    const float eboxX = exitBox->getPositionX(), eboxY = exitBox->getPositionY();

    questionLabel = Label::create("Quit Game?", kFont, 50);
    // Anchoring at the top left makes the position below the label's corner, 30 units in from the
    // box's left and top edges, whatever the length of the text.
    questionLabel->setAnchorPoint(Vec2(0, 1));
    questionLabel->setPosition(eboxX - ebox.width / 2 + 30, eboxY + ebox.height / 2 - 30);
    quitPanel->addChild(questionLabel);

    yesButton = makeItem("art/selection/btn_yes.png", "art/selection/btn_yes_glow.png", this,
                         &MainMenuSelection::onYesButton);
    const Size yes = yesButton->getContentSize();
    // The right edge of yes ends 10 units left of the box's centre and the left edge of no begins
    // 10 units right of it, so the gap is 20 whatever the picture widths.
    yesButton->setPosition(eboxX - yes.width / 2 - 10, eboxY - 30);

    noButton = makeItem("art/selection/btn_no.png", "art/selection/btn_no_glow.png", this,
                        &MainMenuSelection::onNoButton);
    const Size no = noButton->getContentSize();
    noButton->setPosition(eboxX + no.width / 2 + 10, yesButton->getPositionY());

    auto* yesNoMenu = Menu::create(yesButton, noButton, nullptr);
    yesNoMenu->setPosition(0, 0);
    quitPanel->addChild(yesNoMenu);
}

// The dimmed notice shown when online play has no connection.
void MainMenuSelection::buildInternetNotice(const MenuFrame& frame)
{
    const float W = frame.W, H = frame.H;
    dimPicture = Sprite::create("art/black_transparent_1280.png");
    dimPicture->setPosition(W / 2, H / 2);
    dimPicture->setScale(2.0f);
    dimPicture->setVisible(false);
    addChild(dimPicture);

    noticeBoard = Sprite::create("art/black_bg.png");
    const float boardScale = 0.5f;
    noticeBoard->setPosition(W / 2, H / 2);
    noticeBoard->setScale(boardScale);
    noticeBoard->setVisible(false);
    // Given an explicit order of 10, unlike the dim picture and the top row, which are added with
    // the default.
    addChild(noticeBoard, 10);
    const Size board = noticeBoard->getContentSize();

    // The label is a child of the scaled board, so both scales apply to it. For a 1000 x 600 board
    // the text box is 500 x 200; the label's 1.5 and the board's 0.5 then draw it at 375 x 150.
    noticeLabel = Label::create("Check Your InternetConnection", kFont, 60,
                                Size(board.width * boardScale, board.height * boardScale - 100),
                                TextHAlignment::CENTER, TextVAlignment::CENTER);
    // Measured in the board's own unscaled coordinates, hence half the content size without
    // boardScale.
    noticeLabel->setPosition(board.width / 2, board.height / 2);
    noticeLabel->setScale(boardScale + 1);
    noticeBoard->addChild(noticeLabel);

    okButton = makeItem("art/selection/ok_button_glow.png", "art/selection/ok_button_glow.png",
                        this, &MainMenuSelection::onOkButton);
    // Comes to 2.0, which the parent board's 0.5 brings back to 1.0, so the button is drawn at its
    // picture's own size. Changing boardScale changes both factors.
    const float okScale = boardScale + 1.5f;
    okButton->setScale(okScale);
    const Size ok = okButton->getContentSize();
    okButton->setPosition(
        noticeBoard->getPositionX(),
        noticeBoard->getPositionY() - board.height / 2 * boardScale - 0.65f * ok.height * okScale);
    okMenu = Menu::create(okButton, nullptr);
    okMenu->setPosition(0, 0);
    // As a child of the board the button appears and disappears with it. Having its own menu keeps
    // it usable while showMultiplayerNotification() disables the main and top menus.
    noticeBoard->addChild(okMenu);
}

// Quit, shop and the coin balance along the top.
void MainMenuSelection::buildTopRow(const MenuFrame& frame)
{
    const float W = frame.W, H = frame.H;
    const Size bg = frame.background;
    const Size ts = frame.title;
    const float titleY = frame.titleY;
    quitButton =
        makeItem("art/selection/quit_button_normal.png", "art/selection/quit_button_glow.png", this,
                 &MainMenuSelection::onExitButton);
    quitButton->setScale(1.5f);
    const Size quit = quitButton->getContentSize();
    // Puts the scaled button's left edge 10 units from the window's left side and its top edge
    // level with the top of the title.
    quitButton->setPosition(0.5f * quit.width * 1.5f + 10,
                            titleY + ts.height / 2 - 0.5f * quit.height * 1.5f);

    shopButton = makeItem("art/selection/tovi_mainmenu_shop_button_normal.png",
                          "art/selection/tovi_mainmenu_shop_button_glow.png", this,
                          &MainMenuSelection::onShopButton);
    const Size shop = shopButton->getContentSize();
    shopButton->setPosition(W / 2 + bg.width / 2 - 0.55f * shop.width,
                            H / 2 + bg.height / 2 - 2.5f * shop.height);
    shopButton->setVisible(false);

    coinsButton = makeItem("art/selection/tovi_mainmenu_coins_button_normal.png",
                           "art/selection/tovi_mainmenu_coins_button_glow.png", this,
                           &MainMenuSelection::onCoinsButton);
    const Size coins = coinsButton->getContentSize();
    // Measured from the right edge of the visible background, with 5% of the button's width left
    // as a margin; the height follows the quit button.
    coinsButton->setPosition(W / 2 + bg.width / 2 - 0.55f * coins.width,
                             quitButton->getPositionY() + 10);
    coinsButton->setEnabled(false);

    MainstateManager* state = MainstateManager::getInstance();
    // The balance is read once, while the screen is built. Nothing in this class updates the label
    // afterwards, so a change in coins shows when the menu is next created.
    coinLabel =
        Label::create(MainstateManager::convertIntToString(state->getUserEarnedCoins()), kFont, 30);
    coinLabel->setTextColor(Rgba(0, 0, 0, 255));
    // Anchored at the left middle, so a longer number grows to the right from x = 100 inside the
    // button.
    coinLabel->setAnchorPoint(Vec2(0, 0.5f));
    coinLabel->setPosition(100, coins.height / 2);
    coinsButton->addChild(coinLabel);

    topMenu = Menu::create(quitButton, shopButton, coinsButton, nullptr);
    topMenu->setPosition(0, 0);
    addChild(topMenu);
}

void MainMenuSelection::onExit()
{
    // Covers an exit that did not go through leave(). After leave() this is a second stop() on the
    // same listener owner, so stop() has to tolerate being repeated.
    keys.stop();
    Layer::onExit();
}

void MainMenuSelection::click()
{
    screenkit::playButtonClick();
}

void MainMenuSelection::leave()
{
    keys.stop();
}

// ---- panels ----------------------------------------------------------------------------------

void MainMenuSelection::enableRequiredNode(int code)
{
    // Does not touch the notice board or the dim picture; those belong to
    // showMultiplayerNotification(). A code outside the enum changes nothing.
    switch (code)
    {
        case PANEL_MAIN:
            mainPanel->setVisible(true);
            optionsPanel->setVisible(false);
            quitPanel->setVisible(false);
            tournamentPanel->setVisible(false);
            quitButton->setVisible(true);
            break;
        case PANEL_NONE:
            mainPanel->setVisible(false);
            optionsPanel->setVisible(false);
            quitPanel->setVisible(false);
            tournamentPanel->setVisible(false);
            quitButton->setVisible(true);
            break;
        case PANEL_OPTIONS:
            mainPanel->setVisible(false);
            optionsPanel->setVisible(true);
            quitPanel->setVisible(false);
            tournamentPanel->setVisible(false);
            quitButton->setVisible(true);
            break;
        // The quit button goes away while its question is open. PANEL_MAIN, which both the no
        // button and the back key ask for, brings it back.
        case PANEL_QUIT:
            mainPanel->setVisible(false);
            optionsPanel->setVisible(false);
            quitPanel->setVisible(true);
            tournamentPanel->setVisible(false);
            quitButton->setVisible(false);
            break;
        // Relies on being entered from the main panel, where the quit panel is already hidden.
        // Asked for while the quit question is open, it would leave both panels visible.
        case PANEL_TOURNAMENT:
            // The quit panel and the quit button stay as they were.
            mainPanel->setVisible(false);
            optionsPanel->setVisible(false);
            tournamentPanel->setVisible(true);
            break;
        default:
            break;
    }
}

void MainMenuSelection::showMultiplayerNotification(bool show)
{
    // The board, the dim picture, the flag and the two menus must change together: the back key
    // goes by the flag, and a menu left disabled would leave its buttons dead. The options and cup
    // menus are not touched, since the notice is raised from the main panel.
    noticeBoard->setVisible(show);
    dimPicture->setVisible(show);
    isNoticeShownFlag = show;
    mainMenu->setEnabled(!show);
    topMenu->setEnabled(!show);
}

// Reads the state at the moment of the call and does not follow it. If the sign-in state changes
// later, this has to be called again for the right item to show.
void MainMenuSelection::updateSignIn()
{
    const bool signedIn = MainstateManager::getInstance()->getIsSignInGoogle();
    signInItem->setVisible(!signedIn);
    signOutItem->setVisible(signedIn);
}

// ---- back key ----------------------------------------------------------------------------------

void MainMenuSelection::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    // The first matching branch below wins, so one press undoes one thing. From the options, the
    // first press returns to the main panel, the second opens the quit question and the third
    // closes it again; the key alone does not end the game.
    if (!engine::isBackKey(code) || !engine::screenTakesKeys(this))
        return;

    if (quitPanel->isVisible())
    {
        enableRequiredNode(PANEL_MAIN);
    }
    else if (isNoticeShownFlag)
    {
        // Same two steps as the OK button, without the click sound.
        showMultiplayerNotification(false);
        MainstateManager::getInstance()->checkForInternetConnection();
    }
    else if (optionsPanel->isVisible())
    {
        enableRequiredNode(PANEL_MAIN);
    }
    else if (tournamentPanel->isVisible())
    {
        // Goes through the button's handler and so plays the click, which the other branches do
        // not. Passing null is fine because the handler ignores its sender.
        onTournamentBackButton(nullptr);
    }
    else
    {
        enableRequiredNode(PANEL_QUIT);
    }
}

// ---- ways of playing ---------------------------------------------------------------------------

void MainMenuSelection::onExhibitionButton(Ref*)
{
    if (isBusyFlag)
        return;
    // Set before anything else happens, so a second tap on this or another guarded button returns
    // early. It is not cleared here, as the screen is about to be replaced.
    isBusyFlag = true;
    click();

    MainstateManager* state = MainstateManager::getInstance();
    // A saved match leads to the resume menu, otherwise play begins with team selection; the mode
    // is set for both.
    state->setGameMode(QUICK_PLAY);
    if (state->isMatchRmsAvailable())
        state->switchState(STATE_RESUME_MENU, TRANSITION_SLIDE_FROM_RIGHT, -1);
    else
        state->switchState(STATE_TEAM_SELECTION, TRANSITION_SLIDE_FROM_RIGHT, -1);
    leave();
}

// The cups differ only in the schedule method and the game mode, so each handler passes those two
// and the steps and their order are kept in one place.
void MainMenuSelection::startCup(void (TournamentManager::*createSchedule)(), int gameMode)
{
    if (isBusyFlag)
        return;
    isBusyFlag = true;
    click();

    // The schedule is created and the mode set before the saved tournament is loaded, and only
    // then is isTournamentRmsAvailable() asked, so its answer reflects this load and not an
    // earlier cup's.
    TournamentManager* tournament = TournamentManager::getInstance();
    (tournament->*createSchedule)();
    MainstateManager* state = MainstateManager::getInstance();
    state->setGameMode(gameMode);
    tournament->loadTournamentRms();
    if (tournament->isTournamentRmsAvailable())
    {
        state->switchState(STATE_RESUME_MENU, TRANSITION_SLIDE_FROM_RIGHT, -1);
    }
    else
    {
        // Banner ads are hidden only on the way to a new cup; the resume path leaves them as they
        // are.
        state->hideBannerAds();
        state->switchState(STATE_TEAM_SELECTION, TRANSITION_SLIDE_FROM_RIGHT, -1);
    }
    leave();
}

void MainMenuSelection::onWorldCupButton(Ref*)
{
    startCup(&TournamentManager::createWorldCup2015Schedule, TOURNAMENT_WORLDCUP);
}

void MainMenuSelection::onTTWorldCupButton(Ref*)
{
    startCup(&TournamentManager::createT20WorldCup2016Schedule, TOURNAMENT_T20WORLDCUP_2016);
}

void MainMenuSelection::onAsianCupButton(Ref*)
{
    startCup(&TournamentManager::createAsiaCupSchedule, TOURNAMENT_ASIACUP);
}

void MainMenuSelection::onChampionsCupButton(Ref*)
{
    startCup(&TournamentManager::createChampionsTrophySchedule, TOURNAMENT_CHAMPIONSTROPHY);
}

void MainMenuSelection::onMultiplayerButton(Ref*)
{
    if (isBusyFlag)
        return;

    MainstateManager* state = MainstateManager::getInstance();
    // Decided from the last status the Java side reported; a check is asked for
    // only when the notice is dismissed.
    if (!state->getInternetConnectionAvailable())
    {
        // Both refusals share one label, so the text is set before the board is shown. They return
        // before isBusyFlag is set, which lets the player try again once the notice is closed.
        noticeLabel->setString(kNoInternet);
        showMultiplayerNotification(true);
        return;
    }
    // The search starts only when the balance covers the match's stake.
    if (state->getUserEarnedCoins() < state->getMultiplayerMatchCost())
    {
        // A balance equal to the stake is enough: with a stake of 500, 499 coins are refused and
        // 500 go on.
        engine::log("online play refused: %d coins do not cover the stake of %d",
                    state->getUserEarnedCoins(), state->getMultiplayerMatchCost());
        noticeLabel->setString("You Do Not Have Enough Coins");
        showMultiplayerNotification(true);
        return;
    }

    isBusyFlag = true;
    click();

    // No in-match tutorial in online play: mark both as done for this session.
    if (!onlineTutorial.active)
    {
        // Taken once per session. Without the guard, a second entry while the override is active
        // would record the forced true values as the player's own, and the real flags would be
        // lost.
        onlineTutorial.active = true;
        onlineTutorial.battingTutorialDone = state->gameTutorialRms.battingTutorialDone;
        onlineTutorial.bowlingTutorialDone = state->gameTutorialRms.bowlingTutorialDone;
    }
    state->gameTutorialRms.battingTutorialDone = true;
    state->gameTutorialRms.bowlingTutorialDone = true;

    state->setGameMode(MULTIPLAYER);
    state->loadUserOwnedMultiplayerPlayers();
    // Online matches are fixed at five overs; this overwrites whatever number was selected before.
    state->setUserSelectedOvers(5);
    state->setMultiplayerTeamData();
    state->switchState(STATE_MANAGE_PLAYERS, TRANSITION_NONE, -1);
    leave();
}

bool MainMenuSelection::isOnlineTutorialOverrideActive()
{
    // True from the moment online play is accepted until the next main menu is built.
    return onlineTutorial.active;
}

void MainMenuSelection::resetOnlineTutorialOverrideForTests()
{
    // Drops the remembered flags without restoring them; the state manager's record keeps its
    // present values.
    onlineTutorial = OnlineTutorialOverride();
}

bool MainMenuSelection::saveGameTutorial()
{
    // A copy, so putting the player's flags into it for saving leaves the live record marked as
    // done for the rest of the session.
    Tutorial record = MainstateManager::getInstance()->gameTutorialRms;
    if (onlineTutorial.active)
    {
        record.battingTutorialDone = onlineTutorial.battingTutorialDone;
        record.bowlingTutorialDone = onlineTutorial.bowlingTutorialDone;
    }
    return SaveUtility::saveGameTutorialRMS(record, 1);
}

// Does nothing when no session is open, so init() can call it every time.
void MainMenuSelection::endOnlineTutorialOverride()
{
    if (!onlineTutorial.active)
        return;
    // Cleared ahead of the mode test, so the session ends even when there is nothing to restore.
    // The remembered flags stay readable for the lines below.
    onlineTutorial.active = false;

    MainstateManager* state = MainstateManager::getInstance();
    // Only a state manager still in online play holds the session's flags.
    if (state->getGamemode() != MULTIPLAYER)
        return;
    // A reference, unlike the copy in saveGameTutorial(): the writes below must reach the live
    // record.
    Tutorial& tutorial = state->gameTutorialRms;
    tutorial.battingTutorialDone = onlineTutorial.battingTutorialDone;
    tutorial.bowlingTutorialDone = onlineTutorial.bowlingTutorialDone;

    // If the tutorial record was saved during the online session it holds the
    // session's flags; put the player's own flags back.
    Tutorial stored;
    // A failed read or matching flags lead to no write. For example, a player with batting false
    // and bowling true goes online and both become true; if the record was saved like that,
    // batting differs and the stored pair is put back to false and true.
    if (SaveUtility::ReadGameTutorialRMS(stored, 1) &&
        (stored.battingTutorialDone != tutorial.battingTutorialDone ||
         stored.bowlingTutorialDone != tutorial.bowlingTutorialDone))
    {
        // Only these two flags are replaced in the record just read, so anything else it stores is
        // written back as it was.
        stored.battingTutorialDone = tutorial.battingTutorialDone;
        stored.bowlingTutorialDone = tutorial.bowlingTutorialDone;
        SaveUtility::saveGameTutorialRMS(stored, 1);
        engine::log("MainMenuSelection: tutorial flags restored after online play");
    }
}

void MainMenuSelection::onTutorialButton(Ref*)
{
    if (isBusyFlag)
        return;
    isBusyFlag = true;
    click();
    // The listener is removed before the state request here, while the match and cup paths do it
    // afterwards.
    leave();
    MainstateManager::getInstance()->switchState(STATE_TUTORIAL, TRANSITION_SLIDE_FROM_RIGHT, -1);
}

// ---- panel buttons
// -------------------------------------------------------------------------------

void MainMenuSelection::onOptionsButton(Ref*)
{
    // Panel changes stay on this screen, so these handlers neither set isBusyFlag nor call
    // leave().
    click();
    enableRequiredNode(PANEL_OPTIONS);
}

void MainMenuSelection::onTournamentButton(Ref*)
{
    click();
    enableRequiredNode(PANEL_TOURNAMENT);
}

void MainMenuSelection::onTournamentBackButton(Ref*)
{
    click();
    enableRequiredNode(PANEL_MAIN);
}

void MainMenuSelection::onOptionsBackButton(Ref*)
{
    click();
    enableRequiredNode(PANEL_MAIN);
}

void MainMenuSelection::onExitButton(Ref*)
{
    click();
    enableRequiredNode(PANEL_QUIT);
}

void MainMenuSelection::onNoButton(Ref*)
{
    click();
    // Leads to the main panel even if the question was opened over the options or the cups,
    // because the panel shown before is not remembered.
    enableRequiredNode(PANEL_MAIN);
}

void MainMenuSelection::onYesButton(Ref*)
{
    click();
    // Removes the key listener first, so no back key is handled while the director shuts down.
    leave();
    Director::getInstance()->end();
}

// ---- options
// -------------------------------------------------------------------------------------

void MainMenuSelection::onMusicOffButton(Ref*)
{
    // Named after the item tapped, not the result: the off item is visible while music is
    // disabled, so tapping it passes false to stopMusic() and turns music on. The swap below is
    // not read back from CricketAudio, so the call and the two items must stay in step.
    click();
    CricketAudio::getInstance()->stopMusic(false);
    musicOffItem->setVisible(false);
    musicOnItem->setVisible(true);
}

void MainMenuSelection::onMusicOnButton(Ref*)
{
    click();
    CricketAudio::getInstance()->stopMusic(true);
    musicOffItem->setVisible(true);
    musicOnItem->setVisible(false);
}

void MainMenuSelection::onSoundOffButton(Ref*)
{
    // Effects are still off here, so this click is silent.
    click();
    CricketAudio::getInstance()->stopEffects(false);
    soundOffItem->setVisible(false);
    soundOnItem->setVisible(true);
}

void MainMenuSelection::onSoundOnButton(Ref*)
{
    // Played before effects are switched off, so this last click can still be heard.
    click();
    CricketAudio::getInstance()->stopEffects(true);
    soundOffItem->setVisible(true);
    soundOnItem->setVisible(false);
}

void MainMenuSelection::onShareButton(Ref*)
{
    click();
    // Sharing and achievements are handed to the state manager with the menu left in place, so the
    // busy flag and the key listener are untouched.
    MainstateManager::getInstance()->shareMyGame();
}

void MainMenuSelection::onAchievementsButton(Ref*)
{
    click();
    MainstateManager::getInstance()->onShowAllAchievements();
}

void MainMenuSelection::onSignInButton(Ref*)
{
    click();
    MainstateManager::getInstance()->registerGoogleSignIn();
    // Refreshes the pair straight after the request. If the state manager does not yet report the
    // player as signed in, the sign-in item simply stays visible.
    updateSignIn();
}

void MainMenuSelection::onSignOutButton(Ref*)
{
    click();
    MainstateManager::getInstance()->registerGoogleSignOut();
    updateSignIn();
}

void MainMenuSelection::onOkButton(Ref*)
{
    click();
    showMultiplayerNotification(false);
    // Asked for after either refusal, the one about coins included. The next press of the online
    // button reads whatever status has been reported by then; nothing here waits for it.
    MainstateManager::getInstance()->checkForInternetConnection();
}

void MainMenuSelection::onShopButton(Ref*)
{
    // The shop item is hidden for the life of the screen.
    click();
}

void MainMenuSelection::onCoinsButton(Ref*)
{
    // The coins item only shows the balance; it stays disabled.
    click();
}

void MainMenuSelection::onSeriesSelectionButton(Ref*)
{
    // No item is bound to this handler; it does nothing.
}
