/*
 * Plays a cup match by match: it simulates matches without the user, stops at the user's next one,
 * and takes that result from outside. Results go into a list of winners and, before the knock-out,
 * into group tables; at the end of each stage these fill the open fixtures of the next.
 * currentMatchIndex drives everything, as it equals the number of matches finished and selects
 * both table and stage. A cup must be built before its record is loaded, and loaded before it is
 * resumed. Resuming replays the stage draws, since the record holds no fixtures.
 */
#include "competitions/TournamentManager.h"

#include <algorithm>
#include <filesystem>

#include "competitions/CoreLink.h"
#include "competitions/TournamentDefinitions.h"
#include "core/GameModeTable.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// Highest team id that can win a match (32 and 33 are qualifier placeholders
// that a finished match never names, 34 marks "no winner").
constexpr int kLastRealTeam = TEAM_OMAN;
// Limit for the overs of a stored record; recordIsConsistent refuses values outside 1 to 50.
constexpr int kMaxOvers = 50;
// Any real tally of runs or balls stays far below this; a stored value above it
// can only come from a damaged record.
constexpr int32_t kMaxTally = 1 << 24;

bool isRealTeam(int id)
{
    return id >= 0 && id <= kLastRealTeam;
}

// Checks one stored table line for numbers that real bookings could produce. For example, 5
// played, 3 won and 1 lost leave 1 tie, so the points must be 2 * 3 + 1 = 7. An unused line of
// zeros passes.
bool standingsAreSane(const TournamentStandings& s, int totalMatches)
{
    if (s.points < 0 || s.won < 0 || s.lost < 0 || s.played < 0 || s.runsScored < 0 ||
        s.ballsFaced < 0 || s.ballsBowled < 0 || s.runsConceded < 0)
        return false;
    // Each count is bounded by the cup's matches before any sum, so no stored
    // number can overflow the check.
    if (s.played > totalMatches || s.won > s.played || s.lost > s.played ||
        s.points > 2 * totalMatches)
        return false;
    // A tied match counts as played and gives one point, neither won nor lost.
    if (s.won + s.lost > s.played || s.points != 2 * s.won + (s.played - s.won - s.lost))
        return false;
    return s.runsScored <= kMaxTally && s.ballsFaced <= kMaxTally && s.ballsBowled <= kMaxTally &&
           s.runsConceded <= kMaxTally;
}

// One side's line of a result: its points, the match played, and both
// innings' runs and balls from its own side.
void bookSide(TournamentStandings& s, int points, int runs, int balls, int otherRuns,
              int otherBalls)
{
    s.points += points;
    s.played += 1;
    s.runsScored += runs;
    s.ballsFaced += balls;
    s.ballsBowled += otherBalls;
    s.runsConceded += otherRuns;
}

// The winner's figures always come first. Each side gains one match played together with either a
// win and 2 points or a loss and none, which keeps the balance that standingsAreSane demands of a
// saved line.
void bookLine(TournamentStandings& w, TournamentStandings& l, int winnerRuns, int winnerBalls,
              int loserRuns, int loserBalls)
{
    bookSide(w, 2, winnerRuns, winnerBalls, loserRuns, loserBalls);
    w.won += 1;
    bookSide(l, 0, loserRuns, loserBalls, winnerRuns, winnerBalls);
    l.lost += 1;
}

// A tie: one point each, neither won nor lost.
void bookTieLine(TournamentStandings& a, TournamentStandings& b, int aRuns, int aBalls, int bRuns,
                 int bBalls)
{
    bookSide(a, 1, aRuns, aBalls, bRuns, bBalls);
    bookSide(b, 1, bRuns, bBalls, aRuns, aBalls);
}

// Ranks each group of `teamsPerGroup` by points, best first. Teams level on
// points keep their table order.
std::vector<std::vector<int>> rankGroups(
    const TournamentStandings* lines, int groups,
    const std::vector<std::vector<TournamentTeamIds>>& groupTeams)
{
    std::vector<std::vector<int>> result;
    for (int g = 0; g < groups && g < static_cast<int>(groupTeams.size()); ++g)
    {
        int k = static_cast<int>(groupTeams[g].size());
        std::vector<TournamentStandings> copy;
        // Holds positions within the group, not team ids; groupTeamAt turns them back into teams.
        // Points of 2, 6, 6 and 4 give the ranking 1, 2, 3, 0.
        std::vector<int> ranking;
        for (int j = 0; j < k; ++j)
        {
            int line = g * k + j;
            copy.push_back(line < TournamentRMS::kMaxTeams ? lines[line] : TournamentStandings{});
            ranking.push_back(j);
        }
        for (int pass = 0; pass < k; ++pass)
        {
            for (int j = 0; j + 1 < k; ++j)
            {
                // The strict comparison is what keeps teams with equal points in table order.
                // Swapping on equality would reorder them on each pass and make the draws
                // unstable.
                if (copy[j].points < copy[j + 1].points)
                {
                    std::swap(copy[j], copy[j + 1]);
                    std::swap(ranking[j], ranking[j + 1]);
                }
            }
        }
        result.push_back(ranking);
    }
    return result;
}
}  // namespace

