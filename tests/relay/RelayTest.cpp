// The lossy relay: its shaping of one direction's frames, seeded, and the relay
// between two real peer links over loopback, with and without its delays.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FrameShaper.h"
#include "PeerLink.h"
#include "Relay.h"
#include "engine/Log.h"

using relay::FrameShaper;
using relay::ShapeRates;

namespace {
// Runs the frames through the shaper on a made-up clock, one every 0.01 s, and returns what came
// out in order. No real time passes, so equal seeds and equal input can be compared frame by
// frame.
std::vector<std::string> shapeAll(FrameShaper& shaper, const std::vector<std::string>& in)
{
    std::vector<std::string> out;
    double t = 0;
    for (const std::string& f : in)
    {
        for (std::string& o : shaper.push(f, t)) out.push_back(std::move(o));
        t += 0.01;
    }
    // The forced flush brings out whatever is still held after the last push. Without it a message
    // held back at the very end would be missing and the size checks of the callers would fail.
    for (std::string& o : shaper.flush(t, true)) out.push_back(std::move(o));
    return out;
}

// Each text is distinct, so a text seen twice in the output is a repeat. The prefix is two
// characters long, which lets the tests get the number back with substr(2).
std::vector<std::string> numbered(int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("3:" + std::to_string(i));
    return v;
}

TEST(FrameShaper, WithoutLossEveryFrameGoesOnInOrder)
{
    FrameShaper shaper(ShapeRates{0, 0, 0}, 7);
    const auto in = numbered(200);
    EXPECT_EQ(shapeAll(shaper, in), in);
}

TEST(FrameShaper, DropsDuplicatesAndReordersAboutATenthEachAndOnlyWholeMessages)
{
    const auto in = numbered(20000);
    FrameShaper shaper(ShapeRates{}, 42);
    const auto out = shapeAll(shaper, in);
    const auto& c = shaper.counts();
    EXPECT_EQ(c.in, in.size());
    for (uint64_t n : {c.dropped, c.duplicated, c.reordered})
    {
        // With 20000 frames in, each of the three counts has to lie strictly between 1600 and
        // 2400.
        EXPECT_GT(n, in.size() * 8 / 100);
        EXPECT_LT(n, in.size() * 12 / 100);
    }
    // A drop takes one frame away, a duplicate adds one and a reordering changes no count: 2000
    // dropped and 1900 duplicated would leave 19900.
    EXPECT_EQ(out.size(), in.size() - c.dropped + c.duplicated);
    std::map<std::string, int> seen;
    for (const std::string& f : out) ++seen[f];
    for (const auto& [f, n] : seen)
    {
        EXPECT_TRUE(std::find(in.begin(), in.end(), f) != in.end()) << f;
        EXPECT_LE(n, 2) << f;
    }
    EXPECT_EQ(seen.size(), in.size() - c.dropped);
    // Some message comes after one sent later than it.
    bool overtaken = false;
    // Comparing neighbours is enough, since a list without a falling neighbour pair is sorted. The
    // two copies of a repeated message are equal and don't count as overtaking.
    for (std::size_t i = 1; i < out.size() && !overtaken; ++i)
        overtaken = std::stoi(out[i].substr(2)) < std::stoi(out[i - 1].substr(2));
    EXPECT_TRUE(overtaken);
}

TEST(FrameShaper, TheSameSeedShapesTheSameWay)
{
    const auto in = numbered(500);
    FrameShaper a(ShapeRates{}, 5), b(ShapeRates{}, 5), c(ShapeRates{}, 6);
    const auto outA = shapeAll(a, in);
    EXPECT_EQ(outA, shapeAll(b, in));
    EXPECT_NE(outA, shapeAll(c, in));
}

TEST(FrameShaper, ControlFramesPassUnchangedAndInOrder)
{
    // Everything that is a game message is dropped; the rest goes on.
    FrameShaper shaper(ShapeRates{1.0, 0, 0}, 1);
    // The explicit length 3 keeps the leading zero byte; built from the bare literal, the string
    // would end at that byte and be empty. Only "8:0,6,0,0,6,1,0" and "12:0" have a number before
    // the colon, which gives the 2 dropped and 5 control frames below.
    const std::vector<std::string> in = {
        "8:0,6,0,0,6,1,0", std::string("\0hb", 3), ":1", "x:2", "", "12:0", "ready"};
    const std::vector<std::string> expected = {std::string("\0hb", 3), ":1", "x:2", "", "ready"};
    EXPECT_EQ(shapeAll(shaper, in), expected);
    EXPECT_EQ(shaper.counts().control, 5u);
    EXPECT_EQ(shaper.counts().dropped, 2u);
}

TEST(FrameShaper, AHeldMessageGoesOnAfterTheNextOneOrAfterItsHoldTime)
{
    // A reorder share of 1.0 picks every message that may be held, so the outcome doesn't hang on
    // the seed. The last argument is the hold time in seconds.
    FrameShaper shaper(ShapeRates{0, 0, 1.0}, 1, 0.2);
    EXPECT_TRUE(shaper.push("3:1", 0.0).empty());
    EXPECT_TRUE(shaper.holding());
    // The next message overtakes it (and, while one is held, is not held itself).
    EXPECT_EQ(shaper.push("4:2", 0.05), (std::vector<std::string>{"4:2", "3:1"}));
    // Held at 1.0 with a hold of 0.2, this message falls due at 1.2: the flush at 1.1 gives
    // nothing and the one at 1.25 releases it.
    EXPECT_TRUE(shaper.push("8:3", 1.0).empty());
    EXPECT_TRUE(shaper.flush(1.1).empty());
    EXPECT_EQ(shaper.flush(1.25), std::vector<std::string>{"8:3"});
    EXPECT_FALSE(shaper.holding());
}

// When each message of a delayed run came out, by its text; -1 for none.
struct Arrivals
{
    // Both maps use the made-up clock of runDelayed. A message that never came has no entry in
    // cameAt; one that came twice has the time of its last copy there, and both copies in order.
    std::map<std::string, double> sentAt, cameAt;
    std::vector<std::string> order;
    int repeats = 0;
};

// Plays the part of the relay's loop: pushes one frame every gap seconds and, between two pushes,
// flushes at the exact moment each held message falls due. Flushing only at the pushes would round
// the measured waits up to the next gap.
Arrivals runDelayed(FrameShaper& shaper, const std::vector<std::string>& in, double gap)
{
    Arrivals a;
    auto take = [&](std::vector<std::string> frames, double t) {
        for (std::string& f : frames)
        {
            if (a.cameAt.count(f))
                ++a.repeats;
            // The time is stored before the text is moved into order, because the text is the key
            // here.
            a.cameAt[f] = t;
            a.order.push_back(std::move(f));
        }
    };
    double t = 0;
    for (const std::string& f : in)
    {
        a.sentAt[f] = t;
        take(shaper.push(f, t), t);
        // The relay wakes when the next held message falls due.
        while (shaper.nextDue() <= t + gap)
        {
            const double due = shaper.nextDue();
            take(shaper.flush(due), due);
        }
        t += gap;
    }
    // After the last push the clock jumps from one due time to the next until nothing is held, so
    // no message is forced out early.
    while (shaper.holding())
    {
        const double due = shaper.nextDue();
        take(shaper.flush(due), due);
    }
    return a;
}

TEST(FrameShaper, EveryDelayedMessageComesWithinItsBoundAndMessagesOvertakeEachOther)
{
    const double bound = 0.5;
    FrameShaper shaper(ShapeRates{0, 0, 0}, 11, 0.2, bound);
    const auto in = numbered(2000);
    const Arrivals a = runDelayed(shaper, in, 0.01);
    EXPECT_EQ(a.repeats, 0);
    // This has to stop the test on failure: the loop below looks up every sent message with at(),
    // which throws for one that never came.
    ASSERT_EQ(a.cameAt.size(), in.size());
    // Each extreme starts at the opposite end of the range, so the first waits measured replace
    // them.
    double shortest = bound, longest = 0;
    for (const std::string& f : in)
    {
        const double waited = a.cameAt.at(f) - a.sentAt.at(f);
        EXPECT_GE(waited, 0.0) << f;
        EXPECT_LE(waited, bound) << f;
        shortest = std::min(shortest, waited);
        longest = std::max(longest, waited);
    }
    // The holds spread over the whole bound, so a message sent well after
    // another (50 sends later, half a second) can still come before it.
    EXPECT_LT(shortest, 0.05 * bound);
    // With a bound of 0.5 the shortest wait must be under 0.025 s and the longest over 0.475 s.
    EXPECT_GT(longest, 0.95 * bound);
    EXPECT_LE(shaper.counts().longestDelay, bound);
    EXPECT_EQ(shaper.counts().delayed, in.size());
    bool farOvertaken = false;
    // Looks for an earlier arrival whose number is at least 40 higher. At 0.01 s a send, that
    // message was sent 0.4 s or more after the one it overtook.
    for (std::size_t i = 1; i < a.order.size() && !farOvertaken; ++i)
        for (std::size_t j = 0; j < i && !farOvertaken; ++j)
            farOvertaken = std::stoi(a.order[j].substr(2)) >= std::stoi(a.order[i].substr(2)) + 40;
    EXPECT_TRUE(farOvertaken);
    EXPECT_EQ(shaper.pendingBytes(), 0u);
}

TEST(FrameShaper, ADelayedRunLosesTheSameMessagesAsAnUndelayedOneAndControlFramesNeverWait)
{
    const auto in = numbered(1000);
    FrameShaper plain(ShapeRates{}, 21), delayed(ShapeRates{}, 21, 0.2, 0.5),
        again(ShapeRates{}, 21, 0.2, 0.5);
    auto plainOut = shapeAll(plain, in);
    const Arrivals a = runDelayed(delayed, in, 0.01), b = runDelayed(again, in, 0.01);
    // The same seed repeats the run, delays and all.
    EXPECT_EQ(a.order, b.order);
    // The delays come from a generator of their own: the same messages are
    // dropped and repeated as without them, only in another order.
    auto delayedOut = a.order;
    EXPECT_NE(delayedOut, plainOut);
    // Sorting takes the order out of the comparison but keeps the copies, so a message repeated in
    // one run and not in the other would still show.
    std::sort(plainOut.begin(), plainOut.end());
    std::sort(delayedOut.begin(), delayedOut.end());
    EXPECT_EQ(delayedOut, plainOut);
    EXPECT_EQ(delayed.counts().dropped, plain.counts().dropped);
    EXPECT_EQ(delayed.counts().duplicated, plain.counts().duplicated);

    // A control frame behind a waiting game message goes on at once.
    FrameShaper shaper(ShapeRates{0, 0, 0}, 3, 0.2, 10.0);
    // All twenty go in at time 0 with delays of up to 10 s. What push returns is ignored here; the
    // count of 20 after the forced flush shows that none had come out before.
    for (int i = 0; i < 20; ++i) shaper.push("3:" + std::to_string(i), 0.0);
    EXPECT_EQ(shaper.push("!hb", 0.0), std::vector<std::string>{"!hb"});
    // Forced, everything waiting comes out in the order it falls due.
    const auto rest = shaper.flush(0.0, true);
    EXPECT_EQ(rest.size(), 20u);
    EXPECT_FALSE(shaper.holding());
}

TEST(ShapeRates, SharesFrom0To1ThatAddUpToAtMost1AreValid)
{
    EXPECT_TRUE((ShapeRates{}).valid());
    // These shares add up to exactly 1 in binary floating point, so the upper limit itself is
    // tested without rounding. The next line goes over it with 1.1.
    EXPECT_TRUE((ShapeRates{0.5, 0.25, 0.25}).valid());
    EXPECT_FALSE((ShapeRates{0.5, 0.5, 0.1}).valid());
    EXPECT_FALSE((ShapeRates{-0.1, 0, 0}).valid());
    EXPECT_FALSE((ShapeRates{0, 1.5, 0}).valid());
}

// ---- the relay between two peer links -------------------------------------------------

struct Endpoint
{
    host::PeerLink link;
    bool connected = false;
    int disconnected = 0;
    std::vector<std::string> messages;

