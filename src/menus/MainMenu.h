#pragma once
// The main menu, the hub of the game: exhibition, the four cups, online play and
// the tutorial start here; it also carries the options (music and sound
// switches, share, achievements, account), the quit confirmation and the notice
// shown when online play has no internet connection.
//
// One layer with four panels (main, options, quit, tournament), one shown at a
// time, a top row of buttons that stays on screen and the notice board.
#include "engine/EventDispatcher.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

class TournamentManager;

class MainMenuSelection : public engine::Layer
{
public:
    // Panel codes of enableRequiredNode.
    enum Panel {
        PANEL_MAIN = 0,
        PANEL_NONE = 1,
        PANEL_OPTIONS = 2,
        PANEL_QUIT = 3,
        PANEL_TOURNAMENT = 4,
    };

    static MainMenuSelection* create();

    bool init() override;
    void onExit() override;

    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    void enableRequiredNode(int code);
    void showMultiplayerNotification(bool show);
    void updateSignIn();

    void onExhibitionButton(engine::Ref* sender);
    void onMultiplayerButton(engine::Ref* sender);
    void onOptionsButton(engine::Ref* sender);
    void onTournamentButton(engine::Ref* sender);
    void onWorldCupButton(engine::Ref* sender);
    void onTTWorldCupButton(engine::Ref* sender);
    void onAsianCupButton(engine::Ref* sender);
    void onChampionsCupButton(engine::Ref* sender);
    void onTournamentBackButton(engine::Ref* sender);
    void onMusicOffButton(engine::Ref* sender);
    void onMusicOnButton(engine::Ref* sender);
    void onSoundOffButton(engine::Ref* sender);
    void onSoundOnButton(engine::Ref* sender);
    void onTutorialButton(engine::Ref* sender);
    void onShareButton(engine::Ref* sender);
    void onAchievementsButton(engine::Ref* sender);
    void onSignOutButton(engine::Ref* sender);
    void onSignInButton(engine::Ref* sender);
    void onOptionsBackButton(engine::Ref* sender);
    void onExitButton(engine::Ref* sender);
    void onYesButton(engine::Ref* sender);
    void onNoButton(engine::Ref* sender);
    void onOkButton(engine::Ref* sender);
    void onShopButton(engine::Ref* sender);
    void onCoinsButton(engine::Ref* sender);
    void onSeriesSelectionButton(engine::Ref* sender);

    // Online play marks both in-match tutorials as done so no tutorial runs in
    // an online match. That holds for the online session only: the flags the
    // player had before come back when the main menu is built again, and the
    // stored tutorial record is put back to them if something saved it meanwhile.
    static bool isOnlineTutorialOverrideActive();
    // Writes the state manager's tutorial record. During an online session it
    // writes the flags the player had before it, so a screen of the online path
    // that saves the record (the squad editor does) never makes the session's
    // flags permanent, even when the run ends before the main menu comes back.
    static bool saveGameTutorial();
    // Tests only: forget an online session left open by an earlier test.
    static void resetOnlineTutorialOverrideForTests();

