// Start-up, the life cycle and screen switching.
#include <sstream>

#include "../core/CoreFixture.h"
#include "PlaceholderLayer.h"
#include "app/AppEntry.h"
#include "app/CricketApplication.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "competitions/TournamentManager.h"
#include "core/MultiplayerManager.h"
#include "core/ScreenStates.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {
// The keys of the cached pictures, from the cache's memory report.
std::vector<std::string> cachedKeys(const engine::TextureCache* textures)
{
    std::vector<std::string> keys;
    // A line counts when it opens with a quote, and the key is what stands before the next one:
    // for "a.png" the closing quote is at index 6, so 5 characters are taken from index 1.
    std::istringstream lines(textures->getCachedTextureInfo());
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 1 && line[0] == '"')
            keys.push_back(line.substr(1, line.find('"', 1) - 1));
    return keys;
}

// Walks all recorded Java calls and keeps overwriting, so the newest report wins; an empty string
// means that none was sent.
std::string lastScreenReport()
{
    std::string last;
    for (const auto& c : engine::JavaCall::recordedCalls())
        if (c.method == "sendScreenReport" && !c.args.empty())
            last = std::get<std::string>(c.args[0]);
    return last;
}

// A match root stand-in: a layer that is also the link's listener.
class ListeningLayer : public engine::Layer, public MultiplayerManager
{
public:
    // Autoreleased like any layer a scene factory returns, so the scene that receives it has to
    // keep it alive.
    static ListeningLayer* create()
    {
        auto* l = new ListeningLayer();
        l->init();
        l->autorelease();
        return l;
    }
};
}  // namespace

// Each row gives a frame size and the design size expected for it. The match is on the exact
// ratio, not on the size: 800 x 480 and 1280 x 768 are both 5:3 and give 1280 x 768, while 2400 x
// 1600 is 3:2 and gives 1200 x 800. Other ratios, such as 1280 x 800, take the 1280 x 720 default.
TEST(DesignResolution, ExactAspectTests)
{
    struct Case
    {
        float w, h, dw, dh;
    } cases[] = {{1920, 1080, 1280, 720},
                 {2560, 1440, 1280, 720},
                 {800, 480, 1280, 768},
                 {2400, 1600, 1200, 800},
                 {1200, 800, 1200, 800},
                 {1280, 736, 1280, 736},
                 {1280, 800, 1280, 720},
                 {1920, 1200, 1280, 720},
                 {2048, 1536, 1280, 720},
                 {1366, 768, 1280, 720},
                 {1400, 900, 1280, 720},
                 {1280, 768, 1280, 768},
                 // A pixel off any exact aspect falls to 1280 x 720.
                 {801, 480, 1280, 720},
                 {800, 481, 1280, 720},
                 {2401, 1600, 1280, 720},
                 {1200, 799, 1280, 720},
                 {1281, 736, 1280, 720},
                 {1280, 767, 1280, 720}};
    for (const Case& c : cases)
    {
        float dw = 0, dh = 0;
        CricketApplication::chooseDesignResolution(c.w, c.h, dw, dh);
        EXPECT_EQ(dw, c.dw) << c.w << "x" << c.h;
        EXPECT_EQ(dh, c.dh) << c.w << "x" << c.h;
    }
}

// Runs the application's own start sequence, so these tests see the state a real launch leaves
// behind.
class AppTest : public CoreTest
{
protected:
    // The order matters: the frame size has to be known before the launch picks a design
    // resolution, and the start hook has to run before getInstance() is asked for the application.
    // The last frame lets the scene queued by the launch become the running one. EXPECT_TRUE is
    // used because the ASSERT macros cannot return from a function with a result.
    CricketApplication* launch(float w, float h)
    {
        engine::Director::getInstance()->setFrameSize(w, h);
        cricketStartHook();
        CricketApplication* app = CricketApplication::getInstance();
        app->setContextAttributes();
        EXPECT_TRUE(app->onLaunchFinished());
        frame();
        return app;
    }
};

