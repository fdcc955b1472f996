/*
 * Runs a bilateral series from its definition through each result to its end, and mirrors it in a
 * saved record. A create function sets the teams and leg lengths, loadSeriesRMS then reads and
 * checks the record, and resumeSeries copies it into the live state. Each result is counted into
 * the leg being played, may close that leg or the series, and is saved at once. The series must be
 * created before loading, because the mode selects the file and the legs bound what the record may
 * hold.
 */
#include "competitions/SeriesManager.h"

#include "core/GameModeTable.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "engine/Log.h"

namespace {
constexpr int kMaxOvers = 50;
}

SeriesManager* SeriesManager::getInstance()
{
    // Built on the first call and never deleted, so it stays usable until the process ends.
    static SeriesManager* instance = new SeriesManager();
    return instance;
}

SeriesManager::SeriesManager()
{
    overs = 1;
    resetSeries();
}

// An empty name makes both loading and saving return without touching a file.
std::string SeriesManager::recordNameForSeries(int mode)
{
    const GameModeDef* def = gameModeDef(mode);
    if (!def || def->kind != GameModeKind::Series || !def->competitionRecord)
        return {};
    return def->competitionRecord;
}

void SeriesManager::create_IndiaSouthAfrica_Series()
{
    createSeries(SERIES_INDIA_SOUTHAFRICA, TEAM_INDIA, TEAM_SOUTHAFRICA, 3, 5);
}

void SeriesManager::create_WestIndiesSrilanka_Series()
{
    createSeries(SERIES_WI_SRILANKA, TEAM_WESTINDIES, TEAM_SRILANKA, 2, 3);
}

void SeriesManager::create_PakistanEngland_Series()
{
    createSeries(SERIES_PAKISTAN_ENGLAND, TEAM_PAKISTAN, TEAM_ENGLAND, 3, 4);
}

void SeriesManager::create_IrelandZimbabwe_Series()
{
    createSeries(SERIES_IRELAND_ZIMBABWE, TEAM_IRELAND, TEAM_ZIMBABWE, 0, 3);
}

void SeriesManager::create_AfghanistanZimbabwe_Series()
{
    createSeries(SERIES_AFGHANISTAN_ZIMBABWE, TEAM_AFGHANISTAN, TEAM_ZIMBABWE, 2, 5);
}

// Sets the live state only. The record and its file stay as they are, so loadSeriesRMS can read
// earlier progress afterwards.
void SeriesManager::createSeries(GameModes mode, TournamentTeamIds a, TournamentTeamIds b,
                                 int t20Matches, int odiMatches)
{
    seriesMode = mode;
    teamA = a;
    teamB = b;
    totalT20Matches = t20Matches;
    totalOdiMatches = odiMatches;
    startsWithT20 = true;
    seriesCompleted = false;
    t20Completed = false;
    odiCompleted = false;
    t20Wins = 0;
    odiWins = 0;
    // A new series starts with its own empty progress.
    completedT20Matches = 0;
    completedOdiMatches = 0;
    matchWinners.clear();
    // A series without T20 matches starts straight with its ODI leg, so live
    // play and a resumed series count every match into the same leg.
    if (totalT20Matches == 0)
        onT20Completed();
}

void SeriesManager::runCreator(GameModes mode)
{
    switch (mode)
    {
        case SERIES_INDIA_SOUTHAFRICA:
            create_IndiaSouthAfrica_Series();
            break;
        case SERIES_WI_SRILANKA:
            create_WestIndiesSrilanka_Series();
            break;
        case SERIES_PAKISTAN_ENGLAND:
            create_PakistanEngland_Series();
            break;
        case SERIES_IRELAND_ZIMBABWE:
            create_IrelandZimbabwe_Series();
            break;
        case SERIES_AFGHANISTAN_ZIMBABWE:
            create_AfghanistanZimbabwe_Series();
            break;
        default:
            break;
    }
}

// Leaves the mode, teams, leg lengths, leg flags and win counts alone; loadSeriesRMS calls
// runCreator afterwards to set those again.
void SeriesManager::resetSeries()
{
    seriesCompleted = false;
    overs = 1;
    userTeam = TEAM_INDIA;
    opponentTeam = TEAM_PAKISTAN;
    completedT20Matches = 0;
    completedOdiMatches = 0;
    record.isAvailable = false;
    matchWinners.clear();
}

void SeriesManager::setSelectedTeam(TournamentTeamIds team)
{
    userTeam = team;
    // saveSeriesRMS does not copy the user's team into the record, so it has to be stored here or
    // the choice would be lost on resuming.
    record.userTeam = team;
    record.isAvailable = true;
    saveSeriesRMS(true);
}

void SeriesManager::setSeriesOvers(int n)
{
    overs = n;
    record.overs = n;
    saveSeriesRMS(true);
}

void SeriesManager::getSeriesParticipants(TournamentTeamIds teams[2]) const
{
    teams[0] = teamA;
    teams[1] = teamB;
}

void SeriesManager::onT20Completed()
{
    t20Completed = true;
    // Winning a leg takes more than half of its matches. With 3 matches 3 / 2 is 1, so 2 wins are
    // enough; with 2 matches both must be won, and a leg shared 1 to 1 is not won.
    userWonT20Series = t20Wins > totalT20Matches / 2;
}

void SeriesManager::onOdiCompleted()
{
    odiCompleted = true;
    userWonOdiSeries = odiWins > totalOdiMatches / 2;
}

