// Stored record layouts, their round trips and the profile records' load rules.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "CoreFixture.h"
#include "core/RecordFile.h"
#include "core/Records.h"

namespace {
// Encodes a record into a writer of the record's fixed size and returns the raw bytes. The tests
// compare these bytes rather than the structs, so a field missed by the encoder or put at a wrong
// offset shows up.
template <class T>
std::vector<uint8_t> image(const T& r)
{
    recordio::Writer w(T::kSize);
    records::encode(r, w);
    return w.bytes();
}

// Decodes into a default-constructed record, so a field the decoder skips keeps its default and
// differs when the record is encoded again.
template <class T>
T decoded(const std::vector<uint8_t>& bytes)
{
    T r;
    records::decode(r, recordio::Reader(bytes));
    return r;
}

// Reads a little-endian 32-bit value: bytes D2 04 00 00 give 210 + 4 * 256 = 1234. The top byte is
// made unsigned before its shift because a byte of 0x80 or more would not fit a signed int. The
// caller must make sure that off + 3 is inside the vector.
int32_t at(const std::vector<uint8_t>& b, size_t off)
{
    return static_cast<int32_t>(b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) |
                                (static_cast<uint32_t>(b[off + 3]) << 24));
}
}  // namespace

TEST(RecordLayout, UserStatsFieldsSitAtTheirOffsets)
{
    UserStats s;
    s.coins = 1234;
    s.itemPurchaseStatus[4] = 2;
    s.t20WorldCup2016Teams[19] = {17, 2};
    s.ipl2016Teams[7] = {28, 1};
    s.matchWonMarker = 4;
    s.shotStrength[29] = 77;
    s.bonusCoinsMarker = 4;
    s.powerShotStatus = 1;
    s.reserved384 = -2;
    s.dailyRewardDay = 31;
    s.dailyRewardStreak = 8;
    s.dailyRewardTaken = true;
    s.noBallLimitStatus = 1;
    s.hatTrickCount = 3;
    s.isMusicDisabled = 1;
    s.isSoundDisabled = 1;
    std::vector<uint8_t> b = image(s);
    ASSERT_EQ(b.size(), 420u);
    // Array entries are set near the end of their arrays, so an offset checks the length of what
    // comes before it too. Item statuses start at 4, so entry 4 is at 4 + 4 * 4 = 20; the World
    // Cup teams take 8 bytes each from 24, so entry 19 is at 24 + 19 * 8 = 176.
    struct Case
    {
        size_t off;
        int32_t value;
    } cases[] = {{0, 1234}, {20, 2},  {176, 17}, {180, 2}, {240, 28}, {244, 1}, {248, 4}, {368, 77},
                 {372, 4},  {376, 1}, {392, 31}, {396, 8}, {404, 1},  {408, 3}, {412, 1}, {416, 1}};
    for (const Case& c : cases) EXPECT_EQ(at(b, c.off), c.value) << "offset " << c.off;
    // The reserved field holds -2, which is FE FF FF FF in little-endian order.
    EXPECT_EQ(b[384], 0xFE);
    EXPECT_EQ(b[385], 0xFF);
    EXPECT_EQ(b[400], 1);
    EXPECT_EQ(b[401], 0);  // padding stays zero

    // Encoding the decoded record again must give the same bytes, which checks the fields set
    // above without a comparison operator for the struct.
    UserStats back = decoded<UserStats>(b);
    EXPECT_EQ(image(back), b);
}