TEST_F(AppTest, LaunchPreparesTheViewAndOpensTheSplashScreen)
{
    CricketApplication* app = launch(800, 480);
    ASSERT_NE(app, nullptr);
    engine::Director* d = engine::Director::getInstance();
    // The 5:3 frame of 800 x 480 selects the 1280 x 768 design size.
    EXPECT_EQ(d->getDesignResolutionSize().width, 1280);
    EXPECT_EQ(d->getDesignResolutionSize().height, 768);
    EXPECT_EQ(d->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    // One sixtieth of a second, rounded to float.
    EXPECT_FLOAT_EQ(static_cast<float>(d->getAnimationInterval()), 0.016666668f);
    EXPECT_FALSE(d->isDisplayStats());
    ASSERT_NE(d->getRunningScene(), nullptr);
    EXPECT_EQ(manager()->getCurrentGameState(), STATE_SPLASH_SCREEN);
    EXPECT_EQ(lastScreenReport(), "Splash Screen");
    EXPECT_TRUE(engine::logContains("finished launching"));
    EXPECT_TRUE(engine::logContains("screen size = (800.000000, 480.000000)"));
    SurfaceAttributes a = CricketApplication::getContextAttributes();
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    // The start hook makes the application once.
    cricketStartHook();
    EXPECT_EQ(CricketApplication::getInstance(), app);
}

// Goes to the background three times: with only a mode chosen, with a match loaded, and in online
// play. Only the second may write the match files, but the loop and the music have to stop in
// online play as well.
TEST_F(AppTest, BackgroundSavesAMatchInProgressOutsideOnlinePlayAndForegroundResumes)
{
    CricketApplication* app = launch(1280, 720);
    ASSERT_TRUE(manager()->setGameMode(QUICK_PLAY));
    // Both files are removed first, so that finding one later proves the background wrote it.
    std::filesystem::remove(pathOf("quick_match_rms"));
    std::filesystem::remove(pathOf("match_quick_user_statics_rms"));
    // Clears the calls made during launch, which could otherwise satisfy the music checks below.
    engine::AudioEngine::getInstance()->clearCalls();

    // A mode chosen but no match read or played: nothing of a match to save.
    app->onEnterBackground();
    EXPECT_FALSE(exists("quick_match_rms"));
    EXPECT_FALSE(exists("match_quick_user_statics_rms"));
    app->onEnterForeground();

    // The mode's match read for resuming: saved at the background.
    manager()->loadCurrentMatchRms();
    app->onEnterBackground();
    EXPECT_TRUE(engine::logContains("enterd into background"));
    // Both files have a fixed size, so a partial write or a changed record layout shows up here.
    EXPECT_EQ(sizeOf("quick_match_rms"), 280u);
    EXPECT_EQ(sizeOf("match_quick_user_statics_rms"), 1276u);
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->wasCalled("pauseBackgroundMusic"));

    app->onEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->wasCalled("resumeBackgroundMusic"));

    // Online play: nothing is written, the loop and the music still stop.
    ASSERT_TRUE(manager()->setGameMode(MULTIPLAYER));
    // The earlier background left this file on disk; without removing it the check below would
    // fail for the wrong reason.
    std::filesystem::remove(pathOf("quick_match_rms"));
    app->onEnterBackground();
    EXPECT_FALSE(exists("quick_match_rms"));
    // No file may appear under this literal name either.
    EXPECT_FALSE(exists("No Rms"));
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    app->onEnterForeground();
}

