// The batting upgrade between balls touches two records, the coins and the own
// team: looked at after each record written (each a point where the game could
// be stopped), the upgrade is never stored before its price is.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ScoringFixture.h"
#include "competitions/TournamentManager.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "scoring/BatsmanSelectionState.h"

TEST_F(ScoringTest, ABattingUpgradeIsSavedOnlyAfterItsPrice)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(TOURNMENT_IPL2016));
    const std::string team = "ipl_" + MainstateManager::getTeamnameById(
                                          TournamentManager::getInstance()->getSelectedUserTeam())
                                          .fileName;
    m->loadUserTeam(team);  // every rating 10
    m->setIsUserBatting(true);
    BatsmanSelectionState* picker = BatsmanSelectionState::create();
    show(picker);
    picker->resetBatsmanSelection();
    picker->loadBatsmanSelection();
    picker->enableBatsmanSelection();
    picker->tapAt(picker->rowCentreOnScreen(3));
    ASSERT_EQ(picker->getUpgradePrice(), 65);
    const int before = m->getUserEarnedCoins();

    // Each stop: the stored balance, and whether a rating was raised.
    std::vector<std::pair<int, bool>> stops;
    recordio::setWriteObserver([&](const std::string&) {
        UserStats stats;
        UserOwnTeam own;
        EXPECT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1));
        EXPECT_TRUE(SaveUtility::ReadUserOwnedTeamRMS(team, own, 1));
        bool raised = false;
        for (float r : own.batting) raised = raised || r > 10;
        stops.emplace_back(stats.coins, raised);
    });
    picker->onUpdateBattingButton(nullptr);
    recordio::setWriteObserver(nullptr);

    ASSERT_FALSE(stops.empty());
    for (size_t i = 0; i < stops.size(); ++i)
        EXPECT_TRUE(!stops[i].second || stops[i].first == before - 65) << "stop " << i;
    EXPECT_EQ(stops.back(), std::make_pair(before - 65, true));
    EXPECT_EQ(m->getUserOwnedPlayerBatting(3), 15.0f);
}