TEST(RecordLayout, SingleMatchRmsFieldsSitAtTheirOffsets)
{
    SingleMatchRms r;
    r.isAvailable = true;
    r.selectedPlayerTeam = 12;
    r.selectedOpponentTeam = 14;
    r.selectedPlayers[10] = 13;
    r.isUserBatting = true;
    r.currentInningsIndex = 1;
    r.inningStats[1].runs = 150;
    r.inningStats[1].fallOfWickets[9] = 149;
    r.isSelectionPending = true;
    r.creasePlayerIds[1] = 7;
    r.strikeIndex = 1;
    r.currentBowlerId = 9;
    r.battingOrder[10] = 3;
    r.openersDone = true;
    r.nextBattingOrderIndex = 5;
    r.newBowlerPending = true;
    r.userSelectedOvers = 5;
    r.totalFours = 6;
    r.totalSixes = 2;
    r.autoplayRuns[1] = 88;
    r.autoplayWickets[1] = 4;
    std::vector<uint8_t> b = image(r);
    ASSERT_EQ(b.size(), 280u);
    // The flags are read here as whole 32-bit values, so a result of 1 also shows that the three
    // bytes after the flag are zero.
    struct Case
    {
        size_t off;
        int32_t value;
    } cases[] = {{0, 1},     {4, 12},  {8, 14},  {52, 13}, {56, 1},  {60, 1},   {120, 150},
                 {172, 149}, {176, 1}, {184, 7}, {188, 1}, {192, 9}, {236, 3},  {240, 1},
                 {244, 5},   {248, 1}, {252, 5}, {256, 6}, {260, 2}, {268, 88}, {276, 4}};
    for (const Case& c : cases) EXPECT_EQ(at(b, c.off), c.value) << "offset " << c.off;
    EXPECT_EQ(image(decoded<SingleMatchRms>(b)), b);
}

// One flag set at a time, so two flags whose offsets were swapped would show.
TEST(RecordLayout, SingleMatchRmsFlagsEachHaveTheirOwnByte)
{
    // Pointers to members let one loop set, clear and check each flag by its table row.
    struct Flag
    {
        const char* name;
        bool SingleMatchRms::*field;
        size_t off;
    } flags[] = {{"isAvailable", &SingleMatchRms::isAvailable, 0},
                 {"isUserBatting", &SingleMatchRms::isUserBatting, 56},
                 {"isSelectionPending", &SingleMatchRms::isSelectionPending, 176},
                 {"openersDone", &SingleMatchRms::openersDone, 240},
                 {"newBowlerPending", &SingleMatchRms::newBowlerPending, 248}};
    for (const Flag& set : flags)
    {
        SCOPED_TRACE(set.name);
        SingleMatchRms r;
        // Clears the flags first, so that a flag which is true by default cannot pass for the one
        // under test.
        for (const Flag& f : flags) r.*(f.field) = false;
        r.*(set.field) = true;
        std::vector<uint8_t> b = image(r);
        ASSERT_EQ(b.size(), 280u);
        // Rows are told apart by address, which works only because both loops take references into
        // the same array.
        for (const Flag& f : flags) EXPECT_EQ(b[f.off], &f == &set ? 1 : 0) << f.name;
        SingleMatchRms back = decoded<SingleMatchRms>(b);
        for (const Flag& f : flags) EXPECT_EQ(back.*(f.field), &f == &set) << f.name;
    }
}

// Every head field of a player's figures with a value of its own.
TEST(RecordLayout, PlayerStatsHeadFieldsSitAtTheirOffsets)
{
    struct Field
    {
        const char* name;
        int PlayerStats::*field;
        size_t off;
    } fields[] = {{"playerIndex", &PlayerStats::playerIndex, 0},
                  {"runs", &PlayerStats::runs, 4},
                  {"ballsFaced", &PlayerStats::ballsFaced, 8},
                  {"battingPosition", &PlayerStats::battingPosition, 12},
                  {"bowledBy", &PlayerStats::bowledBy, 16},
                  {"battingStatus", &PlayerStats::battingStatus, 20},
                  {"outType", &PlayerStats::outType, 24},
                  {"ballsBowled", &PlayerStats::ballsBowled, 28},
                  {"runsGiven", &PlayerStats::runsGiven, 32},
                  {"wicketsTaken", &PlayerStats::wicketsTaken, 36},
                  {"caughtBy", &PlayerStats::caughtBy, 40}};
    PlayerStats p;
    // The fields get 101, 102 and so on in table order, so runs holds 102 at offset 4 and two
    // swapped fields cannot both match.
    int value = 101;
    for (const Field& f : fields) p.*(f.field) = value++;
    std::vector<uint8_t> b = image(p);
    ASSERT_EQ(b.size(), 116u);
    // The counter restarts before each pass; the table order then yields the same value for the
    // same field.
    value = 101;
    for (const Field& f : fields) EXPECT_EQ(at(b, f.off), value++) << f.name;
    PlayerStats back = decoded<PlayerStats>(b);
    value = 101;
    for (const Field& f : fields) EXPECT_EQ(back.*(f.field), value++) << f.name;
}

