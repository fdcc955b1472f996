/*
 * Starts the game and carries it through launch, background and foreground. The start hook
 * registers the screens and hooks, then creates the application object, which records itself in a
 * file-level pointer for getInstance. After the surface attributes are set, onLaunchFinished fits
 * the design resolution to the frame and switches to the splash state, which needs the screens
 * registered by then. Going to the background saves the state of play and stops animation and
 * music; coming back restarts both and reloads the textures.
 */
#include "app/CricketApplication.h"

#include "app/AppEntry.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "competitions/TournamentManager.h"
#include "core/CricketAudio.h"
#include "core/GameModeTable.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace {
CricketApplication* s_application = nullptr;
SurfaceAttributes s_attributes;
}  // namespace

void cricketStartHook()
{
    engine::log("main: cricketStartHook, creating the application");
    registerGameScreens();
    registerGameHooks();
    // The constructor stores the new object in s_application, so the result of new needs no
    // keeping and a second call creates nothing.
    if (!s_application)
        new CricketApplication();
}

CricketApplication::CricketApplication()
{
    // Registered as the single running application when constructed.
    s_application = this;
}

CricketApplication::~CricketApplication()
{
    // A later object may have taken over the pointer; destroying an older one must not clear it.
    if (s_application == this)
        s_application = nullptr;
}

CricketApplication* CricketApplication::getInstance()
{
    return s_application;
}

void CricketApplication::setContextAttributes()
{
    s_attributes = SurfaceAttributes{8, 8, 8, 8, 24, 8};
}

SurfaceAttributes CricketApplication::getContextAttributes()
{
    return s_attributes;
}

void CricketApplication::chooseDesignResolution(float w, float h, float& dw, float& dh)
{
    // Exact single-precision equality of the two quotients: only frames of
    // exactly one of these aspect ratios get its resolution.
    const float sizes[4][2] = {{1280, 720}, {1280, 736}, {1280, 768}, {1200, 800}};
    for (const auto& s : sizes)
    {
        // volatile makes both quotients be stored as floats, so no extra register precision enters
        // the comparison. A 1920x1280 frame gives 1.5 against 1.78, 1.74 and 1.67, then 1.6 on
        // both sides, so it gets 1200x800.
        volatile float qw = w / s[0];
        volatile float qh = h / s[1];
        if (qw == qh)
        {
            dw = s[0];
            dh = s[1];
            return;
        }
    }
    // No exact match: a 1400x900 frame, for example, ends up here.
    dw = 1280;
    dh = 720;
}

bool CricketApplication::onLaunchFinished()
{
    engine::log("finished launching");
    engine::Director* director = engine::Director::getInstance();
    if (!director->hasOpenGLView())
    {
        // Only when nothing has made the view yet (a device's Java side has).
        director->createView("My Game", 1400, 900);
        director->setFrameZoomFactor(0.75f);
    }
    engine::Size frame = director->getFrameSize();
    engine::log("screen size = (%f, %f)", frame.width, frame.height);
    float dw = 1280, dh = 720;
    chooseDesignResolution(frame.width, frame.height, dw, dh);
    director->setDesignResolutionSize(dw, dh, engine::ResolutionPolicy::SHOW_ALL);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);
    MainstateManager::getInstance()->switchState(STATE_SPLASH_SCREEN, TRANSITION_NONE, -1);
    return true;
}

void CricketApplication::onEnterBackground()
{
    engine::log("enterd into background");
    MainstateManager* m = MainstateManager::getInstance();
    m->setInningStatistics();
    // The cup in play is saved as well, whatever screen is up.
    const GameModeDef* mode = gameModeDef(m->getGamemode());
    if (mode && mode->kind == GameModeKind::Cup)
        TournamentManager::getInstance()->saveTournamentInPlay();
    engine::Director::getInstance()->stopAnimation();
    CricketAudio::getInstance()->pauseMusic();
}

void CricketApplication::onEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    CricketAudio::getInstance()->resumeMusic();
    // Textures can be lost with the drawing context while the app is in the background.
    if (engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache())
        cache->reloadAllTextures();
}
