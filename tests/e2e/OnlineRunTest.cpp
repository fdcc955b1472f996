// Two real programs play online on one machine: one listens on a free port,
// the other joins it, each driven by a script of taps (MULTIPLAYER, the squad
// editor's Next, then the toss). Both take the stake once, exchange their
// elevens, toss and start the first innings with opposite batting sides. A
// second and a third run kill the joiner during the exchange and during the
// toss: the listener shows the opponent-left notice and its stake comes back
// once. The whole match runs at --speed 100 with a script that waits for the
// game's log lines: both sides book the same balls, show the result the totals
// give and are paid what it pays, then play the rematch and quit; the same
// again through the lossy relay.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MatchLog.h"
#include "OnlineHarness.h"

namespace fs = std::filesystem;
using e2e::freePort;
using e2e::MatchRecord;
using e2e::Outcome;
using e2e::Player;
using e2e::spawnQuietly;
using e2e::waitFor;

namespace {
const std::string kScripts = std::string(CRICKET_SOURCE_DIR) + "/tests/e2e/scripts/";

// A listening and a joining program with their folders and a free port.
struct Pair : e2e::PairFolders
{
    explicit Pair(const std::string& name) : e2e::PairFolders("online_run_", name) {}
    ~Pair()
    {
        host.kill();
        guest.kill();
        // A failed run keeps its logs for a look.
        std::error_code ec;
        if (!::testing::Test::HasFailure())
            fs::remove_all(folder, ec);
    }

    // Both sides play the whole-match script at --speed 100, the guest started
    // once the host listens (`extra` is given to both). `frames` bounds the run;
    // the script quits well before.
    void startMatch(const std::vector<std::string>& extra = {}, int guestPort = 0,
                    const std::string& script = "online_match.txt", int frames = 400000)
    {
        std::vector<std::string> common = {
            "--speed", "100", "--frames", std::to_string(frames), "--script", kScripts + script};
        common.insert(common.end(), extra.begin(), extra.end());
        std::vector<std::string> h = common, g = common;
        h.insert(h.end(), {"--seed", "3", "--listen", std::to_string(port)});
        g.insert(g.end(), {"--seed", "4", "--join",
                           "127.0.0.1:" + std::to_string(guestPort ? guestPort : port)});
        host.start(h);
        ASSERT_TRUE(waitFor([&] { return host.logHas("peer link: listening"); }, 30));
        guest.start(g);
    }

    // The host runs `hostExtra` frames longer than the guest.
    void start(int frames, int hostExtra = 0)
    {
        host.start({"--frames", std::to_string(frames + hostExtra), "--seed", "3", "--script",
                    kScripts + "online_host.txt", "--listen", std::to_string(port)});
        guest.start({"--frames", std::to_string(frames), "--seed", "4", "--script",
                     kScripts + "online_guest.txt", "--join", "127.0.0.1:" + std::to_string(port)});
    }
};
}  // namespace

TEST(OnlineRun, TwoProgramsExchangeSquadsTossAndStartTheFirstInnings)
{
    Pair run("full");
    ASSERT_NE(run.port, 0);
    Player& host = run.host;
    Player& guest = run.guest;
    // The guest ends first; the host, still in its match, then sees it leave.
    run.start(1500, 150);
    EXPECT_EQ(guest.wait(120), 0);
    EXPECT_EQ(host.wait(120), 0);
    for (const Player* p : {&host, &guest})
    {
        SCOPED_TRACE(p->log.string());
        EXPECT_TRUE(p->logHas("peer link: both games are ready"));
        EXPECT_GE(p->count("sending msg =6:"), 11);
        for (int i = 0; i <= 10; ++i)
            EXPECT_TRUE(p->logHas("index = " + std::to_string(i) + ", name = Player " +
                                  std::to_string(i + 1)));
        EXPECT_TRUE(p->logHas("onPlayerDataSent"));
        EXPECT_TRUE(p->logHas("TossSelection showTossSelection"));
        EXPECT_TRUE(p->logHas("go to ingame"));
    }
    // The stake of a fresh profile, taken once and saved; the host, whose
    // opponent left, got its own stake back once.
    EXPECT_EQ(guest.savedCoins(), 4750);
    EXPECT_EQ(host.savedCoins(), 5000);
    EXPECT_EQ(host.count("match completed: Opponent Declared Win & Disconnected"), 1);
    EXPECT_EQ(guest.count("match completed:"), 0);
    // The server called and lost, the other side won and chose to bat.
    EXPECT_TRUE(host.logHas("sending msg =0:0"));
    EXPECT_TRUE(host.logHas("online innings: the user bowls"));
    EXPECT_TRUE(guest.logHas("online innings: the user bats"));
}

