/*
 * Builds a match behind a loading screen and then hands control to it. The first update creates
 * the pitch view, the actors' layer and the canvas, all hidden; later updates run one entry of the
 * load table per frame, which keeps the progress bar moving. When the table is done the loading
 * picture fades, and startPlay shows the layers, stops this layer's own update and either starts
 * play or, online, begins waiting for the opponent. After that the layer mainly passes on network
 * events: connection and loss go to the canvas, and messages go to a link created when the first
 * one arrives.
 */
#include "match/GameviewLayer.h"

#include <algorithm>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/Records.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameTutorial.h"
#include "match/GameplayLayer.h"
#include "match/OnlineSeam.h"
#include "match/bindings/Bindings.h"
#include "scoring/ScoreBar.h"

// Set at the end of a successful init and cleared by the destructor, so it is null when no root is
// alive.
GameviewLayer* GameviewLayer::instance = nullptr;

namespace {
// The 35 load steps: the pitch view's eight, then the actors' 27.
template <void (GameplayLayer::*Step)()>
void pitchStep(GameviewLayer* root)
{
    (root->gameplayLayer->*Step)();
}
// Taking the member function as a template argument turns each load step into a plain function of
// one type, so steps of two different classes can share one constant table. The layer pointer is
// read when the step runs, so no entry may be called before the first update has created the
// layers.
template <void (BowlingViewLayer::*Step)()>
void actorsStep(GameviewLayer* root)
{
    (root->bowlingViewLayer->*Step)();
}

// Order matters here: entries 0 to 7 are the pitch view's and 8 to 34 the actors'. update() finds
// them with the literal bounds 7, 8 and 26, so adding or removing a step means changing those
// together with kLoadSteps. A table with too few entries would still compile and leave null
// pointers at its end.
constexpr GameviewLayer::LoadStep kLoadTable[GameviewLayer::kLoadSteps] = {
    pitchStep<&GameplayLayer::Load_1>,
    pitchStep<&GameplayLayer::Load_2>,
    pitchStep<&GameplayLayer::Load_3>,
    pitchStep<&GameplayLayer::Load_4>,
    pitchStep<&GameplayLayer::Load_5>,
    pitchStep<&GameplayLayer::Load_6>,
    pitchStep<&GameplayLayer::Load_7>,
    pitchStep<&GameplayLayer::Load_8>,
    actorsStep<&BowlingViewLayer::Load_1>,
    actorsStep<&BowlingViewLayer::Load_2>,
    actorsStep<&BowlingViewLayer::Load_3>,
    actorsStep<&BowlingViewLayer::Load_4>,
    actorsStep<&BowlingViewLayer::Load_5>,
    actorsStep<&BowlingViewLayer::Load_6>,
    actorsStep<&BowlingViewLayer::load_offdrive>,
    actorsStep<&BowlingViewLayer::load_sweep>,
    actorsStep<&BowlingViewLayer::load_squaredrive>,
    actorsStep<&BowlingViewLayer::load_pull>,
    actorsStep<&BowlingViewLayer::load_defense>,
    actorsStep<&BowlingViewLayer::load_latecut>,
    actorsStep<&BowlingViewLayer::load_ondrive>,
    actorsStep<&BowlingViewLayer::load_legglance>,
    actorsStep<&BowlingViewLayer::load_straightdrive>,
    actorsStep<&BowlingViewLayer::load_offloft>,
    actorsStep<&BowlingViewLayer::load_straightloft>,
    actorsStep<&BowlingViewLayer::load_slogsweep>,
    actorsStep<&BowlingViewLayer::load_reversesweep>,
    actorsStep<&BowlingViewLayer::load_hook>,
    actorsStep<&BowlingViewLayer::load_idle>,
    actorsStep<&BowlingViewLayer::load_uppercut>,
    actorsStep<&BowlingViewLayer::load_squareloft>,
    actorsStep<&BowlingViewLayer::load_fastBowler>,
    actorsStep<&BowlingViewLayer::load_legspinBowler>,
    actorsStep<&BowlingViewLayer::load_offspinBowler>,
    actorsStep<&BowlingViewLayer::load_idleBowler>,
};
}  // namespace

GameviewLayer* GameviewLayer::create()
{
    return engine::createHelper(new (std::nothrow) GameviewLayer());
}

