// The batting upgrade between balls touches two records, the coins and the own
// team. Stopped after every file call of its saves, the next start (reading the
// data folder) finds the upgrade whole or not at all: the price taken with the
// rating raised, or neither.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "RecordCuts.h"
#include "ScoringFixture.h"
#include "competitions/TournamentManager.h"
#include "core/SaveUtility.h"
#include "scoring/BatsmanSelectionState.h"

TEST_F(ScoringTest, ABattingUpgradeIsWholeOrNotAtAllWhereverTheGameStops)
{
    const std::string team = "ipl_" + MainstateManager::getTeamnameById(
                                          TournamentManager::getInstance()->getSelectedUserTeam())
                                          .fileName;
    const std::filesystem::path snapshot = folder_.string() + "_before";
    copyFolder(folder_, snapshot);
    // What the folder holds: the balance, and whether a rating was raised.
    auto stored = [&] {
        recordio::waitUntilOnDisk();
        UserStats stats;
        UserOwnTeam own;
        EXPECT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1));
        EXPECT_TRUE(SaveUtility::ReadUserOwnedTeamRMS(team, own, 1));
        bool raised = false;
        for (float r : own.batting) raised = raised || r > 10;
        return std::make_pair(stats.coins, raised);
    };

    int cut = 0;
    for (;; ++cut)
    {
        SCOPED_TRACE("cut after file call " + std::to_string(cut));
        copyFolder(snapshot, folder_);
        MainstateManager::resetInstanceForTests();
        chooseTheSides();
        MainstateManager* m = manager();
        ASSERT_TRUE(m->setGameMode(TOURNMENT_IPL2016));
        m->loadUserTeam(team);  // every rating 10
        m->setIsUserBatting(true);
        BatsmanSelectionState* picker = BatsmanSelectionState::create();
        show(picker);
        picker->resetBatsmanSelection();
        picker->loadBatsmanSelection();
        picker->enableBatsmanSelection();
        picker->tapAt(picker->rowCentreOnScreen(3));
        ASSERT_EQ(picker->getUpgradePrice(), 65);
        const std::pair<int, bool> before = stored();
        ASSERT_FALSE(before.second);

        TestFileCalls calls(cut);
        recordio::setFileCalls(&calls);
        picker->onUpdateBattingButton(nullptr);
        EXPECT_EQ(m->getUserOwnedPlayerBatting(3), 15.0f);
        stopTheGame();

        MainstateManager::resetInstanceForTests();
        manager();  // the next start
        const std::pair<int, bool> after = stored();
        EXPECT_TRUE(after == before || after == std::make_pair(before.first - 65, true))
            << after.first << " coins, raised " << after.second;
        if (!calls.wasCut())
        {
            EXPECT_EQ(after, std::make_pair(before.first - 65, true));
            break;
        }
    }
    EXPECT_GT(cut, 10);
    std::filesystem::remove_all(snapshot);
}
