// The seven cups as built: groups, stage counts, fixtures and the unlock list.
#include <algorithm>
#include <map>

#include "CompetitionFixture.h"
#include "competitions/TournamentManager.h"

namespace {
using Creator = void (TournamentManager::*)();

// One row of expected values for a cup. Rows are filled by position, so the field order here is
// the column order in the table: two neighbouring ints that change places still compile and only
// show up as failed expectations.
struct Cup
{
    // Used as the suffix of the generated test names, so it must be unique among the rows and
    // contain only letters, digits and underscores.
    const char* name;
    Creator create;
    int id;
    int groups, groupSize;
    // totalMatches covers the whole cup, not just the knockouts. The sixth row has 12 qualifier
    // and 20 league matches out of 35, which leaves 3 knockout matches.
    int qualifierMatches, leagueMatches, totalMatches, eliminators, quarterFinals, format;
    int meetings;  // how often two teams of a group meet
    // Listed group after group, groupSize ids each, because the test cuts its expected groups
    // straight out of this list. Order within a group matters too.
    std::vector<int> participants;
    std::vector<int> qualifierParticipants;
    // Starting unlock status expected for the qualifier teams and for the main teams. With no
    // qualifier teams, the first value is never compared.
    int qualifierStatus, mainStatus;
};

const std::vector<Cup>& cups()
{
    static const std::vector<Cup> table = {
        {"T20WorldCup",
         &TournamentManager::createT20Schedule,
         1,
         2,
         5,
         0,
         20,
         23,
         0,
         0,
         1,
         1,
         {15, 14, 11, 4, 10, 6, 17, 12, 1, 2},
         {},
         1,
         1},
        {"IPL2015",
         &TournamentManager::createIPL2015Schedule,
         2,
         1,
         8,
         0,
         56,
         60,
         2,
         0,
         2,
         2,
         {19, 20, 21, 22, 23, 24, 25, 26},
         {},
         1,
         1},
        {"WorldCup2015",
         &TournamentManager::createWorldCup2015Schedule,
         3,
         2,
         7,
         0,
         42,
         49,
         0,
         4,
         3,
         1,
         {11, 15, 1, 4, 2, 0, 13, 14, 12, 6, 18, 7, 17, 16},
         {},
         1,
         1},
        {"ChampionsTrophy",
         &TournamentManager::createChampionsTrophySchedule,
         4,
         2,
         4,
         0,
         12,
         15,
         0,
         0,
         1,
         1,
         {1, 15, 4, 11, 6, 14, 12, 17},
         {},
         1,
         1},
        {"AsiaCup",
         &TournamentManager::createAsiaCupSchedule,
         5,
         1,
         5,
         0,
         10,
         11,
         0,
         0,
         0,
         1,
         {15, 2, 6, 12, 16},
         {},
         1,
         1},
        {"T20WorldCup2016",
         &TournamentManager::createT20WorldCup2016Schedule,
         6,
         2,
         5,
         12,
         20,
         35,
         0,
         0,
         1,
         1,
         {15, 14, 17, 4, 33, 6, 12, 1, 11, 32},
         {2, 7, 10, 29, 0, 5, 13, 18},
         1,
         0},
        {"IPL2016",
         &TournamentManager::createIPL2016Schedule,
         7,
         1,
         8,
         0,
         56,
         60,
         2,
         0,
         2,
         2,
         {22, 28, 23, 19, 20, 27, 26, 25},
         {},
         1,
         0},
    };
    return table;
}

// Turns the enum ids into plain ints so they compare directly with the int lists in the table.
std::vector<int> ints(const std::vector<TournamentTeamIds>& v)
{
    return std::vector<int>(v.begin(), v.end());
}

// Checks that every fixture of [first, last) pairs two teams of one group and
// that every pair of a group meets `meetings` times.
void expectRoundRobin(const std::vector<TournamentManager::Fixture>& schedule, int first, int last,
                      const std::vector<std::vector<TournamentTeamIds>>& groups, int meetings)
{
    // Counts meetings under a key with the smaller id first, so 11-15 and 15-11 both add to {11,
    // 15} and the order of the sides does not matter.
    std::map<std::pair<int, int>, int> met;
    for (int i = first; i < last; ++i)
    {
        auto [a, b] = schedule[i];
        bool sameGroup = false;
        for (const auto& g : groups)
        {
            bool hasA = std::find(g.begin(), g.end(), a) != g.end();
            bool hasB = std::find(g.begin(), g.end(), b) != g.end();
            sameGroup = sameGroup || (hasA && hasB);
        }
        EXPECT_TRUE(sameGroup) << "match " << i << ": " << a << "-" << b;
        // The group check alone would accept a team drawn against itself, since both searches
        // would find the same entry.
        EXPECT_NE(a, b) << "match " << i;
        met[{std::min<int>(a, b), std::max<int>(a, b)}]++;
    }
    for (const auto& g : groups)
    {
        for (size_t x = 0; x < g.size(); ++x)
        {
            for (size_t y = x + 1; y < g.size(); ++y)
            {
                std::pair<int, int> key{std::min<int>(g[x], g[y]), std::max<int>(g[x], g[y])};
                // Indexing the map creates a missing pair with count 0, so two teams that never
                // met fail here as 0 against the expected number.
                EXPECT_EQ(met[key], meetings) << g[x] << " v " << g[y];
            }
        }
    }
}
}  // namespace

