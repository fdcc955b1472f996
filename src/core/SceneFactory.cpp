// One line per screen state. Each screen's create() replaces its placeholder
// here when the screen is built.
#include "core/SceneFactory.h"

#include "core/GameTypes.h"
#include "core/PlaceholderLayer.h"
#include "menus/AboutScreen.h"
#include "menus/HelpScene.h"
#include "menus/MainMenu.h"
#include "menus/SplashScreen.h"
#include "menus/TutorialPages.h"

namespace {
// Built on the first call, so it can be used from any other initialiser. While the function is
// empty the switch in createLayerForState decides.
std::function<engine::Layer*(int)>& factoryOverride()
{
    static std::function<engine::Layer*(int)> f;
    return f;
}
}  // namespace

// Replaces any earlier override. The setting lasts for the rest of the run, so a caller has to put
// an empty function back to get the switch again.
void setSceneFactoryOverride(std::function<engine::Layer*(int)> factory)
{
    factoryOverride() = std::move(factory);
}

engine::Layer* createLayerForState(int state)
{
    // The override comes before the switch and its answer is final: a null from it is returned as
    // it is, without trying the state's usual screen.
    if (factoryOverride())
        return factoryOverride()(state);
    switch (state)
    {
        case STATE_SPLASH_SCREEN:
            return SplashScreen::create();
        case STATE_RESUME_MENU:
            return PlaceholderLayer::create("Resume Menu");
        case STATE_FIXTURES:
            return PlaceholderLayer::create("Fixtures");
        case STATE_PLAYER_SELECTION:
            return PlaceholderLayer::create("Player Selection");
        case STATE_SQUAD_SUMMARY:
            return PlaceholderLayer::create("Squad Summary");
        case STATE_TOSS_SELECTION:
            return PlaceholderLayer::create("Toss Selection");
        case STATE_INGAME:
            return PlaceholderLayer::create("Match");
        case STATE_MATCH_SUMMARY:
            return PlaceholderLayer::create("Match Summary");
        case STATE_TOURNAMENT_SELECTION:
            return PlaceholderLayer::create("Tournament Selection");
        case STATE_TOURNAMENT_MENU:
            return PlaceholderLayer::create("Tournament Menu");
        case STATE_MENU_HELP:
            return MenuHelpScene::create();
        case STATE_ABOUT:
            return About::create();
        // The three event states carry the same title as STATE_TOURNAMENT_SELECTION, so their
        // placeholders look alike and only the state id tells them apart.
        case STATE_LATEST_EVENT:
            return PlaceholderLayer::create("Tournament Selection");
        case STATE_T20_WORLDCUP_EVENT:
            return PlaceholderLayer::create("Tournament Selection");
        case STATE_IPL_EVENT:
            return PlaceholderLayer::create("Tournament Selection");
        case STATE_MANAGE_PLAYERS:
            return PlaceholderLayer::create("Manage Players");
        case STATE_SHOP_MENU:
            return PlaceholderLayer::create("Shop");
        case STATE_MAIN_MENU:
            return MainMenuSelection::create();
        case STATE_TEAM_SELECTION:
            return PlaceholderLayer::create("Team Selection");
        case STATE_TUTORIAL:
            return TutorialState::create();
        // A failed create() also ends in null, so a caller that must tell the two cases apart has
        // to ask stateHasScreen.
        default:
            return nullptr;
    }
}

void applyStateExtra(int state, engine::Layer* layer, int extra)
{
    // Lets a caller pass on the result of createLayerForState without testing it for null first.
    if (!layer)
        return;
    switch (state)
    {
        case STATE_LATEST_EVENT:
            // TournamentSelection::checkForUnlock(ITEM_ASIA_CUP) once the screen is built.
            break;
        case STATE_T20_WORLDCUP_EVENT:
            // TournamentSelection::checkForUnlock(ITEM_T20_WORLDCUP_2016) once the screen is built.
            break;
        case STATE_SHOP_MENU:
            // ShopMenu::showCurrentNode(extra) for extra 0, 1 or 2 once the screen is built.
            (void)extra;
            break;
        default:
            break;
    }
}

// Answers from the id alone, without building a layer or asking the override. The cases repeat
// those of createLayerForState, so a new screen has to be added to both; if it were added only
// there, its layer could be built while this still returned false.
bool stateHasScreen(int state)
{
    switch (state)
    {
        case STATE_SPLASH_SCREEN:
        case STATE_RESUME_MENU:
        case STATE_FIXTURES:
        case STATE_PLAYER_SELECTION:
        case STATE_SQUAD_SUMMARY:
        case STATE_TOSS_SELECTION:
        case STATE_INGAME:
        case STATE_MATCH_SUMMARY:
        case STATE_TOURNAMENT_SELECTION:
        case STATE_TOURNAMENT_MENU:
        case STATE_MENU_HELP:
        case STATE_ABOUT:
        case STATE_LATEST_EVENT:
        case STATE_T20_WORLDCUP_EVENT:
        case STATE_IPL_EVENT:
        case STATE_MANAGE_PLAYERS:
        case STATE_SHOP_MENU:
        case STATE_MAIN_MENU:
        case STATE_TEAM_SELECTION:
        case STATE_TUTORIAL:
            return true;
        default:
            return false;
    }
}