    // The callbacks capture this, so an Endpoint has to stay at its address once built; Trio holds
    // its two as members for that reason.
    Endpoint()
    {
        host::PeerLink::Callbacks cb;
        cb.connected = [this](bool) { connected = true; };
        cb.message = [this](int id, const std::string& p) {
            // Puts the id and the payload back into the form that was sent, so id 4 with payload
            // "7" is stored as "4:7" and can be compared with the output of sent().
            messages.push_back(std::to_string(id) + ":" + p);
        };
        cb.disconnected = [this]() { ++disconnected; };
        link.setCallbacks(cb);
    }
};

// Declaration order matters: the relay's initializer calls withTarget, which uses the server's
// link, so the endpoints must be built first. The client then joins the relay's port, not the
// server's, and so all traffic goes through the relay.
struct Trio
{
    Endpoint server, client;
    relay::Relay relay;

    explicit Trio(relay::RelayOptions o) : relay(withTarget(o))
    {
        EXPECT_TRUE(relay.start());
        client.link.configureJoin("127.0.0.1", relay.boundPort());
        EXPECT_TRUE(client.link.askForOpponent());
    }

    relay::RelayOptions withTarget(relay::RelayOptions o)
    {
        // Port 0 lets the system pick a free port, so runs side by side don't collide. The number
        // is read back after askForOpponent and becomes the relay's target.
        server.link.configureListen(0);
        EXPECT_TRUE(server.link.askForOpponent());
        o.targetPort = server.link.boundPort();
        return o;
    }

