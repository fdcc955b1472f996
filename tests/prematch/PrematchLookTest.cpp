// How the pre-match screens and the menus look at each design resolution: the
// full-screen picture covers the window and every picture, text and button that
// shows lies inside it, and nothing drawn over a panel crosses its frame. At
// 1280x720 and 800x480 each screen is also drawn through the SDL software
// backend into build/screenshots/prematch/ for a person to look at.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "PanelFrames.h"
#include "PrematchFixture.h"
#include "competitions/TournamentManager.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "menus/AboutScreen.h"
#include "menus/Fixtures.h"
#include "menus/HelpScene.h"
#include "menus/MainMenu.h"
#include "menus/ManagePlayers.h"
#include "menus/SplashScreen.h"
#include "menus/TournamentMenu.h"
#include "menus/TutorialPages.h"
#include "prematch/PlayerSelectionState.h"
#include "prematch/PrematchRules.h"
#include "prematch/ResumeMenu.h"
#include "prematch/SquadSummary.h"
#include "prematch/TeamSelection.h"
#include "prematch/TossSelectionState.h"
#include "scoring/MatchSummaryState.h"
#include "sdl/SdlBackend.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
struct Resolution
{
    int frameW, frameH;
    float designW, designH;
};
// The four design resolutions, each from a frame of its shape.
const Resolution kResolutions[] = {
    {1280, 720, 1280, 720}, {1280, 736, 1280, 736}, {800, 480, 1280, 768}, {1200, 800, 1200, 800}};
// Frames of a wide phone and a tablet, shown as 1280 x 720 with borders.
const Resolution kOtherFrames[] = {{2400, 1080, 1280, 720}, {1024, 768, 1280, 720}};

Rect worldBox(const Node* n)
{
    const Size s = n->getContentSize();
    const Vec2 a = n->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = n->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool isDrawn(const Node* n)
{
    return dynamic_cast<const engine::Sprite*>(n) || dynamic_cast<const engine::Label*>(n) ||
           dynamic_cast<const engine::MenuButton*>(n);
}
}  // namespace

class PrematchLookTest : public PrematchTest
{
protected:
    void useResolution(const Resolution& r)
    {
        director()->setFrameSize(static_cast<float>(r.frameW), static_cast<float>(r.frameH));
        director()->setDesignResolutionSize(r.designW, r.designH,
                                            engine::ResolutionPolicy::SHOW_ALL);
    }

    // Every drawn node that shows, outside the lists (they clip their rows),
    // lies inside the window; the first full-screen picture covers it.
    void expectInsideTheWindow(Node* screen, const std::string& what)
    {
        const Size win = director()->getWinSize();
        const Rect window(-1, -1, win.width + 2, win.height + 2);
        bool coverChecked = false;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (!n->isVisible())
                return;
            if (dynamic_cast<engine::ui::ScrollView*>(n))
            {
                const Rect box = worldBox(n);
                EXPECT_TRUE(window.containsPoint(Vec2(box.getMinX(), box.getMinY())) &&
                            window.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
                    << what << ": a list leaves the window";
                return;
            }
            if (isDrawn(n) && n->getContentSize().width > 0)
            {
                const Rect box = worldBox(n);
                if (!coverChecked && box.size.width >= win.width)
                {
                    coverChecked = true;
                    EXPECT_LE(box.getMinX(), 0) << what;
                    EXPECT_LE(box.getMinY(), 0) << what;
                    EXPECT_GE(box.getMaxX(), win.width) << what;
                    EXPECT_GE(box.getMaxY(), win.height) << what;
                    return;
                }
                // A dimming picture over the whole window (under a notice) covers it too.
                if (box.getMinX() <= 0 && box.getMinY() <= 0 && box.getMaxX() >= win.width &&
                    box.getMaxY() >= win.height)
                    return;
                // A panel waiting wholly off the window (the toss's result) is not on show.
                const bool offWindow = box.getMaxX() < 0 || box.getMinX() > win.width ||
                                       box.getMaxY() < 0 || box.getMinY() > win.height;
                EXPECT_TRUE(offWindow ||
                            (window.containsPoint(Vec2(box.getMinX(), box.getMinY())) &&
                             window.containsPoint(Vec2(box.getMaxX(), box.getMaxY()))))
                    << what << " at " << win.width << "x" << win.height << ": a node of "
                    << box.size.width << "x" << box.size.height << " at (" << box.getMinX() << ", "
                    << box.getMinY() << ") leaves the window";
            }
            for (Node* c : n->getChildren()) walk(c);
        };
        walk(screen);
        EXPECT_TRUE(coverChecked) << what << ": no full-screen picture";
    }

