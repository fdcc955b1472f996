// The bilateral series and the world tour: legs and levels, their records and
// resuming them.
#include "CompetitionFixture.h"
#include "competitions/CompetitionRecords.h"
#include "competitions/SeriesManager.h"
#include "competitions/WorldTourManager.h"

namespace {
// Used both to plant records on disk and to read back what the manager saved.
const char* const kIndiaSouthAfrica = "series_india_southafrica_rms";

// Puts the shared SeriesManager in the state it has after a restart: progress cleared, the series
// built, then its record loaded. The series must be created before the load, as the record belongs
// to it. Files are left in place, so a caller that wants an unplayed series removes the record
// first, and one that wants to resume calls resumeSeries() afterwards.
SeriesManager* freshSeries(void (SeriesManager::*create)())
{
    SeriesManager* sm = SeriesManager::getInstance();
    sm->resetSeries();
    (sm->*create)();
    sm->loadSeriesRMS();
    return sm;
}

SeriesRMS readSeries(const std::string& key)
{
    SeriesRMS rms;
    // EXPECT, not ASSERT, because googletest's fatal assertions can only be used in functions
    // returning void. After a failed read the caller gets a default record.
    EXPECT_TRUE(SaveUtility::ReadSeiresRms(key, rms, 1));
    return rms;
}

// Resets the shared WorldTourManager to level 0, match 0 without reading the saved record. Tests
// that want the saved progress call loadWorldTourRms() themselves.
WorldTourManager* freshTour()
{
    WorldTourManager* wt = WorldTourManager::getInstance();
    wt->intializeWorldTour();
    return wt;
}
}  // namespace

using Series = CompetitionTest;

TEST_F(Series, LegsAreDecidedByAMajorityOfTheirMatches)
{
    // The results string drives the whole case. "LLLWWWLL" splits into LLL, a lost T20 leg, and
    // WWWLL, three of five ODIs won. Since every match is played, the series is complete whoever
    // won it.
    struct Case
    {
        const char* results;  // W or L per match, in order
        // The two Won values count only where the matching Done value is true; otherwise they are
        // not checked.
        bool t20Done, t20Won, odiDone, odiWon, seriesDone;
    };
    // India v South Africa: 3 T20 matches, then 5 ODIs.
    const Case cases[] = {
        {"WLW", true, true, false, false, false},    {"LWL", true, false, false, false, false},
        {"WW", false, false, false, false, false},   {"WLWW", true, true, false, false, false},
        {"LLLWWWLL", true, false, true, true, true}, {"WWWLLWLL", true, true, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.results);
        // Without this the load would find the previous case's record and the series would not
        // start unplayed.
        std::filesystem::remove(pathOf(kIndiaSouthAfrica));
        SeriesManager* sm = freshSeries(&SeriesManager::create_IndiaSouthAfrica_Series);
        // A record is already on disk before the first match, but it is marked as not available,
        // so there is nothing to resume.
        EXPECT_FALSE(readSeries(kIndiaSouthAfrica).isAvailable);
        sm->setSelectedTeam(TEAM_INDIA);
        sm->setSeriesOvers(5);
        std::string s = c.results;
        for (char r : s) sm->onMatchCompleted(r == 'W');
        EXPECT_EQ(sm->getIsT20Completed(), c.t20Done);
        // A leg has a verdict only once all its matches are played: after "WW" the user already
        // has two of three, yet the leg is still open.
        if (c.t20Done)
        {
            EXPECT_EQ(sm->getIsUserWon_T20_Series(), c.t20Won);
        }
        EXPECT_EQ(sm->getIsODICompleted(), c.odiDone);
        if (c.odiDone)
        {
            EXPECT_EQ(sm->getIsUserWon_ODI_Series(), c.odiWon);
        }
        EXPECT_EQ(sm->getIsSeriesCompleted(), c.seriesDone);
        // The first three results always belong to the T20 leg and the rest to the ODIs: "WLWW"
        // gives 3 and 1.
        int t20 = std::min<int>(s.size(), 3);
        EXPECT_EQ(sm->getCompletedT20Matches(), t20);
        EXPECT_EQ(sm->getCompletedODIMatches(), static_cast<int>(s.size()) - t20);

        // The record: 40 bytes, the user's wins, false for every match not played.
        ASSERT_EQ(fileBytes(kIndiaSouthAfrica).size(), 40u);
        SeriesRMS rms = readSeries(kIndiaSouthAfrica);
        EXPECT_TRUE(rms.isAvailable);
        EXPECT_EQ(rms.isCompleted, c.seriesDone);
        EXPECT_EQ(rms.overs, 5);
        EXPECT_EQ(rms.userTeam, TEAM_INDIA);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(rms.matchWinners[i], i < static_cast<int>(s.size()) && s[i] == 'W') << i;
    }
}

