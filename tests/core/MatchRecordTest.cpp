// The current match record, teams, game modes and squads.
#include <cstdlib>
#include <fstream>

#include "CoreFixture.h"
#include "core/Records.h"

// Checks how a match record travels between its file and the state manager. setGameMode picks the
// record's name, then reads and checks the file; isMatchRmsAvailable tells whether it can be
// resumed; loadCurrentMatchRms copies it into the live match state. Setters change the live state
// and the record in memory, and the file follows on a save or a reset. Most record tests therefore
// store a file first, set the mode and only then look at the result. The others cover the team
// table, the keepers, and how squads are read and padded.
class MatchRecordTest : public CoreTest
{
protected:
    // Writes a match record for the quick-play key.
    // A record found on the disk.
    void storeQuickMatch(SingleMatchRms r)
    {
        // The wait matters because the tests go on to read, replace or look for this very file.
        SaveUtility::saveCurrentMatchRms("quick_match_rms", r, 1);
        recordio::waitUntilOnDisk();
    }

    // A record that passes the check, with values that differ from the defaults so that a restored
    // field can be told from a reset one. Tests spoil a single field of it, so a refusal can only
    // come from that field.
    SingleMatchRms soundRecord()
    {
        SingleMatchRms r;
        r.isAvailable = true;
        r.selectedPlayerTeam = TEAM_ENGLAND;
        r.selectedOpponentTeam = TEAM_SRILANKA;
        for (int i = 0; i < 11; ++i)
        {
            // selectedPlayers holds squad indexes, battingOrder holds places in the eleven. The
            // eleven runs backwards, so place 0 is squad entry 10, while the default eleven would
            // have entry 0 there.
            r.selectedPlayers[i] = 10 - i;
            r.battingOrder[i] = i;
        }
        r.isUserBatting = true;
        r.currentInningsIndex = 1;
        r.inningStats[0].runs = 61;
        r.creasePlayerIds[0] = 2;
        r.creasePlayerIds[1] = 3;
        r.currentBowlerId = 4;
        r.userSelectedOvers = 5;
        // With 5 overs the limit is 5 x 6 = 30: the fours sit on it and the sixes are one past it.
        // The record is still offered; the bad total alone is dropped when it is loaded.
        r.totalFours = 30;
        r.totalSixes = 31;
        r.autoplayRuns[0] = 400;
        r.autoplayWickets[0] = 3;
        return r;
    }
};