// The background saves the cup in play as well; a cup whose schedule is built
// but whose saved progress has not been resumed yet (the resume screen) is
// never written over.
TEST_F(AppTest, BackgroundSavesTheCupInPlayButNeverABareSchedule)
{
    CricketApplication* app = launch(1280, 720);
    TournamentManager* tm = TournamentManager::getInstance();
    // Plays a cup up to its first recorded result: the schedule is built, the mode selected, the
    // record read, and only then are team and overs set and the cup started.
    tm->createAsiaCupSchedule();
    ASSERT_TRUE(manager()->setGameMode(TOURNAMENT_ASIACUP));
    tm->loadTournamentRms();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->setTournamentOvers(2);
    tm->startTournament();
    tm->setUserMatchWinner(true, 30, 12, 20, 12);
    // The index has to have moved past the first match; otherwise the saved record would hold no
    // progress worth protecting.
    ASSERT_GT(tm->getCurrentMatchIndex(), 0);
    const std::vector<uint8_t> saved = bytesOf("tournament_asia_cup_rms");
    ASSERT_EQ(saved.size(), TournamentRMS::kSize);

    // With the file gone, equal bytes afterwards can only come from a save made in the background,
    // and show that it wrote the whole of the cup's progress.
    std::filesystem::remove(pathOf("tournament_asia_cup_rms"));
    app->onEnterBackground();
    app->onEnterForeground();
    EXPECT_EQ(bytesOf("tournament_asia_cup_rms"), saved);

    // Chosen again from the menu: a fresh schedule and the record read.
    tm->createAsiaCupSchedule();
    ASSERT_TRUE(manager()->setGameMode(TOURNAMENT_ASIACUP));
    tm->loadTournamentRms();
    // Progress is on disk but not resumed, so memory holds just the fresh schedule. Saving now
    // would replace the played match with an empty cup, which the byte comparison below would
    // catch.
    ASSERT_TRUE(tm->isTournamentRmsAvailable());
    app->onEnterBackground();
    app->onEnterForeground();
    EXPECT_EQ(bytesOf("tournament_asia_cup_rms"), saved);
}

// A saved match survives the background on every kind of screen a player can
// reach with it on disk: only the match being played is written.
TEST_F(AppTest, BackgroundOnAnyScreenKeepsASavedMatch)
{
    // One way a player can arrive at a screen: the mode selected on the way, if any, and the state
    // switched to.
    struct Case
    {
        const char* name;
        int mode;  // -1: no mode chosen on the way
        int state;
    } cases[] = {
        {"splash", -1, STATE_SPLASH_SCREEN},
        {"main menu", -1, STATE_MAIN_MENU},
        {"resume menu", QUICK_PLAY, STATE_RESUME_MENU},
        {"team selection", QUICK_PLAY, STATE_TEAM_SELECTION},
        {"tutorial pages", -1, STATE_TUTORIAL},
        {"help", -1, STATE_MENU_HELP},
        {"cup hub", TOURNAMENT_WORLDCUP, STATE_TOURNAMENT_MENU},
        {"sixth series", SERIES_INDIA_AUSTRALIA, STATE_MAIN_MENU},
        {"world tour", WORLD_TOUR, STATE_MAIN_MENU},
        // Matches of the modes that share the quick-play files.
        {"sixth series match", SERIES_INDIA_AUSTRALIA, STATE_INGAME},
        {"world tour match", WORLD_TOUR, STATE_INGAME},
    };
    // Files of both saved matches, quick play and World Cup. They are compared in every case, so a
    // save that lands in another mode's files is noticed too.
    const char* files[] = {"quick_match_rms", "match_quick_user_statics_rms",
                           "match_quick_ai_statics_rms", "match_worldcup_rms",
                           "match_worldcup_statistics_user_rms"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A quick match and a cup match saved with figures, as a match does.
        for (int mode : {QUICK_PLAY, TOURNAMENT_WORLDCUP})
        {
            ASSERT_TRUE(manager()->setGameMode(mode));
            manager()->loadCurrentMatchRms();
            manager()->setUserSelectedOvers(5);
            // A figure that a fresh record would not hold, so overwriting the save with an empty
            // match changes the bytes.
            manager()->playerStatistics->user[0].runs = 37;
            manager()->saveCurrentMatchRmsAvailable();
            manager()->saveCurrentMatchRms();
        }
        // Taken before the simulated restart, as the reference for the comparison after the
        // background.
        std::vector<std::vector<uint8_t>> saved;
        for (const char* f : files) saved.push_back(bytesOf(f));

        // The next run of the game, on the way to the screen.
        MainstateManager::resetInstanceForTests();
        CricketApplication* app = launch(1280, 720);
        if (c.mode >= 0)
        {
            ASSERT_TRUE(manager()->setGameMode(c.mode));
        }
        manager()->switchState(c.state, TRANSITION_NONE, -1);
        frame();
        app->onEnterBackground();
        app->onEnterForeground();

        for (size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ(bytesOf(files[i]), saved[i]) << files[i];
        // Unchanged bytes are not the whole promise: after returning to quick play the match must
        // still be offered for resuming.
        ASSERT_TRUE(manager()->setGameMode(QUICK_PLAY));
        EXPECT_TRUE(manager()->isMatchRmsAvailable());
    }
}

// Drives the state manager directly, without launching the application, so the screens and the
// hooks have to be registered here.
class ScreenTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        registerGameScreens();
        registerGameHooks();
    }
    void TearDown() override
    {
        // Removed before the base class tears down, because some overrides capture local variables
        // of a test that has already ended.
        setSceneFactoryOverride(nullptr);
        CoreTest::TearDown();
    }
};

