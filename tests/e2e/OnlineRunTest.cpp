// Two real programs play online on one machine: one listens on a free port,
// the other joins it, each driven by a script of taps (MULTIPLAYER, the squad
// editor's Next, then the toss). Both take the stake once, exchange their
// elevens, toss and start the first innings with opposite batting sides. A
// second and a third run kill the joiner during the exchange and during the
// toss: the listener shows the opponent-left notice and its stake comes back
// once. The whole match runs at --speed 100 with a script that waits for the
// game's log lines: both sides book the same balls, show the result the totals
// give and are paid what it pays, then play the rematch and quit.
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

#include "OnlineHarness.h"

namespace fs = std::filesystem;
using e2e::freePort;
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
    // once the host listens (`extra` is given to both).
    void startMatch(const std::vector<std::string>& extra = {}, int guestPort = 0)
    {
        std::vector<std::string> common = {"--speed", "100",      "--frames",
                                           "400000",  "--script", kScripts + "online_match.txt"};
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
// One match as one side's log tells it: the balls booked, who batted first,
// the result line and the coins.
struct MatchRecord
{
    // The "ball booked: ..." lines and the "ball figures: ..." lines (the
    // striker's and the bowler's figures of each ball), in order.
    std::vector<std::string> balls;
    bool userBattedFirst = false;
    std::string result;  // the "match completed: ..." line
    int stakeTaken = 0;
    int stakePaid = 0;
    int settlements = 0;
    int matchCoins = 0;       // "coins earned = N"
    int squadSends = 0;       // "sending msg =6:" (the squad exchange)
    bool calledToss = false;  // this side sent the toss's result, "0:0" or "0:1" (the server)
};

int numberAfter(const std::string& line, const std::string& key)
{
    const auto at = line.find(key);
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + key.size());
}

// The matches of a log, each closed by its "match completed:" line; the lines
// after the last result (an opponent leaving, the quit) close nothing.
std::vector<MatchRecord> matchesIn(const std::vector<std::string>& lines)
{
    std::vector<MatchRecord> out(1);
    bool sawInnings = false;
    for (const std::string& l : lines)
    {
        MatchRecord& m = out.back();
        if (l.rfind("ball booked: ", 0) == 0 || l.rfind("ball figures: ", 0) == 0)
            m.balls.push_back(l);
        else if (l.rfind("online innings: the user ", 0) == 0 && !sawInnings)
        {
            m.userBattedFirst = l.find("the user bats") != std::string::npos;
            sawInnings = true;
        }
        else if (l.rfind("online stake: ", 0) == 0 &&
                 l.find(" taken, balance ") != std::string::npos)
            m.stakeTaken += numberAfter(l, "online stake: ");
        else if (l.rfind("online stake: settled ", 0) == 0)
        {
            m.stakePaid += numberAfter(l, ", paid ");
            ++m.settlements;
        }
        else if (l.rfind("coins earned = ", 0) == 0)
            m.matchCoins += numberAfter(l, "coins earned = ");
        else if (l.find("sending msg =6:") != std::string::npos)
            ++m.squadSends;
        else if (l.find("sending msg =0:0") != std::string::npos ||
                 l.find("sending msg =0:1") != std::string::npos)
            m.calledToss = true;
        else if (l.rfind("match completed: ", 0) == 0)
        {
            // A second panel of the same match (the opponent leaving after the
            // result) starts no new match.
            if (m.balls.empty() && m.stakeTaken == 0 && out.size() > 1)
                continue;
            m.result = l;
            out.emplace_back();
            sawInnings = false;
        }
    }
    return out;
}

// The total of an innings' last booked ball ("total R/W").
struct InningsTotal
{
    int runs = -1, wickets = -1, balls = 0;
};

InningsTotal inningsTotal(const std::vector<std::string>& balls, int innings)
{
    InningsTotal t;
    const std::string tag = "innings " + std::to_string(innings) + ",";
    for (const std::string& b : balls)
    {
        if (b.find(tag) == std::string::npos)
            continue;
        const auto total = b.find("total ");
        t.runs = std::atoi(b.c_str() + total + 6);
        t.wickets = std::atoi(b.c_str() + b.find('/', total) + 1);
        const auto over = b.find("over ");
        t.balls =
            6 * std::atoi(b.c_str() + over + 5) + std::atoi(b.c_str() + b.find('.', over) + 1);
    }
    return t;
}

// What the side that batted first (or second) gets at a result: the win
// pays twice the stake, a tie gives the own stake back, a loss nothing.
enum class Outcome { Won, Lost, Tied };