TEST_F(Series, EachLegIsWonByMoreThanHalfItsMatchesInEverySeries)
{
    struct Case
    {
        void (SeriesManager::*create)();
        const char* key;
        // Either side of the series may be the user's; the results are always seen from that side.
        TournamentTeamIds userTeam;
        const char* results;  // W or L per match, the whole series
        bool t20Won, odiWon;
    };
    // Each string holds one result per match, T20 matches first. "LWWLWLW" for Afghanistan is LW,
    // one of two and so not a majority, then WLWLW, three of five and a won leg.
    const Case cases[] = {
        // 3 T20 matches and 5 ODIs: two of three, three of five.
        {&SeriesManager::create_IndiaSouthAfrica_Series, kIndiaSouthAfrica, TEAM_INDIA, "LWWLWLWW",
         true, true},
        {&SeriesManager::create_IndiaSouthAfrica_Series, kIndiaSouthAfrica, TEAM_INDIA, "WLLWWLLL",
         false, false},
        // 2 T20 matches and 3 ODIs: both T20 matches, two of three.
        {&SeriesManager::create_WestIndiesSrilanka_Series, "series_wi_srilanka_rms",
         TEAM_WESTINDIES, "WWLWW", true, true},
        {&SeriesManager::create_WestIndiesSrilanka_Series, "series_wi_srilanka_rms",
         TEAM_WESTINDIES, "WLWLL", false, false},
        // 3 T20 matches and 4 ODIs: three of four; two of four is not enough.
        {&SeriesManager::create_PakistanEngland_Series, "series_pakistan_england_rms",
         TEAM_PAKISTAN, "WWLWLWW", true, true},
        {&SeriesManager::create_PakistanEngland_Series, "series_pakistan_england_rms", TEAM_ENGLAND,
         "WLLLWWL", false, false},
        // No T20 matches and 3 ODIs.
        {&SeriesManager::create_IrelandZimbabwe_Series, "series_ireland_zimbabwe_rms",
         TEAM_ZIMBABWE, "LWL", false, false},
        // 2 T20 matches and 5 ODIs.
        {&SeriesManager::create_AfghanistanZimbabwe_Series, "series_afghanistan_zimbabwe_rms",
         TEAM_AFGHANISTAN, "LWWLWLW", false, true},
        {&SeriesManager::create_AfghanistanZimbabwe_Series, "series_afghanistan_zimbabwe_rms",
         TEAM_AFGHANISTAN, "WWWWLLL", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.results);
        std::filesystem::remove(pathOf(c.key));
        SeriesManager* sm = freshSeries(c.create);
        sm->setSelectedTeam(c.userTeam);
        const std::string results = c.results;
        for (size_t i = 0; i < results.size(); ++i)
        {
            // Checked before every match, the last one included, so the series must end exactly
            // with its final match and not as soon as a leg is decided.
            EXPECT_FALSE(sm->getIsSeriesCompleted()) << "before match " << i;
            sm->onMatchCompleted(results[i] == 'W');
        }
        EXPECT_TRUE(sm->getIsSeriesCompleted());
        EXPECT_TRUE(readSeries(c.key).isCompleted);
        // Ireland v Zimbabwe has no T20 leg, so its t20Won value is not looked at.
        if (sm->getTotalT20Matches() > 0)
        {
            EXPECT_EQ(sm->getIsUserWon_T20_Series(), c.t20Won);
        }
        EXPECT_EQ(sm->getIsUserWon_ODI_Series(), c.odiWon);

        // The same verdicts from the saved record after a restart.
        sm = freshSeries(c.create);
        ASSERT_TRUE(sm->getIsRMSAvailable());
        // The record keeps a win flag per match and two match counts, but no leg verdicts. The
        // resume has to work them out again from the flags.
        sm->resumeSeries();
        if (sm->getTotalT20Matches() > 0)
        {
            EXPECT_EQ(sm->getIsUserWon_T20_Series(), c.t20Won) << "resumed";
        }
        EXPECT_EQ(sm->getIsUserWon_ODI_Series(), c.odiWon) << "resumed";
    }
}