// States are written as plain numbers here, so renumbering a state constant makes the test fail
// instead of passing unnoticed.
TEST_F(ScreenTest, ReportNamesOfEveryState)
{
    MainstateManager* m = manager();
    struct Case
    {
        int state;
        const char* report;
    } cases[] = {{0, "Splash Screen"},
                 {2, "Resume Menu"},
                 {3, "Fixtures Screen"},
                 {6, "Player Selection Screen"},
                 {7, "Squad Screen"},
                 {8, "Toss Selection Screen"},
                 {9, "Ingame QUICK_PLAY"},
                 {10, "MatchSummary Screen"},
                 {11, "Tournament Screen"},
                 {14, "Tournament Menu"},
                 {16, "Help Screen"},
                 {17, "About Screen"},
                 {19, "Latest Event Screen"},
                 {20, "T20 WorldCup Event Screen"},
                 {21, "IPL Event Screen"},
                 {23, "Manage Players"},
                 {27, "Shop Menu Screen"},
                 {28, "Main Menu Selection Screen"},
                 {29, "Main Menu Selection Screen"},
                 {31, "Game Open"}};
    for (const Case& c : cases)
    {
        m->switchState(c.state, TRANSITION_NONE, -1);
        frame();
        EXPECT_EQ(m->getCurrentGameState(), c.state);
        EXPECT_EQ(lastScreenReport(), c.report) << c.state;
    }
    // Asked for by number only, without switching to the screen.
    EXPECT_EQ(m->reportNameForState(18), "Facebook leaderboard Screen");
    struct ModeCase
    {
        int mode;
        const char* report;
    } modes[] = {{6, "Ingame TOURNAMENT_T20WORLDCUP_2016"},
                 {7, "Ingame TOURNMENT_IPL2016"},
                 {14, "Ingame Multiplayer"},
                 {15, "Ingame Screen"}};
    for (const ModeCase& c : modes)
    {
        ASSERT_TRUE(m->setGameMode(c.mode));
        m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
        // Read without running a frame: the report goes out during switchState() itself, not when
        // the new scene starts.
        EXPECT_EQ(lastScreenReport(), c.report);
    }
}

// The screen report of the match names the mode it plays.
TEST_F(ScreenTest, MatchReportNamesByMode)
{
    const char* expected[] = {"Ingame QUICK_PLAY",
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
                              "Ingame Screen"};
    // The array is indexed by mode number, so its order has to follow the modes from 0 to 15. Mode
    // 15 has no name of its own and gets the general one.
    for (int mode = 0; mode < 16; ++mode)
    {
        ASSERT_TRUE(manager()->setGameMode(mode));
        EXPECT_EQ(manager()->reportNameForState(STATE_INGAME), expected[mode]) << mode;
    }
}

