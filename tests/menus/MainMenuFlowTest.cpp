// From the main menu to the match by touches alone: a quick match through team
// selection and the toss, and a cup through team selection to its hub.
#include "MenusFixture.h"
#include "menus/MainMenu.h"
#include "prematch/TeamSelection.h"
#include "prematch/TossSelectionState.h"

class MainMenuFlowTest : public MenusTest
{
protected:
    void SetUp() override
    {
        MenusTest::SetUp();
        startFreshCup();
    }

    // Opens the screen and clears the log, so switches() holds what follows.
    static void startAt(int state)
    {
        openScreen(state);
        engine::clearLog();
    }

    // Frames until the running screen is a T, at most `limit`.
    template <typename T>
    T* waitFor(int limit = 60)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (T* s = screen<T>(); s && !director()->isInTransition())
                return s;
            frames(1);
        }
        return nullptr;
    }
};

TEST_F(MainMenuFlowTest, AQuickMatchRunsFromTheMainMenuToTheMatch)
{
    startAt(STATE_MAIN_MENU);
    auto* menu = waitFor<MainMenuSelection>();
    ASSERT_NE(menu, nullptr);
    tapItem(menu->getExhibitionButton());
    auto* teams = waitFor<TeamSelection>();
    ASSERT_NE(teams, nullptr);
    tap(teams->rowPoint(teams->getUserList(), 0));
    tapItem(teams->getOversButton(1));
    tapItem(teams->getPlayButton());
    auto* toss = waitFor<TossSelectionState>();
    ASSERT_NE(toss, nullptr);
    EXPECT_EQ(toss->getUserTeamLabel()->getString(), "India");
    tapItem(toss->getHeadsButton());
    if (toss->getIsUserWonTheToss())
    {
        frames(25);
        tapItem(toss->getBatButton());
    }
    for (int i = 0; i < 400 && toss->getCurrentState() != TOSS_GOING_INGAME; ++i) frames(1);
    EXPECT_EQ(manager()->getSelectedPlayerTeam(), TEAM_INDIA);
    EXPECT_EQ(manager()->getUserSelectedOvers(), 5);
    const std::vector<int> expected{STATE_TEAM_SELECTION, STATE_TOSS_SELECTION, STATE_INGAME};
    EXPECT_EQ(switches(), expected);
}

TEST_F(MainMenuFlowTest, ACupRunsFromTheMainMenuToItsHub)
{
    startAt(STATE_MAIN_MENU);
    auto* menu = waitFor<MainMenuSelection>();
    ASSERT_NE(menu, nullptr);
    tapItem(menu->getTournamentButton());
    tapItem(menu->getWorldCupButton());
    auto* teams = waitFor<TeamSelection>();
    ASSERT_NE(teams, nullptr);
    tapItem(teams->getPlayButton());
    EXPECT_TRUE(cup()->isTournamentRmsAvailable());
    EXPECT_EQ(switches(), (std::vector<int>{STATE_TEAM_SELECTION, STATE_TOURNAMENT_MENU}));
}
