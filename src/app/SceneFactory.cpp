// The game's screen-state table: one row per state that has a screen, with its
// report name, its create function and its extra step.
#include "app/SceneFactory.h"

#include "core/GameTypes.h"
#include "core/ScreenStates.h"
#include "match/GameviewLayer.h"
#include "menus/AboutScreen.h"
#include "menus/Fixtures.h"
#include "menus/HelpScene.h"
#include "menus/MainMenu.h"
#include "menus/ManagePlayers.h"
#include "menus/ShopMenu.h"
#include "menus/SplashScreen.h"
#include "menus/TournamentMenu.h"
#include "menus/TournamentSelection.h"
#include "menus/TutorialPages.h"
#include "prematch/PlayerSelectionState.h"
#include "prematch/ResumeMenu.h"
#include "prematch/SquadSummary.h"
#include "prematch/TeamSelection.h"
#include "prematch/TossSelectionState.h"
#include "scoring/MatchSummaryState.h"

namespace {
template <typename Screen>
engine::Layer* make()
{
    return Screen::create();
}

// The event screens open the unlock panel of their cup when it is still locked.
void latestEventExtra(engine::Layer* layer, int)
{
    if (auto* screen = dynamic_cast<TournamentSelection*>(layer))
        screen->checkForUnlock(ITEM_ASIA_CUP);
}
void t20WorldCupEventExtra(engine::Layer* layer, int)
{
    if (auto* screen = dynamic_cast<TournamentSelection*>(layer))
        screen->checkForUnlock(ITEM_T20_WORLDCUP_2016);
}
// The shop opens on the page the extra names (0..2; a number without a page
// leaves it on its first page).
void shopExtra(engine::Layer* layer, int extra)
{
    if (extra < 0 || extra > 2)
        return;
    if (auto* shop = dynamic_cast<ShopMenu*>(layer))
        shop->showCurrentNode(extra);
}

std::vector<ScreenStateDef> gameScreens()
{
    return {
        {STATE_SPLASH_SCREEN, "Splash Screen", make<SplashScreen>},
        {STATE_RESUME_MENU, "Resume Menu", make<ResumeMenu>},
        {STATE_FIXTURES, "Fixtures Screen", make<Fixtures>},
        {STATE_PLAYER_SELECTION, "Player Selection Screen", make<PlayerSelectionState>},
        {STATE_SQUAD_SUMMARY, "Squad Screen", make<SquadSummary>},
        {STATE_TOSS_SELECTION, "Toss Selection Screen", make<TossSelectionState>},
        {STATE_INGAME, nullptr, make<GameviewLayer>},
        {STATE_MATCH_SUMMARY, "MatchSummary Screen", make<MatchSummaryState>},
        {STATE_TOURNAMENT_SELECTION, "Tournament Screen", make<TournamentSelection>},
        {STATE_TOURNAMENT_MENU, "Tournament Menu", make<TournamentMenu>},
        {STATE_MENU_HELP, "Help Screen", make<MenuHelpScene>},
        {STATE_ABOUT, "About Screen", make<About>},
        // Its scene stays empty: nothing in this build asks for it.
        {STATE_FACEBOOK_LEADERBOARD, "Facebook leaderboard Screen", nullptr},
        {STATE_LATEST_EVENT, "Latest Event Screen", make<TournamentSelection>, latestEventExtra},
        {STATE_T20_WORLDCUP_EVENT, "T20 WorldCup Event Screen", make<TournamentSelection>,
         t20WorldCupEventExtra},
        {STATE_IPL_EVENT, "IPL Event Screen", make<TournamentSelection>},
        {STATE_MANAGE_PLAYERS, "Manage Players", make<ManagePlayers>},
        {STATE_SHOP_MENU, "Shop Menu Screen", make<ShopMenu>, shopExtra},
        {STATE_MAIN_MENU, "Main Menu Selection Screen", make<MainMenuSelection>},
        {STATE_TEAM_SELECTION, "Main Menu Selection Screen", make<TeamSelection>},
        {STATE_TUTORIAL, "Game Open", make<TutorialState>},
    };
}
}  // namespace

void registerGameScreens()
{
    screenstates::registerTable(gameScreens());
}
