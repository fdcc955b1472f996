// The squad sheet: the user's stored eleven against the opponent's first
// eleven, the role pictures, and Next to the toss.
#include "PrematchFixture.h"
#include "prematch/SquadSummary.h"

class SquadSummaryTest : public PrematchTest
{
};

TEST_F(SquadSummaryTest, ShowsTheStoredElevenAgainstTheOpponentsFirstEleven)
{
    setUpQuickMatch(TEAM_INDIA, TEAM_PAKISTAN);
    int eleven[11] = {0, 1, 2, 13, 4, 5, 6, 7, 8, 9, 10};
    manager()->setSelectedPlayers(eleven);
    openScreen(STATE_SQUAD_SUMMARY);
    SquadSummary* s = screen<SquadSummary>();
    ASSERT_NE(s, nullptr);
    const auto user = manager()->getUserteamData();
    const auto opponent = manager()->getAiteamData();
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(s->getUserNameLabel(i)->getString(), user[eleven[i]].name);
        EXPECT_EQ(s->getOpponentNameLabel(i)->getString(), opponent[i].name);
    }
    // Rows 32 points apart from 50 below the panel's top.
    EXPECT_FLOAT_EQ(s->getUserRow(0)->getPositionY() - s->getUserRow(1)->getPositionY(), 32);

    // India's 13th player is an all-rounder: bat one bat-width in from the
    // row's right end, ball two ball-widths in.
    ASSERT_EQ(user[13].playerRole, "AR");
    const auto& pictures = s->getUserRolePictures(3);
    ASSERT_EQ(pictures.size(), 2u);
    const float rightEnd = s->getUserRow(3)->getBoundingBox().getMaxX();
    EXPECT_FLOAT_EQ(pictures[0]->getPositionX(), rightEnd - pictures[0]->getContentSize().width);
    EXPECT_FLOAT_EQ(pictures[1]->getPositionX(),
                    rightEnd - 2 * pictures[1]->getContentSize().width);
    // Every bowler shows the ball, whatever he bowls; a keeper his gloves.
    for (int i = 0; i < 11; ++i)
    {
        const std::string& role = user[eleven[i]].playerRole;
        const auto& shown = s->getUserRolePictures(i);
        if (role == "BO" || role == "BA" || role == "WK")
        {
            EXPECT_EQ(shown.size(), 1u) << i;
        }
    }
}

TEST_F(SquadSummaryTest, NextLeadsToTheTossOnce)
{
    setUpQuickMatch();
    openScreen(STATE_SQUAD_SUMMARY);
    SquadSummary* s = screen<SquadSummary>();
    ASSERT_NE(s, nullptr);
    tapItem(s->getNextButton());
    s->onNextButton(nullptr);
    EXPECT_FALSE(s->getNextButton()->isEnabled());
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOSS_SELECTION});
}