    // One thread drives all three parties, so nothing moves unless this runs. The condition is
    // checked after each round, and after ten seconds the result is false, which turns a hang into
    // a failed assertion.
    bool pollUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until)
        {
            server.link.poll();
            client.link.poll();
            relay.poll(1);
            if (done())
                return true;
        }
        return false;
    }
};

relay::RelayOptions rates(double drop, double dup, double reorder, uint32_t seed,
                          double maxDelay = 0)
{
    relay::RelayOptions o;
    o.rates = ShapeRates{drop, dup, reorder};
    o.seed = seed;
    // A hold of 0.05 s is well under the 0.3 s that sendEachWay goes on polling, so a message held
    // back with none behind it still arrives before the test looks.
    o.holdSeconds = 0.05;
    o.maxDelaySeconds = maxDelay;
    return o;
}

void settle(Trio& t, double seconds)
{
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    // The condition looks only at the clock, so this keeps traffic moving for the given time
    // whatever arrives. pollUntil's own ten seconds cap it.
    t.pollUntil([&] { return std::chrono::steady_clock::now() >= until; });
}

// The client sends with id 4 and the server with id 3, so a stored message shows its direction. A
// failed ASSERT leaves only this helper; the calling test goes on to its own checks.
void sendEachWay(Trio& t, int n)
{
    ASSERT_TRUE(t.pollUntil([&] { return t.server.connected && t.client.connected; }));
    for (int i = 0; i < n; ++i)
    {
        ASSERT_TRUE(t.client.link.send("4:" + std::to_string(i)));
        ASSERT_TRUE(t.server.link.send("3:" + std::to_string(i)));
        settle(t, 0.002);
    }
    settle(t, 0.3);
}