TEST(RecordLayout, SmallRecordsRoundTrip)
{
    Tutorial t;
    t.bowlingTutorialDone = true;
    t.squadTutorialStep = 99;
    std::vector<uint8_t> tb = image(t);
    ASSERT_EQ(tb.size(), 8u);
    // Byte 0 stays 0 while byte 1 is set, so the bowling flag has not landed in its neighbour.
    EXPECT_EQ(tb[0], 0);
    EXPECT_EQ(tb[1], 1);
    EXPECT_EQ(at(tb, 4), 99);
    EXPECT_EQ(image(decoded<Tutorial>(tb)), tb);

    PlayerStats p;
    p.playerIndex = 3;
    p.caughtBy = 8;
    // The last spare entry is also the last value of the record: 44 + 17 * 4 = 112, and 112 + 4 =
    // 116.
    p.spare[17] = 42;
    std::vector<uint8_t> pb = image(p);
    ASSERT_EQ(pb.size(), 116u);
    EXPECT_EQ(at(pb, 0), 3);
    EXPECT_EQ(at(pb, 40), 8);
    EXPECT_EQ(at(pb, 112), 42);
    EXPECT_EQ(image(decoded<PlayerStats>(pb)), pb);

    UserOwnTeam o;
    o.batting[29] = 37.5f;
    o.bowling[0] = 12.25f;
    // Names have room in the record but are not written: the 120 bytes from 240 on must stay zero
    // even with a name set.
    o.names[0] = "not stored";
    std::vector<uint8_t> ob = image(o);
    ASSERT_EQ(ob.size(), 360u);
    float f;
    // Copying the bytes avoids reading a float through a pointer into a byte buffer. Thirty
    // batting values come first, so entry 29 is at 29 * 4 = 116 and the bowling values start at
    // 120.
    std::memcpy(&f, &ob[116], 4);
    EXPECT_FLOAT_EQ(f, 37.5f);
    std::memcpy(&f, &ob[120], 4);
    EXPECT_FLOAT_EQ(f, 12.25f);
    for (size_t i = 240; i < 360; ++i) ASSERT_EQ(ob[i], 0) << i;
}

TEST(RecordLayout, OwnSquadRoundTripAndStoredBoolsAndNames)
{
    MultiplayerUserOwnedTeam t = MainstateManager::defaultOwnedTeam();
    std::vector<uint8_t> b = image(t);
    ASSERT_EQ(b.size(), 1604u);
    // Each name takes 30 bytes, so slot 10 starts at 300. Default names count from 1, which makes
    // it "Player 11". The string stops at the stored terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[30 * 10])), "Player 11");
    EXPECT_EQ(at(b, 1140), 34);       // team id of slot 0
    EXPECT_EQ(at(b, 1260), -1);       // extra index of slot 0
    EXPECT_EQ(at(b, 1380 + 40), 10);  // chosen eleven, place 10
    EXPECT_EQ(b[1424], 1);            // slot 0 bats right-handed
    EXPECT_EQ(b[1425], 0);
    EXPECT_EQ(at(b, 1484 + 6 * 4), 4);  // slot 6 medium fast
    EXPECT_EQ(image(decoded<MultiplayerUserOwnedTeam>(b)), b);

    // A bool byte other than 0 or 1 reads as true; a name filling all 30 bytes
    // gets its terminator at the last byte.
    b[1425] = 7;
    // Overwrites the whole name of slot 1, terminator included; decoding must end it again or
    // reading the name would run on into slot 2.
    std::memset(&b[30], 'x', 30);
    MultiplayerUserOwnedTeam back = decoded<MultiplayerUserOwnedTeam>(b);
    EXPECT_TRUE(back.rightHandBat[1]);
    EXPECT_EQ(back.name[1][29], 0);
    EXPECT_EQ(records::slotName(back, 1), std::string(29, 'x'));
}

