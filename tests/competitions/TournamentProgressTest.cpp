// Moving a cup forward: simulated results, the tables and rankings, the
// knock-out draws, the user's results, and playing whole cups to the end.
#include <functional>

#include "CompetitionFixture.h"
#include "competitions/TournamentManager.h"

namespace {
using Creator = void (TournamentManager::*)();

struct CupRun
{
    const char* name;
    Creator create;
    TournamentTeamIds user;
};

const CupRun kCupRuns[] = {
    {"T20WorldCup", &TournamentManager::createT20Schedule, TEAM_ENGLAND},
    {"IPL2015", &TournamentManager::createIPL2015Schedule, TEAM_CHENNAI},
    {"WorldCup2015", &TournamentManager::createWorldCup2015Schedule, TEAM_INDIA},
    {"ChampionsTrophy", &TournamentManager::createChampionsTrophySchedule, TEAM_WESTINDIES},
    {"AsiaCup", &TournamentManager::createAsiaCupSchedule, TEAM_UAE},
    {"T20WorldCup2016Main", &TournamentManager::createT20WorldCup2016Schedule, TEAM_INDIA},
    {"T20WorldCup2016Qualifier", &TournamentManager::createT20WorldCup2016Schedule, TEAM_OMAN},
    {"IPL2016", &TournamentManager::createIPL2016Schedule, TEAM_GUJARATH},
};

// What must hold after every step of a cup.
void expectConsistent(TournamentManager* tm)
{
    auto schedule = tm->getTournamentSchedule();
    auto winners = tm->getTournamentMatchWinners();
    ASSERT_EQ(static_cast<int>(winners.size()), tm->getCurrentMatchIndex());
    for (size_t i = 0; i < winners.size(); ++i)
    {
        EXPECT_TRUE(winners[i] == schedule[i].first || winners[i] == schedule[i].second)
            << "match " << i << " won by " << winners[i];
        EXPECT_LT(schedule[i].first, TEAM_QUALIFIER_A1) << "match " << i;
        EXPECT_LT(schedule[i].second, TEAM_QUALIFIER_A1) << "match " << i;
    }
    // Only qualifier and league matches count in the tables: two lines per match.
    int played = tm->getCurrentMatchIndex();
    int q = tm->getTotalQualifierMatches();
    int league = std::min(std::max(played - q, 0), tm->getTotalLeagueMatches());
    int qualifier = std::min(played, q);
    int mainPlayed = 0, qualifierPlayed = 0;
    for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
    {
        mainPlayed += tm->getTournamentStandings()[i].played;
        qualifierPlayed += tm->getQualifierStandings()[i].played;
    }
    EXPECT_EQ(mainPlayed, 2 * league);
    EXPECT_EQ(qualifierPlayed, 2 * qualifier);
}

// Plays the user's matches with `userWins` deciding each result, up to
// `stopAt` (the index of the user's match to stop before) or the end.
void playOn(TournamentManager* tm, const std::function<bool(int)>& userWins, int stopAt = 1000)
{
    int guard = 0;
    while (!tm->getIsTournamentCompleted() && tm->getCurrentMatchIndex() < stopAt && guard++ < 200)
    {
        int index = tm->getCurrentMatchIndex();
        bool won = userWins(index);
        tm->setUserMatchWinner(won, won ? 150 : 120, 60, won ? 120 : 150, 60);
        expectConsistent(tm);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

void startCup(TournamentManager* tm, const CupRun& run, int overs = 10)
{
    (tm->*run.create)();
    tm->loadTournamentRms();
    tm->setSelectedTeam(run.user);
    tm->setTournamentOvers(overs);
    tm->startTournament();
}
}  // namespace

using TournamentProgress = CompetitionTest;

// The draws of a simulated match come in a fixed order: the two rank draws,
// then the winner's extra runs, then the margin.
TEST_F(TournamentProgress, SimulatedMatchFollowsTheDrawsAndBooksBothLines)
{
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createChampionsTrophySchedule();  // group A: 1 15 4 11
    tm->setTournamentOvers(5);
    int rankFirst = MainstateManager::getTeamnameById(TEAM_SRILANKA).rank;
    int rankSecond = MainstateManager::getTeamnameById(TEAM_ENGLAND).rank;

    int seenEqual = 0, seenFirst = 0;
    for (unsigned seed = 1; seed < 400; ++seed)
    {
        tm->createChampionsTrophySchedule();
        engine::seedRandom(seed);
        int dFirst = engine::random(0, rankFirst + 5);
        int dSecond = engine::random(0, rankSecond + 5);
        int extra = engine::random(0, 30);
        int margin = engine::random(2, 2 * 5 + 3);
        engine::seedRandom(seed);
        TournamentTeamIds winner = tm->decideNonuserMatchWinner(TEAM_SRILANKA, TEAM_ENGLAND);

        TournamentTeamIds expected = dFirst < dSecond ? TEAM_SRILANKA : TEAM_ENGLAND;
        ASSERT_EQ(winner, expected) << "seed " << seed;
        seenEqual += dFirst == dSecond;
        seenFirst += expected == TEAM_SRILANKA;

        int w = winner == TEAM_SRILANKA ? 1 : 2;  // standings index of the winner
        int l = 3 - w;
        const TournamentStandings& win = tm->getTournamentStandings()[w];
        const TournamentStandings& lose = tm->getTournamentStandings()[l];
        int winnerRuns = 30 + extra;
        int loserRuns = winnerRuns - margin;
        // What was booked lies in the drawn ranges: 30 to 60 runs for the
        // winner, a margin of 2 to 13.
        EXPECT_GE(win.runsScored, 30);
        EXPECT_LE(win.runsScored, 60);
        EXPECT_GE(win.runsScored - lose.runsScored, 2);
        EXPECT_LE(win.runsScored - lose.runsScored, 13);
        EXPECT_EQ(win.points, 2);
        EXPECT_EQ(win.won, 1);
        EXPECT_EQ(win.played, 1);
        EXPECT_EQ(win.runsScored, winnerRuns);
        EXPECT_EQ(win.ballsFaced, 30);
        EXPECT_EQ(win.ballsBowled, 30);
        EXPECT_EQ(win.runsConceded, loserRuns);
        EXPECT_EQ(lose.points, 0);
        EXPECT_EQ(lose.lost, 1);
        EXPECT_EQ(lose.played, 1);
        EXPECT_EQ(lose.runsScored, loserRuns);
        EXPECT_EQ(lose.ballsFaced, 30);
        EXPECT_EQ(lose.ballsBowled, 30);
        EXPECT_EQ(lose.runsConceded, winnerRuns);
    }
    // Both outcomes and equal draws (which go to the second team) were seen.
    EXPECT_GT(seenEqual, 0);
    EXPECT_GT(seenFirst, 0);
}

// A small table of results: the run and ball tallies a run rate is built from,
// and a ranking by points alone in which level teams keep their table order.
TEST_F(TournamentProgress, StandingsAndRankingsFromATableOfResults)
{
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createChampionsTrophySchedule();  // group A: 0 AUS, 1 SRL, 2 ENG, 3 NZL
    struct Result
    {
        int winner, loser, winnerRuns, winnerBalls, loserRuns, loserBalls;
    };
    const Result results[] = {
        {3, 0, 180, 120, 150, 120},  // NZL beat AUS
        {2, 1, 160, 114, 158, 120},  // ENG chased down SRL
        {3, 2, 200, 120, 120, 102},  // NZL beat ENG, who were all out
    };
    for (const Result& r : results)
        tm->updateTournamentStandings(r.winner, r.loser, r.winnerRuns, r.winnerBalls, r.loserRuns,
                                      r.loserBalls);
    tm->updateGroupRankings();

    struct Line
    {
        int points, won, lost, runsScored, ballsFaced, ballsBowled, runsConceded, played;
    };
    const Line expected[] = {
        {0, 0, 1, 150, 120, 120, 180, 1},  // AUS
        {0, 0, 1, 158, 120, 114, 160, 1},  // SRL
        {2, 1, 1, 280, 216, 240, 358, 2},  // ENG
        {4, 2, 0, 380, 240, 222, 270, 2},  // NZL
    };
    for (int i = 0; i < 4; ++i)
    {
        const TournamentStandings& s = tm->getTournamentStandings()[i];
        const Line& e = expected[i];
        EXPECT_EQ(s.points, e.points) << i;
        EXPECT_EQ(s.won, e.won) << i;
        EXPECT_EQ(s.lost, e.lost) << i;
        EXPECT_EQ(s.runsScored, e.runsScored) << i;
        EXPECT_EQ(s.ballsFaced, e.ballsFaced) << i;
        EXPECT_EQ(s.ballsBowled, e.ballsBowled) << i;
        EXPECT_EQ(s.runsConceded, e.runsConceded) << i;
        EXPECT_EQ(s.played, e.played) << i;
    }
    // NZL, ENG, then AUS and SRL level on 0 in table order; group B untouched.
    EXPECT_EQ(tm->getTournamentRankings()[0], (std::vector<int>{3, 2, 0, 1}));
    EXPECT_EQ(tm->getTournamentRankings()[1], (std::vector<int>{0, 1, 2, 3}));

    // Three of group B level on points (a cycle of wins) keep their table order
    // ahead of the fourth.
    const Result cycle[] = {
        {4, 5, 150, 120, 140, 120}, {5, 6, 150, 120, 140, 120}, {6, 4, 150, 120, 140, 120},
        {4, 7, 150, 120, 140, 120}, {5, 7, 150, 120, 140, 120}, {6, 7, 150, 120, 140, 120},
    };
    for (const Result& r : cycle)
        tm->updateTournamentStandings(r.winner, r.loser, r.winnerRuns, r.winnerBalls, r.loserRuns,
                                      r.loserBalls);
    tm->updateGroupRankings();
    for (int i = 4; i < 7; ++i) ASSERT_EQ(tm->getTournamentStandings()[i].points, 4) << i;
    EXPECT_EQ(tm->getTournamentRankings()[1], (std::vector<int>{0, 1, 2, 3}));

    // Bookings with an index outside the table are dropped.
    tm->updateTournamentStandings(-1, 0, 10, 6, 5, 6);
    tm->updateTournamentStandings(0, 8, 10, 6, 5, 6);
    EXPECT_EQ(tm->getTournamentStandings()[0].played, 1);
}

TEST_F(TournamentProgress, UserResultsBookEachSidesOwnFigures)
{
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createWorldCup2015Schedule();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->setTournamentOvers(20);
    tm->startTournament();
    // India's first match is match 3, against Pakistan.
    ASSERT_EQ(tm->getCurrentMatchIndex(), 3);
    EXPECT_EQ(tm->getSelectedOpponentTeam(), TEAM_PAKISTAN);
    EXPECT_EQ(tm->getTournamentMatchWinners().size(), 3u);

    int india = tm->getTeamIndex(TEAM_INDIA);
    int pakistan = tm->getTeamIndex(TEAM_PAKISTAN);
    tm->setUserMatchWinner(false, 140, 118, 141, 110);
    const TournamentStandings& ind = tm->getTournamentStandings()[india];
    const TournamentStandings& pak = tm->getTournamentStandings()[pakistan];
    EXPECT_EQ(ind.points, 0);
    EXPECT_EQ(ind.lost, 1);
    EXPECT_EQ(ind.runsScored, 140);
    EXPECT_EQ(ind.ballsFaced, 118);
    EXPECT_EQ(ind.runsConceded, 141);
    EXPECT_EQ(ind.ballsBowled, 110);
    EXPECT_GE(pak.points, 2);  // Pakistan may have played again since
    EXPECT_EQ(tm->getTournamentMatchWinners()[3], TEAM_PAKISTAN);
    expectConsistent(tm);

    // A tie arrives as a win and is worth two points.
    int before = ind.points;
    tm->setUserMatchWinner(true, 150, 120, 150, 120);
    EXPECT_EQ(tm->getTournamentStandings()[india].points, before + 2);
    expectConsistent(tm);

    // Both results are in the cup's record: the cup resumed from it has them.
    const TournamentStandings booked = tm->getTournamentStandings()[india];
    ASSERT_EQ(booked.runsScored, 290);
    tm->createWorldCup2015Schedule();
    tm->loadTournamentRms();
    ASSERT_TRUE(tm->isTournamentRmsAvailable());
    tm->resumeTournament();
    const TournamentStandings& back = tm->getTournamentStandings()[india];
    EXPECT_EQ(back.points, booked.points);
    EXPECT_EQ(back.lost, 1);
    EXPECT_EQ(back.runsScored, 290);
    EXPECT_EQ(back.ballsFaced, 238);
    EXPECT_EQ(back.runsConceded, 291);
    EXPECT_EQ(back.ballsBowled, 230);
    EXPECT_EQ(tm->getTournamentMatchWinners()[3], TEAM_PAKISTAN);
}

// A user result in the qualifier stage books into the qualifier table, with
// both sides' balls counted as the full overs, whatever was played.
TEST_F(TournamentProgress, QualifierResultsBookTheFullOversAsBalls)
{
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createT20WorldCup2016Schedule();
    tm->setSelectedTeam(TEAM_OMAN);
    tm->setTournamentOvers(5);
    tm->startTournament();
    const int match = tm->getCurrentMatchIndex();
    const TournamentTeamIds opponent = tm->getSelectedOpponentTeam();
    const int oman = tm->getQualifierTeamIndex(TEAM_OMAN);
    const int other = tm->getQualifierTeamIndex(opponent);
    ASSERT_GE(oman, 0);
    ASSERT_GE(other, 0);
    TournamentStandings omanBefore = tm->getQualifierStandings()[oman];
    TournamentStandings otherBefore = tm->getQualifierStandings()[other];

    tm->setUserMatchWinner(true, 48, 27, 45, 30);
    const TournamentStandings& o = tm->getQualifierStandings()[oman];
    const TournamentStandings& t = tm->getQualifierStandings()[other];
    EXPECT_EQ(tm->getTournamentMatchWinners()[match], TEAM_OMAN);
    EXPECT_EQ(o.runsScored - omanBefore.runsScored, 48);
    EXPECT_EQ(o.ballsFaced - omanBefore.ballsFaced, 30);
    EXPECT_EQ(o.runsConceded - omanBefore.runsConceded, 45);
    EXPECT_EQ(o.ballsBowled - omanBefore.ballsBowled, 30);
    EXPECT_EQ(t.runsScored - otherBefore.runsScored, 45);
    EXPECT_EQ(t.ballsFaced - otherBefore.ballsFaced, 30);
    EXPECT_EQ(t.ballsBowled - otherBefore.ballsBowled, 30);
    EXPECT_EQ(o.points - omanBefore.points, 2);

    // The qualifier table is in the cup's record: the cup resumed from it has it.
    const TournamentStandings booked = o;
    tm->createT20WorldCup2016Schedule();
    tm->loadTournamentRms();
    ASSERT_TRUE(tm->isTournamentRmsAvailable());
    tm->resumeTournament();
    const TournamentStandings& back = tm->getQualifierStandings()[oman];
    EXPECT_EQ(back.points, booked.points);
    EXPECT_EQ(back.runsScored, booked.runsScored);
    EXPECT_EQ(back.ballsFaced, booked.ballsFaced);
    EXPECT_EQ(back.runsConceded, booked.runsConceded);
    EXPECT_EQ(back.ballsBowled, booked.ballsBowled);
    EXPECT_EQ(tm->getTournamentMatchWinners()[match], TEAM_OMAN);
}

TEST_F(TournamentProgress, T20WorldCup2016QualifiersDecideThePlaceholders)
{
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createT20WorldCup2016Schedule();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->startTournament();

    ASSERT_EQ(tm->getCurrentMatchIndex(), 12);
    EXPECT_EQ(tm->getSelectedOpponentTeam(), TEAM_NEWZEALAND);
    auto qualifierGroups = tm->getQualifierGroupTeams();
    auto qualifierRankings = tm->getQualifierRankings();
    TournamentTeamIds a = qualifierGroups[0][qualifierRankings[0][0]];
    TournamentTeamIds b = qualifierGroups[1][qualifierRankings[1][0]];
    auto participants = tm->getParticipants();
    EXPECT_EQ(participants[4], b);
    EXPECT_EQ(participants[9], a);
    EXPECT_EQ(tm->getTournamentGroupTeams()[0][4], b);
    EXPECT_EQ(tm->getTournamentGroupTeams()[1][4], a);
    auto schedule = tm->getTournamentSchedule();
    EXPECT_EQ(schedule[14], TournamentManager::Fixture(TEAM_PAKISTAN, a));
    EXPECT_EQ(schedule[15], TournamentManager::Fixture(TEAM_SRILANKA, b));
    // The qualifier winners topped their groups of four.
    int qualifierPoints = 0;
    for (int i = 0; i < 8; ++i) qualifierPoints += tm->getQualifierStandings()[i].points;
    EXPECT_EQ(qualifierPoints, 24);
    expectConsistent(tm);
    // The record is saved as available at the user's first match.
    TournamentRMS saved;
    ASSERT_TRUE(SaveUtility::ReadTournamentRms("tournament_t20worldcup_2016_rms", saved, 1));
    EXPECT_TRUE(saved.isAvailable);
    EXPECT_EQ(saved.currentMatchIndex, 12);
}

class WholeCup : public CompetitionTest, public ::testing::WithParamInterface<CupRun>
{
};

// A user who wins every match wins the cup; the knock-out draws follow the
// league tables, which the knock-outs leave as they were.
TEST_P(WholeCup, AlwaysWinningUserLiftsTheCup)
{
    const CupRun& run = GetParam();
    TournamentManager* tm = TournamentManager::getInstance();
    engine::seedRandom(77);
    startCup(tm, run);
    expectConsistent(tm);
    playOn(tm, [](int) { return true; });
    ASSERT_TRUE(tm->getIsTournamentCompleted());
    EXPECT_EQ(tm->getTournamentWinner(), run.user);
    EXPECT_TRUE(engine::logContains("tournamentWinner  = " + std::to_string(run.user)));

    auto schedule = tm->getTournamentSchedule();
    auto w = tm->getTournamentMatchWinners();
    auto rankings = tm->getTournamentRankings();
    auto participants = tm->getParticipants();
    int k = tm->getTotalQualifierMatches() + tm->getTotalLeagueMatches();
    int t = tm->getTotalMatches();
    int sizeA = static_cast<int>(tm->getTournamentGroupTeams()[0].size());
    auto A = [&](int r) { return participants[rankings[0][r]]; };
    auto B = [&](int r) { return participants[sizeA + rankings[1][r]]; };
    using F = TournamentManager::Fixture;
    switch (tm->getTournmentType())
    {
        case KNOCKOUT_FINAL_ONLY:
            EXPECT_EQ(schedule[t - 1], F(A(0), A(1)));
            break;
        case KNOCKOUT_SEMI_FINALS:
            EXPECT_EQ(schedule[k], F(A(0), B(1)));
            EXPECT_EQ(schedule[k + 1], F(B(0), A(1)));
            EXPECT_EQ(schedule[k + 2], F(w[k], w[k + 1]));
            break;
        case KNOCKOUT_PLAY_OFFS: {
            EXPECT_EQ(schedule[k], F(A(0), A(1)));
            EXPECT_EQ(schedule[k + 1], F(A(2), A(3)));
            TournamentTeamIds loserQ1 =
                w[k] == schedule[k].first ? schedule[k].second : schedule[k].first;
            EXPECT_EQ(schedule[k + 2], F(loserQ1, w[k + 1]));
            EXPECT_EQ(schedule[t - 1], F(w[k], w[t - 2]));
            break;
        }
        case KNOCKOUT_QUARTER_FINALS:
            EXPECT_EQ(schedule[k], F(A(0), B(3)));
            EXPECT_EQ(schedule[k + 1], F(A(1), B(2)));
            EXPECT_EQ(schedule[k + 2], F(A(2), B(1)));
            EXPECT_EQ(schedule[k + 3], F(A(3), B(0)));
            EXPECT_EQ(schedule[k + 4], F(w[k], w[k + 3]));
            EXPECT_EQ(schedule[k + 5], F(w[k + 1], w[k + 2]));
            EXPECT_EQ(schedule[t - 1], F(w[t - 3], w[t - 2]));
            break;
    }

    // The finished cup stays finished: no further result is taken.
    tm->setUserMatchWinner(true, 1, 1, 0, 1);
    EXPECT_EQ(static_cast<int>(tm->getTournamentMatchWinners().size()), t);
    TournamentRMS saved;
    ASSERT_TRUE(SaveUtility::ReadTournamentRms(
        TournamentManager::recordNameForTournament(tm->getTournamentId()), saved, 1));
    EXPECT_TRUE(saved.isAvailable);
    EXPECT_TRUE(saved.isCompleted);
    EXPECT_EQ(saved.currentMatchIndex, t);
}

// A user who loses every match drops out; the call that books the last of the
// user's matches plays the rest of the cup to its end.
TEST_P(WholeCup, AlwaysLosingUserSeesTheCupFinishedWithoutHim)
{
    const CupRun& run = GetParam();
    TournamentManager* tm = TournamentManager::getInstance();
    engine::seedRandom(5);
    startCup(tm, run);
    playOn(tm, [](int) { return false; });
    ASSERT_TRUE(tm->getIsTournamentCompleted());
    auto schedule = tm->getTournamentSchedule();
    TournamentTeamIds winner = tm->getTournamentWinner();
    EXPECT_NE(winner, run.user);
    EXPECT_TRUE(winner == schedule.back().first || winner == schedule.back().second);
    EXPECT_EQ(winner, tm->getTournamentMatchWinners().back());
}

// Leaving in the middle of each stage and coming back restores the same draws,
// winners, tables and next opponent, and simulates nothing twice.
TEST_P(WholeCup, ResumingInEachStageRestoresTheSameCup)
{
    const CupRun& run = GetParam();
    TournamentManager* tm = TournamentManager::getInstance();
    // Mixed results, and two runs that take the user deep into the knock-outs:
    // winning everything (to the final), and losing only the first knock-out
    // match (qualifier 2 of the play-offs).
    const int k = [&] {
        (tm->*run.create)();
        return tm->getTotalQualifierMatches() + tm->getTotalLeagueMatches();
    }();
    struct Run
    {
        unsigned seed;
        std::function<bool(int)> userWins;
    };
    auto mixed = [](unsigned seed) {
        return [seed](int index) { return ((index * 7 + seed) % 3) != 0; };
    };
    const Run runs[] = {
        {3u, mixed(3u)},
        {11u, mixed(11u)},
        {29u, mixed(29u)},
        {7u, [](int) { return true; }},
        {13u, [k](int index) { return index != k; }},
    };
    for (const Run& r : runs)
    {
        SCOPED_TRACE(r.seed);
        engine::seedRandom(r.seed);
        startCup(tm, run);
        int resumes = 0;
        const auto& pattern = r.userWins;
        while (!tm->getIsTournamentCompleted())
        {
            auto schedule = tm->getTournamentSchedule();
            auto winners = tm->getTournamentMatchWinners();
            int index = tm->getCurrentMatchIndex();
            TournamentTeamIds opponent = tm->getSelectedOpponentTeam();
            std::vector<int> points;
            for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
                points.push_back(tm->getTournamentStandings()[i].points * 100 +
                                 tm->getQualifierStandings()[i].points);

            // A new run: the menu builds the cup, loads its record and resumes.
            (tm->*run.create)();
            tm->loadTournamentRms();
            ASSERT_TRUE(tm->isTournamentRmsAvailable());
            tm->resumeTournament();
            ++resumes;

            EXPECT_EQ(tm->getCurrentMatchIndex(), index);
            EXPECT_EQ(tm->getSelectedOpponentTeam(), opponent);
            EXPECT_EQ(tm->getTournamentMatchWinners(), winners);
            EXPECT_EQ(tm->getTournamentSchedule(), schedule);
            for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
                EXPECT_EQ(tm->getTournamentStandings()[i].points * 100 +
                              tm->getQualifierStandings()[i].points,
                          points[i]);
            expectConsistent(tm);
            if (HasFailure())
                return;
            playOn(tm, pattern, index + 1);
        }
        EXPECT_GT(resumes, 0);

        // A finished cup resumes as finished.
        TournamentTeamIds champion = tm->getTournamentWinner();
        (tm->*run.create)();
        tm->loadTournamentRms();
        tm->resumeTournament();
        EXPECT_TRUE(tm->getIsTournamentCompleted());
        EXPECT_EQ(tm->getTournamentWinner(), champion);
    }
}

INSTANTIATE_TEST_SUITE_P(Cups, WholeCup, ::testing::ValuesIn(kCupRuns),
                         [](const ::testing::TestParamInfo<CupRun>& info) {
                             return std::string(info.param.name);
                         });

// The case that knock-out points in the tables would break: the second of a
// group wins its semi-final, which would lift it over the group winner and
// redraw both semi-finals on resume. Searches for a seed that plays it out.
TEST_F(TournamentProgress, ASemiFinalWinDoesNotRedrawTheSemiFinalsOnResume)
{
    TournamentManager* tm = TournamentManager::getInstance();
    const CupRun run{"ChampionsTrophy", &TournamentManager::createChampionsTrophySchedule,
                     TEAM_WESTINDIES};
    bool found = false;
    for (unsigned seed = 1; seed < 300 && !found; ++seed)
    {
        engine::seedRandom(seed);
        startCup(tm, run);
        // West Indies, last of group B in table order, win the group with three
        // wins; a runner-up on four points that wins semi-final 1 would draw level.
        playOn(
            tm, [](int) { return true; }, 12);
        if (tm->getIsTournamentCompleted() || tm->getCurrentMatchIndex() != 13)
            continue;  // not in semi-final 2
        auto schedule = tm->getTournamentSchedule();
        // Semi-final 1 is A1 v B2, semi-final 2 B1 v A2, as drawn at the league's end.
        TournamentTeamIds runnerUp = schedule[12].second;
        int b2 = tm->getTeamIndex(runnerUp);
        bool wouldDrawLevel = tm->getTournamentMatchWinners()[12] == runnerUp &&
                              tm->getTournamentStandings()[b2].points >= 4;
        if (!wouldDrawLevel)
            continue;
        found = true;
        ASSERT_EQ(schedule[13].first, TEAM_WESTINDIES);
        tm->createChampionsTrophySchedule();
        tm->loadTournamentRms();
        ASSERT_TRUE(tm->isTournamentRmsAvailable());
        tm->resumeTournament();
        EXPECT_EQ(tm->getTournamentSchedule(), schedule) << "seed " << seed;
        EXPECT_EQ(tm->getCurrentMatchIndex(), 13);
        EXPECT_EQ(tm->getSelectedOpponentTeam(), schedule[13].second);
    }
    EXPECT_TRUE(found);
}
