// The own tournament team and the own squads of named players.
#include "CoreFixture.h"

// Checks the stored squads the user builds: named players for online play and the world tour, and
// plain ratings for tournament teams. Loading a squad that has no file creates and saves a default
// one, and each accepted change saves itself. Values read from a file are put right on loading,
// one by one, so a bad entry does not cost the rest of the squad. Tests reset the state manager to
// prove that a value came from the file.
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
    // Batting and bowling add up to 75 in each of these slots, from 50 + 25 in the first to 25 +
    // 50 in the last ones.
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
    // Turns the stored squad into the player details that the two getters below return.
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
    // The result is the slot used. The default players fill slots 0 to 10, so the first free one
    // is 11.
    EXPECT_EQ(m->createNewMultiplayerPlayer("New One", 30, 30, true, false, BOWLER_TYPE_FAST,
                                            TEAM_TBD, -1),
              11);
    EXPECT_TRUE(engine::logContains("created new player = New One, at = 11"));
    // Fills the remaining slots 12 to 29; the next attempt then finds none free, returns -1 and
    // leaves the file unchanged.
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

TEST_F(OwnSquadsTest, UpdatesCheckTheirSlot)
{
    MainstateManager* m = manager();
    m->loadUserOwnedMultiplayerPlayers();
    std::string longName(40, 'n');
    EXPECT_TRUE(m->updateMultiplayerPlayer(3, longName, 41, 42, false, false, BOWLER_TYPE_OFF_SPIN,
                                           TEAM_TBD, -1));
    // Of the 40 letters the first 29 are kept; a long name is cut, not refused.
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
    // Slots run from 0 to 29, so 30 and -1 are the first ones outside.
    EXPECT_FALSE(m->updateMultiplayerPlayer(30, "x", 1, 1, true, true, 0, 34, -1));
    EXPECT_FALSE(m->updateMultiplayerPlayer(-1, "x", 1, 1, true, true, 0, 34, -1));
}

TEST_F(OwnSquadsTest, StoredOwnSquadValuesArePutRight)
{
    MultiplayerUserOwnedTeam t = MainstateManager::defaultOwnedTeam();
    // Each bad value goes into a different slot and field, so every correction is seen by itself.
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
    // Batting would reach 48 + 5 = 53 and stops at 50; bowling would fall to 10 - 20 = -10 and
    // stops at 10.
    m->updateUserOwnedTeam("ipl_india", 0, 5, -20);
    EXPECT_EQ(m->getUserOwnedPlayerBatting(0), 50);
    EXPECT_EQ(m->getUserOwnedPlayerBowling(0), 10);
    // The new rating reaches the squad in memory as well as the record.
    EXPECT_EQ(m->getUserteamData()[0].battingAvg, 50);
    m->updateUserOwnedTeam("ipl_india", 30, 5, 5);  // refused
    EXPECT_TRUE(engine::logContains("slot 30 refused"));

    UserOwnTeam stored;
    for (int i = 0; i < 30; ++i) stored.batting[i] = stored.bowling[i] = 20;
    // A stored rating outside 10 to 50 is set to 10 rather than moved to the nearer limit: 60
    // becomes 10, not 50, unlike the result of an update.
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
    // The own ratings are put on while the squad is fetched, so the mode and the user team must be
    // set before this call.
    m->fetchPlayerDetails(TEAM_DELHI, TEAM_MUMBAI);
    EXPECT_EQ(m->getUserteamData()[0].battingAvg, 20);
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->fetchPlayerDetails(TEAM_DELHI, TEAM_MUMBAI);
    EXPECT_NE(m->getUserteamData()[0].battingAvg, 20);
}