TEST(OnlineRun, TheOpponentVanishingDuringTheExchangeOrTheTossRefundsTheStakeOnce)
{
    // Both moments at once, each pair on its own port: the joiner is killed as
    // soon as the link is up (the exchange) or once its toss shows.
    Pair exchange("exchange"), toss("toss");
    ASSERT_NE(exchange.port, 0);
    ASSERT_NE(toss.port, 0);
    exchange.start(3000);
    toss.start(3000);
    struct Moment
    {
        Pair& pair;
        const char* trigger;
        bool killed;
    };
    Moment moments[] = {{exchange, "peer link: both games are ready", false},
                        {toss, "TossSelection showTossSelection", false}};
    ASSERT_TRUE(waitFor(
        [&] {
            bool all = true;
            for (Moment& m : moments)
            {
                if (!m.killed && m.pair.guest.logHas(m.trigger))
                {
                    m.pair.guest.kill();
                    m.killed = true;
                }
                all = all && m.killed;
            }
            return all;
        },
        90));
    for (Moment& m : moments)
    {
        SCOPED_TRACE(m.trigger);
        Player& host = m.pair.host;
        ASSERT_TRUE(
            waitFor([&] { return host.logHas("Opponent Declared Win & Disconnected"); }, 30));
        // The stake came back once, whatever follows.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_EQ(host.savedCoins(), 5000);
        EXPECT_EQ(host.count("match completed:"), 1);
        host.kill();
    }
}

namespace {
// Both sides of a run of the whole-match script: the match and its rematch
// booked alike ball by ball; on each side each result the one the laws give
// the two totals, settled once by it and paid by the stake table, and each
// balance what the stakes, the results and the match coins make it; then
// nothing more paid, and both quit to the main menu.
void expectTheMatchAndItsRematchOnBothSides(const Pair& run)
{
    const std::vector<MatchRecord> host = e2e::matchesIn(run.host.lines());
    const std::vector<MatchRecord> guest = e2e::matchesIn(run.guest.lines());
    // The match and its rematch, then what followed the last result.
    ASSERT_EQ(host.size(), 3u) << run.host.log;
    ASSERT_EQ(guest.size(), 3u) << run.guest.log;
    int hostCoins = e2e::kFreshCoins, guestCoins = e2e::kFreshCoins;
    for (int m = 0; m < 2; ++m)
    {
        SCOPED_TRACE("match " + std::to_string(m + 1));
        const MatchRecord& h = host[m];
        const MatchRecord& g = guest[m];
        // Every ball booked alike on both sides: runs, wickets, extras, overs,
        // and the striker's and bowler's figures.
        ASSERT_FALSE(h.balls.empty());
        EXPECT_EQ(h.balls, g.balls);
        EXPECT_NE(h.userBattedFirst, g.userBattedFirst);
        const int stake = e2e::stakeOfMatch(m);
        for (const auto& [side, coins] :
             {std::pair<const MatchRecord*, int*>{&h, &hostCoins}, {&g, &guestCoins}})
        {
            // Both innings ran their overs or their wickets, or the chase passed
            // the target, and the panel shows what the totals give.
            const Outcome o = e2e::outcomeOf(*side);
            const e2e::InningsTotal first = e2e::inningsTotal(*side, 1),
                                    second = e2e::inningsTotal(*side, 2);
            ASSERT_NE(o, Outcome::NotOver)
                << first.runs << "/" << first.wickets << " in " << first.balls << " balls, then "
                << second.runs << "/" << second.wickets << " in " << second.balls;
            EXPECT_NE(side->result.find(e2e::resultText(o)), std::string::npos) << side->result;
            EXPECT_EQ(side->stakeTaken, stake);
            EXPECT_EQ(side->settlements, 1);
            EXPECT_EQ(side->stakePaid, e2e::stakePaidFor(o, stake));
            EXPECT_EQ(side->programCoins, e2e::matchCoinsOf(*side));
            *coins += e2e::coinsChangeOf(*side, stake);
        }
    }
    // The rematch: the other side calls the toss, and no squads are exchanged.
    EXPECT_TRUE(host[0].calledToss);
    EXPECT_FALSE(guest[0].calledToss);
    EXPECT_TRUE(guest[1].calledToss);
    EXPECT_GE(host[0].squadSends, 11);
    EXPECT_EQ(host[1].squadSends, 0);
    EXPECT_EQ(guest[1].squadSends, 0);
    // After the second result nothing more is paid, and both quit to the main menu.
    EXPECT_EQ(host[2].settlements + guest[2].settlements, 0);
    EXPECT_EQ(run.host.savedCoins(), hostCoins);
    EXPECT_EQ(run.guest.savedCoins(), guestCoins);
    for (const Player* p : {&run.host, &run.guest})
    {
        SCOPED_TRACE(p->log.string());
        EXPECT_TRUE(p->logHas("host: the game ended"));
        // The main menu at the start and again after QUIT.
        const std::vector<std::string> screens = e2e::switchesIn(p->log);
        EXPECT_EQ(std::count(screens.begin(), screens.end(), "28"), 2);
    }
}
}  // namespace