    // Each screen as the game reaches it, named, with the step that brings it
    // to the state shown.
    struct Shot
    {
        std::string name;
        std::function<Node*()> open;
    };
    ManagePlayers* openSquadEditor()
    {
        manager()->incrementCoins(manager()->getMultiplayerMatchCost());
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
        for (int i = 0; i < 100 && !cup()->getIsTournamentCompleted(); ++i)
            cup()->setUserMatchWinner(userWins, userWins ? 30 : 10, 12, userWins ? 10 : 30, 12);
        openScreen(STATE_TOURNAMENT_MENU);
        return screen<TournamentMenu>();
    }
    // The match summary after the first innings (0) or the match (1) of a quick match.
    Node* openSummary(int inningsIndex)
    {
        setUpQuickMatch(TEAM_SOUTHAFRICA, TEAM_NEWZEALAND);
        SingleMatchRms& rms = manager()->currentMatchRms;
        rms.selectedPlayerTeam = TEAM_SOUTHAFRICA;
        rms.selectedOpponentTeam = TEAM_NEWZEALAND;
        for (int i = 0; i < 11; ++i) rms.selectedPlayers[i] = i;
        rms.userSelectedOvers = 2;
        rms.currentInningsIndex = inningsIndex;
        rms.isUserBatting = inningsIndex == 1;
        rms.inningStats[0] = InningStats();
        rms.inningStats[0].runs = 187;
        rms.inningStats[0].wickets = 7;
        rms.inningStats[0].balls = 12;
        rms.inningStats[1] = InningStats();
        rms.inningStats[1].runs = inningsIndex == 1 ? 150 : 0;
        rms.inningStats[1].wickets = inningsIndex == 1 ? 10 : 0;
        rms.inningStats[1].balls = inningsIndex == 1 ? 11 : 0;
        rms.isAvailable = true;
        manager()->loadCurrentMatchRms();
        openScreen(STATE_MATCH_SUMMARY);
        return screen<MatchSummaryState>();
    }