TEST(RecordLayout, NamesAreCutAtACharacterBoundary)
{
    // 14 two-byte characters are 28 bytes; one more would need 30.
    std::string name;
    // Sixteen two-byte characters make 32 bytes, more than a slot can hold.
    for (int i = 0; i < 16; ++i) name += "\xC3\xA9";  // é
    MultiplayerUserOwnedTeam t;
    records::setSlotName(t, 0, name);
    std::string stored = records::slotName(t, 0);
    EXPECT_EQ(stored.size(), 28u);
    EXPECT_EQ(stored, name.substr(0, 28));
    EXPECT_EQ(records::cutUtf8("abc", 2), "ab");
    // The text is 4 bytes long; a plain cut at 3 would leave two bytes of the euro sign, so the
    // whole character is dropped.
    EXPECT_EQ(records::cutUtf8("a\xE2\x82\xAC", 3), "a");  // the euro sign needs 3 bytes
}

// Adds nothing to CoreTest beyond a name for the group. Most of these tests put records in the
// folder first and then call manager(), because the load checks run while the manager is being
// built.
class ProfileTest : public CoreTest
{
};

TEST_F(ProfileTest, FreshFolderWritesDefaultProfileAndLoadsSquads)
{
    MainstateManager* m = manager();
    // The manager has to be started first, as that is what writes these files. The size checks
    // then guard the reads at fixed offsets below.
    ASSERT_EQ(sizeOf("game_tutorial"), 8u);
    ASSERT_EQ(sizeOf("user_stats_rms"), 420u);
    std::vector<uint8_t> stats = bytesOf("user_stats_rms");
    EXPECT_EQ(i32At(stats, 0), 5000);
    // Offsets 252 and 368 are the first and last of the 30 shot strengths.
    EXPECT_EQ(i32At(stats, 252), 100);
    EXPECT_EQ(i32At(stats, 368), 100);
    // A new profile gets marker 1, with which a later start adds no bonus to the 5000 coins.
    EXPECT_EQ(i32At(stats, 372), 1);
    EXPECT_EQ(i32At(bytesOf("game_tutorial"), 4), -1);

    EXPECT_EQ(m->getUserEarnedCoins(), 5000);
    EXPECT_EQ(m->getSelectedPlayerTeam(), TEAM_INDIA);
    EXPECT_EQ(m->getSelectedOpponentTeam(), TEAM_AUSTRALIA);
    EXPECT_EQ(m->getUserSelectedOvers(), 1);
    EXPECT_EQ(m->getMultiplayerMatchCost(), 250);
    EXPECT_EQ(m->getFacebookUserName(), "You");
    EXPECT_EQ(m->getOpponentFacebookUserName(), "Opponent");
    EXPECT_FALSE(m->getInternetConnectionAvailable());
    EXPECT_TRUE(m->getIsServer());
    EXPECT_EQ(m->getIsRewardStatus(), REWARD_AD_NONE);
    EXPECT_EQ(m->getGamemode(), QUICK_PLAY);
    EXPECT_GE(m->getUserteamData().size(), 11u);
    EXPECT_GE(m->getAiteamData().size(), 11u);
    EXPECT_EQ(m->getSelectedPlayersData().size(), 11u);
    EXPECT_EQ(m->getSelectedPlayersData()[0].name, m->getUserteamData()[0].name);
    EXPECT_TRUE(engine::logContains("created MainstateManager.."));
    // The construction defaults of the match record: user batting in the record,
    // not live.
    EXPECT_TRUE(m->currentMatchRms.isUserBatting);
    EXPECT_FALSE(m->getIsUserBatting());
}

