// The own tournament team and the own squads of named players.
#include "CoreFixture.h"

class OwnSquadsTest : public CoreTest
{
};

TEST_F(OwnSquadsTest, FreshInstallGivesTheDefaultSquad)
{
    MainstateManager* m = manager();
    m->loadUserOwnedMultiplayerPlayers();
    EXPECT_EQ(sizeOf("multiplayer_user_team_data"), 1604u);
    EXPECT_TRUE(engine::logContains("loadUserOwnedMultiplayerPlayers completed"));
    MultiplayerUserOwnedTeam t = m->getUserOwnedMultiplayerData();
    const float batting[] = {50, 45, 40, 35, 30, 25, 25, 25};
    const float bowling[] = {25, 30, 35, 40, 45, 50, 50, 50};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(t.batting[i], batting[i]) << i;
        EXPECT_EQ(t.bowling[i], bowling[i]) << i;
    }
    EXPECT_EQ(records::slotName(t, 0), "Player 1");
    EXPECT_EQ(records::slotName(t, 10), "Player 11");
    EXPECT_EQ(records::slotName(t, 11), "");
    m->setMultiplayerTeamData();
    std::vector<PLayerDetails> eleven = m->getSelectedPlayersData();
    ASSERT_EQ(eleven.size(), 11u);
    const char* codes[11] = {"NA", "NA", "NA", "NA", "NA", "NA", "MF", "OB", "LB", "F", "F"};
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(eleven[i].bowlType, codes[i]) << i;
        EXPECT_EQ(eleven[i].battingHand, i % 2 == 0 ? "R" : "L") << i;
        EXPECT_EQ(eleven[i].bowlingHand, i % 2 == 0 ? "R" : "L") << i;
    }
    EXPECT_EQ(m->getUserteamData()[0].name, "Player 1");

    m->loadUserOwnedWorldTourPlayers();
    EXPECT_EQ(sizeOf("worldtour_players_rms"), 1604u);
    EXPECT_TRUE(engine::logContains("loadUserOwnedTeamPlayers completed"));
}

TEST_F(OwnSquadsTest, CreatingFillsTheFirstFreeSlotAndReportsAFullSquad)
{
    MainstateManager* m = manager();
    m->loadUserOwnedMultiplayerPlayers();
    EXPECT_EQ(m->createNewMultiplayerPlayer("New One", 30, 30, true, false, BOWLER_TYPE_FAST,
                                            TEAM_TBD, -1),
              11);
    EXPECT_TRUE(engine::logContains("created new player = New One, at = 11"));
    for (int i = 12; i < 30; ++i)
        ASSERT_EQ(m->createNewMultiplayerPlayer("P", 30, 30, true, true, 0, TEAM_TBD, -1), i);
    std::vector<uint8_t> before = bytesOf("multiplayer_user_team_data");
    EXPECT_EQ(m->createNewMultiplayerPlayer("Extra", 30, 30, true, true, 0, TEAM_TBD, -1), -1);
    EXPECT_EQ(bytesOf("multiplayer_user_team_data"), before);

    // Reloading gives the stored squad back.
    MainstateManager::resetInstanceForTests();
    manager()->loadUserOwnedMultiplayerPlayers();
    EXPECT_EQ(records::slotName(manager()->getUserOwnedMultiplayerData(), 11), "New One");
    EXPECT_FALSE(manager()->getUserOwnedMultiplayerData().rightArmBowl[11]);
}

