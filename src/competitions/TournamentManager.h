#pragma once
// The model of the cup being played: teams and groups, every fixture in play
// order, the winner of each match played, the group tables and rankings, the
// knock-out draws, the user's team and next opponent, and the saved progress.
// A plain singleton that lives for the whole run.
#include <string>
#include <utility>
#include <vector>

#include "competitions/CompetitionRecords.h"
#include "core/GameTypes.h"
#include "core/Records.h"

// How the knock-out stage is played after the league.
enum KnockoutFormat {
    KNOCKOUT_FINAL_ONLY = 0,      // first v second of the single group
    KNOCKOUT_SEMI_FINALS = 1,     // A1 v B2, B1 v A2, final
    KNOCKOUT_PLAY_OFFS = 2,       // qualifier 1, eliminator, qualifier 2, final
    KNOCKOUT_QUARTER_FINALS = 3,  // A1 v B4, A2 v B3, A3 v B2, A4 v B1, semi-finals, final
};

class TournamentManager
{
public:
    using Fixture = std::pair<TournamentTeamIds, TournamentTeamIds>;

    static TournamentManager* getInstance();

    // Builders of the seven cups: each replaces the whole tournament and starts
    // its progress from match 0.
    void createT20Schedule();
    void createIPL2015Schedule();
    void createWorldCup2015Schedule();
    void createChampionsTrophySchedule();
    void createAsiaCupSchedule();
    void createT20WorldCup2016Schedule();
    void createIPL2016Schedule();

    // Copies of the lists.
    std::vector<TournamentTeamIds> getParticipants() const { return participants; }
    std::vector<TournamentTeamIds> getQualifierParticipants() const
    {
        return qualifierParticipants;
    }
    std::vector<std::vector<TournamentTeamIds>> getTournamentGroupTeams() const
    {
        return groupTeams;
    }
    std::vector<std::vector<TournamentTeamIds>> getQualifierGroupTeams() const
    {
        return qualifierGroupTeams;
    }
    std::vector<std::vector<int>> getTournamentRankings() const { return rankings; }
    std::vector<std::vector<int>> getQualifierRankings() const { return qualifierRankings; }
    std::vector<Fixture> getTournamentSchedule() const { return schedule; }
    std::vector<TournamentTeamIds> getTournamentMatchWinners() const { return matchWinners; }

    int getTotalMatches() const { return totalMatches; }
    int getTotalLeagueMatches() const { return leagueMatches; }
    int getTotalQualifierMatches() const { return qualifierMatches; }
    int getCurrentMatchIndex() const { return currentMatchIndex; }
    KnockoutFormat getTournmentType() const { return knockoutFormat; }
    int getTournamentOvers() const { return overs; }
    TournamentTeamIds getSelectedUserTeam() const { return userTeam; }
    TournamentTeamIds getSelectedOpponentTeam() const { return opponentTeam; }
    bool getIsTournamentCompleted() const { return completed; }
    int getGroupCount() const { return groupCount; }
    int getQuarterFinalCount() const { return quarterFinalCount; }
    int getEliminatorCount() const { return eliminatorCount; }
    int getTournamentId() const { return tournamentId; }

    // The group tables, 20 lines each; line i belongs to participant i (or to
    // qualifier participant i).
    const TournamentStandings* getTournamentStandings() const { return standings; }
    const TournamentStandings* getQualifierStandings() const { return qualifierStandings; }

    void setSelectedTeam(TournamentTeamIds team);
    void setTournamentOvers(int n);
    void setParticipants(const std::vector<TournamentTeamIds>& teams);
    void initializeTournamentSchedule(const std::vector<Fixture>& fixtures);