TEST_F(ProfileTest, LoadChecksPutStoredValuesRight)
{
    UserStats s;
    s.coins = 700;
    // Marker 1 keeps the bonus out, so the balance must still be 700 after loading.
    s.bonusCoinsMarker = 1;
    for (int& v : s.shotStrength) v = 50;
    // Strengths outside the range go back to 100 whichever side they miss: -3 becomes 100, not 0.
    s.shotStrength[0] = 150;
    s.shotStrength[1] = -3;
    // The switch accepts only 0 and 1; 7 becomes 0, while the sound switch keeps its 1.
    s.isMusicDisabled = 7;
    s.isSoundDisabled = 1;
    // One above the highest accepted count; it is reset to 0, not lowered to 20000.
    s.hatTrickCount = 20001;
    s.itemPurchaseStatus[0] = 9;
    s.itemPurchaseStatus[3] = 9;  // only the first two entries are checked
    SaveUtility::saveUserStatsRMS(s, 1);
    Tutorial t;
    t.squadTutorialStep = 101;
    SaveUtility::saveGameTutorialRMS(t, 1);

    MainstateManager* m = manager();
    EXPECT_EQ(m->userStats.shotStrength[0], 100);
    EXPECT_EQ(m->userStats.shotStrength[1], 100);
    EXPECT_EQ(m->userStats.shotStrength[2], 50);
    EXPECT_EQ(m->userStats.isMusicDisabled, 0);
    EXPECT_EQ(m->userStats.isSoundDisabled, 1);
    EXPECT_EQ(m->userStats.hatTrickCount, 0);
    EXPECT_EQ(m->userStats.itemPurchaseStatus[0], 0);
    EXPECT_EQ(m->userStats.itemPurchaseStatus[3], 9);
    EXPECT_EQ(m->gameTutorialRms.squadTutorialStep, -1);
    EXPECT_EQ(m->getUserEarnedCoins(), 700);
}

TEST_F(ProfileTest, LoadChecksKeepValuesAtTheirBounds)
{
    UserStats s;
    s.bonusCoinsMarker = 1;
    s.hatTrickCount = 20000;
    // Zero is a valid strength and must not be taken for a missing value and replaced by 100.
    s.shotStrength[0] = 0;
    SaveUtility::saveUserStatsRMS(s, 1);
    Tutorial t;
    t.squadTutorialStep = 99;
    SaveUtility::saveGameTutorialRMS(t, 1);
    MainstateManager* m = manager();
    EXPECT_EQ(m->userStats.hatTrickCount, 20000);
    EXPECT_EQ(m->userStats.shotStrength[0], 0);
    EXPECT_EQ(m->gameTutorialRms.squadTutorialStep, 99);
}

TEST_F(ProfileTest, BonusCoinsAreGrantedOnceByTheMarker)
{
    // A stored balance below 0 is taken as 0 (never shown, never the start of
    // the bonus); the bonus stops at the largest balance.
    struct Case
    {
        // Markers 1 and 4 leave the balance alone apart from raising a negative one to 0; 0, 2 and
        // 3 add 5000 and become 4. With marker 0, INT32_MIN is first raised to 0 and ends at 5000.
        // With marker 3, INT32_MAX - 10 has room for only 10 more coins, so it stops at INT32_MAX
        // instead of overflowing.
        int marker;
        int coinsBefore;
        int coinsAfter;
        int markerAfter;
    } cases[] = {{0, 100, 5100, 4},       {1, 100, 100, 1},
                 {4, 100, 100, 4},        {2, 100, 5100, 4},
                 {1, INT32_MIN, 0, 1},    {1, -30, 0, 1},
                 {0, INT32_MIN, 5000, 4}, {3, INT32_MAX - 10, INT32_MAX, 4}};
    for (const Case& c : cases)
    {
        UserStats s;
        s.coins = c.coinsBefore;
        s.bonusCoinsMarker = c.marker;
        SaveUtility::saveUserStatsRMS(s, 1);
        // Drops the loaded manager, so the next manager() call reads the file just saved.
        MainstateManager::resetInstanceForTests();
        EXPECT_EQ(manager()->getUserEarnedCoins(), c.coinsAfter)
            << "marker " << c.marker << ", coins " << c.coinsBefore;
        EXPECT_EQ(manager()->userStats.coins, c.coinsAfter);
        EXPECT_EQ(manager()->userStats.bonusCoinsMarker, c.markerAfter);
        // Once saved with marker 4, the next start adds nothing.
        manager()->saveUserStats();
        MainstateManager::resetInstanceForTests();
        EXPECT_EQ(manager()->getUserEarnedCoins(), c.coinsAfter);
        // Removes both the file and the manager, so the next case starts without this one's
        // balance or marker.
        std::filesystem::remove(pathOf("user_stats_rms"));
        MainstateManager::resetInstanceForTests();
    }
}