Outcome outcomeFor(bool battedFirst, const InningsTotal& first, const InningsTotal& second)
{
    if (first.runs == second.runs)
        return Outcome::Tied;
    const bool firstWon = first.runs > second.runs;
    return firstWon == battedFirst ? Outcome::Won : Outcome::Lost;
}
}  // namespace

TEST(OnlineMatch, TwoProgramsPlayAWholeMatchBallByBallThenARematchThenQuit)
{
    Pair run("match");
    ASSERT_NE(run.port, 0);
    run.startMatch();
    EXPECT_EQ(run.guest.wait(480), 0);
    EXPECT_EQ(run.host.wait(60), 0);
    const std::vector<MatchRecord> host = matchesIn(run.host.lines());
    const std::vector<MatchRecord> guest = matchesIn(run.guest.lines());
    // The match and its rematch, then what followed the last result.
    ASSERT_EQ(host.size(), 3u) << run.host.log;
    ASSERT_EQ(guest.size(), 3u) << run.guest.log;
    const int stakes[] = {250, 100};
    int hostCoins = 5000, guestCoins = 5000;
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
        const InningsTotal first = inningsTotal(h.balls, 1), second = inningsTotal(h.balls, 2);
        ASSERT_GE(first.runs, 0);
        ASSERT_GE(second.runs, 0);
        // The first innings ran its five overs or lost all ten wickets; the chase
        // ended the same way or by passing the target.
        EXPECT_TRUE(first.balls == 30 || first.wickets == 10) << first.balls;
        EXPECT_TRUE(second.balls == 30 || second.wickets == 10 || second.runs > first.runs);
        // The result each side shows follows from the two totals, and so do its coins.
        for (const auto& [side, coins] :
             {std::pair<const MatchRecord*, int*>{&h, &hostCoins}, {&g, &guestCoins}})
        {
            const Outcome o = outcomeFor(side->userBattedFirst, first, second);
            const char* text = o == Outcome::Won    ? "You Won The Match"
                               : o == Outcome::Tied ? "Match Tied... "
                                                    : "You Lost The Match... ";
            EXPECT_NE(side->result.find(text), std::string::npos) << side->result;
            EXPECT_EQ(side->stakeTaken, stakes[m]);
            EXPECT_EQ(side->settlements, 1);
            const int paid = o == Outcome::Won ? 2 * stakes[m] : o == Outcome::Tied ? stakes[m] : 0;
            EXPECT_EQ(side->stakePaid, paid);
            *coins += paid - stakes[m] + side->matchCoins;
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

TEST(OnlineMatch, ThroughALossyRelayBothSidesBookTheSameBallsOrBothSeeTheOpponentLeave)
{
    // Two seeded relays, each dropping, repeating and reordering about a tenth
    // of the game's messages between its own pair of programs, each sent on at
    // once.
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
                                std::to_string(seed), "--delay", "0", "--pairs", "1"});
        ASSERT_GT(l.relay, 0);
        l.run->startMatch({}, relayPort);
        runs.push_back(std::move(l));
    }
    for (Lossy& l : runs)
    {
        Pair& run = *l.run;
        SCOPED_TRACE(run.folder.string());
        run.guest.wait(480);
        run.host.wait(60);
        kill(l.relay, SIGKILL);
        waitpid(l.relay, nullptr, 0);
        std::vector<std::string> booked[2];
        const Player* sides[2] = {&run.host, &run.guest};
        for (int s = 0; s < 2; ++s)
            for (const std::string& line : sides[s]->lines())
                if (line.rfind("ball booked: ", 0) == 0 || line.rfind("ball figures: ", 0) == 0)
                    booked[s].push_back(line);
        // Never two different scores nor figures: the balls both sides booked
        // (with each ball's striker and bowler) are the same, and where one side
        // booked more the link went and both saw it go.
        const size_t common = std::min(booked[0].size(), booked[1].size());
        ASSERT_GT(common, 0u);
        for (size_t i = 0; i < common; ++i) ASSERT_EQ(booked[0][i], booked[1][i]) << "ball " << i;
        if (booked[0].size() != booked[1].size())
        {
            EXPECT_LE(std::max(booked[0].size(), booked[1].size()) - common, 2u);
            for (const Player* p : sides)
                EXPECT_TRUE(p->logHas("Opponent Declared Win & Disconnected"));
        }
        for (const Player* p : sides)
        {
            // Each match is settled at most once, and only when its stake was taken.
            const std::vector<MatchRecord> matches = matchesIn(p->lines());
            for (const MatchRecord& m : matches) EXPECT_LE(m.settlements, m.stakeTaken > 0 ? 1 : 0);
        }
    }
}
