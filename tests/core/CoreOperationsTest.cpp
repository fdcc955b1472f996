// Operations of the state manager that the match and the squad screens lean
// on: the autoplay tallies, the saved online eleven, the own team's ratings on
// a squad, the opponent's squad, the own team record and the world-tour squad.
#include <cstring>

#include "CoreFixture.h"
#include "core/PlayerDataReader.h"

namespace {
class CoreOperationsTest : public CoreTest
{
protected:
    static std::vector<PLayerDetails> squadOf(const char* key)
    {
        std::vector<PLayerDetails> squad;
        PlayerDataReader::ReadXmlData(std::string("PlayerData/") + key, &squad);
        return squad;
    }
};
}  // namespace

TEST_F(CoreOperationsTest, AutoplayTalliesGoToTheInningsBeingPlayed)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->incrementAutoplayRuns(4);
    m->incrementAutoplayRuns(2);
    m->incrementAutoplayWickets();
    m->incrementInningIndex();
    m->incrementAutoplayRuns(6);
    m->incrementAutoplayWickets();
    m->incrementAutoplayWickets();
    EXPECT_EQ(m->getAutoplayRuns(0), 6);
    EXPECT_EQ(m->getAutoplayWickets(0), 1);
    EXPECT_EQ(m->getAutoplayRuns(1), 6);
    EXPECT_EQ(m->getAutoplayWickets(1), 2);
    EXPECT_EQ(m->getAutoplayRuns(2), 0);
    EXPECT_EQ(m->getAutoplayWickets(-1), 0);
    // Mirrored into the record, which reaches its file only when saved.
    EXPECT_EQ(m->currentMatchRms.autoplayRuns[0], 6);
    EXPECT_EQ(m->currentMatchRms.autoplayWickets[1], 2);
}

TEST_F(CoreOperationsTest, TheSavedOnlineElevenKeepsOnlySlotsThatExist)
{
    const int ids[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 45};
    manager()->saveSelectedIds(ids);
    MainstateManager::resetInstanceForTests();
    manager()->loadUserOwnedMultiplayerPlayers();
    MultiplayerUserOwnedTeam team = manager()->getUserOwnedMultiplayerData();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(team.selectedIds[i], i);
    EXPECT_EQ(team.selectedIds[9], -1);
    EXPECT_EQ(team.selectedIds[10], -1);  // no slot 45
}

TEST_F(CoreOperationsTest, OwnRatingsAndNamesGoOntoTheSquadWhereTheModeAsks)
{
    MainstateManager* m = manager();
    m->createUserTeam("own_team_probe");
    m->updateUserOwnedTeam("own_team_probe", 2, 5, 7);
    const std::vector<PLayerDetails> india = squadOf("india");
    ASSERT_GT(india.size(), 2u);

    // Quick play fields the squad as the player data has it.
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
    EXPECT_FLOAT_EQ(m->getUserteamData()[2].battingAvg, india[2].battingAvg);

    // The 2016 franchise league fields the own ratings.
    ASSERT_TRUE(m->setGameMode(TOURNMENT_IPL2016));
    m->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
    EXPECT_FLOAT_EQ(m->getUserteamData()[2].battingAvg, 15);
    EXPECT_FLOAT_EQ(m->getUserteamData()[2].bowlingAvg, 17);
    EXPECT_FLOAT_EQ(m->getUserteamData()[3].battingAvg, 10);

    // Loading the user's team alone applies them in every mode.
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->loadPlayerTeamData(TEAM_INDIA);
    EXPECT_FLOAT_EQ(m->getUserteamData()[2].battingAvg, 15);
}

TEST_F(CoreOperationsTest, TheOpponentsSquadIsReadFromItsPlayerData)
{
    const std::vector<PLayerDetails> england = squadOf("england");
    ASSERT_GE(england.size(), 11u);
    manager()->loadOpponentTeamData(TEAM_ENGLAND);
    std::vector<PLayerDetails> ai = manager()->getAiteamData();
    ASSERT_EQ(ai.size(), england.size());
    for (size_t i = 0; i < ai.size(); ++i) EXPECT_EQ(ai[i].name, england[i].name) << i;
}

TEST_F(CoreOperationsTest, TheOwnTeamRecordIsCreatedAndItsRatingsChecked)
{
    MainstateManager* m = manager();
    m->createUserTeam("own_team_probe");
    ASSERT_EQ(sizeOf("own_team_probe"), UserOwnTeam::kSize);
    for (int slot = 0; slot < 30; ++slot)
    {
        EXPECT_FLOAT_EQ(m->getUserOwnedPlayerBatting(slot), 10) << slot;
        EXPECT_FLOAT_EQ(m->getUserOwnedPlayerBowling(slot), 10) << slot;
    }
    // Each update saves the record itself: a fresh start reads every change.
    const struct
    {
        int slot;
        float battingDelta, bowlingDelta;
        float batting, bowling;  // the ratings after the change
    } updates[] = {
        {4, 12.5f, 0, 22.5f, 10},
        {4, 30, 3, 50, 13},   // limited to 50
        {9, -4, 45, 10, 50},  // limited to 10 and 50
        {29, 1, -1, 11, 10},
    };
    for (const auto& u : updates)
    {
        m = manager();
        m->loadUserTeam("own_team_probe");
        m->updateUserOwnedTeam("own_team_probe", u.slot, u.battingDelta, u.bowlingDelta);
        MainstateManager::resetInstanceForTests();
        manager()->loadUserTeam("own_team_probe");
        EXPECT_FLOAT_EQ(manager()->getUserOwnedPlayerBatting(u.slot), u.batting) << u.slot;
        EXPECT_FLOAT_EQ(manager()->getUserOwnedPlayerBowling(u.slot), u.bowling) << u.slot;
    }
    EXPECT_FLOAT_EQ(manager()->getUserOwnedPlayerBatting(4), 50);
    // No record yet: a fresh one is made and saved.
    manager()->loadUserTeam("own_team_other");
    EXPECT_EQ(sizeOf("own_team_other"), UserOwnTeam::kSize);
}

TEST_F(CoreOperationsTest, TheWorldTourSquadIsUpdatedAndSavedSlotBySlot)
{
    MainstateManager* m = manager();
    m->loadUserOwnedWorldTourPlayers();
    ASSERT_TRUE(
        m->updateUserOwnedWorldTourPlayers(3, "Tour Star", 42, 31, false, true, 2, TEAM_KENYA, 34));
    EXPECT_FALSE(
        m->updateUserOwnedWorldTourPlayers(30, "Nobody", 42, 31, false, true, 2, TEAM_KENYA, 34));
    MainstateManager::resetInstanceForTests();
    manager()->loadUserOwnedWorldTourPlayers();
    MultiplayerUserOwnedTeam tour = manager()->getUserOwnedWorldTourData();
    EXPECT_STREQ(tour.name[3], "Tour Star");
    EXPECT_FLOAT_EQ(tour.batting[3], 42);
    EXPECT_FLOAT_EQ(tour.bowling[3], 31);
    EXPECT_FALSE(tour.rightHandBat[3]);
    EXPECT_TRUE(tour.rightArmBowl[3]);
    EXPECT_EQ(tour.bowlerType[3], 2);
    EXPECT_EQ(tour.teamId[3], TEAM_KENYA);
}
