// Online, both innings start inside one match scene: after the toss and after
// the 7-s break the figures, the field view's icons and running pair, the
// score bar's side label, the keeper and the bowler picker switch to the
// sides now batting and fielding. Driven through a real match scene, as the
// toss and the break start the innings.
#include <string>
#include <vector>

#include "MatchSceneFixture.h"
#include "engine/Label.h"
#include "fielding/Ground.h"
#include "match/bindings/Bindings.h"
#include "play/Batsman.h"
#include "play/CustomAnimation.h"
#include "play/Keeper.h"
#include "scoring/ScoreBar.h"

namespace {
const std::vector<std::string> kInningsChange = {
    "Bowler::changeInnings",        "Batsman::changeInnings",
    "Ground::changeInnings",        "ScoreBar::changeInnings_scorebar",
    "Keeper::changeInnings_keeper", "BowlerSelectionState::changeInnings_bowlerSelection",
};

class OnlineInningsChangeTest : public MatchSceneTest
{
protected:
    void TearDown() override
    {
        watchOnlineInningsSteps(nullptr);
        MatchSceneTest::TearDown();
    }

    // The online scene loaded and waiting for an opponent, built while the
    // batting flag said `builtBatting`; the innings-change steps are watched.
    void loadWatchedScene(bool builtBatting)
    {
        loadOnlineScene(builtBatting);
        watchOnlineInningsSteps([this](const std::string& step) { steps.push_back(step); });
    }

    // Each row of the bowler picker holds a bowler of `squad`, with `overs` left.
    void expectPickerRows(const std::vector<PLayerDetails>& squad, int overs)
    {
        BowlerSelectionState* picker = canvas()->panels().bowlerSelection;
        ASSERT_GT(picker->getRowCount(), 0);
        for (int row = 0; row < picker->getRowCount(); ++row)
        {
            const int player = picker->getRowPlayer(row);
            ASSERT_GE(player, 0);
            EXPECT_EQ(picker->getNameLabel(row)->getString(),
                      squad[static_cast<size_t>(player)].name)
                << "row " << row;
            EXPECT_EQ(picker->getRotation().oversLeft(row), overs) << "row " << row;
        }
    }

    // What the online toss does once it is decided: the innings starts and
    // the pitch view runs.
    void tossDecides(bool userBats)
    {
        manager()->setIsUserBatting(userBats);
        canvas()->startInnings();
        pitch()->scheduleUpdate();
    }

    // The first innings ends and the break runs its 7 s: the second innings
    // starts in the same scene.
    void breakRuns()
    {
        canvas()->onInningsCompleted();
        ASSERT_EQ(canvas()->getCanvasState(), CANVAS_INNINGS_BREAK);
        frames(460);
        ASSERT_NE(canvas()->getCanvasState(), CANVAS_INNINGS_BREAK);
    }

    CanvasLayer* canvas() { return root->canvasLayer; }
    Keeper* keeper() { return actors()->keeper; }
    Batsman* batsman() { return actors()->batsman; }
    Ground* ground() { return pitch()->getGround(); }

    std::vector<std::string> steps;
};
}  // namespace

TEST_F(OnlineInningsChangeTest, EachInningsStartMakesTheSixStepsOnceInTheirOrder)
{
    loadWatchedScene(false);
    EXPECT_TRUE(steps.empty()) << "the waiting room starts no innings";
    tossDecides(false);
    EXPECT_EQ(steps, kInningsChange);
    steps.clear();
    frames(120);
    EXPECT_TRUE(steps.empty()) << "play changes no innings";
    breakRuns();
    EXPECT_TRUE(manager()->getIsUserBatting());
    EXPECT_EQ(steps, kInningsChange);
}

TEST_F(OnlineInningsChangeTest, TheKeeperShowsForTheFieldingSideOnlyOnceAnInningsStarts)
{
    // Both devices: the one that bowls first and the one that bats first.
    for (bool userBatsFirst : {false, true})
    {
        SCOPED_TRACE(userBatsFirst ? "bats first" : "bowls first");
        loadWatchedScene(userBatsFirst);
        Keeper* k = keeper();
        ASSERT_FALSE(k->getCurrentAnimation()->isVisible()) << "hidden until an innings starts";
        CustomAnimation* firstKeeper = nullptr;
        for (int innings = 0; innings < 2; ++innings)
        {
            if (innings == 0)
                tossDecides(userBatsFirst);
            else
                breakRuns();
            CustomAnimation* shown = k->getCurrentAnimation();
            EXPECT_TRUE(shown->isVisible()) << "innings " << innings;
            int visibleSets = 0;
            for (engine::Node* child : k->getChildren())
                if (dynamic_cast<CustomAnimation*>(child) && child->isVisible())
                    ++visibleSets;
            EXPECT_EQ(visibleSets, 1) << "innings " << innings;
            if (innings == 0)
                firstKeeper = shown;
            else
                EXPECT_NE(shown, firstKeeper) << "the other side keeps in the second innings";
        }
        manager()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
        frames(2);
    }
}