std::vector<std::string> sent(char id, int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(std::string(1, id) + ":" + std::to_string(i));
    return v;
}

TEST(Relay, WithoutLossBothGamesGetEveryMessageInOrder)
{
    engine::setLogToStderr(false);
    Trio t(rates(0, 0, 0, 1));
    sendEachWay(t, 100);
    EXPECT_EQ(t.server.messages, sent('4', 100));
    EXPECT_EQ(t.client.messages, sent('3', 100));
}

TEST(Relay, ASeededLossyRunDeliversTheSameWholeMessagesEveryTime)
{
    engine::setLogToStderr(false);
    std::vector<std::string> firstServer, firstClient;
    for (int run = 0; run < 2; ++run)
    {
        Trio t(rates(0.1, 0.1, 0.1, 99));
        sendEachWay(t, 200);
        auto s = t.server.messages, c = t.client.messages;
        // Lost, repeated and out of order, but every one a message that was sent.
        for (const std::string& m : s) EXPECT_EQ(m.rfind("4:", 0), 0u) << m;
        EXPECT_NE(s, sent('4', 200));
        EXPECT_GT(s.size(), 150u);
        EXPECT_LT(s.size(), 250u);
        // Which messages are lost or repeated follows from the seed, but a hold runs on the real
        // clock and can end differently from run to run. Only the sorted lists are therefore
        // compared between the two runs.
        std::sort(s.begin(), s.end());
        std::sort(c.begin(), c.end());
        if (run == 0)
        {
            firstServer = s;
            firstClient = c;
        }
        else
        {
            EXPECT_EQ(s, firstServer);
            EXPECT_EQ(c, firstClient);
        }
    }
}