TEST_F(ProfileTest, TornOrOversizedProfileIsKeptAsideAndGrantsNoBonus)
{
    // One size too short, one a single byte over the 420 of a whole record, and an empty file.
    for (size_t size : {size_t(200), size_t(421), size_t(0)})
    {
        std::vector<uint8_t> junk(size, 0);  // marker 0 inside: must not pay a bonus
        writeBytes("user_stats_rms", junk);
        MainstateManager::resetInstanceForTests();
        MainstateManager* m = manager();
        // 5000 is the balance of a new profile; a bonus paid on top of it would show as 10000.
        EXPECT_EQ(m->getUserEarnedCoins(), 5000) << size;
        // Zero would be accepted as a strength, so 100 proves that the defaults were used and not
        // the zeros in the file.
        EXPECT_EQ(m->userStats.shotStrength[5], 100);
        EXPECT_EQ(sizeOf("user_stats_rms"), 420u);
        std::error_code ec;
        // With an error code the call does not throw when the file is missing; it returns a value
        // that fails the comparison.
        EXPECT_EQ(std::filesystem::file_size(pathOf("user_stats_rms") + ".bad", ec), size) << size;
        EXPECT_TRUE(engine::logContains("kept aside"));
        // The next size must produce a kept-aside file of its own.
        std::filesystem::remove(pathOf("user_stats_rms") + ".bad");
    }
}

TEST_F(ProfileTest, SaveReplacesTheFileAndReadReportsMissingOrShortFiles)
{
    PlayerStats side[11];
    side[0].runs = 12;
    // The array is passed as its first element and a count, which must not exceed the array's
    // length.
    ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_probe", side[0], 11));
    ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_probe", side[0], 11));
    // Eleven records of 116 bytes each: 11 * 116 = 1276.
    EXPECT_EQ(sizeOf("stats_probe"), 1276u);
    EXPECT_FALSE(std::filesystem::exists(pathOf("stats_probe") + ".tmp"));

    PlayerStats readBack[11];
    EXPECT_TRUE(SaveUtility::loadPlayerDataStats("stats_probe", readBack[0], 11));
    EXPECT_EQ(readBack[0].runs, 12);
    EXPECT_FALSE(SaveUtility::loadPlayerDataStats("no_such_key", readBack[0], 11));

    // A 116-byte file is not a whole statistics file: nothing is taken.
    writeBytes("stats_short", std::vector<uint8_t>(116, 1));
    // A value that neither the earlier load nor the short file's bytes would give, so it shows
    // whether the failed load touched the caller's array.
    readBack[0].runs = -5;
    EXPECT_FALSE(SaveUtility::loadPlayerDataStats("stats_short", readBack[0], 11));
    EXPECT_EQ(readBack[0].runs, -5);

    // A save into a folder that cannot be written reports failure.
    engine::FileUtils::getInstance()->setWritablePath("/proc/no_such_dir/");
    EXPECT_FALSE(SaveUtility::savePlayerDataStats("stats_probe", side[0], 11));
    // Puts the test folder back for whatever still uses the writable path after this test.
    engine::FileUtils::getInstance()->setWritablePath(folder_.string());
}