// Every screen switch lets go of the pictures of the screen it leaves.
TEST_F(ScreenTest, SwitchesEmptyThePictureCaches)
{
    MainstateManager* m = manager();
    m->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
    frame();
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // Proves that the menu's picture was cached at all; without this the null check after the
    // switch could pass for nothing.
    ASSERT_NE(textures->getTextureForKey("art/selection/menu_cricket_name.png"), nullptr);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // A hand-made frame under a name no screen would use, so the sprite frame cache is tested
    // separately from the textures.
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(
                               textures->addImage("art/black_bg.png"), engine::Rect(0, 0, 4, 4)),
                           "probe_frame");
    ASSERT_NE(frames->getSpriteFrameByName("probe_frame"), nullptr);

    m->switchState(STATE_MENU_HELP, TRANSITION_NONE, -1);
    frame();
    EXPECT_EQ(textures->getTextureForKey("art/selection/menu_cricket_name.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("probe_frame"), nullptr);
}

// Coming back from the background: headless, no drawing context was lost and no
// picture is decoded; with a drawing backend, the pictures already decoded are
// decoded again from their files when they are next drawn, not all at once.
TEST_F(ScreenTest, TheForegroundDecodesPicturesOnlyWhenTheyAreDrawnAgain)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->setIsUserBatting(true);
    m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    // Gives the match screen time to build and draw, so that the cache holds both decoded pictures
    // and ones still waiting.
    for (int i = 0; i < 150; ++i) frame();
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    ASSERT_GT(textures->getTextureCount(), 10u);
    // A picture that has been drawn (its pixels decoded) and whose file changes
    // while the game is in the background.
    const std::string file = (folder_ / "probe.png").string();
    const unsigned char red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    ASSERT_TRUE(engine::Image::encodePng(file, red, 1, 1));
    engine::Texture2D* probe = textures->addImage(file);
    // Reading the pixels forces the decode while the file is still red. The file is then rewritten
    // in blue, so the first byte tells which version is in memory: 255 for red, 0 for blue.
    ASSERT_EQ(probe->getPixels()[0], 255);
    ASSERT_TRUE(engine::Image::encodePng(file, blue, 1, 1));

    cricketStartHook();
    CricketApplication* app = CricketApplication::getInstance();
    // Whether each cached picture waits for its first decode, and its
    // generation (a decode from the file moves it on).
    auto generations = [&] {
        // A snapshot to compare before and after: equal lists mean that no picture was decoded in
        // between and that the cache holds the same number of them.
        std::vector<std::pair<bool, unsigned>> out;
        for (const std::string& key : cachedKeys(textures))
        {
            engine::Texture2D* t = textures->getTextureForKey(key);
            out.emplace_back(t->isDecodePending(), t->getGeneration());
        }
        return out;
    };
    const auto headless = generations();
    size_t notDecoded = 0;
    for (const auto& [isPending, generation] : headless) notDecoded += isPending ? 1 : 0;
    // At least one picture has to be undecoded, or a return that decoded everything could go
    // unnoticed.
    EXPECT_GT(notDecoded, 0u);
    app->onEnterBackground();
    app->onEnterForeground();
    EXPECT_EQ(generations(), headless);
    EXPECT_FALSE(probe->isStale());
    // Still red although the file is blue by now: without a lost context the old pixels are kept.
    EXPECT_EQ(probe->getPixels()[0], 255);

    // A drawing backend attached: marked, not decoded.
    engine::HeadlessRenderer drawing;
    // The renderer is a local object, so it has to be detached again at the end of the test,
    // before it goes out of scope.
    engine::Director::getInstance()->setRenderer(&drawing);
    app->onEnterBackground();
    app->onEnterForeground();
    // Marking a picture stale leaves its generation alone; that moves only with the decode itself.
    EXPECT_EQ(generations(), headless);
    EXPECT_TRUE(probe->isStale());
    for (const std::string& key : cachedKeys(textures))
    {
        engine::Texture2D* t = textures->getTextureForKey(key);
        if (t->isDecodePending())
        {
            EXPECT_FALSE(t->isStale()) << key;  // never drawn: nothing to redo
        }
    }
    // Its next draw decodes the file as it is now, and the backend uploads it anew.
    const unsigned generation = probe->getGeneration();
    EXPECT_EQ(probe->getPixels()[0], 0);
    EXPECT_EQ(probe->getPixels()[2], 255);
    EXPECT_FALSE(probe->isStale());
    EXPECT_NE(probe->getGeneration(), generation);
    engine::Director::getInstance()->setRenderer(nullptr);
}

