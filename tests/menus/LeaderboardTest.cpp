// The friends' leaderboard: its table, its rows, the listener that never hears
// a score in this build, and its back button.
#include "MenusFixture.h"
#include "menus/FacebookLeaderboard.h"

namespace {
class LeaderboardTest : public MenusTest
{
};

TEST_F(LeaderboardTest, TitlesRowsAndBack)
{
    openScreen(STATE_MAIN_MENU);
    FacebookLeaderboard* board = FacebookLeaderboard::create();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(engine::logContains("FacebookLeaderboard creating.."));
    EXPECT_TRUE(engine::logContains("FacebookLeaderboard created.."));
    const char* titles[] = {"Name", "TotalScore", "100's", "50's", "6's", "4's"};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(board->getColumnTitle(i)->getString(), titles[i]);
        EXPECT_EQ(board->getColumnTitle(i)->getPositionX(), 40 + 150 * i);
    }
    board->updateScores({});
    EXPECT_EQ(board->getRowCount(), 0);

    std::vector<FacebookScores> scores(3);
    scores[0].name = "Anil";
    scores[0].score = 120;
    scores[1].name = "Bhuvaneshwar Kumar";
    scores[1].score = 7;
    scores[2].name = "C";
    scores[2].score = 2147483647;
    board->updateScores(scores);
    ASSERT_EQ(board->getRowCount(), 3);
    EXPECT_TRUE(engine::logContains("FacebookLeaderboard 11111..3"));
    EXPECT_EQ(board->getRowScore(0)->getString(), "120");
    EXPECT_EQ(board->getRowScore(2)->getString(), "2147483647");
    // Every row is on screen, one under the other, names no wider than their column.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_GT(board->getRowName(i)->getPositionY(), 0);
        EXPECT_FLOAT_EQ(
            board->getRowName(i)->getPositionY(),
            board->getTitleRow()->getPositionY() - FacebookLeaderboard::kRowPitch * (i + 1));
        EXPECT_LE(board->getRowName(i)->getContentSize().width * board->getRowName(i)->getScale(),
                  140.5f);
    }

    // Scores from the Java side are only logged: no state shows the board.
    manager()->onRecievedFBFriendScore("Dev", "id", "pic", 5);
    EXPECT_TRUE(engine::logContains("Face book friend name = Dev"));

    engine::clearLog();
    board->onButton(nullptr);
    board->onButton(nullptr);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(allSwitches(), 1);
}
}  // namespace
