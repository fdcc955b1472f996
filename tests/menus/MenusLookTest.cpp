// How the menus, the squad editor, the cup hub and its fixtures look at each
// design resolution (see ScreenLook.h); at five frame sizes each is also drawn
// into build/screenshots/menus/ for a person to look at.
#include "MenusFixture.h"
#include "ScreenLook.h"
#include "engine/Widgets.h"
#include "menus/AboutScreen.h"
#include "menus/Fixtures.h"
#include "menus/HelpScene.h"
#include "menus/MainMenu.h"
#include "menus/ManagePlayers.h"
#include "menus/SplashScreen.h"
#include "menus/TournamentMenu.h"
#include "menus/TutorialPages.h"

using engine::Node;
using engine::Vec2;
using screenlook::Shot;

// Builds a table of named shots and hands it to the look checks in all three tests. Each entry
// pairs a name with a function that brings the game to one state and returns the screen standing
// there. Some entries open a state directly, while others go on to press a button through its
// handler and run frames before returning. The shots of one test share the manager, its coins and
// the cup, so an entry sets up what it depends on instead of counting on the one before it.
class MenusLookTest : public MenusTest
{
protected:
    // Runs once per test, not once per shot; the fresh cup comes after the base set-up.
    void SetUp() override
    {
        MenusTest::SetUp();
        startFreshCup();
    }

    // Reaches the editor as a player would, through the main menu's multiplayer button, not by
    // switching to a state.
    ManagePlayers* openSquadEditor()
    {
        // Adds the price of a match on top of the present balance, so the coins grow with each
        // call.
        manager()->incrementCoins(manager()->getMultiplayerMatchCost());
        // Must come before the press: with the connection off, the same button leaves the main
        // menu showing, as main_menu_notice below relies on.
        manager()->setInternetConnectionAvailable(true);
        openScreen(STATE_MAIN_MENU);
        screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
        frames(2);
        return screen<ManagePlayers>();
    }
    // The hub of a cup the user's side played to its end, won or lost.
    Node* openFinishedCup(bool userWins)
    {
        setUpCupMatch(TOURNAMENT_ASIACUP);
        // Reports one result after another until the cup says it is completed. A win is passed as
        // 30, 12, 10, 12 and a loss as 10, 12, 30, 12. The limit of 100 ends the loop even if
        // completion is never reported.
        for (int i = 0; i < 100 && !cup()->getIsTournamentCompleted(); ++i)
            cup()->setUserMatchWinner(userWins, userWins ? 30 : 10, 12, userWins ? 10 : 30, 12);
        // Opened only after the results are in, so the hub starts from the cup's final state.
        openScreen(STATE_TOURNAMENT_MENU);
        return screen<TournamentMenu>();
    }

    // Building the list opens nothing; a screen appears only when its function is called. The
    // functions capture this, so they may be called only while the test object lives.
    std::vector<Shot> shots()
    {
        return {
            {"main_menu",
             [this]() -> Node* {
                 openScreen(STATE_MAIN_MENU);
                 return screen<MainMenuSelection>();
             }},
            {"main_menu_cups",
             [this]() -> Node* {
                 openScreen(STATE_MAIN_MENU);
                 screen<MainMenuSelection>()->onTournamentButton(nullptr);
                 // The cup picture is taken 60 frames after the press, where the dialogs wait only
                 // 2.
                 frames(60);
                 return screen<MainMenuSelection>();
             }},
            {"quit_dialog",
             [this]() -> Node* {
                 openScreen(STATE_MAIN_MENU);
                 screen<MainMenuSelection>()->onExitButton(nullptr);
                 frames(2);
                 return screen<MainMenuSelection>();
             }},
            {"main_menu_notice",
             [this]() -> Node* {
                 manager()->setInternetConnectionAvailable(false);
                 openScreen(STATE_MAIN_MENU);
                 screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
                 frames(2);
                 // Restored only after the notice has had its two frames, so that later shots find
                 // the connection on again.
                 manager()->setInternetConnectionAvailable(true);
                 return screen<MainMenuSelection>();
             }},
            {"my_squad", [this]() -> Node* { return openSquadEditor(); }},
            {"my_squad_scrolled",
             [this]() -> Node* {
                 ManagePlayers* m = openSquadEditor();
                 engine::ui::ScrollView* list = m->getScrollView();
                 // Part-way down: rows stand cut at both edges of the list.
                 list->setInnerContainerPosition(list->getInnerContainerPosition() + Vec2(0, 130));
                 frames(1);
                 return m;
             }},
            {"player_editing",
             [this]() -> Node* {
                 ManagePlayers* m = openSquadEditor();
                 // This handler is given the button of entry 0 as its sender, where the other
                 // handlers called here get nullptr.
                 m->onUpdatePlayerButton(m->getUpdateButton(0));
                 frames(2);
                 return m;
             }},
            {"hub",
             [this]() -> Node* {
                 setUpCupMatch(TOURNAMENT_ASIACUP);
                 openScreen(STATE_TOURNAMENT_MENU);
                 return screen<TournamentMenu>();
             }},
            {"hub_standings",
             [this]() -> Node* {
                 setUpCupMatch(TOURNAMENT_WORLDCUP);
                 openScreen(STATE_TOURNAMENT_MENU);
                 // The standings are opened from the hub's own button, so the shot still returns
                 // the hub.
                 screen<TournamentMenu>()->onStandingsButton(nullptr);
                 frames(2);
                 return screen<TournamentMenu>();
             }},
            {"hub_champion", [this]() -> Node* { return openFinishedCup(true); }},
            {"hub_runner_up", [this]() -> Node* { return openFinishedCup(false); }},
            {"fixtures",
             [this]() -> Node* {
                 setUpCupMatch(TOURNAMENT_WORLDCUP);
                 openScreen(STATE_FIXTURES);
                 return screen<Fixtures>();
             }},
            {"splash",
             [this]() -> Node* {
                 openScreen(STATE_SPLASH_SCREEN);
                 // With the one frame from openScreen this makes 151, and the splash must still be
                 // the current screen by then.
                 frames(150);
                 return screen<SplashScreen>();
             }},
            {"about",
             [this]() -> Node* {
                 openScreen(STATE_ABOUT);
                 return screen<About>();
             }},
            {"help",
             [this]() -> Node* {
                 openScreen(STATE_MENU_HELP);
                 return screen<MenuHelpScene>();
             }},
            {"tutorial",
             [this]() -> Node* {
                 openScreen(STATE_TUTORIAL);
                 return screen<TutorialState>();
             }},
        };
    }
};

TEST_F(MenusLookTest, EveryScreenFitsAndIsCoveredAtEachDesignResolution)
{
    // Passes a function that makes the list, not the list itself. The other two tests do the same,
    // so an entry added to shots() reaches all three.
    screenlook::expectEveryShotFits([this] { return shots(); });
}

TEST_F(MenusLookTest, NothingCrossesAPanelsFrameAtAnyFrameSize)
{
    screenlook::expectNothingCrossesAFrame([this] { return shots(); });
}

TEST_F(MenusLookTest, ScreenshotsAtEveryFrameSize)
{
    screenlook::saveShots("menus", [this] { return shots(); });
}