TEST_F(ScreenTest, TransitionsAndTheFirstScene)
{
    MainstateManager* m = manager();
    engine::Director* d = engine::Director::getInstance();
    m->switchState(STATE_SPLASH_SCREEN, TRANSITION_SLIDE_FROM_RIGHT, -1);
    // No scene runs yet: the first is run directly, whatever the transition.
    ASSERT_NE(d->getNextScene(), nullptr);
    EXPECT_FALSE(d->getNextScene()->isTransition());
    frame();

    m->switchState(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_RIGHT, -1);
    // The next scene is examined before any frame runs, while the transition is still waiting to
    // start.
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(d->getNextScene()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<engine::TransitionScene*>(d->getNextScene())->getDuration(), 0.25f);
    // At 60 frames a second a transition of 0.25 s takes 15 frames, so 20 let it finish before the
    // next switch.
    for (int i = 0; i < 20; ++i) frame();
    m->switchState(STATE_TEAM_SELECTION, TRANSITION_SLIDE_FROM_LEFT, -1);
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInL*>(d->getNextScene()), nullptr);
    for (int i = 0; i < 20; ++i) frame();
    m->switchState(STATE_MATCH_SUMMARY, TRANSITION_NONE, -1);
    ASSERT_NE(d->getNextScene(), nullptr);
    EXPECT_FALSE(d->getNextScene()->isTransition());
    frame();

    // An unknown transition is refused before anything changes.
    size_t reports = callsTo("sendScreenReport").size();
    engine::Scene* running = d->getRunningScene();
    m->switchState(STATE_MAIN_MENU, 3, -1);
    frame();
    EXPECT_EQ(m->getCurrentGameState(), STATE_MATCH_SUMMARY);
    EXPECT_EQ(callsTo("sendScreenReport").size(), reports);
    EXPECT_EQ(d->getRunningScene(), running);
    EXPECT_TRUE(engine::logContains("transition 3 refused"));
}

TEST_F(ScreenTest, StatesWithoutAScreenAndFailedScreensShowTheMainMenu)
{
    MainstateManager* m = manager();
    // Numbers without a screen, including ones outside the range on both sides. Each has to end
    // with the main menu as both state and report, so that neither keeps the number that was asked
    // for.
    for (int state : {1, 4, 12, 13, 15, 25, 24, 99, -1})
    {
        m->switchState(state, TRANSITION_NONE, -1);
        frame();
        EXPECT_EQ(m->getCurrentGameState(), STATE_MAIN_MENU) << state;
        EXPECT_EQ(lastScreenReport(), "Main Menu Selection Screen") << state;
    }
    // State 18 builds no layer: its scene stays empty under its own name.
    m->switchState(STATE_FACEBOOK_LEADERBOARD, TRANSITION_NONE, -1);
    frame();
    EXPECT_EQ(m->getCurrentGameState(), STATE_FACEBOOK_LEADERBOARD);
    EXPECT_EQ(lastScreenReport(), "Facebook leaderboard Screen");
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->getRunningScene()->getChildren().empty());
    // A screen whose create() fails.
    setSceneFactoryOverride([](int state) -> engine::Layer* {
        return state == STATE_MAIN_MENU ? PlaceholderLayer::create("Main Menu") : nullptr;
    });
    m->switchState(STATE_FIXTURES, TRANSITION_NONE, -1);
    frame();
    EXPECT_EQ(m->getCurrentGameState(), STATE_MAIN_MENU);
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    // Exactly one child: the fallback's layer, with nothing left over from the failed screen.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren().size(), 1u);
    EXPECT_TRUE(engine::logContains("state 3 could not be built"));
}