// Takes only the parameter interface from gtest because CompetitionTest already supplies the test
// base; TestWithParam would bring in a second one.
class TournamentSchedule : public CompetitionTest, public ::testing::WithParamInterface<Cup>
{
};

TEST_P(TournamentSchedule, BuildsGroupsStagesAndFixtures)
{
    const Cup& cup = GetParam();
    TournamentManager* tm = TournamentManager::getInstance();
    (tm->*cup.create)();

    EXPECT_EQ(tm->getTournamentId(), cup.id);
    EXPECT_EQ(tm->getGroupCount(), cup.groups);
    EXPECT_EQ(tm->getTotalQualifierMatches(), cup.qualifierMatches);
    EXPECT_EQ(tm->getTotalLeagueMatches(), cup.leagueMatches);
    EXPECT_EQ(tm->getTotalMatches(), cup.totalMatches);
    EXPECT_EQ(tm->getEliminatorCount(), cup.eliminators);
    EXPECT_EQ(tm->getQuarterFinalCount(), cup.quarterFinals);
    EXPECT_EQ(tm->getTournmentType(), cup.format);
    EXPECT_EQ(tm->getCurrentMatchIndex(), 0);
    EXPECT_FALSE(tm->getIsTournamentCompleted());

    EXPECT_EQ(ints(tm->getParticipants()), cup.participants);
    EXPECT_EQ(ints(tm->getQualifierParticipants()), cup.qualifierParticipants);
    auto groups = tm->getTournamentGroupTeams();
    // Must stop the test on a mismatch, because the loop below indexes groups by the expected
    // count.
    ASSERT_EQ(static_cast<int>(groups.size()), cup.groups);
    for (int g = 0; g < cup.groups; ++g)
    {
        // Cuts out group g: with groupSize 4, group 1 takes entries 4 to 7, which for the fourth
        // row gives 6, 14, 12, 17.
        std::vector<int> expected(cup.participants.begin() + g * cup.groupSize,
                                  cup.participants.begin() + (g + 1) * cup.groupSize);
        EXPECT_EQ(ints(groups[g]), expected);
        // Before any match the ranking of each group is simply 0, 1, 2 and so on. These are
        // positions that start again at 0 in every group, not team ids.
        std::vector<int> initial(cup.groupSize);
        for (int r = 0; r < cup.groupSize; ++r) initial[r] = r;
        EXPECT_EQ(tm->getTournamentRankings()[g], initial);
    }

    auto schedule = tm->getTournamentSchedule();
    ASSERT_EQ(static_cast<int>(schedule.size()), cup.totalMatches);
    // Index of the first knockout match. For the sixth row it is 12 + 20 = 32, so fixtures 32 to
    // 34 must still have both sides undecided.
    int k = cup.qualifierMatches + cup.leagueMatches;
    if (cup.qualifierMatches > 0)
        expectRoundRobin(schedule, 0, cup.qualifierMatches, tm->getQualifierGroupTeams(), 1);
    expectRoundRobin(schedule, cup.qualifierMatches, k, groups, cup.meetings);
    for (int i = k; i < cup.totalMatches; ++i)
        EXPECT_EQ(schedule[i], TournamentManager::Fixture(TEAM_TBD, TEAM_TBD)) << i;

    // Unlock list: qualifier teams, then the main teams without placeholders.
    std::vector<TeamUnlockStatus> unlock = tm->getTeamUnlockStatus();
    std::vector<int> expectedTeams = cup.qualifierParticipants;
    for (int team : cup.participants)
    {
        // Ids 32 and 33 in the sixth row are placeholders and get no unlock entry, so its list
        // holds 8 qualifier teams plus 8 main teams.
        if (team < 32)
            expectedTeams.push_back(team);
    }
    ASSERT_EQ(unlock.size(), expectedTeams.size());
    for (size_t i = 0; i < unlock.size(); ++i)
    {
        EXPECT_EQ(unlock[i].teamId, expectedTeams[i]);
        // Position is enough to tell the two kinds apart, since qualifier teams come first in the
        // expected order.
        bool qualifier = i < cup.qualifierParticipants.size();
        EXPECT_EQ(unlock[i].status, qualifier ? cup.qualifierStatus : cup.mainStatus);
    }
}