// A save of the same bytes as the last one, still in the file, makes no new
// file; whatever changed the file meanwhile (rewritten, removed) is put right.
TEST_F(ProfileTest, SavingTheSameFiguresAgainKeepsTheFileAndMendsAChangedOne)
{
    // A save renames a new file over the old one, which changes the inode number, so an unchanged
    // number means no new file was made. A missing file gives 0.
    auto inodeOf = [this](const std::string& key) {
        struct stat st;
        return ::stat(pathOf(key).c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    // Returns -1 when the file does not load, which no figures in this test use.
    auto runsOnDisk = [](const std::string& key) {
        PlayerStats readBack[11];
        return SaveUtility::loadPlayerDataStats(key, readBack[0], 11) ? readBack[0].runs : -1;
    };
    PlayerStats side[11];
    side[0].runs = 12;
    ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_same", side[0], 11));
    const ino_t first = inodeOf("stats_same");
    ASSERT_NE(first, ino_t(0));
    ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_same", side[0], 11));
    EXPECT_EQ(inodeOf("stats_same"), first) << "the same figures were written again";

    // Rewritten in place with other figures of the same size: saved again.
    PlayerStats other[11];
    other[0].runs = 99;
    ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_other", other[0], 11));
    // The figures to save still equal those of the last save, but the file now holds 99. Comparing
    // with the last saved bytes alone would skip the write and leave 99 there.
    writeBytes("stats_same", bytesOf("stats_other"));
    ASSERT_EQ(runsOnDisk("stats_same"), 99);
    ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_same", side[0], 11));
    EXPECT_EQ(runsOnDisk("stats_same"), 12);

    // Removed: saved again.
    std::filesystem::remove(pathOf("stats_same"));
    ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_same", side[0], 11));
    EXPECT_EQ(runsOnDisk("stats_same"), 12);

    // Other figures: a new file.
    const ino_t before = inodeOf("stats_same");
    side[0].runs = 13;
    ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_same", side[0], 11));
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number.
    EXPECT_NE(inodeOf("stats_same"), before);
    EXPECT_EQ(runsOnDisk("stats_same"), 13);
    EXPECT_FALSE(std::filesystem::exists(pathOf("stats_same") + ".tmp"));
}

// The disk is written by a thread of its own: each save reads back at once,
// and once they are on the disk no descriptor of the saves is left open.
TEST_F(ProfileTest, SavesReadBackAtOnceAndLandWithoutKeepingFilesOpen)
{
    // Counts the entries of /proc/self/fd. The directory being listed is itself open and counted,
    // but equally in both counts, so the comparison holds. A read error ends the loop rather than
    // throwing.
    auto openDescriptors = [] {
        std::error_code ec;
        std::size_t n = 0;
        for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            ++n;
        return n;
    };
    // Lets earlier writes finish first, as a file they still had open would raise the starting
    // count.
    recordio::waitUntilOnDisk();
    const std::size_t before = openDescriptors();
    PlayerStats side[11];
    for (int i = 0; i < 40; ++i)
    {
        // Each save has a different value, so reading back an older save would fail at once. There
        // is no wait inside the loop: the load must work even if the writing thread has not caught
        // up.
        side[0].runs = i;
        ASSERT_TRUE(SaveUtility::savePlayerDataStats("stats_sync", side[0], 11));
        PlayerStats readBack[11];
        ASSERT_TRUE(SaveUtility::loadPlayerDataStats("stats_sync", readBack[0], 11));
        EXPECT_EQ(readBack[0].runs, i);
    }
    // The descriptors and the temporary file can only be judged once the writing thread has
    // finished.
    recordio::waitUntilOnDisk();
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_FALSE(std::filesystem::exists(pathOf("stats_sync") + ".tmp"));
}
