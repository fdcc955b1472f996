// The three competition records: their byte layout, and reading files of the
// wrong size.
#include <set>

#include "CompetitionFixture.h"
#include "competitions/CompetitionRecords.h"
#include "competitions/SeriesManager.h"
#include "competitions/TournamentManager.h"
#include "core/RecordIO.h"

namespace {
// Decodes through the same recordio::Reader the game code has at hand, so offsets are plain byte
// positions from the start of the file.
int32_t i32At(const std::vector<uint8_t>& b, size_t offset)
{
    return recordio::Reader(b).i32(offset);
}
}  // namespace

using CompetitionRecords = CompetitionTest;

TEST_F(CompetitionRecords, TournamentRecordFieldsSitAtTheirOffsets)
{
    // The first and last element of each array get distinct values: together they pin where the
    // array begins and how wide an element is, so a shifted or resized field shows up.
    TournamentRMS rms;
    rms.isAvailable = true;
    rms.userTeam = 11;
    rms.currentMatchIndex = 7;
    rms.matchWinners[0] = 6;
    rms.matchWinners[99] = 12;
    rms.standings[0].points = 4;
    rms.standings[19].played = 9;
    rms.overs = 20;
    rms.isCompleted = true;
    rms.qualifierStandings[0].runsScored = 321;
    rms.qualifierStandings[19].runsConceded = 55;

    std::vector<uint8_t> b = competitions::encodeTournamentRms(rms);
    // 1700 is the qualifier table's start plus its twenty lines of 32 bytes: 1060 + 20 * 32.
    ASSERT_EQ(b.size(), 1700u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1] | b[2] | b[3], 0);  // padding written as zero
    EXPECT_EQ(i32At(b, 4), 11);
    EXPECT_EQ(i32At(b, 8), 7);
    EXPECT_EQ(i32At(b, 12), 6);
    // Match 50 was never set, so this is the value a new record holds for it, and it must reach
    // the file unchanged.
    EXPECT_EQ(i32At(b, 12 + 4 * 50), 34);  // not played
    EXPECT_EQ(i32At(b, 408), 12);
    EXPECT_EQ(i32At(b, 412), 4);
    EXPECT_EQ(i32At(b, 412 + 19 * 32 + 28), 9);
    EXPECT_EQ(i32At(b, 1052), 20);
    EXPECT_EQ(b[1056], 1);
    EXPECT_EQ(i32At(b, 1060 + 12), 321);
    EXPECT_EQ(i32At(b, 1060 + 19 * 32 + 24), 55);

    TournamentRMS back;
    competitions::decodeTournamentRms(b.data(), b.size(), back);
    // Comparing the re-encoded bytes covers every stored field at once, including those not set
    // above.
    EXPECT_EQ(competitions::encodeTournamentRms(back), b);
}

TEST_F(CompetitionRecords, SeriesAndWorldTourFieldsSitAtTheirOffsets)
{
    SeriesRMS s;
    s.isAvailable = true;
    s.isCompleted = false;
    s.matchWinners[0] = true;
    s.matchWinners[19] = true;
    s.overs = 10;
    s.completedT20Matches = 3;
    s.completedOdiMatches = 2;
    s.userTeam = 14;
    std::vector<uint8_t> b = competitions::encodeSeriesRms(s);
    ASSERT_EQ(b.size(), 40u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 0);
    // The twenty win flags take one byte each, from 2 to 21. Two zero bytes then bring overs to
    // offset 24.
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[21], 1);
    EXPECT_EQ(b[22] | b[23], 0);
    EXPECT_EQ(i32At(b, 24), 10);
    EXPECT_EQ(i32At(b, 28), 3);
    EXPECT_EQ(i32At(b, 32), 2);
    EXPECT_EQ(i32At(b, 36), 14);

    WorldTourRms w;
    w.canIncrementLevel = true;
    w.currentLevel = 18;
    w.currentMatch = 4;
    std::vector<uint8_t> wb = competitions::encodeWorldTourRms(w);
    ASSERT_EQ(wb.size(), 12u);
    EXPECT_EQ(wb[0], 1);
    EXPECT_EQ(i32At(wb, 4), 18);
    EXPECT_EQ(i32At(wb, 8), 4);
}