    std::vector<Shot> shots()
    {
        return {
            {"team_selection_quick",
             [this]() -> Node* {
                 manager()->setGameMode(QUICK_PLAY);
                 openScreen(STATE_TEAM_SELECTION);
                 return screen<TeamSelection>();
             }},
            {"team_selection_t20_2016",
             [this]() -> Node* {
                 cup()->createT20WorldCup2016Schedule();
                 manager()->setGameMode(TOURNAMENT_T20WORLDCUP_2016);
                 openScreen(STATE_TEAM_SELECTION);
                 return screen<TeamSelection>();
             }},
            {"toss_call",
             [this]() -> Node* {
                 setUpQuickMatch();
                 openScreen(STATE_TOSS_SELECTION);
                 return screen<TossSelectionState>();
             }},
            {"toss_result",
             [this]() -> Node* {
                 setUpQuickMatch();
                 openScreen(STATE_TOSS_SELECTION);
                 auto* t = screen<TossSelectionState>();
                 t->onTailsButton(nullptr);
                 frames(30);
                 return t;
             }},
            {"toss_won",
             [this]() -> Node* {
                 setUpQuickMatch();
                 openScreen(STATE_TOSS_SELECTION);
                 auto* t = screen<TossSelectionState>();
                 // A seed whose coin falls heads, so the heads call wins.
                 for (unsigned seed = 1;; ++seed)
                 {
                     std::srand(seed);
                     if (prematch::drawCoin() == prematch::kCoinDrawLowest)
                     {
                         std::srand(seed);
                         break;
                     }
                 }
                 t->onHeadsButton(nullptr);
                 frames(30);
                 return t;
             }},
            {"playing_eleven",
             [this]() -> Node* {
                 setUpCupMatch();
                 openScreen(STATE_PLAYER_SELECTION);
                 auto* p = screen<PlayerSelectionState>();
                 tap(p->rowPoint(2));
                 return p;
             }},
            {"resume",
             [this]() -> Node* {
                 manager()->setGameMode(QUICK_PLAY);
                 openScreen(STATE_RESUME_MENU);
                 return screen<ResumeMenu>();
             }},
            {"resume_question",
             [this]() -> Node* {
                 manager()->setGameMode(QUICK_PLAY);
                 openScreen(STATE_RESUME_MENU);
                 auto* r = screen<ResumeMenu>();
                 r->onNewGame(nullptr);
                 return r;
             }},
            {"squad_sheet",
             [this]() -> Node* {
                 setUpQuickMatch(TEAM_SOUTHAFRICA, TEAM_NEWZEALAND);
                 openScreen(STATE_SQUAD_SUMMARY);
                 return screen<SquadSummary>();
             }},
            {"main_menu",
             [this]() -> Node* {
                 openScreen(STATE_MAIN_MENU);
                 return screen<MainMenuSelection>();
             }},
            {"main_menu_cups",
             [this]() -> Node* {
                 openScreen(STATE_MAIN_MENU);
                 screen<MainMenuSelection>()->onTournamentButton(nullptr);
                 frames(60);
                 return screen<MainMenuSelection>();
             }},
            {"main_menu_notice",
             [this]() -> Node* {
                 manager()->setInternetConnectionAvailable(false);
                 openScreen(STATE_MAIN_MENU);
                 screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
                 frames(2);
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
            {"summary_break", [this]() -> Node* { return openSummary(0); }},
            {"summary_end", [this]() -> Node* { return openSummary(1); }},
            {"splash",
             [this]() -> Node* {
                 openScreen(STATE_SPLASH_SCREEN);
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

TEST_F(PrematchLookTest, EveryScreenFitsAndIsCoveredAtEachDesignResolution)
{
    for (const Resolution& r : kResolutions)
    {
        useResolution(r);
        for (const Shot& s : shots())
        {
            Node* layer = s.open();
            ASSERT_NE(layer, nullptr) << s.name;
            expectInsideTheWindow(layer, s.name);
        }
    }
}

// The check runs on the pictures as drawn: each screen is drawn once first.
TEST_F(PrematchLookTest, NothingCrossesAPanelsFrameAtAnyFrameSize)
{
    std::vector<Resolution> sizes(std::begin(kResolutions), std::end(kResolutions));
    sizes.insert(sizes.end(), std::begin(kOtherFrames), std::end(kOtherFrames));
    for (const Resolution& r : sizes)
    {
        engine::SdlBackend backend;
        ASSERT_TRUE(backend.openOffscreen(r.frameW, r.frameH));
        backend.attachToDirector();
        useResolution(r);
        for (const Shot& s : shots())
        {
            Node* layer = s.open();
            ASSERT_NE(layer, nullptr) << s.name;
            frames(1);
            for (const std::string& line : panelframes::crossings(layer))
                ADD_FAILURE() << s.name << " at " << r.frameW << "x" << r.frameH << ": " << line;
        }
        backend.close();
    }
}

TEST_F(PrematchLookTest, ScreenshotsAt1280x720And800x480)
{
    const std::filesystem::path folder =
        std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / "prematch";
    std::filesystem::create_directories(folder);
    for (const Resolution& r : {kResolutions[0], kResolutions[2]})
    {
        engine::SdlBackend backend;
        ASSERT_TRUE(backend.openOffscreen(r.frameW, r.frameH));
        backend.attachToDirector();
        useResolution(r);
        for (const Shot& s : shots())
        {
            ASSERT_NE(s.open(), nullptr) << s.name;
            frames(1);
            const std::string path = (folder / (s.name + "_" + std::to_string(r.frameW) + "x" +
                                                std::to_string(r.frameH) + ".png"))
                                         .string();
            EXPECT_TRUE(backend.saveScreenshot(path)) << path;
        }
        backend.close();
    }
}