TEST_F(OnlineInningsChangeTest, TheBattingSideWearsItsOwnFigureAndKitInTheBowlingAndFieldViews)
{
    loadWatchedScene(false);
    Batsman* b = batsman();
    Ground* g = ground();
    // The user bowls first: the opponent's batsman, running pair and runner
    // icon; the user's keeper and bowler icons on the map.
    tossDecides(false);
    EXPECT_EQ(b->getCurrentArmature(), b->getOpponentArmature());
    EXPECT_TRUE(b->getOpponentArmature()->isVisible());
    EXPECT_FALSE(b->getOwnArmature()->isVisible());
    CustomAnimation* opponentRunner = g->getStrikerEndRunner();
    engine::Sprite* userKeeperIcon = g->getKeeperIcon();
    engine::Sprite* userBowlerIcon = g->getBowlerIcon();
    EXPECT_TRUE(opponentRunner->isVisible());
    EXPECT_TRUE(g->getNonStrikerEndRunner()->isVisible());
    EXPECT_TRUE(userKeeperIcon->isVisible());
    EXPECT_TRUE(userBowlerIcon->isVisible());
    EXPECT_TRUE(g->getRunnerIcon()->isVisible());

    // The chase: the user bats in his own figure; the opponent keeps and bowls.
    breakRuns();
    EXPECT_EQ(b->getCurrentArmature(), b->getOwnArmature());
    EXPECT_TRUE(b->getOwnArmature()->isVisible());
    EXPECT_FALSE(b->getOpponentArmature()->isVisible());
    EXPECT_NE(g->getStrikerEndRunner(), opponentRunner);
    EXPECT_FALSE(opponentRunner->isVisible());
    EXPECT_TRUE(g->getStrikerEndRunner()->isVisible());
    EXPECT_NE(g->getKeeperIcon(), userKeeperIcon);
    EXPECT_NE(g->getBowlerIcon(), userBowlerIcon);
    EXPECT_TRUE(g->getKeeperIcon()->isVisible());
    EXPECT_TRUE(g->getBowlerIcon()->isVisible());
    EXPECT_FALSE(userKeeperIcon->isVisible());
    EXPECT_FALSE(userBowlerIcon->isVisible());
}

TEST_F(OnlineInningsChangeTest, TheSideLabelNamesTheBattingPlayer)
{
    struct Case
    {
        const char* user;
        const char* opponent;
        const char* userBatting;
        const char* opponentBatting;
    };
    const Case cases[] = {
        {"Samantha", "Jo", "Sam", "Jo"},
        {"You", "Opponent", "You", "Opp"},  // the state manager's default names
        {"", "", "YOU", "OPP"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.user);
        loadWatchedScene(true);
        manager()->setFacebookUserName(c.user);
        manager()->setOpponentFacebookUserName(c.opponent);
        tossDecides(true);
        EXPECT_EQ(canvas()->panels().scoreBar->getSideLabel()->getString(), c.userBatting);
        breakRuns();
        EXPECT_EQ(canvas()->panels().scoreBar->getSideLabel()->getString(), c.opponentBatting);
        manager()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
        frames(2);
    }
}

TEST_F(OnlineInningsChangeTest, TheBowlerPickerListsTheBowlingSideWithFreshOverLimits)
{
    // Built while the batting flag said the user bats (the opponent's squad
    // in the picker); the toss then has the user bowl. Two overs: one each.
    loadWatchedScene(true);
    BowlerSelectionState* picker = canvas()->panels().bowlerSelection;
    tossDecides(false);
    expectPickerRows(manager()->getSelectedPlayersData(), 1);
    // The user's pick spends that bowler's one over.
    picker->enableBowlerSelection();
    const int spent = picker->getSelectedRow();
    ASSERT_GE(spent, 0);
    picker->onSelect(nullptr);
    EXPECT_EQ(picker->getRotation().oversLeft(spent), 0);

    // The chase: the opponent's bowlers, none of them spent.
    breakRuns();
    expectPickerRows(manager()->getAiteamData(), 1);
}