void SeriesManager::onSeriesCompledted()
{
    seriesCompleted = true;
}

// Called after each result and on resuming. Repeating it is harmless, since a closed leg's win
// count no longer changes. A leg of 0 matches counts as over at once.
void SeriesManager::checkLegEnds()
{
    if (completedT20Matches >= totalT20Matches)
        onT20Completed();
    if (completedOdiMatches >= totalOdiMatches)
        onOdiCompleted();
    if (t20Completed && odiCompleted)
        onSeriesCompledted();
}

void SeriesManager::onMatchCompleted(bool userWon)
{
    // Once both legs are over no match is left: counting more would push the
    // played counts past the legs and the stored results past their 20 slots.
    if (seriesCompleted)
    {
        engine::log("SeriesManager: no series match left; result ignored");
        return;
    }
    matchWinners.push_back(userWon);
    // The flag still describes the state before this match, so the last T20 match counts into the
    // T20 leg; checkLegEnds closes the leg only afterwards.
    if (startsWithT20 && !t20Completed)
    {
        ++completedT20Matches;
        if (userWon)
            ++t20Wins;
    }
    else
    {
        ++completedOdiMatches;
        if (userWon)
            ++odiWins;
    }
    checkLegEnds();
    saveSeriesRMS(true);
}

// Checks a stored record against the series now created, so the teams and leg lengths must already
// be set.
bool SeriesManager::recordIsSane(const SeriesRMS& saved) const
{
    if (saved.userTeam != teamA && saved.userTeam != teamB)
        return false;
    if (saved.overs < 1 || saved.overs > kMaxOvers)
        return false;
    if (saved.completedT20Matches < 0 || saved.completedT20Matches > totalT20Matches ||
        saved.completedOdiMatches < 0 || saved.completedOdiMatches > totalOdiMatches)
        return false;
    // The ODI leg only starts once the T20 leg is over.
    if (saved.completedOdiMatches > 0 && saved.completedT20Matches < totalT20Matches)
        return false;
    int played = saved.completedT20Matches + saved.completedOdiMatches;
    if (played > SeriesRMS::kMaxMatches)
        return false;
    // The completed flag must agree with the counts. For legs of 3 and 5 matches it may be set
    // only at 3 and 5, and must be set there.
    bool over = saved.completedT20Matches == totalT20Matches &&
                saved.completedOdiMatches == totalOdiMatches;
    return saved.isCompleted == over;
}

void SeriesManager::loadSeriesRMS()
{
    std::string name = recordNameForSeries(seriesMode);
    if (name.empty())
        return;
    SeriesRMS loaded;
    if (!SaveUtility::ReadSeiresRms(name, loaded, 1))
    {
        // Without a readable record the series starts empty: the file is replaced by one marked
        // unavailable, then the creator restores the legs for the mode, which the reset keeps.
        resetSeries();
        saveSeriesRMS(false);
        runCreator(seriesMode);
        return;
    }
    record = loaded;
    if (record.isAvailable && !recordIsSane(record))
    {
        std::string path = SaveUtility::pathForKey(name);
        engine::log(
            "SeriesManager: %s does not hold a series of %d and %d; not resumed, kept aside as "
            "%s.bad",
            name.c_str(), static_cast<int>(teamA), static_cast<int>(teamB), path.c_str());
        // The file is put aside before any later save can write to the same path. The live state
        // still holds the newly created series.
        recordio::keepAside(path);
        record.isAvailable = false;
    }
}

void SeriesManager::saveSeriesRMS(bool available)
{
    record.isAvailable = available;
    record.overs = overs;
    record.completedOdiMatches = completedOdiMatches;
    record.completedT20Matches = completedT20Matches;
    record.isCompleted = seriesCompleted;
    // Slots past the matches played are written as false, which also clears results left from an
    // earlier series.
    for (int i = 0; i < SeriesRMS::kMaxMatches; ++i)
        record.matchWinners[i] = i < static_cast<int>(matchWinners.size()) && matchWinners[i];
    std::string name = recordNameForSeries(seriesMode);
    if (name.empty())
        return;
    SaveUtility::saveSeriesRms(name, record, 1);
}

void SeriesManager::resumeSeries()
{
    if (!recordIsSane(record))
    {
        engine::log("SeriesManager: saved series does not fit; starting from its first match");
        return;
    }
    seriesCompleted = record.isCompleted;
    completedT20Matches = record.completedT20Matches;
    completedOdiMatches = record.completedOdiMatches;
    overs = record.overs;
    userTeam = static_cast<TournamentTeamIds>(record.userTeam);
    // The opponent is not stored; it is whichever of the two teams the user did not pick.
    opponentTeam = userTeam == teamA ? teamB : teamA;

    matchWinners.clear();
    t20Wins = 0;
    odiWins = 0;
    int firstLegMatches = startsWithT20 ? totalT20Matches : totalOdiMatches;
    for (int i = 0; i < completedT20Matches + completedOdiMatches; ++i)
    {
        bool won = record.matchWinners[i];
        matchWinners.push_back(won);
        if (!won)
            continue;
        // Wins are not stored per leg, so they are recounted from match positions. In a series of
        // 3 T20 and 5 ODI matches, slots 0 to 2 belong to the T20 leg and slot 3 is the first ODI
        // match.
        bool firstLeg = i < firstLegMatches;
        if (firstLeg == startsWithT20)
            ++t20Wins;
        else
            ++odiWins;
    }
    checkLegEnds();
}