engine::Scene* GameviewLayer::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    // If the root could not be created, the scene is still returned, but empty.
    if (GameviewLayer* root = create())
        scene->addChild(root);
    return scene;
}

GameviewLayer* GameviewLayer::getInstance()
{
    return instance;
}

bool GameviewLayer::init()
{
    if (!engine::Layer::init())
        return false;
    std::copy(std::begin(kLoadTable), std::end(kLoadTable), loadTable);
    // The figures' files are parsed on worker threads while the loading screen
    // shows; the load steps below then find them parsed. Only what this match
    // loads: the opponent's figures are drawn only online.
    std::vector<std::string> figures = {"animation/batsman",
                                        "animation/bowling",
                                        "animation/Fielder",
                                        "animation/keeper",
                                        "animation/pitch_pointer",
                                        "animation/umpire_animation",
                                        "animation/pitch_runner.ExportJson",
                                        "animation/wicket_animation.ExportJson",
                                        "art/flipboards"};
    if (MainstateManager::getInstance()->getGamemode() == MULTIPLAYER)
        figures.insert(figures.end(), {"animation/batsman_opponent", "animation/bowling_opponent",
                                       "animation/Fielder_opponent", "animation/keeper_opponent"});
    engine::ArmatureDataManager::getInstance()->prepareArmatureFolders(figures);
    engine::Size win = engine::Director::getInstance()->getVisibleSize();

    loadingBackground = engine::Sprite::create("art/splash_screen.png");
    loadingBackground->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(loadingBackground);
    // The loading screen's children are placed in window points: the
    // background is a full-screen picture centred on the window.
    engine::Vec2 origin(loadingBackground->getContentSize().width / 2 - win.width / 2,
                        loadingBackground->getContentSize().height / 2 - win.height / 2);

    loadingBarBackground = engine::Sprite::create("LoadingScreen/loading_bar_bg_tutorial.png");
    // Adding origin turns a window point into a point inside the background picture. For a 1280 x
    // 720 picture in a 1136 x 640 window, origin is (72, 40), so the bar lands at (640, 140):
    // centred, and 100 points above the window's lower edge.
    loadingBarBackground->setPosition(origin + engine::Vec2(win.width / 2, 100));
    loadingBackground->addChild(loadingBarBackground);

    loadingBar = engine::Sprite::create("LoadingScreen/loading_bar_tutorial.png");
    // Anchored at its left edge, so the bar grows to the right as its rectangle widens.
    loadingBar->setAnchorPoint(engine::Vec2(0, 0.5f));
    loadingBar->setPosition(engine::Vec2(0, loadingBarBackground->getContentSize().height / 2));
    loadingBarBackground->addChild(loadingBar);
    // The full rectangle is taken before the bar is emptied, so it can fill.
    fullBarRect = loadingBar->getTextureRect();
    shownBarRect =
        engine::Rect(fullBarRect.origin.x, fullBarRect.origin.y, 0, fullBarRect.size.height);
    loadingBar->setTextureRect(shownBarRect);

    loadingBarLight = engine::Sprite::create("LoadingScreen/loading_bar_light_tutorial.png");
    loadingBarLight->setPosition(engine::Vec2(0, fullBarRect.size.height * 0.5f + 5));
    loadingBarLight->setVisible(false);
    loadingBar->addChild(loadingBarLight);

    // The bar's position already includes origin's y, so it must not be added again for the
    // labels.
    float labelY = loadingBarBackground->getPosition().y - 40;
    auto* percentageBg = engine::Sprite::create("LoadingScreen/loading_percentage_bg_tutorial.png");
    percentageBg->setPosition(engine::Vec2(origin.x + win.width * 0.5f, labelY));
    loadingBackground->addChild(percentageBg);

    percentageLabel = engine::Label::create("0 %", "fonts/tahomabd.ttf", 30);
    percentageLabel->setPosition(engine::Vec2(origin.x + win.width * 0.5f, labelY));
    loadingBackground->addChild(percentageLabel, 10);

    isLoading = true;
    // The layers are left to the first update, so init only has to put up the loading screen.
    isFirstFrame = true;
    scheduleUpdate();
    gameplayLoadIndex = actorsLoadIndex = 0;
    loadingTimer = 0.0f;
    // One second, used twice: as the wait before the first load step and as the time between the
    // last step and the start of play.
    loadingDelay = 1.0f;
    instance = this;
    return true;
}