TEST_F(Series, ResumingRecountsTheWinsOfEachLeg)
{
    SeriesManager* sm = freshSeries(&SeriesManager::create_IndiaSouthAfrica_Series);
    sm->setSelectedTeam(TEAM_SOUTHAFRICA);
    // The first three results are the T20 leg, with one win; the fourth is the first ODI, also
    // won.
    for (bool won : {true, false, false, true}) sm->onMatchCompleted(won);

    sm = freshSeries(&SeriesManager::create_IndiaSouthAfrica_Series);
    ASSERT_TRUE(sm->getIsRMSAvailable());
    sm->resumeSeries();
    EXPECT_EQ(sm->getSelectedUserTeam(), TEAM_SOUTHAFRICA);
    // Only the user's team is stored; the opponent has to be derived as the other side of the
    // series.
    EXPECT_EQ(sm->getSelectedOpponentTeam(), TEAM_INDIA);
    // Only the matches played come back, not all twenty flags of the record.
    EXPECT_EQ(sm->getSeriesMatchWinners(), (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(sm->getIsT20Completed());
    EXPECT_FALSE(sm->getIsUserWon_T20_Series());  // one T20 win of three
    // One ODI win is already counted: two more of the last four take the leg.
    for (bool won : {true, false, true, false}) sm->onMatchCompleted(won);
    EXPECT_TRUE(sm->getIsSeriesCompleted());
    EXPECT_TRUE(sm->getIsUserWon_ODI_Series());

    // A finished series takes no further results and never writes past its matches.
    sm->onMatchCompleted(true);
    // 3 T20 matches and 5 ODIs make 8, so the ninth result must change neither the list nor the
    // saved count.
    EXPECT_EQ(sm->getSeriesMatchWinners().size(), 8u);
    EXPECT_EQ(readSeries(kIndiaSouthAfrica).completedOdiMatches, 5);
}

// Ireland v Zimbabwe has no T20 matches: every match is an ODI, live and after a resume.
TEST_F(Series, ASeriesWithoutT20MatchesIsAllOdis)
{
    SeriesManager* sm = freshSeries(&SeriesManager::create_IrelandZimbabwe_Series);
    // A leg of zero matches counts as completed from the start, which sends the very first result
    // to the ODIs.
    EXPECT_TRUE(sm->getIsT20Completed());
    sm->setSelectedTeam(TEAM_IRELAND);
    sm->onMatchCompleted(true);
    sm->onMatchCompleted(true);
    EXPECT_EQ(sm->getCompletedT20Matches(), 0);
    EXPECT_EQ(sm->getCompletedODIMatches(), 2);
    // Two wins already settle a three-match leg, but the series stays open until the third match
    // is played.
    EXPECT_FALSE(sm->getIsSeriesCompleted());

    sm = freshSeries(&SeriesManager::create_IrelandZimbabwe_Series);
    // No team is selected after this restart: the resume takes it from the record.
    sm->resumeSeries();
    sm->onMatchCompleted(false);
    EXPECT_TRUE(sm->getIsSeriesCompleted());
    EXPECT_TRUE(sm->getIsUserWon_ODI_Series());  // two of three
}

TEST_F(Series, RecordsThatDoNotFitAreNotResumed)
{
    // A record that fits the series: all three T20 matches played, one ODI begun. Each case below
    // spoils a single field of a copy, so a refusal can be traced to that field.
    SeriesRMS good;
    good.isAvailable = true;
    good.overs = 5;
    good.completedT20Matches = 3;
    good.completedOdiMatches = 1;
    good.userTeam = TEAM_INDIA;
    struct Case
    {
        const char* what;
        std::function<void(SeriesRMS&)> damage;
    };
    // The limits come from India v South Africa, 3 T20 matches and 5 ODIs. One T20 match with one
    // ODI contradicts the playing order, and isCompleted with 3 + 1 matches claims an end that
    // needs 8.
    const Case cases[] = {
        {"user team of neither side", [](SeriesRMS& r) { r.userTeam = TEAM_PAKISTAN; }},
        {"too many T20 matches", [](SeriesRMS& r) { r.completedT20Matches = 4; }},
        {"huge ODI count", [](SeriesRMS& r) { r.completedOdiMatches = 1 << 30; }},
        {"negative count", [](SeriesRMS& r) { r.completedT20Matches = -1; }},
        {"ODIs before the T20 leg ends", [](SeriesRMS& r) { r.completedT20Matches = 1; }},
        {"zero overs", [](SeriesRMS& r) { r.overs = 0; }},
        {"completed too early", [](SeriesRMS& r) { r.isCompleted = true; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SeriesRMS bad = good;
        c.damage(bad);
        // The file set aside by the previous case would otherwise satisfy the check for this one.
        std::filesystem::remove(pathOf(kIndiaSouthAfrica) + ".bad");
        writeBytes(kIndiaSouthAfrica, competitions::encodeSeriesRms(bad));
        SeriesManager* sm = freshSeries(&SeriesManager::create_IndiaSouthAfrica_Series);
        EXPECT_FALSE(sm->getIsRMSAvailable());
        EXPECT_TRUE(exists(pathOf(kIndiaSouthAfrica) + ".bad"));
        // Resuming after a refused record must be harmless and leave the series at no matches
        // played.
        sm->resumeSeries();
        EXPECT_EQ(sm->getCompletedT20Matches() + sm->getCompletedODIMatches(), 0);
    }
    // The undamaged record goes the same way and is accepted, which shows that the refusals above
    // come from the damage and not from the way the file is written.
    writeBytes(kIndiaSouthAfrica, competitions::encodeSeriesRms(good));
    SeriesManager* sm = freshSeries(&SeriesManager::create_IndiaSouthAfrica_Series);
    EXPECT_TRUE(sm->getIsRMSAvailable());
    sm->resumeSeries();
    EXPECT_EQ(sm->getCompletedODIMatches(), 1);
}

// A series whose saved record cannot be resumed starts with its own empty
// progress, never the progress of the series played before it.
TEST_F(Series, ANewSeriesStartsWithItsOwnEmptyProgress)
{
    SeriesManager* sm = freshSeries(&SeriesManager::create_PakistanEngland_Series);
    sm->setSelectedTeam(TEAM_PAKISTAN);
    for (int i = 0; i < 5; ++i) sm->onMatchCompleted(true);
    // Three T20 matches and two of the four ODIs, so both counters hold something that could leak
    // into the next series.
    ASSERT_EQ(sm->getCompletedT20Matches() + sm->getCompletedODIMatches(), 5);

    SeriesRMS unusable;
    unusable.isAvailable = true;
    unusable.overs = 5;
    unusable.userTeam = TEAM_PAKISTAN;  // neither India nor South Africa
    writeBytes(kIndiaSouthAfrica, competitions::encodeSeriesRms(unusable));
    // Called directly, without the resetSeries() that freshSeries makes: creating the series has
    // to clear the old progress by itself, since the refused record will not overwrite it.
    sm->create_IndiaSouthAfrica_Series();
    sm->loadSeriesRMS();
    EXPECT_FALSE(sm->getIsRMSAvailable());
    EXPECT_EQ(sm->getCompletedT20Matches(), 0);
    EXPECT_EQ(sm->getCompletedODIMatches(), 0);
    EXPECT_FALSE(sm->getIsSeriesCompleted());
}

using WorldTour = CompetitionTest;

TEST_F(WorldTour, NineteenLevelsAgainstTheTableOfOpponents)
{
    WorldTourManager* wt = freshTour();
    auto levels = wt->getWolrdTourLevels();
    ASSERT_EQ(levels.size(), 19u);
    // Both tables are indexed by level, from 0 to 18. Opponents are team ids, and the second table
    // gives the number of matches needed to pass the level.
    const int opponents[] = {29, 13, 10, 9, 8, 5, 3, 7, 18, 0, 17, 12, 2, 15, 4, 6, 11, 14, 1};
    const size_t matches[] = {1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 5};
    for (size_t i = 0; i < levels.size(); ++i)
    {
        EXPECT_EQ(levels[i].opponent, opponents[i]) << i;
        EXPECT_EQ(levels[i].overs.size(), matches[i]) << i;
    }
    // One entry per match of the level, in playing order, so the last match of the tour is the one
    // over 50 overs.
    EXPECT_EQ(levels[18].overs, (std::vector<int>{5, 10, 15, 20, 50}));
    EXPECT_FLOAT_EQ(levels[6].mapPoint.x, 202);
    EXPECT_FLOAT_EQ(levels[6].mapPoint.y, 626);

    // Starting a game hands the overs and opponent of the current level and match to
    // MainstateManager, here those of level 0, match 0.
    wt->startWorldTourGame();
    EXPECT_EQ(MainstateManager::getInstance()->getUserSelectedOvers(), 2);
    EXPECT_EQ(MainstateManager::getInstance()->getSelectedOpponentTeam(), TEAM_OMAN);
}

TEST_F(WorldTour, WinsClimbLevelsAndLossesStay)
{
    WorldTourManager* wt = freshTour();
    // Level 0 has a single match, so one win moves straight to level 1 and sets the match back to
    // 0.
    wt->onMatchCompleted(true);
    EXPECT_EQ(wt->getWorldTourLevel(), 1);
    EXPECT_EQ(wt->getCurrentMatch(), 0);
    EXPECT_TRUE(wt->getCanIncrementLevel());
    EXPECT_TRUE(wt->getLevelCompletedStatus());
    ASSERT_EQ(fileBytes("worldtour_rms").size(), 12u);
    WorldTourRms rms;
    ASSERT_TRUE(SaveUtility::ReadWorldTourRms("worldtour_rms", rms, 1));
    EXPECT_TRUE(rms.canIncrementLevel);
    EXPECT_EQ(rms.currentLevel, 1);

    wt->setCanIncrementLevel(false);
    EXPECT_FALSE(wt->getLevelCompletedStatus());

    // Level 8 is the first with three matches: two wins only advance the match, and the third
    // moves on to level 9.
    wt->setWorldTourLevel(8);
    wt->startWorldTourGame();
    wt->onMatchCompleted(true);
    wt->onMatchCompleted(true);
    // The flag cleared above stays cleared while wins only advance within a level.
    EXPECT_EQ(wt->getWorldTourLevel(), 8);
    EXPECT_EQ(wt->getCurrentMatch(), 2);
    EXPECT_FALSE(wt->getLevelCompletedStatus());

    wt->onMatchCompleted(true);
    EXPECT_EQ(wt->getWorldTourLevel(), 9);
    EXPECT_EQ(wt->getCurrentMatch(), 0);

    // The last level: a loss keeps it, five wins end the tour.
    wt->setWorldTourLevel(18);
    for (int i = 0; i < 4; ++i) wt->onMatchCompleted(true);
    // Four wins lead to match 4, the fifth entry of {5, 10, 15, 20, 50}.
    wt->startWorldTourGame();
    EXPECT_EQ(MainstateManager::getInstance()->getUserSelectedOvers(), 50);
    wt->onMatchCompleted(false);
    EXPECT_EQ(wt->getWorldTourLevel(), 18);
    EXPECT_EQ(wt->getCurrentMatch(), 4);
    EXPECT_TRUE(wt->getLevelCompletedStatus());
    ASSERT_TRUE(SaveUtility::ReadWorldTourRms("worldtour_rms", rms, 1));
    EXPECT_EQ(rms.currentLevel, 18);
    EXPECT_EQ(rms.currentMatch, 4) << "a loss is saved as no step";
    wt->onMatchCompleted(true);
    // Level 19 is one past the last table index and stands for a finished tour. It has no match to
    // look up, so starting or booking a game from here must do nothing.
    EXPECT_EQ(wt->getWorldTourLevel(), 19);

    // After the tour nothing more is played or booked.
    wt->startWorldTourGame();
    wt->onMatchCompleted(true);
    EXPECT_EQ(wt->getWorldTourLevel(), 19);
    EXPECT_EQ(wt->getCurrentMatch(), 0);
    ASSERT_TRUE(SaveUtility::ReadWorldTourRms("worldtour_rms", rms, 1));
    EXPECT_EQ(rms.currentLevel, 19);
    EXPECT_EQ(rms.currentMatch, 0);
}

TEST_F(WorldTour, SavedProgressIsCheckedOnLoad)
{
    struct Case
    {
        int level, match;
        bool accepted;
    };
    // Matches count from 0, so 8/2 is the last match of a three-match level and 8/3 is one too
    // many. 19/0 is the finished tour, which allows no other match; 20 and negative values lie
    // outside the range.
    const Case cases[] = {
        {0, 0, true},   {8, 2, true},   {18, 4, true},  {19, 0, true},  {8, 3, false},
        {19, 1, false}, {20, 0, false}, {-1, 0, false}, {3, -2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.match));
        WorldTourRms rms;
        rms.currentLevel = c.level;
        rms.currentMatch = c.match;
        // Set in every record, so a refused one can be told by the flag as well: nothing of it may
        // be taken over, even where level or match alone would look valid.
        rms.canIncrementLevel = true;
        // Clears what an earlier refused case set aside, so the check below speaks for this record
        // only.
        std::filesystem::remove(pathOf("worldtour_rms") + ".bad");
        writeBytes("worldtour_rms", competitions::encodeWorldTourRms(rms));
        // The reset matters between cases: level 18 accepted in one must not still be there when a
        // later record is refused and level 0 is expected.
        WorldTourManager* wt = freshTour();
        wt->loadWorldTourRms();
        EXPECT_EQ(exists(pathOf("worldtour_rms") + ".bad"), !c.accepted);
        EXPECT_EQ(wt->getWorldTourLevel(), c.accepted ? c.level : 0);
        EXPECT_EQ(wt->getCurrentMatch(), c.accepted ? c.match : 0);
        EXPECT_EQ(wt->getCanIncrementLevel(), c.accepted);
    }
    // No file: the fresh tour stays at level 0.
    std::filesystem::remove(pathOf("worldtour_rms"));
    WorldTourManager* wt = freshTour();
    wt->loadWorldTourRms();
    EXPECT_EQ(wt->getWorldTourLevel(), 0);
}