    // ---- for tests and screenshots ---------------------------------------------------
    bool isBusy() const { return isBusyFlag; }
    bool isNoticeShown() const { return isNoticeShownFlag; }
    engine::Node* getMainPanel() const { return mainPanel; }
    engine::Node* getOptionsPanel() const { return optionsPanel; }
    engine::Node* getQuitPanel() const { return quitPanel; }
    engine::Node* getTournamentPanel() const { return tournamentPanel; }
    engine::Node* getNoticeBoard() const { return noticeBoard; }
    engine::Node* getDimPicture() const { return dimPicture; }
    engine::Label* getNoticeLabel() const { return noticeLabel; }
    engine::Label* getCoinLabel() const { return coinLabel; }
    engine::Label* getQuestionLabel() const { return questionLabel; }
    engine::Menu* getTopMenu() const { return topMenu; }
    engine::Menu* getMainMenu() const { return mainMenu; }
    engine::Menu* getOkMenu() const { return okMenu; }
    engine::MenuButton* getQuitButton() const { return quitButton; }
    engine::MenuButton* getShopButton() const { return shopButton; }
    engine::MenuButton* getCoinsButton() const { return coinsButton; }
    engine::MenuButton* getExhibitionButton() const { return exhibitionButton; }
    engine::MenuButton* getMultiplayerButton() const { return multiplayerButton; }
    engine::MenuButton* getOptionsButton() const { return optionsButton; }
    engine::MenuButton* getTournamentButton() const { return tournamentButton; }
    engine::MenuButton* getWorldCupButton() const { return worldCupButton; }
    engine::MenuButton* getT20WorldCupButton() const { return t20WorldCupButton; }
    engine::MenuButton* getAsiaCupButton() const { return asiaCupButton; }
    engine::MenuButton* getChampionsTrophyButton() const { return championsTrophyButton; }
    engine::MenuButton* getTournamentBackButton() const { return tournamentBackButton; }
    engine::MenuButton* getMusicOffItem() const { return musicOffItem; }
    engine::MenuButton* getMusicOnItem() const { return musicOnItem; }
    engine::MenuButton* getSoundOffItem() const { return soundOffItem; }
    engine::MenuButton* getSoundOnItem() const { return soundOnItem; }
    engine::MenuButton* getTutorialButton() const { return tutorialButton; }
    engine::MenuButton* getShareButton() const { return shareButton; }
    engine::MenuButton* getAchievementsButton() const { return achievementsButton; }
    engine::MenuButton* getSignOutItem() const { return signOutItem; }
    engine::MenuButton* getSignInItem() const { return signInItem; }
    engine::MenuButton* getOptionsBackButton() const { return optionsBackButton; }
    engine::MenuButton* getYesButton() const { return yesButton; }
    engine::MenuButton* getNoButton() const { return noButton; }
    engine::MenuButton* getOkButton() const { return okButton; }

private:
    // The measures every panel is placed by: the window, the background
    // picture, the title picture and its height on screen.
    struct MenuFrame
    {
        float W = 0, H = 0;
        engine::Size background;
        engine::Size title;
        float titleY = 0;
    };
    // One builder per panel, called in this order by init().
    MenuFrame buildBackground();
    void buildMainPanel(const MenuFrame& frame);
    void buildTournamentPanel(const MenuFrame& frame);
    void buildOptionsPanel(const MenuFrame& frame);
    void buildQuitPanel(const MenuFrame& frame);
    void buildInternetNotice(const MenuFrame& frame);
    void buildTopRow(const MenuFrame& frame);

    void click();
    // Removes the keyboard listener once the screen has asked for the next state.
    void leave();
    // The shared path of the four cup buttons.
    void startCup(void (TournamentManager::*createSchedule)(), int gameMode);
    static void endOnlineTutorialOverride();

    bool isBusyFlag = false;
    bool isNoticeShownFlag = false;
    engine::Node* dimPicture = nullptr;
    engine::Node* noticeBoard = nullptr;
    engine::Label* noticeLabel = nullptr;
    engine::Menu* topMenu = nullptr;
    engine::Menu* mainMenu = nullptr;
    engine::Menu* okMenu = nullptr;
    engine::Node* mainPanel = nullptr;
    engine::Node* optionsPanel = nullptr;
    engine::Node* quitPanel = nullptr;
    engine::Node* tournamentPanel = nullptr;
    engine::MenuButton* musicOffItem = nullptr;
    engine::MenuButton* musicOnItem = nullptr;
    engine::MenuButton* soundOffItem = nullptr;
    engine::MenuButton* soundOnItem = nullptr;
    engine::MenuButton* signOutItem = nullptr;
    engine::MenuButton* signInItem = nullptr;
    engine::MenuButton* quitButton = nullptr;
    engine::KeyListenerOwner keys;

    // The other widgets, kept for tests and screenshots.
    engine::Label* coinLabel = nullptr;
    engine::Label* questionLabel = nullptr;
    engine::MenuButton* shopButton = nullptr;
    engine::MenuButton* coinsButton = nullptr;
    engine::MenuButton* exhibitionButton = nullptr;
    engine::MenuButton* multiplayerButton = nullptr;
    engine::MenuButton* optionsButton = nullptr;
    engine::MenuButton* tournamentButton = nullptr;
    engine::MenuButton* worldCupButton = nullptr;
    engine::MenuButton* t20WorldCupButton = nullptr;
    engine::MenuButton* asiaCupButton = nullptr;
    engine::MenuButton* championsTrophyButton = nullptr;
    engine::MenuButton* tournamentBackButton = nullptr;
    engine::MenuButton* tutorialButton = nullptr;
    engine::MenuButton* shareButton = nullptr;
    engine::MenuButton* achievementsButton = nullptr;
    engine::MenuButton* optionsBackButton = nullptr;
    engine::MenuButton* yesButton = nullptr;
    engine::MenuButton* noButton = nullptr;
    engine::MenuButton* okButton = nullptr;
};