TEST(OnlineMatch, TwoProgramsPlayAWholeMatchBallByBallThenARematchThenQuit)
{
    Pair run("match");
    ASSERT_NE(run.port, 0);
    run.startMatch();
    EXPECT_EQ(run.guest.wait(480), 0);
    EXPECT_EQ(run.host.wait(60), 0);
    expectTheMatchAndItsRematchOnBothSides(run);
}

TEST(OnlineMatch, ThroughALossyRelayBothSidesBookTheSameBallsAndResults)
{
    // Two seeded relays, each dropping, repeating and reordering about a tenth
    // of the game's messages between its own pair of programs and holding each
    // one up to half a second (at --speed 100 most of a minute of play), so
    // copies cross dead balls, over ends, the innings break and the rematch's
    // toss. The relays never cut a link, so both sides of each pair must reach
    // both results; the script waits long after its last result before it
    // quits, time for the other side to hear that ball however late.
    struct Lossy
    {
        std::unique_ptr<Pair> run;
        pid_t relay = -1;
    };
    std::vector<Lossy> runs;
    for (int seed : {7, 12})
    {
        Lossy l;
        l.run = std::make_unique<Pair>("relay" + std::to_string(seed));
        const int relayPort = freePort();
        ASSERT_NE(relayPort, 0);
        l.relay = spawnQuietly({std::string(CRICKET_BINARY_DIR) + "/tools/relay/cricket-relay",
                                "--listen", std::to_string(relayPort), "--to",
                                "127.0.0.1:" + std::to_string(l.run->port), "--seed",
                                std::to_string(seed), "--delay", "0.5", "--pairs", "1"});
        ASSERT_GT(l.relay, 0);
        // Messages held up to half a second slow the match: more frames pass
        // while each side waits for the other's.
        l.run->startMatch({}, relayPort, "online_relay_match.txt", 1500000);
        runs.push_back(std::move(l));
    }
    for (Lossy& l : runs)
    {
        Pair& run = *l.run;
        SCOPED_TRACE(run.folder.string());
        EXPECT_EQ(run.guest.wait(480), 0);
        EXPECT_EQ(run.host.wait(60), 0);
        kill(l.relay, SIGKILL);
        waitpid(l.relay, nullptr, 0);
        expectTheMatchAndItsRematchOnBothSides(run);
    }
}