GameviewLayer::~GameviewLayer()
{
    // A new root may already have taken the pointer before the old one is destroyed; the test
    // keeps the old one from clearing it.
    if (instance == this)
        instance = nullptr;
    removeBindings(*this);
    // The manager outlives this layer, so it must not be left with a listener that has been
    // destroyed.
    MainstateManager::getInstance()->clearMultiplayerListener(this);
}

void GameviewLayer::update(float dt)
{
    if (isFirstFrame)
    {
        // The clock starts here and not in init, so the time logged in startPlay covers the work
        // done by updates.
        loadStartTime = MainstateManager::monotonicSeconds();
        // The parts ask the match through their ports from their first step on.
        installBindings(*this);
        gameplayLayer = GameplayLayer::create();
        isLoading = true;
        addChild(gameplayLayer);
        // The layers stay hidden while they are half built; startPlay shows them.
        gameplayLayer->setVisible(false);
        bowlingViewLayer = BowlingViewLayer::create();
        addChild(bowlingViewLayer);
        bowlingViewLayer->setVisible(false);
        canvasLayer = CanvasLayer::create();
        canvasLayer->setVisible(false);
        addChild(canvasLayer);
        isFirstFrame = false;
    }

    // The timer first measures the wait before loading, and is set back to zero after the last
    // step to measure the fade.
    loadingTimer += dt;
    if (!isLoading)
    {
        if (loadingTimer >= loadingDelay)
        {
            startPlay();
            // Leaving at once is necessary: startPlay has removed the loading sprites and nulled
            // their pointers, which the fade and updateProgress would otherwise use.
            return;
        }
        // Each frame takes off the share of 255 that dt is of the delay, and the stored value is
        // cut to a whole number. At dt = 0.016 the share is 4.08, so 255 becomes 250.92 and is
        // stored as 250. Losing 5 a frame, the picture reaches the floor of 5 after 50 frames,
        // about 0.8 s, and stays there until play starts.
        float opacity =
            static_cast<float>(loadingBackground->getOpacity()) - 255.0f / loadingDelay * dt;
        int value = static_cast<int>(std::clamp(opacity, 5.0f, 255.0f));
        loadingBackground->setOpacity(static_cast<engine::uint8>(value));
        loadingBar->setOpacity(static_cast<engine::uint8>(value));
        percentageLabel->setOpacity(static_cast<engine::uint8>(value));
    }

    // The timer is not reset between steps, so once the first second has passed this runs one step
    // per frame. The else below means the actors' steps begin on the frame after the eighth pitch
    // step, and during the fade neither branch runs.
    if (gameplayLoadIndex <= 7 && loadingTimer >= loadingDelay)
    {
        loadTable[gameplayLoadIndex](this);
        gameplayLoadIndex += 1;
        // The light at the bar's tip appears once three steps are done; before that the filled
        // part is very short.
        if (gameplayLoadIndex > 2)
            loadingBarLight->setVisible(true);
    }
    else if (isLoading && gameplayLoadIndex > 7 && actorsLoadIndex <= 26)
    {
        // The actors' entries follow the eight pitch steps in the table, so their own index is
        // shifted by 8.
        loadTable[8 + actorsLoadIndex](this);
        actorsLoadIndex += 1;
        if (actorsLoadIndex > 26)
        {
            // The batsman is handed over only after the last actors' step, when the actors' layer
            // is complete, and before startPlay calls startGameplay.
            gameplayLayer->setBatsman(bowlingViewLayer->batsman);
            gameplayLayer->setBowler(bowlingViewLayer->bowler);
            isLoading = false;
            // Restarting the timer gives the fade its full delay; without it the old value would
            // already be past the limit and play would start on the next frame.
            loadingTimer = 0.0f;
            loadingBarLight->setVisible(false);
        }
    }
    // The pictures of what the steps built are decoded a slice at a time while
    // the loading screen shows, so no frame of play waits for one.
    engine::Director::getInstance()->prepareToDraw(this);
    updateProgress();
}

