// Two real programs play online and one of them is killed at a phase of the
// match: the other is left with the opponent-left panel, the match settled at
// most once and no coins made from nothing. Both programs run headless at 50
// times real time, so a whole match takes about half a minute.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MatchLog.h"
#include "OnlineHarness.h"

namespace fs = std::filesystem;
using e2e::Player;

namespace {
constexpr int kStartCoins = e2e::kFreshCoins;
const int kStake = e2e::stakeOfMatch(0);
const char* const kSpeed = "50";

// A listening and a joining program, each in its own folder, and the port
// the listener takes.
struct Pair : e2e::PairFolders
{
    explicit Pair(const std::string& name) : e2e::PairFolders("online_fault_", name) {}
    ~Pair()
    {
        host.kill();
        guest.kill();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static std::vector<std::string> gameArgs(const std::string& script, const char* seed)
    {
        return {"--speed", kSpeed, "--frames", "200000",
                "--seed",  seed,   "--script", e2e::onlineScripts() + script};
    }
    void startHost(const std::string& script)
    {
        std::vector<std::string> args = gameArgs(script, "3");
        args.insert(args.end(), {"--listen", std::to_string(port)});
        host.start(args);
    }
    void startGuest(const std::string& script)
    {
        std::vector<std::string> args = gameArgs(script, "4");
        args.insert(args.end(), {"--join", "127.0.0.1:" + std::to_string(port)});
        guest.start(args);
    }
};

// What a side holds after its first match's result, worked out from the balls
// its log booked: the stake out, what the result the laws give the two totals
// pays back (a win twice the stake, a tie the stake, a loss nothing), and the
// match coins; -1 when those balls end no match.
int coinsAfterResult(const Player& p)
{
    const std::vector<e2e::MatchRecord> matches = e2e::matchesIn(p.lines());
    if (matches.empty() || e2e::outcomeOf(matches[0]) == e2e::Outcome::NotOver)
        return -1;
    return kStartCoins + e2e::coinsChangeOf(matches[0], kStake);
}

// The result panel's line for the survivor's first match is the one its
// booked balls give.
void expectTheResultOfTheBalls(const Player& p)
{
    const std::vector<e2e::MatchRecord> matches = e2e::matchesIn(p.lines());
    ASSERT_FALSE(matches.empty());
    const e2e::Outcome o = e2e::outcomeOf(matches[0]);
    EXPECT_NE(o, e2e::Outcome::NotOver);
    EXPECT_NE(matches[0].result.find(e2e::resultText(o)), std::string::npos) << matches[0].result;
}

}  // namespace

TEST(OnlineFaultKill, OneSideKilledAtEachPhaseLeavesTheOtherSettledOnceWithNoCoinsMade)
{
    // What the survivor's panel and purse show afterwards.
    enum class After {
        UNLINKED_OR_REFUND,  // no match yet: nothing settled, or the stake back once
        REFUND,              // the stake back once, no match coins
        RESULT_KEPT,         // the result paid once, the leaving after it nothing
    };
    struct Phase
    {
        const char* name;
        bool killHost;        // else the guest is killed
        bool triggerOnHost;   // whose log shows the phase
        const char* trigger;  // the log line that shows it
        int times;            // ... seen this many times
        const char* survivorScript;
        After after;
    };
    // One row a phase (the exchange and the toss are OnlineRunTest's own).
    const Phase phases[] = {
        // The joiner waits in its room; the listener dies as it opens its own.
        {"waiting room", true, true, "requestForMultiplayerWaiting", 1, "online_fault_stay.txt",
         After::UNLINKED_OR_REFUND},
        {"mid-ball", true, true, "custom anim evt = release", 8, "online_fault_stay.txt",
         After::REFUND},
        {"innings break", false, false, "onInningsCompleted", 1, "online_fault_stay.txt",
         After::REFUND},
        {"after the result", true, false, "match completed:", 1, "online_fault_stay.txt",
         After::RESULT_KEPT},
        {"rematch wait", false, true, "sending msg =10:1", 1, "online_fault_rematch.txt",
         After::RESULT_KEPT},
    };
    struct Run
    {
        Run(const Phase& p, int i) : phase(p), pair("kill" + std::to_string(i)) {}
        const Phase& phase;
        Pair pair;
        bool killed = false, checked = false;
        std::chrono::steady_clock::time_point killedAt;
        Player& killedSide() { return phase.killHost ? pair.host : pair.guest; }
        Player& survivor() { return phase.killHost ? pair.guest : pair.host; }
        Player& watched() { return phase.triggerOnHost ? pair.host : pair.guest; }
        // The line the survivor's panel shows once the opponent went.
        const char* leftLine() const
        {
            return phase.after == After::RESULT_KEPT
                       ? "match completed: Opponent Disconnected"
                       : "match completed: Opponent Declared Win & Disconnected";
        }
        // The survivor has had time to settle (its panel shown a second ago,
        // or, with no match yet, three seconds gone), or never will.
        bool settled()
        {
            const auto since = std::chrono::steady_clock::now() - killedAt;
            if (since > std::chrono::seconds(30))
                return true;
            if (phase.after == After::UNLINKED_OR_REFUND)
                return since > std::chrono::seconds(3);
            return survivor().logHas(leftLine()) && since > std::chrono::seconds(1);
        }
    };
    std::vector<std::unique_ptr<Run>> runs;
    for (const Phase& ph : phases)
    {
        auto r = std::make_unique<Run>(ph, static_cast<int>(runs.size()));
        ASSERT_NE(r->pair.port, 0);
        const std::string hostScript = ph.killHost ? "online_fault_stay.txt" : ph.survivorScript;
        const std::string guestScript = ph.killHost ? ph.survivorScript : "online_fault_stay.txt";
        r->pair.startGuest(guestScript);
        // In the first phase the joiner is in its waiting room, asking for
        // the listener, when the listener dies.
        if (&ph == &phases[0])
        {
            ASSERT_TRUE(e2e::waitFor(
                [&] { return r->pair.guest.logHas("requestForMultiplayerWaiting"); }, 30));
        }
        r->pair.startHost(hostScript);
        runs.push_back(std::move(r));
    }

    // Each survivor is checked and ended as soon as it has settled, so the
    // later phases' pairs play on with fewer programs beside them.
    auto check = [](Run& r) {
        SCOPED_TRACE(r.phase.name);
        Player& survivor = r.survivor();
        switch (r.phase.after)
        {
            case After::RESULT_KEPT:
                // The panel says the opponent went; the result was paid once.
                EXPECT_TRUE(survivor.logHas(r.leftLine()));
                expectTheResultOfTheBalls(survivor);
                EXPECT_EQ(survivor.savedCoins(), coinsAfterResult(survivor));
                EXPECT_EQ(survivor.count("match completed:"), 2)
                    << ::testing::PrintToString(survivor.linesWith("match completed:"));
                break;
            case After::UNLINKED_OR_REFUND:
                // Whether or not the link came up before the listener died,
                // the joiner ends with the coins it began with.
                EXPECT_EQ(survivor.savedCoins(), kStartCoins);
                EXPECT_LE(survivor.count("match completed:"), 1);
                EXPECT_EQ(survivor.count(r.leftLine()), survivor.count("match completed:"));
                break;
            case After::REFUND:
                // Before the result: the stake comes back once and nothing more.
                EXPECT_TRUE(survivor.logHas(r.leftLine()));
                EXPECT_EQ(survivor.savedCoins(), kStartCoins);
                EXPECT_EQ(survivor.count("match completed:"), 1);
                EXPECT_EQ(survivor.count("coins earned"), 0);
                break;
        }
        EXPECT_LE(survivor.count("online stake: settled"), 1);
        survivor.kill();
    };
    const bool allChecked = e2e::waitFor(
        [&] {
            bool all = true;
            for (auto& r : runs)
            {
                if (!r->killed && r->watched().count(r->phase.trigger) >= r->phase.times)
                {
                    r->killedSide().kill();
                    r->killed = true;
                    r->killedAt = std::chrono::steady_clock::now();
                }
                if (r->killed && !r->checked && r->settled())
                {
                    check(*r);
                    r->checked = true;
                }
                all = all && r->checked;
            }
            return all;
        },
        420);
    for (auto& r : runs) EXPECT_TRUE(r->checked) << r->phase.name << " was never reached";
    EXPECT_TRUE(allChecked);
}
