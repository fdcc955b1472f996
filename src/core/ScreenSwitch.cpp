// MainstateManager::switchState: every screen change of the game.
#include "core/GameModeTable.h"
#include "core/MainstateManager.h"
#include "core/MultiplayerManager.h"
#include "core/ScreenStates.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

// A missing texture cache is allowed for; then only the sprite frames are dropped.
void purgePictureCaches()
{
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    if (engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache())
        cache->removeAllTextures();
}
}  // namespace

// Falls back step by step: no row gives "Game Open", a row with a name gives that name, and a row
// without one gives the report of the current game mode, or "Ingame Screen" when the mode is
// unknown.
std::string MainstateManager::reportNameForState(int state) const
{
    const ScreenStateDef* def = screenstates::find(state);
    if (!def)
        return "Game Open";
    if (def->reportName)
        return def->reportName;
    // The match reports the game mode it plays.
    const GameModeDef* mode = gameModeDef(gameMode);
    return mode ? mode->ingameReport : "Ingame Screen";
}

void MainstateManager::switchState(int state, int transition, int extra)
{
    // Refused before anything is touched, so the running screen, the caches and currentState stay
    // as they were. The range test relies on the transition constants being consecutive.
    if (transition < TRANSITION_NONE || transition > TRANSITION_SLIDE_FROM_LEFT)
    {
        engine::log("switchState: transition %d refused (state %d)", transition, state);
        return;
    }
    // A state whose row builds no layer keeps an empty scene; a state without a
    // row has no screen and shows the main menu.
    const ScreenStateDef* def = screenstates::find(state);
    if (!def)
    {
        // A state without a screen would leave an empty dead end on screen.
        engine::log("switchState: state %d has no screen; showing the main menu", state);
        state = STATE_MAIN_MENU;
    }
    engine::log("switchState to %d", state);
    // Looked up again because the state may just have become the main menu, whose row supplies the
    // create and extra step used below.
    def = screenstates::find(state);
    // Separates a scene that is meant to be empty from a create() that failed; both give a null
    // layer, but only the failure falls back to the main menu.
    const bool emptyScene = def && !def->create;

    // Has to come before the new layer is built, or the pictures that layer loads would be dropped
    // from the caches again.
    purgePictureCaches();
    engine::Scene* scene = engine::Scene::create();

    if (state == STATE_INGAME)
    {
        matchInProgress = true;
        saveCurrentMatchRms();  // nothing is written in online play
    }

    engine::Layer* layer = emptyScene ? nullptr : screenstates::createLayer(state);
    if (!layer && !emptyScene)
    {
        if (state != STATE_MAIN_MENU)
        {
            engine::log(
                "switchState: the screen of state %d could not be built; showing the main menu",
                state);
            // Recurses once at most, since a main menu that fails does not get here. The inner
            // call does the whole switch, so this one must stop. The extra value belonged to the
            // failed screen and is replaced by -1.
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
            // Becomes null when the match layer is not a MultiplayerManager, which also clears the
            // listener of an earlier match.
            session.multiplayerListener = dynamic_cast<MultiplayerManager*>(layer);
            break;
        default:
            break;
    }
    if (layer && def && def->extraStep)
        def->extraStep(layer, extra);
    std::string reportName = reportNameForState(state);

    engine::Director* director = engine::Director::getInstance();
    // Only a running scene can be replaced. The first switch starts the director instead, and its
    // transition is ignored.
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

    // Set last, so while the layer is built and its extra step runs, currentState still names the
    // screen being left.
    currentState = state;
    sendScreenId(reportName);
}
