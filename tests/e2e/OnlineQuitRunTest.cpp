// Two real programs play a whole online match and the side that bats second
// taps QUIT half a second after its result, about when the other side's last
// ball is ending there. That side still shows the real result and is paid by
// it: the panel's first result is the one the two totals give, the stake is
// settled once by that result (a win twice the stake, a tie the stake back, a
// loss nothing) and the match coins of its booked balls are paid; the leaving
// only changes its panel's texts. Three seeded pairs, played at once: with
// today's game their chases end in a loss, a win and a tie of the side that
// quits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OnlineHarness.h"

namespace fs = std::filesystem;
using e2e::Player;

namespace {
constexpr int kStartCoins = 5000;  // a fresh profile
constexpr int kStake = 250;        // the first online match's stake

// One "ball booked: ..." line.
struct Booked
{
    int innings = 0, overs = 0, balls = 0, event = 0, runs = 0, out = 0, wide = 0;
    int totalRuns = 0, totalWickets = 0;
};

std::vector<Booked> bookedBalls(const Player& p)
{
    std::vector<Booked> all;
    for (const std::string& l : p.linesWith("ball booked: "))
    {
        Booked b;
        if (std::sscanf(l.c_str(),
                        "ball booked: innings %d, over %d.%d, event %d, runs %d, out %d, wide %d, "
                        "total %d/%d",
                        &b.innings, &b.overs, &b.balls, &b.event, &b.runs, &b.out, &b.wide,
                        &b.totalRuns, &b.totalWickets) == 9)
            all.push_back(b);
    }
    return all;
}

// What a side's match coins are by its booked balls: the runs off the bat of
// the innings it batted, 2 a four and 4 a six it hit, 15 a wicket its bowlers
// took.
struct Innings
{
    int runs = 0, wickets = 0, extras = 0, fours = 0, sixes = 0;
};

Innings inningsOf(const std::vector<Booked>& balls, int innings)
{
    Innings in;
    for (const Booked& b : balls)
    {
        if (b.innings != innings)
            continue;
        in.runs = b.totalRuns;
        in.wickets = b.totalWickets;
        in.extras += (b.wide != 0 || b.event == 11) ? 1 : 0;
        in.fours += b.event == 1;
        in.sixes += b.event == 0;
    }
    return in;
}

int matchCoins(const Innings& batted, const Innings& bowled)
{
    return batted.runs - batted.extras + 2 * batted.fours + 4 * batted.sixes + 15 * bowled.wickets;
}

struct Pair : e2e::PairFolders
{
    Pair(const std::string& name, int hostSeed, int guestSeed)
        : e2e::PairFolders("online_quit_", name)
    {
        const std::vector<std::string> common = {
            "--speed", "100",      "--frames",
            "400000",  "--script", e2e::onlineScripts() + "online_quit_on_result.txt"};
        std::vector<std::string> h = common, g = common;
        h.insert(h.end(), {"--seed", std::to_string(hostSeed), "--listen", std::to_string(port)});
        g.insert(g.end(), {"--seed", std::to_string(guestSeed), "--join",
                           "127.0.0.1:" + std::to_string(port)});
        host.start(h);
        EXPECT_TRUE(e2e::waitFor([&] { return host.logHas("peer link: listening"); }, 30));
        guest.start(g);
    }
    // The side that bowled first bats second and quits on its result.
    bool tossed() const { return host.logHas("online innings: the user "); }
    bool hostQuits() const { return host.logHas("online innings: the user bowls"); }
    Player& quitter() { return hostQuits() ? host : guest; }
    Player& stayer() { return hostQuits() ? guest : host; }
    // The quitter's program has ended (its status kept), without waiting.
    bool quitterEnded()
    {
        Player& q = quitter();
        int status = 0;
        if (q.pid > 0 && waitpid(q.pid, &status, WNOHANG) == q.pid)
        {
            q.pid = -1;
            quitterStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return q.pid <= 0;
    }
    int quitterStatus = -1;
    bool done = false;
};

// What one side's result is, by the two totals.
struct Result
{
    const char* text;
    const char* settled;
    int paid;
};

Result resultOf(int ownRuns, int otherRuns)
{
    if (ownRuns > otherRuns)
        return {"You Won The Match", "won", 2 * kStake};
    if (ownRuns == otherRuns)
        return {"Match Tied... ", "tied", kStake};
    return {"You Lost The Match... ", "lost", 0};
}
}  // namespace

TEST(OnlineFaultQuit, TheSideLeftBehindWhenTheOtherQuitsOnItsResultIsPaidByTheRuns)
{
    std::vector<std::unique_ptr<Pair>> pairs;
    pairs.push_back(std::make_unique<Pair>("lost", 3, 4));
    pairs.push_back(std::make_unique<Pair>("won", 11, 12));
    pairs.push_back(std::make_unique<Pair>("tied", 23, 24));
    // Each pair ends when its quitter has left the game and the other side,
    // a second after its panel said the opponent went, has had time to settle.
    const bool all = e2e::waitFor(
        [&] {
            bool every = true;
            for (auto& p : pairs)
            {
                if (!p->done && p->tossed() && p->quitterEnded() &&
                    p->stayer().logHas("match completed: Opponent"))
                {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                    p->stayer().kill();
                    p->done = true;
                }
                every = every && p->done;
            }
            return every;
        },
        400);
    EXPECT_TRUE(all);
    for (auto& p : pairs)
    {
        SCOPED_TRACE(p->folder.string());
        Player& quitter = p->quitter();
        Player& stayer = p->stayer();
        ASSERT_TRUE(stayer.logHas("online innings: the user bats")) << "a toss was played";
        // Both booked the same balls, the last one too.
        const std::vector<Booked> balls = bookedBalls(stayer);
        ASSERT_FALSE(balls.empty());
        EXPECT_EQ(stayer.linesWith("ball booked: "), quitter.linesWith("ball booked: "));
        const Innings first = inningsOf(balls, 1), second = inningsOf(balls, 2);
        const Booked& last = balls.back();
        EXPECT_EQ(last.innings, 2);
        EXPECT_TRUE(last.overs == 5 || last.totalWickets == 10 || second.runs > first.runs)
            << "the chase ended";
        // The quitter saw its result first and left from its panel.
        const Result quitterResult = resultOf(second.runs, first.runs);
        const std::vector<std::string> quitterPanels = quitter.linesWith("match completed: ");
        ASSERT_EQ(quitterPanels.size(), 1u);
        EXPECT_NE(quitterPanels[0].find(quitterResult.text), std::string::npos) << quitterPanels[0];
        EXPECT_EQ(p->quitterStatus, 0);
        EXPECT_TRUE(quitter.logHas("host: the game ended"));

        // The side left behind: the real result, then the leaving's texts.
        const Result stayerResult = resultOf(first.runs, second.runs);
        const std::vector<std::string> panels = stayer.linesWith("match completed: ");
        ASSERT_EQ(panels.size(), 2u) << ::testing::PrintToString(panels);
        EXPECT_NE(panels[0].find(stayerResult.text), std::string::npos) << panels[0];
        EXPECT_EQ(panels[1], "match completed: Opponent Disconnected / ");
        const std::vector<std::string> settled = stayer.linesWith("online stake: settled ");
        ASSERT_EQ(settled.size(), 1u) << ::testing::PrintToString(settled);
        EXPECT_EQ(settled[0].rfind(std::string("online stake: settled ") + stayerResult.settled +
                                       ", paid " + std::to_string(stayerResult.paid) + ",",
                                   0),
                  0u)
            << settled[0];
        EXPECT_EQ(stayer.savedCoins(),
                  kStartCoins - kStake + stayerResult.paid + matchCoins(first, second));
        EXPECT_EQ(quitter.savedCoins(),
                  kStartCoins - kStake + quitterResult.paid + matchCoins(second, first));
    }
    // A failed run keeps its logs for a look.
    std::error_code ec;
    if (!::testing::Test::HasFailure())
        for (auto& p : pairs) fs::remove_all(p->folder, ec);
}