TEST_F(OwnSquadsTest, UpdatesAndDeletesCheckTheirSlot)
{
    MainstateManager* m = manager();
    m->loadUserOwnedMultiplayerPlayers();
    std::string longName(40, 'n');
    EXPECT_TRUE(m->updateMultiplayerPlayer(3, longName, 41, 42, false, false, BOWLER_TYPE_OFF_SPIN,
                                           TEAM_TBD, -1));
    EXPECT_EQ(records::slotName(m->getUserOwnedMultiplayerData(), 3), std::string(29, 'n'));
    // The update saved itself: a fresh start reads it back.
    MainstateManager::resetInstanceForTests();
    m = manager();
    m->loadUserOwnedMultiplayerPlayers();
    const MultiplayerUserOwnedTeam saved = m->getUserOwnedMultiplayerData();
    EXPECT_EQ(records::slotName(saved, 3), std::string(29, 'n'));
    EXPECT_EQ(saved.batting[3], 41);
    EXPECT_EQ(saved.bowling[3], 42);
    EXPECT_FALSE(saved.rightHandBat[3]);
    EXPECT_EQ(saved.bowlerType[3], BOWLER_TYPE_OFF_SPIN);
    EXPECT_FALSE(m->updateMultiplayerPlayer(30, "x", 1, 1, true, true, 0, 34, -1));
    EXPECT_FALSE(m->updateMultiplayerPlayer(-1, "x", 1, 1, true, true, 0, 34, -1));
    EXPECT_FALSE(m->deleteMultiplayerPlayer(30));

    ASSERT_TRUE(m->deleteMultiplayerPlayer(1));
    MultiplayerUserOwnedTeam t = m->getUserOwnedMultiplayerData();
    EXPECT_EQ(records::slotName(t, 1), "Player 3");
    EXPECT_EQ(t.batting[1], 40);
    EXPECT_EQ(records::slotName(t, 9), "Player 11");
    EXPECT_EQ(records::slotName(t, 10), "");
    // Slot 1 left the eleven; the later slots moved down one place.
    const int expected[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(t.selectedIds[i], expected[i]) << i;
}

TEST_F(OwnSquadsTest, ADeletedPlayersSuccessorsMoveDownWithEveryField)
{
    // Twelve players, each field different from its neighbours'.
    struct Player
    {
        const char* name;
        float batting, bowling;
        bool rightHand, rightArm;
        int type, team, extra;
    };
    const Player players[12] = {
        {"Ana", 11, 41, true, false, 0, 0, 5},  {"Bo", 12, 42, false, true, 1, 1, 6},
        {"Cyd", 13, 43, true, true, 2, 2, 7},   {"Dov", 14, 44, false, false, 3, 3, 8},
        {"Eli", 15, 45, true, false, 4, 4, 9},  {"Fay", 16, 46, false, true, 0, 5, 10},
        {"Gus", 17, 47, true, true, 1, 6, 11},  {"Hal", 18, 48, false, false, 2, 7, 12},
        {"Ivo", 19, 49, true, false, 3, 8, 13}, {"Jan", 20, 30, false, true, 4, 9, 14},
        {"Kit", 21, 31, true, true, 1, 10, 15}, {"Lou", 22, 32, false, false, 2, 11, 16},
    };
    MainstateManager* m = manager();
    m->loadUserOwnedMultiplayerPlayers();
    for (int i = 0; i < 12; ++i)
    {
        const Player& p = players[i];
        ASSERT_TRUE(m->updateMultiplayerPlayer(i, p.name, p.batting, p.bowling, p.rightHand,
                                               p.rightArm, p.type, p.team, p.extra));
    }
    ASSERT_TRUE(m->deleteMultiplayerPlayer(2));

    // What the delete saved, read back by a fresh start.
    MainstateManager::resetInstanceForTests();
    manager()->loadUserOwnedMultiplayerPlayers();
    const MultiplayerUserOwnedTeam t = manager()->getUserOwnedMultiplayerData();
    const int before[12] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1};  // slot i now holds
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        if (before[i] < 0)
        {
            EXPECT_EQ(records::slotName(t, i), "");
            continue;
        }
        const Player& p = players[before[i]];
        EXPECT_EQ(records::slotName(t, i), p.name);
        EXPECT_EQ(t.batting[i], p.batting);
        EXPECT_EQ(t.bowling[i], p.bowling);
        EXPECT_EQ(t.rightHandBat[i], p.rightHand);
        EXPECT_EQ(t.rightArmBowl[i], p.rightArm);
        EXPECT_EQ(t.bowlerType[i], p.type);
        EXPECT_EQ(t.teamId[i], p.team);
        EXPECT_EQ(t.extraIndex[i], p.extra);
    }
    // The last slot is free; the eleven lost slot 2 and the later slots moved down.
    EXPECT_EQ(records::slotName(t, 29), "");
    const int eleven[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(t.selectedIds[i], eleven[i]) << i;
}

TEST_F(OwnSquadsTest, StoredOwnSquadValuesArePutRight)
{
    MultiplayerUserOwnedTeam t = MainstateManager::defaultOwnedTeam();
    t.teamId[2] = 99;
    t.bowlerType[3] = 17;
    t.selectedIds[4] = 45;
    SaveUtility::saveUserOwnedMultiplayerPlayersData("multiplayer_user_team_data", t, 1);
    MainstateManager* m = manager();
    m->loadUserOwnedMultiplayerPlayers();
    MultiplayerUserOwnedTeam back = m->getUserOwnedMultiplayerData();
    EXPECT_EQ(back.teamId[2], TEAM_TBD);
    EXPECT_EQ(back.bowlerType[3], BOWLER_TYPE_NONE);
    EXPECT_EQ(back.selectedIds[4], -1);
    EXPECT_EQ(records::slotName(back, 0), "Player 1");
}

TEST_F(OwnSquadsTest, OwnTournamentTeamRatingsStayWithinTenToFifty)
{
    MainstateManager* m = manager();
    m->loadUserTeam("ipl_india");
    EXPECT_EQ(sizeOf("ipl_india"), 360u);
    m->updateUserOwnedTeam("ipl_india", 0, 38, 0);  // 10 + 38 = 48
    m->updateUserOwnedTeam("ipl_india", 0, 5, -20);
    EXPECT_EQ(m->getUserOwnedPlayerBatting(0), 50);
    EXPECT_EQ(m->getUserOwnedPlayerBowling(0), 10);
    EXPECT_EQ(m->getUserteamData()[0].battingAvg, 50);
    m->updateUserOwnedTeam("ipl_india", 30, 5, 5);  // refused
    EXPECT_TRUE(engine::logContains("slot 30 refused"));

    UserOwnTeam stored;
    for (int i = 0; i < 30; ++i) stored.batting[i] = stored.bowling[i] = 20;
    stored.batting[1] = 60;
    stored.bowling[2] = 9;
    SaveUtility::saveUserOwnedTeamRMS("ipl_delhi", stored, 1);
    m->loadUserTeam("ipl_delhi");
    EXPECT_EQ(m->getUserOwnedPlayerBatting(1), 10);
    EXPECT_EQ(m->getUserOwnedPlayerBowling(2), 10);
    EXPECT_EQ(m->getUserOwnedPlayerBatting(0), 20);

    // In the 2016 league the own ratings replace the squad's.
    ASSERT_TRUE(m->setGameMode(TOURNMENT_IPL2016));
    m->loadUserTeam("ipl_delhi");
    m->fetchPlayerDetails(TEAM_DELHI, TEAM_MUMBAI);
    EXPECT_EQ(m->getUserteamData()[0].battingAvg, 20);
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->fetchPlayerDetails(TEAM_DELHI, TEAM_MUMBAI);
    EXPECT_NE(m->getUserteamData()[0].battingAvg, 20);
}