// The checks on the files sit inside the factory, because that is the only moment that shows the
// order of saving and building. The second half repeats the switch in online mode, where nothing
// may be written.
TEST_F(ScreenTest, MatchStateSavesFirstAndKeepsTheListener)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    std::filesystem::remove(pathOf("quick_match_rms"));
    std::filesystem::remove(pathOf("match_quick_ai_statics_rms"));
    ListeningLayer* root = nullptr;
    setSceneFactoryOverride([&](int state) -> engine::Layer* {
        if (state != STATE_INGAME)
            return PlaceholderLayer::create("x");
        // The record is written before the match layer is built.
        EXPECT_EQ(sizeOf("quick_match_rms"), 280u);
        EXPECT_EQ(sizeOf("match_quick_ai_statics_rms"), 1276u);
        // Hands the layer out to the test through the captured pointer, so the listener can be
        // compared with it.
        root = ListeningLayer::create();
        return root;
    });
    m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    ASSERT_NE(root, nullptr);
    // The layer has two base classes, so its address as a listener can differ from its address as
    // a layer; the cast compares like with like.
    EXPECT_EQ(m->getMultiplayerListener(), static_cast<MultiplayerManager*>(root));
    m->clearMultiplayerListener(nullptr);  // someone else's: kept
    EXPECT_EQ(m->getMultiplayerListener(), static_cast<MultiplayerManager*>(root));
    // Only the registered listener can clear itself. This keeps an old screen that goes away late
    // from removing the listener of its successor.
    m->clearMultiplayerListener(root);
    EXPECT_EQ(m->getMultiplayerListener(), nullptr);

    ASSERT_TRUE(m->setGameMode(MULTIPLAYER));
    std::filesystem::remove(pathOf("quick_match_rms"));
    // A listening layer for every state, this time without file checks, as the absence of the file
    // is tested after the switch.
    setSceneFactoryOverride([](int) -> engine::Layer* { return ListeningLayer::create(); });
    m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    EXPECT_FALSE(exists("quick_match_rms"));
    EXPECT_FALSE(exists("No Rms"));
}

TEST_F(ScreenTest, PlaceholderBackGoesToTheMainMenu)
{
    MainstateManager* m = manager();
    setSceneFactoryOverride([](int state) -> engine::Layer* {
        return PlaceholderLayer::create(state == STATE_FIXTURES ? "Fixtures" : "Main Menu");
    });
    // Starts from a screen other than the main menu, so that going back is a visible change of
    // state.
    m->switchState(STATE_FIXTURES, TRANSITION_NONE, -1);
    frame();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    auto* placeholder = dynamic_cast<PlaceholderLayer*>(scene->getChildren()[0]);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getScreenName(), "Fixtures");
    // No frame runs between the two taps, so the second arrives while the placeholder is still on
    // screen and the switch is only queued.
    placeholder->onBack();
    placeholder->onBack();  // a second tap is ignored
    EXPECT_EQ(m->getCurrentGameState(), STATE_MAIN_MENU);
    // One report for the fixtures and one for the main menu; a third would mean that the second
    // tap had switched again.
    EXPECT_EQ(callsTo("sendScreenReport").size(), 2u);
}