TournamentManager* TournamentManager::getInstance()
{
    // Created on first use and never deleted. The class is still copyable, which loadTournamentRms
    // uses to test a record on a separate copy.
    static TournamentManager* instance = new TournamentManager();
    return instance;
}

TournamentManager::TournamentManager()
{
    overs = 1;
    resetTournament();
}

// Gives an empty name for a mode that is not a cup or has no record; loading and saving then leave
// the files alone.
std::string TournamentManager::recordNameForTournament(int id)
{
    const GameModeDef* def = gameModeDef(id);
    if (!def || def->kind != GameModeKind::Cup || !def->competitionRecord)
        return {};
    return def->competitionRecord;
}

// ---------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------

void TournamentManager::createT20Schedule()
{
    buildTournament(TOURNAMENT_WC_T20);
}

void TournamentManager::createIPL2015Schedule()
{
    buildTournament(TOURNMENT_IPL);
}

void TournamentManager::createWorldCup2015Schedule()
{
    buildTournament(TOURNAMENT_WORLDCUP);
}

void TournamentManager::createChampionsTrophySchedule()
{
    buildTournament(TOURNAMENT_CHAMPIONSTROPHY);
}

void TournamentManager::createAsiaCupSchedule()
{
    buildTournament(TOURNAMENT_ASIACUP);
}

void TournamentManager::createT20WorldCup2016Schedule()
{
    buildTournament(TOURNAMENT_T20WORLDCUP_2016);
}

void TournamentManager::createIPL2016Schedule()
{
    buildTournament(TOURNMENT_IPL2016);
}

// Sets up a cup from its definition with no match played. An unknown id returns before the reset,
// so the cup at hand survives. The overs are not touched, and nothing is written to a file.
void TournamentManager::buildTournament(int id)
{
    const competitions::TournamentDefinition* def = competitions::tournamentDefinition(id);
    if (!def)
    {
        engine::log("TournamentManager: no tournament %d", id);
        return;
    }
    resetTournament();

    participants.clear();
    groupTeams.clear();
    matchWinners.clear();
    schedule.clear();
    qualifierGroupTeams.clear();
    qualifierParticipants.clear();
    rankings.clear();
    qualifierRankings.clear();

    tournamentId = def->id;
    qualifierMatches = def->qualifierMatches;
    leagueMatches = def->leagueMatches;
    totalMatches = def->totalMatches;
    groupCount = def->groupCount;
    quarterFinalCount = def->quarterFinalCount;
    eliminatorCount = def->eliminatorCount;
    knockoutFormat = static_cast<KnockoutFormat>(def->knockoutFormat);

    // Groups are consecutive, equally large blocks of their team list.
    auto fillGroups = [](const std::vector<int>& teams, int groups,
                         std::vector<TournamentTeamIds>& all,
                         std::vector<std::vector<TournamentTeamIds>>& groupList,
                         std::vector<std::vector<int>>& rankingList) {
        if (groups <= 0)
            return;
        // Ten teams in 2 groups give blocks of 5, each with the starting ranking 0 to 4. The team
        // count has to be a multiple of the group count, because the table lines and groupTeamAt
        // assume full blocks.
        size_t size = teams.size() / static_cast<size_t>(groups);
        std::vector<TournamentTeamIds> group;
        std::vector<int> ranking;
        for (int team : teams)
        {
            all.push_back(static_cast<TournamentTeamIds>(team));
            ranking.push_back(static_cast<int>(group.size()));
            group.push_back(static_cast<TournamentTeamIds>(team));
            if (group.size() == size)
            {
                groupList.push_back(group);
                rankingList.push_back(ranking);
                group.clear();
                ranking.clear();
            }
        }
    };
    fillGroups(def->qualifierTeams, def->qualifierGroupCount, qualifierParticipants,
               qualifierGroupTeams, qualifierRankings);
    fillGroups(def->mainTeams, def->groupCount, participants, groupTeams, rankings);

    for (const auto& fixture : def->fixtures)
        schedule.emplace_back(static_cast<TournamentTeamIds>(fixture.first),
                              static_cast<TournamentTeamIds>(fixture.second));
    // Knock-out matches have no teams yet. They get TEAM_TBD on both sides so that the schedule
    // has one entry per match, and the stage methods fill them in later.
    while (static_cast<int>(schedule.size()) < totalMatches)
        schedule.emplace_back(TEAM_TBD, TEAM_TBD);

    // Qualifier teams come first, then the main teams. loadTeamUnlockStatus matches stored pairs
    // by position, so another order would make it reject them.
    teamUnlockList.clear();
    for (int team : def->qualifierTeams)
        teamUnlockList.push_back(TeamUnlockStatus{team, def->qualifierUnlockStatus});
    for (int team : def->mainTeams)
    {
        // The places of the qualifier winners are not teams of their own; the teams that may take
        // them are already listed above.
        if (team == TEAM_QUALIFIER_A1 || team == TEAM_QUALIFIER_B1 || team == TEAM_TBD)
            continue;
        teamUnlockList.push_back(TeamUnlockStatus{team, def->mainUnlockStatus});
    }
}

