// MainstateManager::switchState: every screen change of the game.
#include "core/MainstateManager.h"
#include "core/MultiplayerManager.h"
#include "core/SceneFactory.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#if __has_include("engine/TextureCache.h")
#include "engine/TextureCache.h"
#define CRICKET_HAVE_TEXTURE_CACHE 1
#endif
#if __has_include("engine/SpriteFrameCache.h")
#include "engine/SpriteFrameCache.h"
#define CRICKET_HAVE_SPRITE_FRAME_CACHE 1
#endif

namespace {
const char* const kIngameNames[15] = {
    "Ingame QUICK_PLAY",
    "Ingame TOURNAMENT_WC_T20",
    "Ingame TOURNMENT_IPL",
    "Ingame TOURNAMENT_WORLDCUP",
    "Ingame TOURNAMENT_CHAMPIONSTROPHY",
    "Ingame TOURNAMENT_ASIACUP",
    "Ingame TOURNAMENT_T20WORLDCUP_2016",
    "Ingame TOURNMENT_IPL2016",
    "Ingame SERIES_INDIA_SOUTHAFRICA",
    "Ingame SERIES_WI_SRILANKA",
    "Ingame SERIES_PAKISTAN_ENGLAND",
    "Ingame SERIES_IRELAND_ZIMBABWE",
    "Ingame SERIES_AFGHANISTAN_ZIMBABWE",
    "Ingame SERIES_INDIA_AUSTRALIA",
    "Ingame Multiplayer",
};

void purgePictureCaches()
{
#ifdef CRICKET_HAVE_SPRITE_FRAME_CACHE
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
#endif
#ifdef CRICKET_HAVE_TEXTURE_CACHE
    if (engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache())
        cache->removeAllTextures();
#endif
}
}  // namespace

std::string MainstateManager::reportNameForState(int state) const
{
    switch (state)
    {
        case STATE_SPLASH_SCREEN:
            return "Splash Screen";
        case STATE_RESUME_MENU:
            return "Resume Menu";
        case STATE_FIXTURES:
            return "Fixtures Screen";
        case STATE_PLAYER_SELECTION:
            return "Player Selection Screen";
        case STATE_SQUAD_SUMMARY:
            return "Squad Screen";
        case STATE_TOSS_SELECTION:
            return "Toss Selection Screen";
        case STATE_INGAME:
            return (gameMode >= 0 && gameMode <= 14) ? kIngameNames[gameMode] : "Ingame Screen";
        case STATE_MATCH_SUMMARY:
            return "MatchSummary Screen";
        case STATE_TOURNAMENT_SELECTION:
            return "Tournament Screen";
        case STATE_TOURNAMENT_MENU:
            return "Tournament Menu";
        case STATE_MENU_HELP:
            return "Help Screen";
        case STATE_ABOUT:
            return "About Screen";
        case STATE_FACEBOOK_LEADERBOARD:
            return "Facebook leaderboard Screen";
        case STATE_LATEST_EVENT:
            return "Latest Event Screen";
        case STATE_T20_WORLDCUP_EVENT:
            return "T20 WorldCup Event Screen";
        case STATE_IPL_EVENT:
            return "IPL Event Screen";
        case STATE_MANAGE_PLAYERS:
            return "Manage Players";
        case STATE_SHOP_MENU:
            return "Shop Menu Screen";
        case STATE_MAIN_MENU:
            return "Main Menu Selection Screen";
        case STATE_TEAM_SELECTION:
            return "Main Menu Selection Screen";
        default:
            return "Game Open";
    }
}

void MainstateManager::switchState(int state, int transition, int extra)
{
    if (transition < TRANSITION_NONE || transition > TRANSITION_SLIDE_FROM_LEFT)
    {
        engine::log("switchState: transition %d refused (state %d)", transition, state);
        return;
    }
    // State 18 is a screen state whose scene stays empty (nothing in this build
    // asks for it); every other state without a screen shows the main menu.
    const bool emptyScene = state == STATE_FACEBOOK_LEADERBOARD;
    if (!emptyScene && !stateHasScreen(state))
    {
        // A state without a screen would leave an empty dead end on screen.
        engine::log("switchState: state %d has no screen; showing the main menu", state);
        state = STATE_MAIN_MENU;
    }
    engine::log("switchState to %d", state);

    purgePictureCaches();
    engine::Scene* scene = engine::Scene::create();

    if (state == STATE_INGAME)
        saveCurrentMatchRms();  // nothing is written in online play

    engine::Layer* layer = emptyScene ? nullptr : createLayerForState(state);
    if (!layer && !emptyScene)
    {
        if (state != STATE_MAIN_MENU)
        {
            engine::log(
                "switchState: the screen of state %d could not be built; showing the main menu",
                state);
            switchState(STATE_MAIN_MENU, transition, -1);
            return;
        }
        engine::log("switchState: the main menu could not be built");
    }
    else if (layer)
    {
        scene->addChild(layer);
    }

    switch (state)
    {
        case STATE_RESUME_MENU:
        case STATE_TOURNAMENT_SELECTION:
            gameSceneState = false;
            break;
        case STATE_INGAME:
            multiplayerListener = dynamic_cast<MultiplayerManager*>(layer);
            break;
        default:
            break;
    }
    applyStateExtra(state, layer, extra);
    std::string reportName = reportNameForState(state);

    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
    {
        if (transition == TRANSITION_SLIDE_FROM_RIGHT)
            director->replaceScene(engine::TransitionSlideInR::create(0.25f, scene));
        else if (transition == TRANSITION_SLIDE_FROM_LEFT)
            director->replaceScene(engine::TransitionSlideInL::create(0.25f, scene));
        else
            director->replaceScene(scene);
    }
    else
    {
        director->runWithScene(scene);
    }

    currentState = state;
    sendScreenId(reportName);
}
