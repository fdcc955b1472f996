// The player-data reader and our own player-data assets.
#include <numeric>

#include "CoreFixture.h"
#include "core/PlayerDataReader.h"

// Runs the player-data reader over small XML files written into the test folder, then over the
// squad file of each team in the team table. The fixture adds one helper to CoreTest, which writes
// a file and returns the path to give the reader. The reader appends to the caller's vector, so
// the tests judge it by the vector's size and entries, and in one case by the log.
class PlayerDataTest : public CoreTest
{
protected:
    std::string writeXml(const std::string& name, const std::string& text)
    {
        // The path is returned without ".xml" because the reader adds the ending itself.
        std::string path = (folder_ / name).string();
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before the reader opens it.
        std::ofstream(path + ".xml") << text;
        return path;
    }
};

TEST_F(PlayerDataTest, ReadsEveryChildInOrderAndNeverClears)
{
    // The three children have different element names; a reader that took only Player would return
    // one entry.
    std::string path = writeXml("three", R"(<?xml version="1.0"?>
<CricketData>
  <Player name="A One" ba_avg="40.5" bo_avg="12" ba_h="R" bo_h="L" pr="BA" bt="NA"/>
  <Batsman name="B Two" ba_avg="20" bo_avg="44.25" ba_h="L" bo_h="R" pr="BO" bt="XYZ"/>
  <x name="C Three" ba_avg="30" bo_avg="30" pr="WK"/>
</CricketData>)");
    std::vector<PLayerDetails> squad;
    PlayerDataReader::ReadXmlData(path, &squad);
    ASSERT_EQ(squad.size(), 3u);
    EXPECT_EQ(squad[0].name, "A One");
    EXPECT_FLOAT_EQ(squad[0].battingAvg, 40.5f);
    EXPECT_EQ(squad[0].bowlingHand, "L");
    EXPECT_EQ(squad[1].name, "B Two");
    EXPECT_FLOAT_EQ(squad[1].bowlingAvg, 44.25f);
    EXPECT_EQ(squad[1].bowlType, "XYZ");  // unknown codes are kept as written
    EXPECT_EQ(squad[2].playerRole, "WK");
    EXPECT_EQ(squad[2].battingHand, "");  // a missing text attribute is empty
    // Reading into the same vector again gives 3 + 3 = 6, so a caller wanting a fresh squad must
    // clear it first.
    PlayerDataReader::ReadXmlData(path, &squad);
    EXPECT_EQ(squad.size(), 6u);
}

TEST_F(PlayerDataTest, BadFilesAppendNothing)
{
    // Starting with two entries shows both a wrong append and a wrong clear.
    std::vector<PLayerDetails> squad(2);
    PlayerDataReader::ReadXmlData((folder_ / "missing").string(), &squad);
    PlayerDataReader::ReadXmlData(writeXml("broken", "<CricketData><Player name=\"x\""), &squad);
    PlayerDataReader::ReadXmlData(writeXml("wrongroot", "<Teams><Player name=\"x\"/></Teams>"),
                                  &squad);
    PlayerDataReader::ReadXmlData(writeXml("empty", ""), &squad);
    EXPECT_EQ(squad.size(), 2u);
    PlayerDataReader::ReadXmlData((folder_ / "missing").string(), nullptr);
}

TEST_F(PlayerDataTest, AMissingRatingIsZeroNotThePreviousPlayers)
{
    std::vector<PLayerDetails> squad;
    // Second has text for one rating and lacks the other, while First has 45 and 33, so a value
    // carried over would show.
    PlayerDataReader::ReadXmlData(writeXml("ratings", R"(<CricketData>
  <Player name="First" ba_avg="45" bo_avg="33"/>
  <Player name="Second" ba_avg="abc"/>
</CricketData>)"),
                                  &squad);
    ASSERT_EQ(squad.size(), 2u);
    EXPECT_EQ(squad[1].battingAvg, 0);
    EXPECT_EQ(squad[1].bowlingAvg, 0);
    EXPECT_TRUE(engine::logContains("Second has no usable ba_avg rating"));
}

TEST_F(PlayerDataTest, EveryTeamHasAFullPlausibleSquad)
{
    std::vector<float> strength(kTeamTableSize, 0);
    for (int id = 0; id < kTeamTableSize; ++id)
    {
        TeamName t = MainstateManager::getTeamnameById(id);
        std::vector<PLayerDetails> squad;
        PlayerDataReader::ReadXmlData("PlayerData/" + t.fileName, &squad);
        // Stops here on a short squad, since the loop below indexes the first eleven.
        ASSERT_GE(squad.size(), 15u) << t.fileName;
        int keepers = 0, bowlers = 0;
        for (int i = 0; i < 11; ++i)
        {
            const PLayerDetails& p = squad[i];
            EXPECT_FALSE(p.name.empty());
            // 29 bytes and a terminator fill a 30-byte name slot of the stored squad.
            EXPECT_LE(p.name.size(), 29u);
            EXPECT_TRUE(p.battingHand == "R" || p.battingHand == "L") << p.name;
            EXPECT_TRUE(p.bowlingHand == "R" || p.bowlingHand == "L") << p.name;
            EXPECT_GE(p.battingAvg, 10);
            EXPECT_LE(p.battingAvg, 50);
            keepers += p.playerRole == "WK";
            bowlers += p.bowlType != "NA";
            strength[id] += p.battingAvg + p.bowlingAvg;
        }
        EXPECT_GE(keepers, 1) << t.fileName;
        EXPECT_GE(bowlers, 5) << t.fileName;  // enough to bowl out the overs
    }
    // The strongest nations field stronger elevens than the weakest.
    EXPECT_GT(strength[TEAM_AUSTRALIA], strength[TEAM_OMAN]);
    EXPECT_GT(strength[TEAM_SOUTHAFRICA], strength[TEAM_UAE]);
    EXPECT_GT(strength[TEAM_NEWZEALAND], strength[TEAM_SCOTLAND]);
}