void TournamentManager::setSelectedTeam(TournamentTeamIds team)
{
    userTeam = team;
    record.isAvailable = true;
    saveTournamentRms(true);
}

void TournamentManager::setTournamentOvers(int n)
{
    overs = n;
    record.overs = n;
    saveTournamentRms(true);
}

// Replaces only the flat list; groups and tables stay. A team's position in this list is its line
// in the standings, so the order has to match the groups.
void TournamentManager::setParticipants(const std::vector<TournamentTeamIds>& teams)
{
    participants = teams;
}

void TournamentManager::initializeTournamentSchedule(const std::vector<Fixture>& fixtures)
{
    schedule = fixtures;
}

// ---------------------------------------------------------------------------
// Results and tables
// ---------------------------------------------------------------------------

int TournamentManager::getTeamIndex(TournamentTeamIds team) const
{
    // The position found is also the team's line in the standings. The result of -1 for a team
    // outside the list is turned away by the booking methods.
    auto it = std::find(participants.begin(), participants.end(), team);
    if (it == participants.end())
    {
        engine::log("Team Not exist %d", static_cast<int>(team));
        return -1;
    }
    return static_cast<int>(it - participants.begin());
}

int TournamentManager::getQualifierTeamIndex(TournamentTeamIds team) const
{
    auto it = std::find(qualifierParticipants.begin(), qualifierParticipants.end(), team);
    if (it == qualifierParticipants.end())
    {
        engine::log("Team Not exist %d", static_cast<int>(team));
        return -1;
    }
    return static_cast<int>(it - qualifierParticipants.begin());
}

void TournamentManager::updateTournamentStandings(int winnerIndex, int loserIndex, int winnerRuns,
                                                  int winnerBalls, int loserRuns, int loserBalls)
{
    // A line must exist both in the fixed table and in the list of teams, so the smaller of the
    // two sizes is the limit.
    int lines = std::min<int>(TournamentRMS::kMaxTeams, static_cast<int>(participants.size()));
    if (winnerIndex < 0 || winnerIndex >= lines || loserIndex < 0 || loserIndex >= lines)
    {
        engine::log("TournamentManager: result of teams %d and %d not booked", winnerIndex,
                    loserIndex);
        return;
    }
    bookLine(standings[winnerIndex], standings[loserIndex], winnerRuns, winnerBalls, loserRuns,
             loserBalls);
}

void TournamentManager::updateQualifierStandings(int winnerIndex, int loserIndex, int winnerRuns,
                                                 int winnerBalls, int loserRuns, int loserBalls)
{
    int lines =
        std::min<int>(TournamentRMS::kMaxTeams, static_cast<int>(qualifierParticipants.size()));
    if (winnerIndex < 0 || winnerIndex >= lines || loserIndex < 0 || loserIndex >= lines)
    {
        engine::log("TournamentManager: qualifier result of teams %d and %d not booked",
                    winnerIndex, loserIndex);
        return;
    }
    bookLine(qualifierStandings[winnerIndex], qualifierStandings[loserIndex], winnerRuns,
             winnerBalls, loserRuns, loserBalls);
}

// The match index alone selects the table. With 12 qualifier and 20 league matches, results 0 to
// 11 go to the qualifier table, 12 to 31 to the main one, and later ones to neither.
void TournamentManager::bookResult(int index, TournamentTeamIds winner, TournamentTeamIds loser,
                                   int winnerRuns, int winnerBalls, int loserRuns, int loserBalls)
{
    if (index < qualifierMatches)
        updateQualifierStandings(getQualifierTeamIndex(winner), getQualifierTeamIndex(loser),
                                 winnerRuns, winnerBalls, loserRuns, loserBalls);
    else if (index < qualifierMatches + leagueMatches)
        updateTournamentStandings(getTeamIndex(winner), getTeamIndex(loser), winnerRuns,
                                  winnerBalls, loserRuns, loserBalls);
    // A knock-out result counts only in the list of winners: the group tables
    // stay as the league left them, so the draws made from them never change.
}

void TournamentManager::updateGroupRankings()
{
    rankings = rankGroups(standings, groupCount, groupTeams);
}

void TournamentManager::updateQualifierRankings()
{
    qualifierRankings = rankGroups(qualifierStandings, static_cast<int>(qualifierGroupTeams.size()),
                                   qualifierGroupTeams);
}

// A knock-out index also ranks the main groups again, but their tables no longer change by then,
// so the ranking comes out the same.
void TournamentManager::rebuildRankingsForMatch(int index)
{
    if (index < qualifierMatches)
        updateQualifierRankings();
    else
        updateGroupRankings();
}