void GameviewLayer::updateProgress()
{
    // Whole-number percentage of the 35 steps: after the eight pitch steps it is 800 / 35 = 22,
    // and only the last step brings it to 100.
    int p = (gameplayLoadIndex + actorsLoadIndex) * 100 / kLoadSteps;
    p = std::clamp(p, 0, 100);
    percentageLabel->setString(MainstateManager::convertIntToString(p) + " %");
    // The bar is revealed by widening the part of the texture shown, not by stretching it. At 22 %
    // of a 500-point bar the width is 110, and the light is moved to that same edge.
    float w = static_cast<float>(p) * fullBarRect.size.width / 100.0f;
    shownBarRect =
        engine::Rect(fullBarRect.origin.x, fullBarRect.origin.y, w, fullBarRect.size.height);
    loadingBar->setTextureRect(shownBarRect);
    loadingBarLight->setPosition(engine::Vec2(w, fullBarRect.size.height * 0.5f + 5));
}

// Runs once, from the last update: it unschedules that update, so the load steps and the fade
// cannot run again.
void GameviewLayer::startPlay()
{
    canvasLayer->setVisible(true);
    gameplayLayer->setVisible(true);
    unscheduleUpdate();
    removeChild(loadingBackground, true);
    // Removing the background takes its children with it, so the pointers to the bar, the light
    // and the label are cleared along with its own.
    loadingBackground = nullptr;
    loadingBar = nullptr;
    loadingBarBackground = nullptr;
    loadingBarLight = nullptr;
    percentageLabel = nullptr;
    canvasLayer->panels().scoreBar->updateScorebar();

    MainstateManager* manager = MainstateManager::getInstance();
    if (manager->getGamemode() == MULTIPLAYER)
    {
        // Online, play does not start here: the canvas shows its waiting state and the manager
        // registers for the match. The pitch view's update is not scheduled in this branch.
        canvasLayer->requestForMultiplayerWaiting();
        manager->registerMultiplayer();
    }
    else
    {
        canvasLayer->startCanvasLayer();
        // Play is set up before the update is scheduled, so the first pass of the main loop finds
        // it already started.
        gameplayLayer->startGameplay();
        gameplayLayer->scheduleUpdate();
        manager->showInterstitialAds(1);
        engine::log("meminfo = %s",
                    engine::TextureCache::getInstance()->getCachedTextureInfo().c_str());
    }
    // Done in both modes, so the back key is listened for during the online wait as well.
    gameplayLayer->registerKeyboardListener();
    if (canvasLayer->getIsTutorialCreated() && canvasLayer->panels().gameTutorial)
        canvasLayer->panels().gameTutorial->setCurrentBallIndex(0);
    bowlingViewLayer->setVisible(true);
    CricketAudio::getInstance()->PlayMusic("audio/crowd_cheers.ogg", true);
    engine::log("Total Loading Time = %f", MainstateManager::monotonicSeconds() - loadStartTime);
    isPlaying = true;
}

void GameviewLayer::onMultiplayerConnected()
{
    engine::log("GameviewLayer: multiplayer connected");
    // The canvas exists only from the first update on, so a connection reported earlier is logged
    // and goes no further.
    if (canvasLayer)
        canvasLayer->connectedMultiplayer();
}

void GameviewLayer::onMultiplayerConnected_Win32()
{
    if (canvasLayer)
        canvasLayer->connectedMultiplayer();
}

void GameviewLayer::onMessageRecieved(int messageId, std::string payload)
{
    // The peer's bytes reach the log and the debug line escaped.
    std::string shown = onlineSeam().escapeForLog(payload);
    engine::log("GameviewLayer :: onMessageRecieved, msg = %s", shown.c_str());
    if (canvasLayer)
        canvasLayer->setDebugInfo(std::to_string(messageId) + ":" + shown);
    // The canvas panel is told of each message before it is dispatched, whatever its id.
    if (canvasLayer && canvasLayer->panels().multiplayerCanvasLayer)
        canvasLayer->panels().multiplayerCanvasLayer->onPeerMessage();
    // The link is created on the first message and kept for later ones. If none can be created,
    // the message is dropped and the next one tries again.
    if (!online)
        online = onlineSeam().createLink(*this);
    if (online)
        online->dispatch(messageId, payload);
}

void GameviewLayer::onMultiplayerDisConnected()
{
    engine::log("GameviewLayer: multiplayer disconnected");
    // Outside an online match, or before the multiplayer panel exists, a lost connection is only
    // logged.
    if (MainstateManager::getInstance()->getGamemode() == MULTIPLAYER && canvasLayer &&
        canvasLayer->panels().multiplayerCanvasLayer)
        canvasLayer->panels().multiplayerCanvasLayer->onOpponentDisconnected();
}