TEST(Relay, AGameLeavingClosesTheOtherSideAndTheRelayTakesTheNextPair)
{
    engine::setLogToStderr(false);
    Trio t(rates(0, 0, 0, 1));
    sendEachWay(t, 3);
    t.client.link.stop();
    ASSERT_TRUE(t.pollUntil([&] { return t.server.disconnected == 1; }));
    EXPECT_EQ(t.relay.finishedPairs(), 1);

    // Both games search again: a new pair through the same relay.
    t.server.connected = t.client.connected = false;
    // The old messages and flags have to go first, or the waits below would be met at once by what
    // the first pair left.
    t.server.messages.clear();
    ASSERT_TRUE(t.server.link.askForOpponent());
    ASSERT_TRUE(t.client.link.askForOpponent());
    ASSERT_TRUE(t.pollUntil([&] { return t.server.connected && t.client.connected; }));
    ASSERT_TRUE(t.client.link.send("10:1"));
    ASSERT_TRUE(t.pollUntil([&] { return !t.server.messages.empty(); }));
    EXPECT_EQ(t.server.messages, std::vector<std::string>{"10:1"});
}

TEST(Relay, EachDirectionDelaysItsMessagesOnItsOwnAndDeliversThemAll)
{
    engine::setLogToStderr(false);
    const double bound = 0.2;
    Trio t(rates(0, 0, 0, 5, bound));
    using Clock = std::chrono::steady_clock;
    std::map<std::string, Clock::time_point> sentAt;
    double longest = 0;
    auto note = [&](std::vector<std::string>& into) {
        // The pointer refers to the endpoint's own list, so the callback can go on filling it
        // after note has returned.
        return [&, into = &into](int id, const std::string& p) {
            const std::string m = std::to_string(id) + ":" + p;
            into->push_back(m);
            longest = std::max(longest,
                               std::chrono::duration<double>(Clock::now() - sentAt.at(m)).count());
        };
    };
    host::PeerLink::Callbacks cs, cc;
    cs.connected = cc.connected = [](bool) {};
    cs.message = note(t.server.messages);
    cc.message = note(t.client.messages);
    ASSERT_TRUE(t.pollUntil([&] { return t.server.connected && t.client.connected; }));
    // The replacements ignore the connected event, so they go in only after the original callbacks
    // have set the flags waited for above.
    t.server.link.setCallbacks(cs);
    t.client.link.setCallbacks(cc);
    for (int i = 0; i < 100; ++i)
    {
        for (auto [link, m] : {std::pair{&t.client.link, "4:" + std::to_string(i)},
                               std::pair{&t.server.link, "3:" + std::to_string(i)}})
        {
            // The time is noted before the send, because the callback looks it up with at() when
            // the message arrives.
            sentAt[m] = Clock::now();
            ASSERT_TRUE(link->send(m));
        }
        settle(t, 0.002);
    }
    ASSERT_TRUE(t.pollUntil(
        [&] { return t.server.messages.size() >= 100 && t.client.messages.size() >= 100; }));
    // Polls for one more full bound after the hundredth message each way, so that a late second
    // copy would still turn up and break the comparison.
    settle(t, bound);
    // Every message came, once, later than sent but within the bound (and the
    // time a poll loop takes).
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(t.server.messages), sorted(sent('4', 100)));
    EXPECT_EQ(sorted(t.client.messages), sorted(sent('3', 100)));
    EXPECT_LT(longest, bound + 0.15);
    // Each way the messages overtook each other, and not alike: the two
    // directions draw their delays apart.
    EXPECT_NE(t.server.messages, sent('4', 100));
    EXPECT_NE(t.client.messages, sent('3', 100));
    std::vector<std::string> clientAsServer;
    // Gives the client's messages the server's prefix, "3:17" becoming "4:17", so that the two
    // orders can be compared directly.
    for (const std::string& m : t.client.messages) clientAsServer.push_back("4:" + m.substr(2));
    EXPECT_NE(clientAsServer, t.server.messages);
}