// Simulates the current match and books it under currentMatchIndex, so the caller may advance the
// index only afterwards. Adding the winner to the list is left to the caller.
TournamentTeamIds TournamentManager::decideNonuserMatchWinner(TournamentTeamIds first,
                                                              TournamentTeamIds second)
{
    // A lower rank draws from a narrower range and so wins more often; equal
    // draws go to the second team.
    int drawFirst = engine::random(0, competitions::teamRank(first) + 5);
    int drawSecond = engine::random(0, competitions::teamRank(second) + 5);
    TournamentTeamIds winner = drawFirst < drawSecond ? first : second;
    TournamentTeamIds loser = winner == first ? second : first;

    int winnerRuns = overs * 6 + engine::random(0, 30);
    // At 5 overs the winner gets 30 runs plus a draw between 0 and 30, and the loser trails by a
    // draw between 2 and 13. The gap grows by 2 runs an over while the base grows by 6, so from 1
    // over up the loser's total stays above zero, as standingsAreSane needs.
    int loserRuns = winnerRuns - engine::random(2, 2 * overs + 3);
    // Both innings are booked at full length, 6 balls for each over.
    int balls = overs * 6;
    bookResult(currentMatchIndex, winner, loser, winnerRuns, balls, loserRuns, balls);
    return winner;
}

// ---------------------------------------------------------------------------
// Stages and draws
// ---------------------------------------------------------------------------

TournamentTeamIds TournamentManager::groupTeamAt(int group, int rank) const
{
    // Groups and ranks count from 0. Rankings never has more entries than groupTeams, so this
    // check also covers the access to groupTeams below.
    if (group < 0 || group >= static_cast<int>(rankings.size()) || rank < 0 ||
        rank >= static_cast<int>(rankings[group].size()))
    {
        engine::log("TournamentManager: group %d has no rank %d", group, rank);
        return TEAM_TBD;
    }
    int offset = 0;
    for (int g = 0; g < group; ++g) offset += static_cast<int>(groupTeams[g].size());
    // If the second of two groups of 5 has the ranking 2, 0, 1, 3, 4, its best team is participant
    // 5 + 2 = 7. The team is read from the flat list, which is why qualifier winners must be
    // entered there as well as in the groups.
    int index = offset + rankings[group][rank];
    if (index < 0 || index >= static_cast<int>(participants.size()))
        return TEAM_TBD;
    return participants[index];
}

TournamentTeamIds TournamentManager::loserOf(int matchIndex) const
{
    if (matchIndex < 0 || matchIndex >= static_cast<int>(matchWinners.size()) ||
        matchIndex >= static_cast<int>(schedule.size()))
        return TEAM_TBD;
    const Fixture& match = schedule[matchIndex];
    // Only a match with a recorded winner has a loser; the checks above answer TEAM_TBD for one
    // still to be played.
    return matchWinners[matchIndex] == match.first ? match.second : match.first;
}

namespace {
TournamentTeamIds winnerAt(const std::vector<TournamentTeamIds>& winners, int index)
{
    if (index < 0 || index >= static_cast<int>(winners.size()))
    {
        engine::log("TournamentManager: match %d has no winner yet", index);
        return TEAM_TBD;
    }
    return winners[index];
}

void setFixture(std::vector<TournamentManager::Fixture>& schedule, int index,
                TournamentTeamIds first, TournamentTeamIds second)
{
    // An index outside the schedule is ignored, so a draw cannot lengthen the schedule or write
    // past its end.
    if (index < 0 || index >= static_cast<int>(schedule.size()))
        return;
    schedule[index] = {first, second};
}
}  // namespace

// Puts the winners of the first two qualifier groups in place of their placeholders. A cup without
// qualifier groups returns early. Once no placeholder is left, running it again changes nothing,
// so it can be repeated on a resume.
void TournamentManager::onQualifierMatchesCompleted()
{
    updateQualifierRankings();
    if (qualifierGroupTeams.size() < 2 || qualifierRankings.size() < 2 ||
        qualifierRankings[0].empty() || qualifierRankings[1].empty())
        return;
    TournamentTeamIds a = qualifierGroupTeams[0][qualifierRankings[0][0]];
    TournamentTeamIds b = qualifierGroupTeams[1][qualifierRankings[1][0]];
    auto replace = [a, b](TournamentTeamIds& team) {
        if (team == TEAM_QUALIFIER_A1)
            team = a;
        else if (team == TEAM_QUALIFIER_B1)
            team = b;
    };
    // Groups, flat list and schedule each hold their own copy of the placeholder. If one were
    // missed, the team would be absent from the table lookup or would never be found in its
    // matches.
    for (auto& group : groupTeams) std::for_each(group.begin(), group.end(), replace);
    std::for_each(participants.begin(), participants.end(), replace);
    for (Fixture& match : schedule)
    {
        replace(match.first);
        replace(match.second);
    }
}