    // Progression.
    void startTournament();
    void setUserMatchWinner(bool userWon, int userRuns, int userBalls, int opponentRuns,
                            int opponentBalls);
    // A level result of the user's match: in a qualifier or league match both
    // sides take one point (half a win); in a knock-out the user goes through.
    void setUserMatchTied(int userRuns, int userBalls, int opponentRuns, int opponentBalls);
    TournamentTeamIds decideNonuserMatchWinner(TournamentTeamIds first, TournamentTeamIds second);
    void updateTournamentStandings(int winnerIndex, int loserIndex, int winnerRuns, int winnerBalls,
                                   int loserRuns, int loserBalls);
    void updateQualifierStandings(int winnerIndex, int loserIndex, int winnerRuns, int winnerBalls,
                                  int loserRuns, int loserBalls);
    void updateGroupRankings();
    void updateQualifierRankings();
    int getTeamIndex(TournamentTeamIds team) const;
    int getQualifierTeamIndex(TournamentTeamIds team) const;
    void onQualifierMatchesCompleted();
    void onLeagueMatchesComplepted();
    void onEliminatorCompleted();
    void onQuarterFinalCompleted();
    void onSemifinalCompleted();
    void onFinalCompleted();
    void resumeTournament();
    TournamentTeamIds getTournamentWinner() const;

    // Saved progress and the team-unlock list.
    void loadTournamentRms();
    void saveTournamentRms(bool available);
    bool isTournamentRmsAvailable() const { return record.isAvailable; }
    // Saves the record as it stands while a cup is in play (started or resumed
    // since its schedule was built): the background handler's save. Before
    // that, the manager holds a bare schedule that must not overwrite a cup
    // saved earlier.
    void saveTournamentInPlay();
    void resetTournament();
    void loadTeamUnlockStatus(GameModes mode);
    std::vector<TeamUnlockStatus> getTeamUnlockStatus() const { return teamUnlockList; }

    // Record name of a cup (1..7); empty for any other id.
    static std::string recordNameForTournament(int id);

private:
    TournamentManager();
    TournamentManager(const TournamentManager&) = default;
    TournamentManager& operator=(const TournamentManager&) = delete;

    void buildTournament(int id);
    // Books one result into the table of the stage that match `index` belongs
    // to; knock-out matches only count in the list of winners.
    void bookResult(int index, TournamentTeamIds winner, TournamentTeamIds loser, int winnerRuns,
                    int winnerBalls, int loserRuns, int loserBalls);
    void rebuildRankingsForMatch(int index);
    // True when the current match is the user's and still open (logs otherwise).
    bool userMatchOpen();
    // Moves the cup on after the user's match and saves it.
    void finishUserMatch();
    // Runs the first stage end that match index `i` (the next match) reaches.
    // Returns true when it was the final's end.
    bool runStageChain(int i, bool includeFinal);
    // Restores progress from `saved` onto this manager (which must hold the
    // freshly built cup). Returns false, leaving the manager partly restored,
    // when the record does not describe a reachable state of this cup.
    bool restoreProgress(const TournamentRMS& saved);
    bool recordIsConsistent(const TournamentRMS& saved) const;
    void startAfresh();
    TournamentTeamIds groupTeamAt(int group, int rank) const;
    TournamentTeamIds loserOf(int matchIndex) const;

public:
    // Main-stage lines (entry i belongs to participants[i]) and qualifier-stage
    // lines (entry i belongs to qualifierParticipants[i]); the hub reads them.
    TournamentStandings standings[TournamentRMS::kMaxTeams];
    TournamentStandings qualifierStandings[TournamentRMS::kMaxTeams];

private:
    bool completed = false;
    // Started or resumed since the schedule was built (see saveTournamentInPlay).
    bool inPlay = false;
    int overs = 1;
    int quarterFinalCount = 0;
    KnockoutFormat knockoutFormat = KNOCKOUT_FINAL_ONLY;
    TournamentTeamIds userTeam = TEAM_INDIA;
    TournamentTeamIds opponentTeam = TEAM_PAKISTAN;
    TournamentRMS record;
    int tournamentId = 0;
    std::vector<TournamentTeamIds> participants;
    std::vector<Fixture> schedule;
    std::vector<std::vector<TournamentTeamIds>> groupTeams;
    std::vector<std::vector<TournamentTeamIds>> qualifierGroupTeams;
    std::vector<std::vector<int>> rankings;
    std::vector<std::vector<int>> qualifierRankings;
    std::vector<TournamentTeamIds> matchWinners;
    std::vector<TournamentTeamIds> qualifierParticipants;
    std::vector<TeamUnlockStatus> teamUnlockList;
    int currentMatchIndex = 0;
    int groupCount = 0;
    int totalMatches = 0;
    int leagueMatches = 0;
    int eliminatorCount = 0;
    int qualifierMatches = 0;
};