TEST(Relay, AGameLeavingStillGetsItsDelayedMessagesToTheOtherSideBeforeTheClose)
{
    engine::setLogToStderr(false);
    Trio t(rates(0, 0, 0, 8, 5.0));
    // Messages and the close go into one list, so their order can be checked: five messages, then
    // "left", six entries in all.
    std::vector<std::string> events;
    host::PeerLink::Callbacks cb;
    cb.connected = [](bool) {};
    cb.message = [&](int id, const std::string& p) {
        events.push_back(std::to_string(id) + ":" + p);
    };
    cb.disconnected = [&]() { events.push_back("left"); };
    ASSERT_TRUE(t.pollUntil([&] { return t.server.connected && t.client.connected; }));
    t.server.link.setCallbacks(cb);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(t.client.link.send("8:" + std::to_string(i)));
    // The relay has them, held for up to five seconds, when the client goes.
    settle(t, 0.1);
    // Holds for this seed; another one could draw a delay under 0.1 s and let a message out early.
    EXPECT_TRUE(events.empty());
    t.client.link.stop();
    ASSERT_TRUE(t.pollUntil([&] { return !events.empty() && events.back() == "left"; }));
    ASSERT_EQ(events.size(), 6u);
    std::vector<std::string> got(events.begin(), events.end() - 1);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, sent('8', 5));
}

// The program's path is quoted for the shell, while args is left bare so that the shell splits it
// into separate flags. All output is thrown away.
int runRelay(const std::string& args)
{
    const std::string cmd = std::string("'") + CRICKET_BINARY_DIR + "/tools/relay/cricket-relay' " +
                            args + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code. A program ended by a signal gives -1,
    // which matches neither of the codes expected below.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(RelayProgram, HelpAndBadFlags)
{
    EXPECT_EQ(runRelay("--help"), 0);
    for (const char* bad :
         {"", "--listen 5000", "--listen x --to 127.0.0.1:1", "--listen 0 --to nohost",
          "--listen 0 --to 127.0.0.1:1 --drop 1.5",
          "--listen 0 --to 127.0.0.1:1 --drop 0.5 --duplicate 0.4 --reorder 0.2",
          "--listen 0 --to 127.0.0.1:1 --seed -3", "--listen 0 --to 127.0.0.1:1 --delay -1",
          "--listen 0 --to 127.0.0.1:1 --delay 11", "--frobnicate 1"})
        EXPECT_EQ(runRelay(bad), 2) << bad;
}
}  // namespace