void TournamentManager::onLeagueMatchesComplepted()
{
    // The draws below read the rankings, so they are brought up to date first.
    updateGroupRankings();
    int k = qualifierMatches + leagueMatches;
    switch (knockoutFormat)
    {
        case KNOCKOUT_FINAL_ONLY:
            // With a final only, the two best teams of the single table meet in the last match,
            // and no later draw is needed.
            setFixture(schedule, totalMatches - 1, groupTeamAt(0, 0), groupTeamAt(0, 1));
            break;
        case KNOCKOUT_SEMI_FINALS:
            // Each group winner meets the runner-up of the other group, so two teams of one group
            // can meet again only in the final.
            setFixture(schedule, k, groupTeamAt(0, 0), groupTeamAt(1, 1));
            setFixture(schedule, k + 1, groupTeamAt(1, 0), groupTeamAt(0, 1));
            break;
        case KNOCKOUT_PLAY_OFFS:
            // First plays second and third plays fourth. The other two play-off fixtures stay open
            // until onEliminatorCompleted has these results.
            setFixture(schedule, k, groupTeamAt(0, 0), groupTeamAt(0, 1));
            setFixture(schedule, k + 1, groupTeamAt(0, 2), groupTeamAt(0, 3));
            break;
        case KNOCKOUT_QUARTER_FINALS:
            // The ranks of each pair add up to 3 counted from 0, so the first of one group meets
            // the fourth of the other and the second meets the third.
            setFixture(schedule, k, groupTeamAt(0, 0), groupTeamAt(1, 3));
            setFixture(schedule, k + 1, groupTeamAt(0, 1), groupTeamAt(1, 2));
            setFixture(schedule, k + 2, groupTeamAt(0, 2), groupTeamAt(1, 1));
            setFixture(schedule, k + 3, groupTeamAt(0, 3), groupTeamAt(1, 0));
            break;
    }
}

void TournamentManager::onEliminatorCompleted()
{
    if (knockoutFormat != KNOCKOUT_PLAY_OFFS)
        return;
    int k = qualifierMatches + leagueMatches;
    int final = totalMatches - 1;
    if (final >= 0 && final < static_cast<int>(schedule.size()))
        schedule[final].first = winnerAt(matchWinners, k);
    // Qualifier 2: the loser of qualifier 1 against the winner of the eliminator.
    setFixture(schedule, k + 2, loserOf(k), winnerAt(matchWinners, k + 1));
}

void TournamentManager::onQuarterFinalCompleted()
{
    if (knockoutFormat != KNOCKOUT_QUARTER_FINALS)
        return;
    int k = qualifierMatches + leagueMatches;
    int f = quarterFinalCount;
    // With 4 quarter-finals starting at k, the winners of k and k + 3 play match k + 4, and those
    // of k + 1 and k + 2 play match k + 5.
    setFixture(schedule, k + f, winnerAt(matchWinners, k), winnerAt(matchWinners, k + f - 1));
    setFixture(schedule, k + f + 1, winnerAt(matchWinners, k + 1), winnerAt(matchWinners, k + 2));
}

void TournamentManager::onSemifinalCompleted()
{
    int k = qualifierMatches + leagueMatches;
    int t = totalMatches;
    switch (knockoutFormat)
    {
        case KNOCKOUT_SEMI_FINALS:
            setFixture(schedule, k + 2, winnerAt(matchWinners, k), winnerAt(matchWinners, k + 1));
            break;
        case KNOCKOUT_PLAY_OFFS:
            if (t - 1 >= 0 && t - 1 < static_cast<int>(schedule.size()))
                schedule[t - 1].second = winnerAt(matchWinners, t - 2);
            break;
        case KNOCKOUT_QUARTER_FINALS:
            // The two matches right before the final are the semi-finals, so their winners fill
            // it.
            setFixture(schedule, t - 1, winnerAt(matchWinners, t - 3),
                       winnerAt(matchWinners, t - 2));
            break;
        case KNOCKOUT_FINAL_ONLY:
            break;
    }
}

void TournamentManager::onFinalCompleted()
{
    // Has to be set before the log line, because getTournamentWinner answers TEAM_TBD while the
    // cup is still open.
    completed = true;
    engine::log("tournamentWinner  = %d", static_cast<int>(getTournamentWinner()));
}

TournamentTeamIds TournamentManager::getTournamentWinner() const
{
    if (!completed || matchWinners.empty() || schedule.empty() ||
        schedule.size() > matchWinners.size())
        return TEAM_TBD;
    // The last scheduled match is the final, so its winner is the cup's winner. The size check
    // above makes sure that match has been decided.
    return matchWinners[schedule.size() - 1];
}

