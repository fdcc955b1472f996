/*
 * Holds one series twice: as live fields that the getters report, and as the record last loaded or
 * saved. Loading normally fills only the record, and resumeSeries carries it over to the live
 * fields. From then on results enter through onMatchCompleted, which updates both sides and writes
 * the file.
 */
#pragma once
// A bilateral series between two teams: a T20 leg followed by an ODI leg, the
// user's result of every match, the winner of each leg and the end of the
// series, kept across runs in the series record. A plain singleton.
#include <string>
#include <vector>

#include "competitions/CompetitionRecords.h"
#include "core/GameTypes.h"

class SeriesManager
{
public:
    static SeriesManager* getInstance();

    void create_IndiaSouthAfrica_Series();
    void create_WestIndiesSrilanka_Series();
    void create_PakistanEngland_Series();
    void create_IrelandZimbabwe_Series();
    void create_AfghanistanZimbabwe_Series();

    void resetSeries();
    void loadSeriesRMS();
    void saveSeriesRMS(bool available);
    void resumeSeries();
    void onMatchCompleted(bool userWon);

    void setSelectedTeam(TournamentTeamIds team);
    void setSeriesOvers(int n);
    // Changes memory only. The record has no opponent field, and resumeSeries works the opponent
    // out from the two teams.
    void setSelectedOpponentTeam(TournamentTeamIds team) { opponentTeam = team; }
    void getSeriesParticipants(TournamentTeamIds teams[2]) const;

    int getSeriesOvers() const { return overs; }
    TournamentTeamIds getSelectedUserTeam() const { return userTeam; }
    TournamentTeamIds getSelectedOpponentTeam() const { return opponentTeam; }
    // Returns a copy, so a caller's list does not follow later results.
    std::vector<bool> getSeriesMatchWinners() const { return matchWinners; }
    bool getShouldStartWithT20() const { return startsWithT20; }
    int getTotalT20Matches() const { return totalT20Matches; }
    int getTotalODIMatches() const { return totalOdiMatches; }
    int getCompletedT20Matches() const { return completedT20Matches; }
    int getCompletedODIMatches() const { return completedOdiMatches; }
    bool getIsT20Completed() const { return t20Completed; }
    bool getIsODICompleted() const { return odiCompleted; }
    bool getIsSeriesCompleted() const { return seriesCompleted; }
    bool getIsUserWon_T20_Series() const { return userWonT20Series; }
    bool getIsUserWon_ODI_Series() const { return userWonOdiSeries; }
    // Reports the flag of the record, not of the live series: it can be true after loading while
    // the live counts are still zero.
    bool getIsRMSAvailable() const { return record.isAvailable; }
    bool isTournamentRmsAvailable() const { return record.isAvailable; }
    GameModes getSeriesMode() const { return seriesMode; }

    void onT20Completed();
    void onOdiCompleted();
    void onSeriesCompledted();

    // Record name of a series mode (8..12); empty for any other mode.
    static std::string recordNameForSeries(int mode);

private:
    SeriesManager();
    SeriesManager(const SeriesManager&) = delete;
    SeriesManager& operator=(const SeriesManager&) = delete;

    void createSeries(GameModes mode, TournamentTeamIds a, TournamentTeamIds b, int t20Matches,
                      int odiMatches);
    void runCreator(GameModes mode);
    void checkLegEnds();
    bool recordIsSane(const SeriesRMS& saved) const;

    bool seriesCompleted = false;
    bool t20Completed = false;
    bool odiCompleted = false;
    bool startsWithT20 = true;
    // Set when the T20 leg closes; until then it says nothing about the leg in progress.
    bool userWonT20Series = false;
    bool userWonOdiSeries = false;
    int overs = 1;
    int t20Wins = 0;
    int odiWins = 0;
    // The leg lengths come from createSeries and may be 0, as for the Ireland and Zimbabwe series,
    // which has no T20 leg.
    int totalT20Matches = 0;
    int totalOdiMatches = 0;
    int completedT20Matches = 0;
    int completedOdiMatches = 0;
    TournamentTeamIds userTeam = TEAM_INDIA;
    TournamentTeamIds opponentTeam = TEAM_PAKISTAN;
    GameModes seriesMode = QUICK_PLAY;
    SeriesRMS record;
    TournamentTeamIds teamA = TEAM_INDIA;
    TournamentTeamIds teamB = TEAM_SOUTHAFRICA;
    // One entry per match played, T20 leg first. Its size stays equal to the sum of the two
    // completed counts, which is what lets resumeSeries split the list into legs again.
    std::vector<bool> matchWinners;
};