TEST_P(TournamentSchedule, BuildingAgainGivesTheSameCupFromMatchZero)
{
    const Cup& cup = GetParam();
    TournamentManager* tm = TournamentManager::getInstance();
    (tm->*cup.create)();
    // Kept as copies, so they still hold the first build after the manager has been rebuilt twice.
    auto schedule = tm->getTournamentSchedule();
    auto participants = tm->getParticipants();

    // Play some of another cup, then build this one again.
    tm->createChampionsTrophySchedule();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->startTournament();
    tm->setUserMatchWinner(true, 100, 30, 90, 30);
    // Proves that the other cup really advanced; otherwise the checks for a clean state below
    // could pass without anything having been reset.
    ASSERT_GT(tm->getCurrentMatchIndex(), 0);

    (tm->*cup.create)();
    EXPECT_EQ(tm->getTournamentSchedule(), schedule);
    EXPECT_EQ(tm->getParticipants(), participants);
    EXPECT_EQ(tm->getCurrentMatchIndex(), 0);
    EXPECT_TRUE(tm->getTournamentMatchWinners().empty());
    EXPECT_EQ(tm->getQuarterFinalCount(), cup.id == 3 ? 4 : 0);
    // Goes through every slot of both tables, including those beyond this cup's own teams, so
    // leftovers from a larger cup would be noticed too.
    for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
    {
        EXPECT_EQ(tm->getTournamentStandings()[i].played, 0);
        EXPECT_EQ(tm->getQualifierStandings()[i].played, 0);
    }
}

// The row name replaces gtest's numeric suffix, giving names that end in /IPL2015, for example.
INSTANTIATE_TEST_SUITE_P(Cups, TournamentSchedule, ::testing::ValuesIn(cups()),
                         [](const ::testing::TestParamInfo<Cup>& info) {
                             return std::string(info.param.name);
                         });

using TournamentFixtures = CompetitionTest;

// The round-robin check ignores the order of matches and of sides, so this test pins chosen
// fixtures exactly.
TEST_F(TournamentFixtures, KnownFixturesSitAtTheirIndices)
{
    TournamentManager* tm = TournamentManager::getInstance();
    struct Case
    {
        Creator create;
        // Counts from 0 over the whole schedule, qualifiers included: in the 2016 cup with 12
        // qualifier matches, index 12 is the first league match and 31 the last.
        int index;
        int first, second;
    };
    const Case cases[] = {
        {&TournamentManager::createWorldCup2015Schedule, 0, 11, 15},
        {&TournamentManager::createWorldCup2015Schedule, 3, 6, 12},
        {&TournamentManager::createWorldCup2015Schedule, 41, 7, 12},
        {&TournamentManager::createT20WorldCup2016Schedule, 0, 18, 5},
        {&TournamentManager::createT20WorldCup2016Schedule, 12, 11, 6},
        {&TournamentManager::createT20WorldCup2016Schedule, 31, 14, 15},
        {&TournamentManager::createT20Schedule, 19, 12, 17},
        {&TournamentManager::createIPL2015Schedule, 55, 25, 20},
        {&TournamentManager::createIPL2016Schedule, 0, 20, 27},
        {&TournamentManager::createChampionsTrophySchedule, 2, 4, 1},
        {&TournamentManager::createAsiaCupSchedule, 9, 12, 15},
    };
    for (const Case& c : cases)
    {
        (tm->*c.create)();
        auto match = tm->getTournamentSchedule()[c.index];
        EXPECT_EQ(match.first, c.first) << tm->getTournamentId() << " match " << c.index;
        EXPECT_EQ(match.second, c.second) << tm->getTournamentId() << " match " << c.index;
    }

    // The qualifier placeholders stand in eight league fixtures of 2016.
    tm->createT20WorldCup2016Schedule();
    auto schedule = tm->getTournamentSchedule();
    // Each of the two groups of five holds one placeholder, which meets its four group members
    // once: 2 x 4 = 8. The two never meet each other in the league stage.
    int withPlaceholder = 0;
    for (int i = 12; i < 32; ++i)
    {
        if (schedule[i].first >= TEAM_QUALIFIER_A1 || schedule[i].second >= TEAM_QUALIFIER_A1)
            ++withPlaceholder;
    }
    EXPECT_EQ(withPlaceholder, 8);
}