// Runs the draw due once i matches are finished, and returns true only when the cup has ended.
// With 10 league matches and 13 in all, i = 10 draws the semi-finals, 12 draws the final and 13
// ends the cup. The order of the tests matters: where a stage count is 0 its boundary falls on k,
// and the league branch has to win.
bool TournamentManager::runStageChain(int i, bool includeFinal)
{
    int k = qualifierMatches + leagueMatches;
    if (i == qualifierMatches)
        onQualifierMatchesCompleted();
    else if (i == k)
        onLeagueMatchesComplepted();
    else if (i == k + eliminatorCount)
        onEliminatorCompleted();
    else if (i == k + quarterFinalCount)
        onQuarterFinalCompleted();
    else if (i == totalMatches - 1)
        onSemifinalCompleted();
    else if (includeFinal && i == totalMatches)
    {
        onFinalCompleted();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Progression
// ---------------------------------------------------------------------------

void TournamentManager::startTournament()
{
    // Simulates matches until the user's next one or the end of the cup. If the user's team is
    // out, no fixture names it any more and the loop runs through to the final.
    while (true)
    {
        if (currentMatchIndex < 0 || currentMatchIndex >= totalMatches ||
            currentMatchIndex >= static_cast<int>(schedule.size()))
        {
            // Nothing left to play: a finished cup stays as it is.
            if (!completed && totalMatches > 0 && currentMatchIndex >= totalMatches)
                onFinalCompleted();
            break;
        }
        Fixture match = schedule[currentMatchIndex];
        if (match.first == userTeam)
        {
            opponentTeam = match.second;
            break;
        }
        if (match.second == userTeam)
        {
            opponentTeam = match.first;
            break;
        }
        TournamentTeamIds winner = decideNonuserMatchWinner(match.first, match.second);
        // The order of these steps is fixed. The winner and the rankings must be in place before
        // the stage draw reads them, and the ranking needs the index of the match just played,
        // before it advances.
        matchWinners.push_back(winner);
        rebuildRankingsForMatch(currentMatchIndex);
        ++currentMatchIndex;
        if (runStageChain(currentMatchIndex, true))
            break;
    }
    // From here on the live state is real progress, which allows saveTournamentInPlay to write it.
    inPlay = true;
    saveTournamentRms(true);
}

// Tells whether the current match can take a result from the user. On success it also sets the
// opponent from the schedule, so that the result is booked against the scheduled team, whatever
// was selected before.
bool TournamentManager::userMatchOpen()
{
    if (completed || currentMatchIndex < 0 || currentMatchIndex >= totalMatches ||
        currentMatchIndex >= static_cast<int>(schedule.size()))
    {
        engine::log("TournamentManager: no match left for a result (match %d of %d)",
                    currentMatchIndex, totalMatches);
        return false;
    }
    const Fixture match = schedule[currentMatchIndex];
    if (match.first != userTeam && match.second != userTeam)
    {
        engine::log("TournamentManager: team %d does not play match %d; result dropped",
                    static_cast<int>(userTeam), currentMatchIndex);
        return false;
    }
    opponentTeam = match.first == userTeam ? match.second : match.first;
    return true;
}

// Closes a match whose winner is already in the list and whose figures are booked. The stage draw
// comes before startTournament, which needs the next fixture to be filled.
void TournamentManager::finishUserMatch()
{
    rebuildRankingsForMatch(currentMatchIndex);
    ++currentMatchIndex;
    runStageChain(currentMatchIndex, false);
    if (currentMatchIndex >= totalMatches)
        onFinalCompleted();
    else
        startTournament();
    // startTournament saves on its own but onFinalCompleted does not, so this call is what stores
    // the end of the cup.
    saveTournamentRms(true);
}

void TournamentManager::setUserMatchWinner(bool userWon, int userRuns, int userBalls,
                                           int opponentRuns, int opponentBalls)
{
    if (!userMatchOpen())
        return;
    TournamentTeamIds winner = userWon ? userTeam : opponentTeam;
    TournamentTeamIds loser = userWon ? opponentTeam : userTeam;
    matchWinners.push_back(winner);

    // Each side keeps its own figures, whoever won.
    int winnerRuns = userWon ? userRuns : opponentRuns;
    int winnerBalls = userWon ? userBalls : opponentBalls;
    int loserRuns = userWon ? opponentRuns : userRuns;
    int loserBalls = userWon ? opponentBalls : userBalls;
    if (currentMatchIndex < qualifierMatches)
    {
        // In the qualifier both innings count as full length, whatever was really faced: at 5
        // overs each side is booked with 30 balls.
        winnerBalls = overs * 6;
        loserBalls = overs * 6;
    }
    bookResult(currentMatchIndex, winner, loser, winnerRuns, winnerBalls, loserRuns, loserBalls);
    finishUserMatch();
}

void TournamentManager::setUserMatchTied(int userRuns, int userBalls, int opponentRuns,
                                         int opponentBalls)
{
    // Tested before the match is checked, because a knock-out tie is handed on whole and
    // setUserMatchWinner makes that check itself.
    if (currentMatchIndex >= qualifierMatches + leagueMatches)
    {
        // A knock-out needs a side to go on: on a tie it is the user's.
        setUserMatchWinner(true, userRuns, userBalls, opponentRuns, opponentBalls);
        return;
    }
    if (!userMatchOpen())
        return;
    // The list of winners needs a team for every match; only knock-out draws
    // read it, so a tied group match lists the user's side there while the
    // tables carry the tie.
    matchWinners.push_back(userTeam);
    if (currentMatchIndex < qualifierMatches)
    {
        int u = getQualifierTeamIndex(userTeam), o = getQualifierTeamIndex(opponentTeam);
        int lines =
            std::min<int>(TournamentRMS::kMaxTeams, static_cast<int>(qualifierParticipants.size()));
        // Ties are written straight to the tables without the update methods, so the limits are
        // checked here, including the -1 for a team that was not found. The cup moves on even if
        // nothing was booked.
        if (u >= 0 && u < lines && o >= 0 && o < lines)
            bookTieLine(qualifierStandings[u], qualifierStandings[o], userRuns, overs * 6,
                        opponentRuns, overs * 6);
    }
    else
    {
        int u = getTeamIndex(userTeam), o = getTeamIndex(opponentTeam);
        int lines = std::min<int>(TournamentRMS::kMaxTeams, static_cast<int>(participants.size()));
        if (u >= 0 && u < lines && o >= 0 && o < lines)
            bookTieLine(standings[u], standings[o], userRuns, userBalls, opponentRuns,
                        opponentBalls);
    }
    finishUserMatch();
}

// Checks a record against the cup now built, before anything is taken over from it. It covers the
// plain values only; whether the winners fit their fixtures can be told only after the draws are
// replayed in restoreProgress.
bool TournamentManager::recordIsConsistent(const TournamentRMS& saved) const
{
    const int t = totalMatches;
    if (tournamentId == 0 || t <= 0 || t > TournamentRMS::kMaxMatches ||
        t != static_cast<int>(schedule.size()))
        return false;
    if (saved.overs < 1 || saved.overs > kMaxOvers)
        return false;
    if (saved.currentMatchIndex < 0 || saved.currentMatchIndex > t)
        return false;
    // A record at the last index without the completed flag is accepted, since resumeTournament
    // then finishes the cup.
    if (saved.isCompleted && saved.currentMatchIndex != t)
        return false;
    // Exactly the matches before the index have a winner.
    for (int i = 0; i < TournamentRMS::kMaxMatches; ++i)
    {
        int w = saved.matchWinners[i];
        // At index 3, slots 0 to 2 must name real teams and slots 3 to 99 must hold kNoWinner. A
        // gap in the middle would shift all later winners when the list is rebuilt.
        if (i < saved.currentMatchIndex ? !isRealTeam(w) : w != TournamentRMS::kNoWinner)
            return false;
    }
    bool userTakesPart =
        std::find(participants.begin(), participants.end(), saved.userTeam) != participants.end() ||
        std::find(qualifierParticipants.begin(), qualifierParticipants.end(), saved.userTeam) !=
            qualifierParticipants.end();
    // The participants may still contain qualifier placeholders, so being found in the list is not
    // enough: the id must also be that of a real team.
    if (!isRealTeam(saved.userTeam) || !userTakesPart)
        return false;
    for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
    {
        if (!standingsAreSane(saved.standings[i], t) ||
            !standingsAreSane(saved.qualifierStandings[i], t))
            return false;
    }
    return true;
}

// Needs a built cup. A refusal by the first check leaves the state as it was, but one by the last
// loop comes after the state was overwritten, so the caller has to discard or rebuild the object.
bool TournamentManager::restoreProgress(const TournamentRMS& saved)
{
    if (!recordIsConsistent(saved))
        return false;
    completed = saved.isCompleted;
    userTeam = static_cast<TournamentTeamIds>(saved.userTeam);
    currentMatchIndex = saved.currentMatchIndex;
    overs = saved.overs;

    matchWinners.clear();
    std::copy(std::begin(saved.standings), std::end(saved.standings), std::begin(standings));
    std::copy(std::begin(saved.qualifierStandings), std::end(saved.qualifierStandings),
              std::begin(qualifierStandings));
    for (int i = 0; i < totalMatches; ++i)
    {
        // Only slots before the current match pass this test after the check above, so the list
        // ends up with exactly currentMatchIndex winners. The loop at the end indexes it on that
        // ground.
        if (isRealTeam(saved.matchWinners[i]))
            matchWinners.push_back(static_cast<TournamentTeamIds>(saved.matchWinners[i]));
    }
    // The draws replayed below depend on these rankings. Knock-out results never enter the tables,
    // so the saved tables still give the order in which the league ended.
    updateGroupRankings();
    updateQualifierRankings();

    // Replay every stage end already passed; together they rebuild the
    // placeholders' replacements and every knock-out draw made so far.
    int i = currentMatchIndex;
    int k = qualifierMatches + leagueMatches;
    // Unlike runStageChain, which runs one stage end, every passed one runs here in turn, as each
    // draw needs the fixtures or teams set by those before it. Stages foreign to the cup's format
    // return without doing anything.
    if (i >= qualifierMatches)
        onQualifierMatchesCompleted();
    if (i >= k)
        onLeagueMatchesComplepted();
    if (i >= k + eliminatorCount)
        onEliminatorCompleted();
    if (i >= k + quarterFinalCount)
        onQuarterFinalCompleted();
    if (i >= totalMatches - 1)
        onSemifinalCompleted();

    // Every recorded winner must have played in its match.
    for (int m = 0; m < currentMatchIndex; ++m)
    {
        if (matchWinners[m] != schedule[m].first && matchWinners[m] != schedule[m].second)
            return false;
    }
    return true;
}

// Carries on from the record in memory, so loadTournamentRms has to come first. Restoring ends
// either at the finished cup or in startTournament, which plays on to the user's next match and
// saves.
void TournamentManager::resumeTournament()
{
    if (!restoreProgress(record))
    {
        engine::log(
            "TournamentManager: saved progress of tournament %d does not fit the cup; "
            "starting afresh",
            tournamentId);
        startAfresh();
        return;
    }
    inPlay = true;
    if (currentMatchIndex >= totalMatches)
        onFinalCompleted();
    else
        startTournament();
}

// ---------------------------------------------------------------------------
// Saved record
// ---------------------------------------------------------------------------

void TournamentManager::resetTournament()
{
    completed = false;
    inPlay = false;
    userTeam = TEAM_INDIA;
    opponentTeam = TEAM_PAKISTAN;
    currentMatchIndex = 0;
    groupCount = 0;
    leagueMatches = 0;
    quarterFinalCount = 0;
    eliminatorCount = 0;
    qualifierMatches = 0;
    record.isAvailable = false;
    matchWinners.clear();
    std::fill(std::begin(standings), std::end(standings), TournamentStandings{});
    std::fill(std::begin(qualifierStandings), std::end(qualifierStandings), TournamentStandings{});
}

// Refreshes the whole record from the live state and then writes it. Calling it after a load but
// before the resume would therefore replace the loaded progress with that of the newly built cup.
void TournamentManager::saveTournamentRms(bool available)
{
    record.isAvailable = available;
    record.overs = overs;
    record.userTeam = userTeam;
    record.currentMatchIndex = currentMatchIndex;
    record.isCompleted = completed;
    // Slots after the last winner are set to kNoWinner each time, which removes leftovers of an
    // earlier run and satisfies recordIsConsistent on the next load.
    for (int i = 0; i < TournamentRMS::kMaxMatches; ++i)
        record.matchWinners[i] = i < static_cast<int>(matchWinners.size())
                                     ? static_cast<int32_t>(matchWinners[i])
                                     : TournamentRMS::kNoWinner;
    std::copy(std::begin(standings), std::end(standings), std::begin(record.standings));
    std::copy(std::begin(qualifierStandings), std::end(qualifierStandings),
              std::begin(record.qualifierStandings));

    std::string name = recordNameForTournament(tournamentId);
    if (name.empty())
        return;
    SaveUtility::saveTournamentRms(name, record, 1);
}

void TournamentManager::saveTournamentInPlay()
{
    // Before the cup is started or resumed, the live state is just the empty cup; saving it then
    // would wipe out stored progress. The availability flag is passed on unchanged.
    if (inPlay)
        saveTournamentRms(record.isAvailable);
}

// Stores an empty record marked unavailable and rebuilds the same cup. It overwrites the file, so
// a record worth keeping must be put aside before.
void TournamentManager::startAfresh()
{
    resetTournament();
    saveTournamentRms(false);
    buildTournament(tournamentId);
}

// Reads the record of the built cup. On success only the record changes, and the live state waits
// for resumeTournament; a failed read or unfit progress starts the cup afresh.
void TournamentManager::loadTournamentRms()
{
    std::string name = recordNameForTournament(tournamentId);
    if (name.empty())
        return;
    TournamentRMS loaded;
    if (!SaveUtility::ReadTournamentRms(name, loaded, 1))
    {
        startAfresh();
        return;
    }
    if (loaded.isAvailable)
    {
        // Check the saved progress against a fresh copy of the cup before
        // anyone resumes it; a record that cannot be replayed is kept aside
        // and the cup starts afresh.
        TournamentManager probe(*this);
        // The test runs on a copy because restoreProgress overwrites state even when it fails in
        // the end. Neither building nor restoring writes a file, so the copy leaves nothing
        // behind.
        probe.buildTournament(tournamentId);
        if (!probe.restoreProgress(loaded))
        {
            std::string path = SaveUtility::pathForKey(name);
            engine::log(
                "TournamentManager: %s holds progress that does not fit the cup; kept "
                "aside as %s.bad",
                path.c_str(), path.c_str());
            // Must come before startAfresh, whose save goes to the same path.
            recordio::keepAside(path);
            startAfresh();
            return;
        }
    }
    // A record marked unavailable arrives here unchecked, but resumeTournament puts it through the
    // same tests before using it.
    record = loaded;
}

// ---------------------------------------------------------------------------
// Team-unlock list
// ---------------------------------------------------------------------------

void TournamentManager::loadTeamUnlockStatus(GameModes mode)
{
    const TeamUnlockStatus* stored = nullptr;
    int storedCount = 0;
    UserStats& stats = competitions::storedUserStats();
    if (mode == TOURNAMENT_T20WORLDCUP_2016)
    {
        stored = stats.t20WorldCup2016Teams;
        storedCount = 20;
    }
    else if (mode == TOURNMENT_IPL2016)
    {
        stored = stats.ipl2016Teams;
        storedCount = 8;
    }
    else
    {
        return;
    }
    // Neither the stored pairs nor the list may be overrun, so the shorter one sets the limit.
    // List entries beyond it keep the status from the cup's definition.
    int count = std::min<int>(storedCount, static_cast<int>(teamUnlockList.size()));
    for (int i = 0; i < count; ++i)
    {
        const TeamUnlockStatus& pair = stored[i];
        // Status 0 marks an empty pair (team 0 is a real team); a pair stands
        // for the team at its own position in the list.
        if (pair.status != 1 && pair.status != 2)
            continue;
        // A pair naming another team is skipped, not searched for elsewhere, so the list keeps its
        // teams and their order; only the status at a matching position can change.
        if (pair.teamId != teamUnlockList[i].teamId)
        {
            engine::log(
                "TournamentManager: stored unlock pair %d names team %d, expected %d; "
                "ignored",
                i, pair.teamId, teamUnlockList[i].teamId);
            continue;
        }
        teamUnlockList[i] = pair;
    }
}