// The whole team table, row by row and field by field, as the game defines it;
// ids past the table give an empty record.
TEST_F(MatchRecordTest, TeamTableRows)
{
    // One expected row. The ids 31, 34 and -1 lie outside the table on both sides and must give
    // empty strings and zeros.
    struct Case
    {
        int id;
        const char* key;
        const char* name;
        const char* code;
        float jersey[3];
        float stripe[3];
        float firstRating, secondRating;
        int rank;
    } cases[] = {
        {0, "afghanistan", "Afghanisthan", "AFG", {95, 172, 87}, {0, 240, 91}, 60, 55, 10},
        {1, "australia", "Australia", "AUS", {34, 231, 165}, {112, 138, 93}, 75, 85, 1},
        {2, "bangladesh", "Bangladesh", "BAN", {100, 164, 56}, {236, 206, 94}, 65, 68, 7},
        {3, "canada", "Canada", "CAN", {0, 240, 120}, {160, 0, 12}, 60, 55, 13},
        {4, "england", "England", "ENG", {148, 109, 85}, {1, 165, 132}, 70, 85, 5},
        {5, "hongkong", "Hongkong", "HKN", {144, 108, 41}, {0, 188, 140}, 58, 55, 14},
        {6, "india", "India", "IND", {138, 236, 137}, {8, 240, 141}, 86, 72, 4},
        {7, "ireland", "Ireland", "IRL", {69, 168, 128}, {141, 179, 22}, 63, 55, 12},
        {8, "kenya", "Kenya", "KEN", {238, 171, 131}, {111, 171, 72}, 67, 58, 15},
        {9, "nepal", "Nepal", "NEP", {152, 177, 61}, {235, 165, 132}, 53, 59, 16},
        {10, "netherlands", "Netherlands", "NET", {8, 187, 128}, {141, 124, 14}, 68, 63, 17},
        {11, "newzealand", "New Zealand", "NZL", {167, 120, 6}, {140, 218, 105}, 76, 82, 3},
        {12, "pakistan", "Pakistan", "PAK", {68, 79, 111}, {39, 162, 122}, 73, 79, 8},
        {13, "scotland", "Scotland", "SCT", {149, 145, 48}, {152, 49, 56}, 56, 59, 18},
        {14, "southafrica", "South Africa", "SA", {68, 79, 111}, {27, 210, 134}, 83, 85, 2},
        {15, "srilanka", "Srilanka", "SRL", {159, 94, 66}, {37, 209, 122}, 75, 78, 6},
        {16, "uae", "Uae", "UAE", {135, 38, 24}, {13, 240, 104}, 52, 58, 19},
        {17, "westindies", "West Indies", "WI", {230, 181, 92}, {37, 202, 157}, 69, 73, 9},
        {18, "zimbabwe", "Zimbabwe", "ZIM", {2, 240, 106}, {34, 240, 107}, 65, 61, 11},
        {19, "kolkata", "Kolkata", "KK", {167, 96, 71}, {27, 186, 109}, 73, 86, 4},
        {20, "mumbai", "Mumbai", "MW", {150, 161, 135}, {35, 199, 163}, 78, 81, 5},
        {21, "chennai", "Chennai", "CK", {40, 219, 152}, {149, 182, 66}, 89, 85, 9},
        {22, "delhi", "Delhi", "DD", {156, 127, 78}, {5, 211, 129}, 76, 79, 6},
        {23, "punjab", "Punjab", "PS", {236, 153, 109}, {137, 36, 218}, 85, 79, 8},
        {24, "rajasthan", "Rajasthan", "RK", {150, 134, 88}, {23, 109, 142}, 75, 79, 10},
        {25, "hyderabad", "Hyderabad", "HH", {2, 229, 137}, {100, 13, 18}, 76, 83, 3},
        {26, "bangalore", "Bangalore", "BC", {0, 198, 132}, {36, 240, 221}, 83, 79, 2},
        {27, "pune", "Pune", "PS", {214, 165, 174}, {165, 83, 123}, 76, 83, 7},
        {28, "gujarath", "Gujarath", "GS", {10, 191, 124}, {138, 236, 137}, 76, 79, 1},
        {29, "oman", "Oman", "OMN", {3, 164, 127}, {119, 223, 79}, 60, 55, 20},
        {30, "you", "YOU", "YOU", {254, 97, 66}, {15, 116, 220}, 76, 79, 0},
        {31, "", "", "", {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
        {34, "", "", "", {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
        {-1, "", "", "", {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Adds the id to each failure message below, as the checks themselves do not name the row.
        SCOPED_TRACE(c.id);
        TeamName t = MainstateManager::getTeamnameById(c.id);
        EXPECT_EQ(t.fileName, c.key);
        EXPECT_EQ(t.displayName, c.name);
        EXPECT_EQ(t.shortCode, c.code);
        // Exact comparison works for these floats because whole numbers of this size are stored
        // without rounding.
        EXPECT_EQ(t.jerseyColor.x, c.jersey[0]);
        EXPECT_EQ(t.jerseyColor.y, c.jersey[1]);
        EXPECT_EQ(t.jerseyColor.z, c.jersey[2]);
        EXPECT_EQ(t.stripeColor.x, c.stripe[0]);
        EXPECT_EQ(t.stripeColor.y, c.stripe[1]);
        EXPECT_EQ(t.stripeColor.z, c.stripe[2]);
        EXPECT_EQ(t.firstRating, c.firstRating);
        EXPECT_EQ(t.secondRating, c.secondRating);
        EXPECT_EQ(t.rank, c.rank);
    }
}

TEST_F(MatchRecordTest, QuickPlayTeamList)
{
    // Holds the ids 0 to 18, but not in rising order: 16, 9 and 5 come last. The comparison covers
    // the order too, so sorting the list would fail here. The city teams from 19 to 28, and 29 and
    // 30, are left out.
    std::vector<int> expected = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 18, 16, 9, 5};
    EXPECT_EQ(manager()->getAllTeams(), expected);
}

TEST_F(MatchRecordTest, SettersMirrorIntoTheRecordWithoutSaving)
{
    MainstateManager* m = manager();
    // With the file gone at the start, its absence at the end proves that none of the setters
    // wrote it.
    std::filesystem::remove(pathOf("quick_match_rms"));
    m->setSelectedPlayerTeam(TEAM_KENYA);
    m->setSelectedOpponentTeam(TEAM_NEPAL);
    m->setUserSelectedOvers(3);
    m->setIsUserBatting(true);
    m->incrementInningIndex();
    // A match has two innings, so the index stops at 1: the second call changes neither the live
    // value nor the record.
    m->incrementInningIndex();
    m->incrementFours();
    m->incrementSixes();
    m->incrementSixes();
    EXPECT_EQ(m->currentMatchRms.selectedPlayerTeam, TEAM_KENYA);
    EXPECT_EQ(m->currentMatchRms.selectedOpponentTeam, TEAM_NEPAL);
    EXPECT_EQ(m->currentMatchRms.userSelectedOvers, 3);
    // The setters leave the record marked as available although nothing was saved; after a reset
    // the mark is off.
    EXPECT_TRUE(m->isMatchRmsAvailable());
    EXPECT_EQ(m->getCurrentInningsIndex(), 1);
    EXPECT_EQ(m->currentMatchRms.currentInningsIndex, 1);
    EXPECT_EQ(m->getTotalFours(), 1);
    EXPECT_EQ(m->currentMatchRms.totalSixes, 2);
    EXPECT_FALSE(exists("quick_match_rms"));
}

// Both searches look for the role "WK" but differ in direction: the user's keeper is the first one
// in the chosen eleven, the opponent's the last one in the first eleven squad entries.
TEST_F(MatchRecordTest, KeepersAreFoundInTheEleven)
{
    MainstateManager* m = manager();
    std::vector<PLayerDetails> squad = m->getUserteamData();
    // Find the squad's keepers (our India file has them at 3 and 12).
    std::vector<int> keepers;
    for (int i = 0; i < static_cast<int>(squad.size()); ++i)
        if (squad[i].playerRole == "WK")
            keepers.push_back(i);
    ASSERT_GE(keepers.size(), 2u);
    // With keepers at 3 and 12, entry 0 is no keeper and gets used.
    int nonKeeper = squad[0].playerRole == "WK" ? 1 : 0;

    int eleven[11];
    // The same player fills all eleven places. That is enough here, since only the places given a
    // keeper afterwards can be found.
    for (int& e : eleven) e = nonKeeper;
    eleven[7] = keepers[0];
    m->setSelectedPlayers(eleven);
    // The id is a place in the eleven, not a squad index: squad entry 3 was put in place 7, so the
    // answer is 7.
    EXPECT_EQ(m->getUserTeamKeeperId(), 7);
    eleven[2] = keepers[1];
    m->setSelectedPlayers(eleven);
    EXPECT_EQ(m->getUserTeamKeeperId(), 2);  // the first keeper of the eleven
    for (int& e : eleven) e = nonKeeper;
    m->setSelectedPlayers(eleven);
    EXPECT_EQ(m->getUserTeamKeeperId(), 2);  // none: unchanged

    // The opponent's keeper is the last "WK" among its first eleven entries: a
    // squad of our own with keepers at positions 2 and 9, and one at 12 that
    // is not in the eleven, is searched ahead of the shipped data.
    std::filesystem::create_directories(folder_ / "fixture" / "PlayerData");
    {
        // The stream lives in a block of its own, so the file is flushed and closed before
        // fetchPlayerDetails reads it.
        std::ofstream xml(folder_ / "fixture" / "PlayerData" / "pakistan.xml");
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CricketData>\n";
        for (int i = 0; i < 14; ++i)
        {
            // The three positions tell the possible searches apart: taking the first keeper would
            // give 2, searching the whole squad would give 12, and the last one within entries 0
            // to 10 is 9.
            const bool keeper = i == 2 || i == 9 || i == 12;
            xml << "<Player name=\"P" << i << "\" ba_avg=\"30\" bo_avg=\"30\" ba_h=\"R\" "
                << "bo_h=\"R\" pr=\"" << (keeper ? "WK" : "AR") << "\" bt=\"M\"/>\n";
        }
        xml << "</CricketData>\n";
    }
    // The environment variable, when set, wins over the path built into the test. The fixture
    // folder goes first in the list, so its pakistan.xml hides the shipped one while India's file
    // is still found in the assets.
    const char* assets = std::getenv("CRICKET_ASSETS");
    engine::FileUtils::getInstance()->setSearchPaths(
        {(folder_ / "fixture").string(), assets ? assets : CRICKET_ASSETS});
    m->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
    ASSERT_EQ(m->getAiteamData().size(), 14u);
    EXPECT_EQ(m->getAiTeamKeeperId(), 9);
    // 6 and 12 are the ids of India and Pakistan in the team table.
    EXPECT_TRUE(engine::logContains("indexes  =6, 12"));
    EXPECT_TRUE(engine::logContains("teamname  =PlayerData/pakistan"));
}

TEST_F(MatchRecordTest, SetGameModeNamesRecordsAndRefusesUnknownModes)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(TOURNAMENT_WORLDCUP));
    EXPECT_EQ(m->getCurrentMatchRmsName(), "match_worldcup_rms");
    EXPECT_EQ(sizeOf("match_worldcup_rms"), 280u);  // absent: reset and written
    EXPECT_EQ(sizeOf("match_worldcup_statistics_user_rms"), 1276u);

    // This mode brings no record name of its own, so the name from the mode set before stays in
    // place.
    ASSERT_TRUE(m->setGameMode(SERIES_INDIA_AUSTRALIA));
    EXPECT_EQ(m->getCurrentMatchRmsName(), "match_worldcup_rms");

    m->setUserSelectedOvers(4);
    // A refused mode must leave everything as it was; the overs are set to 4 first because a mode
    // change that goes through puts them back to 1.
    EXPECT_FALSE(m->setGameMode(16));
    EXPECT_FALSE(m->setGameMode(-1));
    EXPECT_EQ(m->getGamemode(), SERIES_INDIA_AUSTRALIA);
    EXPECT_EQ(m->getUserSelectedOvers(), 4);  // nothing was reset

    ASSERT_TRUE(m->setGameMode(MULTIPLAYER));
    EXPECT_EQ(m->getCurrentMatchRmsName(), "No Rms");
    // Online play has a record name but setting the mode writes no file under it.
    EXPECT_FALSE(exists("No Rms"));
    EXPECT_EQ(m->getUserSelectedOvers(), 1);
}

TEST_F(MatchRecordTest, ResumeRestoresTheRecordWithItsChecks)
{
    SingleMatchRms r = soundRecord();
    storeQuickMatch(r);
    MainstateManager* m = manager();
    // Setting the mode reads and checks the file but does not yet restore the match;
    // loadCurrentMatchRms does that, so the order of these calls matters.
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    ASSERT_TRUE(m->isMatchRmsAvailable());
    m->loadCurrentMatchRms();
    EXPECT_EQ(m->getSelectedPlayerTeam(), TEAM_ENGLAND);
    EXPECT_EQ(m->getSelectedOpponentTeam(), TEAM_SRILANKA);
    EXPECT_TRUE(m->getIsUserBatting());
    EXPECT_EQ(m->getCurrentInningsIndex(), 1);
    EXPECT_EQ(m->getInningStats(0).runs, 61);
    EXPECT_EQ(m->getUserSelectedOvers(), 5);
    EXPECT_EQ(m->getTotalFours(), 30);  // 30 = 5 overs x 6 stays
    EXPECT_EQ(m->getTotalSixes(), 0);   // 31 is out of range
    EXPECT_EQ(m->getAutoplayRuns(0), 400);
    EXPECT_EQ(m->getAutoplayWickets(0), 3);
    int eleven[11];
    m->getSelectedPlayers(eleven);
    // soundRecord stores 10 - i, so place 0 holds squad entry 10, and the player data built from
    // the eleven must start with that squad entry.
    EXPECT_EQ(eleven[0], 10);
    EXPECT_EQ(m->getSelectedPlayersData()[0].name, m->getUserteamData()[10].name);

    // 400 was restored above and 401 is too many, yet far below the 100000 that the record check
    // allows. So the record is still offered, and on loading both tallies are dropped, the 3
    // wickets too, though they are in range.
    r.autoplayRuns[0] = 401;
    storeQuickMatch(r);
    // Setting the same mode again makes the manager read the file that was just replaced.
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->loadCurrentMatchRms();
    EXPECT_EQ(m->getAutoplayRuns(0), 0);
    EXPECT_EQ(m->getAutoplayWickets(0), 0);
    EXPECT_EQ(m->currentMatchRms.autoplayRuns[0], 401);  // the record keeps its values
}

TEST_F(MatchRecordTest, RecordWithBadIndicesIsNotOfferedAndKeptAside)
{
    // Each row spoils one field and gives the words that must follow "bad " in the log. The
    // batting order row stays within 0 to 10 but holds 4 twice and 3 not at all, so a range check
    // alone would let it through.
    struct Case
    {
        const char* what;
        void (*spoil)(SingleMatchRms&);
    } cases[] = {
        {"selected eleven", [](SingleMatchRms& r) { r.selectedPlayers[4] = 500; }},
        {"innings index", [](SingleMatchRms& r) { r.currentInningsIndex = 2; }},
        {"crease id", [](SingleMatchRms& r) { r.creasePlayerIds[1] = 11; }},
        {"strike index", [](SingleMatchRms& r) { r.strikeIndex = -1; }},
        {"bowler id", [](SingleMatchRms& r) { r.currentBowlerId = 12; }},
        {"batting order", [](SingleMatchRms& r) { r.battingOrder[3] = r.battingOrder[4]; }},
        {"batting order index", [](SingleMatchRms& r) { r.nextBattingOrderIndex = 12; }},
        {"overs", [](SingleMatchRms& r) { r.userSelectedOvers = -3; }},
        {"team id", [](SingleMatchRms& r) { r.selectedOpponentTeam = 31; }},
    };
    for (const Case& c : cases)
    {
        SingleMatchRms r = soundRecord();
        c.spoil(r);
        storeQuickMatch(r);
        engine::clearLog();
        // The mode change itself succeeds even when the record is refused; only the offer to
        // resume is withdrawn.
        ASSERT_TRUE(manager()->setGameMode(QUICK_PLAY));
        EXPECT_FALSE(manager()->isMatchRmsAvailable()) << c.what;
        EXPECT_TRUE(engine::logContains(std::string("bad ") + c.what)) << c.what;
        // The refused file is kept under a second name, so its contents are not lost when defaults
        // take its place.
        EXPECT_TRUE(std::filesystem::exists(pathOf("quick_match_rms") + ".bad")) << c.what;
        // The stored record had England. India shows that the record in memory went back to the
        // defaults instead of keeping parts of the refused one.
        EXPECT_EQ(manager()->currentMatchRms.selectedPlayerTeam, TEAM_INDIA);
        // Without this the next case would find the old copy and pass even if its own file had not
        // been kept.
        std::filesystem::remove(pathOf("quick_match_rms") + ".bad");
    }
}

TEST_F(MatchRecordTest, EveryStoredIndexIsAcceptedAtItsLimitsAndRefusedPastThem)
{
    using Set = void (*)(SingleMatchRms&, int);
    // A field, the way to set it, and values on either side of its limits. legal holds the
    // outermost accepted values and past the ones just beyond them: for a crease id -1 and 10 are
    // accepted, -2 and 11 refused.
    struct Case
    {
        const char* what;  // as the log names it
        Set set;
        std::vector<int> legal, past;
    };
    // The limits differ in kind. Crease and bowler ids accept -1, which means nobody, while the
    // eleven and the strike index do not. The next batting place may be 11, one past the last
    // place, but a stored order may not contain 11.
    const Case cases[] = {
        {"team id", [](SingleMatchRms& r, int v) { r.selectedPlayerTeam = v; }, {0, 30}, {-1, 31}},
        {"team id",
         [](SingleMatchRms& r, int v) { r.selectedOpponentTeam = v; },
         {0, 30},
         {-1, 31}},
        {"selected eleven",
         [](SingleMatchRms& r, int v) { r.selectedPlayers[0] = v; },
         {0, 29},
         {-1, 30}},
        {"selected eleven",
         [](SingleMatchRms& r, int v) { r.selectedPlayers[10] = v; },
         {0, 29},
         {-1, 30}},
        {"innings index",
         [](SingleMatchRms& r, int v) { r.currentInningsIndex = v; },
         {0, 1},
         {-1, 2}},
        {"crease id",
         [](SingleMatchRms& r, int v) { r.creasePlayerIds[0] = v; },
         {-1, 10},
         {-2, 11}},
        {"crease id",
         [](SingleMatchRms& r, int v) { r.creasePlayerIds[1] = v; },
         {-1, 10},
         {-2, 11}},
        {"strike index", [](SingleMatchRms& r, int v) { r.strikeIndex = v; }, {0, 1}, {-1, 2}},
        {"bowler id", [](SingleMatchRms& r, int v) { r.currentBowlerId = v; }, {-1, 10}, {-2, 11}},
        // The order is a permutation of 0 to 10: the first and last places swapped
        // stay one; a value past the eleven does not.
        {"batting order",
         [](SingleMatchRms& r, int v) {
             // Here 0 is a signal to swap, not a value to store: writing 0 into the last place
             // would repeat the 0 already in the first and make the order invalid.
             if (v == 0)
                 std::swap(r.battingOrder[0], r.battingOrder[10]);
             else
                 r.battingOrder[10] = v;
         },
         {0},
         {-1, 11}},
        {"batting order index",
         [](SingleMatchRms& r, int v) { r.nextBattingOrderIndex = v; },
         {0, 11},
         {-1, 12}},
        {"overs", [](SingleMatchRms& r, int v) { r.userSelectedOvers = v; }, {0, 50}, {-1, 51}},
        {"wickets",
         [](SingleMatchRms& r, int v) { r.inningStats[0].wickets = v; },
         {0, 10},
         {-1, 11}},
        {"wickets",
         [](SingleMatchRms& r, int v) { r.inningStats[1].wickets = v; },
         {0, 10},
         {-1, 11}},
        {"innings balls",
         [](SingleMatchRms& r, int v) { r.inningStats[1].balls = v; },
         {0, 10000},
         {-1, 10001}},
        {"innings runs",
         [](SingleMatchRms& r, int v) { r.inningStats[0].runs = v; },
         {0, 100000},
         {-1, 100001}},
        {"innings runs",
         [](SingleMatchRms& r, int v) { r.inningStats[1].extras = v; },
         {0, 100000},
         {-1, 100001}},
        {"autoplay totals",
         [](SingleMatchRms& r, int v) { r.autoplayRuns[1] = v; },
         {0, 100000},
         {-1, 100001}},
        {"autoplay totals",
         [](SingleMatchRms& r, int v) { r.autoplayWickets[1] = v; },
         {0, 10},
         {-1, 11}},
    };
    const std::string bad = pathOf("quick_match_rms") + ".bad";
    for (const Case& c : cases)
    {
        for (bool legal : {true, false})
        {
            for (int v : legal ? c.legal : c.past)
            {
                SCOPED_TRACE(std::string(c.what) + " " + std::to_string(v));
                // A fresh record for every value, so that no earlier change is carried along.
                SingleMatchRms r = soundRecord();
                c.set(r, v);
                storeQuickMatch(r);
                // Several rows share the same words, such as "bad crease id". A line left from an
                // earlier value would make the log check wrong for an accepted one.
                engine::clearLog();
                ASSERT_TRUE(manager()->setGameMode(QUICK_PLAY));
                EXPECT_EQ(manager()->isMatchRmsAvailable(), legal);
                // The three signs must agree: an accepted value is offered, logs nothing and
                // leaves no second file; a refused one does the opposite on all three.
                EXPECT_EQ(engine::logContains(std::string("bad ") + c.what), !legal);
                EXPECT_EQ(std::filesystem::exists(bad), !legal);
                // For accepted values there is nothing to remove, and the call then just returns
                // false.
                std::filesystem::remove(bad);
            }
        }
    }
}

TEST_F(MatchRecordTest, ResumedElevenBeyondTheSquadFallsBackToTheFirstEleven)
{
    // Index 20 passes the record check but lies past our player-data squads.
    SingleMatchRms r = soundRecord();
    r.selectedPlayers[4] = 20;
    storeQuickMatch(r);
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    ASSERT_TRUE(m->isMatchRmsAvailable());
    m->loadCurrentMatchRms();
    // Guards the premise of the test: with at most 20 entries the last index is 19, so 20 is
    // outside. A longer squad would make the fallback below unnecessary.
    ASSERT_LE(m->getUserteamData().size(), 20u);
    ASSERT_EQ(m->getSelectedPlayersData().size(), 11u);
    int eleven[11];
    m->getSelectedPlayers(eleven);
    // The whole eleven is replaced, not just the bad place: place 0 held 10 in the record and now
    // holds 0.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(eleven[i], i);
    EXPECT_EQ(m->getSelectedPlayersData()[4].name, m->getUserteamData()[4].name);
    EXPECT_TRUE(engine::logContains("selected eleven outside the"));
}

TEST_F(MatchRecordTest, ResetKeepsOversAndWritesDefaults)
{
    MainstateManager* m = manager();
    m->setUserSelectedOvers(5);
    // These two values differ from the defaults, so the reset has something to undo.
    m->currentMatchRms.creasePlayerIds[0] = 4;
    m->currentMatchRms.totalFours = 9;
    m->resetCurrentMatchRms();
    EXPECT_EQ(m->getUserSelectedOvers(), 5);
    // The file is read as raw bytes, which ties the test to the record's layout. Moving a field or
    // changing its size would break records already saved by players.
    std::vector<uint8_t> b = bytesOf("quick_match_rms");
    ASSERT_EQ(b.size(), 280u);
    EXPECT_EQ(b[0], 0);  // not available
    EXPECT_EQ(i32At(b, 4), TEAM_INDIA);
    EXPECT_EQ(i32At(b, 8), TEAM_AUSTRALIA);
    EXPECT_EQ(b[176], 1);  // picker pending
    EXPECT_EQ(i32At(b, 180), -1);
    EXPECT_EQ(i32At(b, 184), -1);
    EXPECT_EQ(i32At(b, 192), -1);
    // Entries take four bytes each, so the last of the eleven starts 10 x 4 = 40 bytes after the
    // first.
    EXPECT_EQ(i32At(b, 196 + 40), 10);  // batting order 0..10
    EXPECT_EQ(i32At(b, 256), 0);
    EXPECT_EQ(i32At(b, 252), 5);  // the overs stay as they were
}

TEST_F(MatchRecordTest, OnlinePlayNeverTouchesTheSavedQuickMatch)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->setIsUserBatting(true);
    // 37 marks the quick match's statistics and 99 the online ones, so a mix-up shows in the
    // value.
    m->playerStatistics->user[0].runs = 37;
    m->saveCurrentMatchRms();
    // Both files are copied after the save, because the match and the player statistics are stored
    // apart and either could be overwritten.
    std::vector<uint8_t> matchBefore = bytesOf("quick_match_rms");
    std::vector<uint8_t> statsBefore = bytesOf("match_quick_user_statics_rms");
    ASSERT_EQ(matchBefore[0], 1);

    ASSERT_TRUE(m->setGameMode(MULTIPLAYER));
    m->playerStatistics->user[0].runs = 99;
    // The save, the innings totals and the reset each could write to disk; all run under the
    // online mode before the quick match's files are compared byte for byte.
    m->saveCurrentMatchRms();
    m->setInningStatistics();
    m->resetCurrentMatchRms();
    EXPECT_EQ(bytesOf("quick_match_rms"), matchBefore);
    EXPECT_EQ(bytesOf("match_quick_user_statics_rms"), statsBefore);
    EXPECT_EQ(sizeOf("No Rms"), 280u);  // the reset writes online play's own record

    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    EXPECT_TRUE(m->isMatchRmsAvailable());
    m->loadCurrentMatchRms();
    // 99 here would mean that the online statistics had stayed in memory or reached the quick
    // match's file.
    EXPECT_EQ(m->playerStatistics->user[0].runs, 37);
}

TEST_F(MatchRecordTest, InningTotalsAreCopiedOnlyWhileThePitchViewExists)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(QUICK_PLAY));
    m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    ASSERT_EQ(m->getCurrentGameState(), STATE_INGAME);

    // The hook below captures this flag by reference, so changing it later changes the hook's
    // answer without setting the hooks again.
    bool pitchView = false;
    matchlink::Hooks hooks;
    hooks.pitchViewExists = [&] { return pitchView; };
    hooks.copyPitchTotals = [](InningStats& s) {
        s.runs = 42;
        s.balls = 17;
        s.wickets = 2;
        s.extras = 3;
        s.fallOfWickets[0] = 10;
        s.fallOfWickets[1] = 30;
    };
    matchlink::setHooks(hooks);

    m->setInningStatistics();  // before the match's first frame
    // With no pitch view the hook's 42 must reach neither the live innings nor the file, where the
    // first innings' runs sit at byte 64.
    EXPECT_EQ(m->getInningStats(0).runs, 0);
    EXPECT_EQ(i32At(bytesOf("quick_match_rms"), 64), 0);

    pitchView = true;
    // The same call now copies the totals into the innings being played and saves the record too,
    // as the bytes read next show.
    m->setInningStatistics();
    EXPECT_EQ(m->getInningStats(0).runs, 42);
    EXPECT_EQ(m->getInningStats(0).fallOfWickets[1], 30);
    std::vector<uint8_t> b = bytesOf("quick_match_rms");
    EXPECT_EQ(i32At(b, 64), 42);
    EXPECT_EQ(i32At(b, 68), 17);
    EXPECT_EQ(i32At(b, 76), 3);
    EXPECT_TRUE(engine::logContains("set inning stats"));
}

TEST_F(MatchRecordTest, ShortPlayerDataIsPadded)
{
    // An unknown team has no player-data file: the squad is padded to eleven.
    MainstateManager* m = manager();
    // Neither id leads to a player file, so both squads start empty and are filled up on their
    // own.
    m->fetchPlayerDetails(TEAM_NONE_31, TEAM_TBD);
    EXPECT_EQ(m->getUserteamData().size(), 11u);
    EXPECT_EQ(m->getAiteamData().size(), 11u);
    EXPECT_TRUE(engine::logContains("padded to 11"));
    // Picks the eleven out of the padded squad, which works because the padding provides entries 0
    // to 10.
    m->updateWithSelectedPlayers();
    EXPECT_EQ(m->getSelectedPlayersData().size(), 11u);
}