// A file of the wrong length is no record: the read fails, the caller's record is
// untouched and the file is kept aside for inspection.
TEST_F(CompetitionRecords, FilesOfTheWrongSizeAreNotRead)
{
    // Zero, and one byte either side of the three valid sizes 12, 40 and 1700, so no length here
    // fits any of the records.
    for (size_t size :
         {size_t(0), size_t(11), size_t(13), size_t(39), size_t(41), size_t(1699), size_t(1701)})
    {
        SCOPED_TRACE(size);
        writeBytes("t", std::vector<uint8_t>(size, 1));
        writeBytes("s", std::vector<uint8_t>(size, 1));
        writeBytes("w", std::vector<uint8_t>(size, 1));
        TournamentRMS t;
        // Values set beforehand show that a refused read leaves the caller's record alone.
        t.currentMatchIndex = 5;
        SeriesRMS s;
        s.overs = 7;
        WorldTourRms w;
        w.currentLevel = 3;
        EXPECT_FALSE(SaveUtility::ReadTournamentRms("t", t, 1));
        EXPECT_FALSE(SaveUtility::ReadSeiresRms("s", s, 1));
        EXPECT_FALSE(SaveUtility::ReadWorldTourRms("w", w, 1));
        EXPECT_EQ(t.currentMatchIndex, 5);
        EXPECT_EQ(s.overs, 7);
        EXPECT_EQ(w.currentLevel, 3);
        EXPECT_TRUE(exists(pathOf("t") + ".bad"));
    }
    TournamentRMS t;
    // A key with no file behind it fails in the same way as a damaged one.
    EXPECT_FALSE(SaveUtility::ReadTournamentRms("absent", t, 1));
}

TEST_F(CompetitionRecords, SavedRecordsReadBackWhole)
{
    TournamentRMS t;
    t.userTeam = 2;
    t.currentMatchIndex = 9;
    t.standings[3].won = 2;
    ASSERT_TRUE(SaveUtility::saveTournamentRms("tr", t, 1));
    EXPECT_EQ(fileBytes("tr").size(), 1700u);
    TournamentRMS back;
    ASSERT_TRUE(SaveUtility::ReadTournamentRms("tr", back, 1));
    EXPECT_EQ(competitions::encodeTournamentRms(back), competitions::encodeTournamentRms(t));

    SeriesRMS s;
    s.completedOdiMatches = 4;
    ASSERT_TRUE(SaveUtility::saveSeriesRms("sr", s, 1));
    SeriesRMS sback;
    ASSERT_TRUE(SaveUtility::ReadSeiresRms("sr", sback, 1));
    EXPECT_EQ(sback.completedOdiMatches, 4);

    WorldTourRms w[2];
    w[1].currentMatch = 2;
    // The last argument is a count: w[0] stands for the start of the array, and both 12-byte
    // records go into one file of 24 bytes.
    ASSERT_TRUE(SaveUtility::saveWorldTourRms("wr", w[0], 2));
    EXPECT_EQ(fileBytes("wr").size(), 24u);
    WorldTourRms wback[2];
    ASSERT_TRUE(SaveUtility::ReadWorldTourRms("wr", wback[0], 2));
    EXPECT_EQ(wback[1].currentMatch, 2);
}

// The 1700-byte tournament records and the 40-byte series records must never
// share a file.
TEST_F(CompetitionRecords, EveryCompetitionRecordHasItsOwnFile)
{
    std::set<std::string> names;
    for (int id = 1; id <= 7; ++id) names.insert(TournamentManager::recordNameForTournament(id));
    for (int mode = 8; mode <= 12; ++mode) names.insert(SeriesManager::recordNameForSeries(mode));
    names.insert("worldtour_rms");
    // Seven tournaments, five series and the world tour make 13. The set drops duplicates, so two
    // records sharing a name would lower the count.
    EXPECT_EQ(names.size(), 13u);
    EXPECT_EQ(names.count(""), 0u);
    // Each manager is asked for an id that belongs to the other: 8 is the first series mode and 3
    // is a tournament.
    EXPECT_EQ(TournamentManager::recordNameForTournament(8), "");
    EXPECT_EQ(SeriesManager::recordNameForSeries(3), "");
}
