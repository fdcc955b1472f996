// The peer link between two endpoints in this process, over real loopback sockets.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "PeerLink.h"
#include "RawPeer.h"
#include "engine/Log.h"

using host::PeerLink;

namespace {
struct Endpoint
{
    PeerLink link;
    int connected = 0;
    bool server = false;
    int disconnected = 0;
    std::vector<std::pair<int, std::string>> messages;

    Endpoint()
    {
        PeerLink::Callbacks cb;
        cb.connected = [this](bool s) {
            ++connected;
            server = s;
        };
        cb.message = [this](int id, const std::string& p) { messages.emplace_back(id, p); };
        cb.disconnected = [this]() { ++disconnected; };
        link.setCallbacks(cb);
    }
};

// Polls the given links until `done` holds (or two seconds pass).
bool pollUntil(std::vector<PeerLink*> links, const std::function<bool()>& done)
{
    // Generous, so a slow machine still gets there; a check ends as soon as
    // its condition holds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until)
    {
        for (PeerLink* l : links) l->poll();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A raw client socket, for a peer that misbehaves.
using rawpeer::frame;
int rawConnect(uint16_t port)
{
    return rawpeer::connectTo(port);
}
void rawSend(int fd, const std::string& bytes)
{
    rawpeer::sendAll(fd, bytes);
}

// A raw peer that speaks the link's handshake and asks for an opponent, as a
// game's link would, and then misbehaves as the test likes.
int rawGamePeer(uint16_t port)
{
    int fd = rawConnect(port);
    if (fd >= 0)
    {
        std::string hello = frame("!hello 1") + frame("!ready");
        ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
    }
    return fd;
}

class PeerLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::clearLog();
        server.link.configureListen(0);
        ASSERT_TRUE(server.link.askForOpponent());
        port = server.link.boundPort();
        ASSERT_NE(port, 0);
    }
    void TearDown() override { engine::setLogToStderr(true); }

    void connectClient()
    {
        client.link.configureJoin("127.0.0.1", port);
        ASSERT_TRUE(client.link.askForOpponent());
        ASSERT_TRUE(pollUntil({&server.link, &client.link},
                              [&] { return server.connected == 1 && client.connected == 1; }));
    }

    Endpoint server;
    Endpoint client;
    uint16_t port = 0;
};
}  // namespace

TEST(PeerLinkSplit, SplitsAtTheFirstColon)
{
    struct Case
    {
        std::string text;
        bool ok;
        int id;
        std::string payload;
    };
    const Case cases[] = {
        {"3:1,2", true, 3, "1,2"},       {"12:", true, 12, ""},
        {"7:a:b:c", true, 7, "a:b:c"},   {"-1:x", true, -1, "x"},
        {"x:1", false, 0, ""},           {"3x:1", false, 0, ""},
        {" 3:1", false, 0, ""},          {":1", false, 0, ""},
        {"nocolon", false, 0, ""},       {"", false, 0, ""},
        {"99999999999:1", false, 0, ""},
    };
    for (const Case& c : cases)
    {
        int id = 0;
        std::string payload;
        EXPECT_EQ(host::splitMessage(c.text, id, payload), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(id, c.id);
            EXPECT_EQ(payload, c.payload);
        }
    }
}

TEST_F(PeerLinkTest, MessagesTravelBothWaysAndTheListenerIsServer)
{
    connectClient();
    EXPECT_TRUE(server.server);
    EXPECT_FALSE(client.server);
    EXPECT_TRUE(server.link.isServer());

    ASSERT_TRUE(client.link.send("3:1,2"));
    ASSERT_TRUE(client.link.send("12:"));
    ASSERT_TRUE(server.link.send("5:hello:world"));
    std::string big(PeerLink::kMaxMessage - 2, 'z');
    ASSERT_TRUE(server.link.send("9:" + big));  // exactly at the limit
    ASSERT_TRUE(pollUntil({&server.link, &client.link}, [&] {
        return server.messages.size() == 2 && client.messages.size() == 2;
    }));
    EXPECT_EQ(server.messages[0], std::make_pair(3, std::string("1,2")));
    EXPECT_EQ(server.messages[1], std::make_pair(12, std::string("")));
    EXPECT_EQ(client.messages[0], std::make_pair(5, std::string("hello:world")));
    EXPECT_EQ(client.messages[1].first, 9);
    EXPECT_EQ(client.messages[1].second, big);

    // Over the limit: refused before anything is sent.
    EXPECT_FALSE(server.link.send("9:" + std::string(PeerLink::kMaxMessage, 'z')));
    EXPECT_TRUE(server.link.isConnected());
}

TEST_F(PeerLinkTest, EachSideKnowsHowManyFramesItRunsAheadOfThePeer)
{
    connectClient();
    EXPECT_EQ(server.link.framesAhead(), 0);  // no count heard yet
    for (int i = 0; i < 200; ++i) server.link.countFrame();
    for (int i = 0; i < 40; ++i) client.link.countFrame();
    ASSERT_TRUE(
        pollUntil({&server.link, &client.link}, [&] { return server.link.framesAhead() == 160; }));
    // The side behind is never "ahead"; once it has caught up, neither is.
    EXPECT_EQ(client.link.framesAhead(), 0);
    for (int i = 0; i < 160; ++i) client.link.countFrame();
    ASSERT_TRUE(
        pollUntil({&server.link, &client.link}, [&] { return server.link.framesAhead() == 0; }));
    // A count that is not a number is dropped with a log line; the link stays.
    int fd = -1;
    client.link.stop();
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.disconnected == 1; }));
    EXPECT_EQ(server.link.framesAhead(), 0);  // no peer, no lead
    ASSERT_TRUE(server.link.askForOpponent());
    fd = rawGamePeer(server.link.boundPort());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == 2; }));
    for (int i = 0; i < 50; ++i) server.link.countFrame();
    rawSend(fd, frame("!clock 1x") + frame("!clock -4") + frame("!clock 20"));
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.link.framesAhead() == 30; }));
    EXPECT_TRUE(engine::logContains("a clock frame without a frame count"));
    EXPECT_TRUE(server.link.isConnected());
    close(fd);
}

// A program ahead of its peer sleeps until the peer's bytes can be read: the
// wait ends when they come (and leaves them to be read), or at its time with
// none, and never waits with no peer socket.
TEST_F(PeerLinkTest, WaitingForThePeersBytesEndsWhenTheyComeOrAtItsTime)
{
    using Clock = std::chrono::steady_clock;
    EXPECT_FALSE(client.link.waitForPeerBytes(Clock::now() + std::chrono::seconds(5)));
    connectClient();
    // Whatever the handshake left is read first.
    for (int i = 0; i < 20; ++i)
    {
        server.link.poll();
        client.link.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto start = Clock::now();
    EXPECT_FALSE(server.link.waitForPeerBytes(start + std::chrono::milliseconds(30)));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));

    // The peer tells its count (at its 88th frame) a moment after the wait began.
    start = Clock::now();
    std::thread peer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int i = 0; i < 88; ++i) client.link.countFrame();
    });
    EXPECT_TRUE(server.link.waitForPeerBytes(start + std::chrono::seconds(10)));
    const auto waited = Clock::now() - start;
    peer.join();
    EXPECT_GE(waited, std::chrono::milliseconds(20));
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_EQ(server.link.framesAhead(), 0);
    for (int i = 0; i < 100; ++i) server.link.countFrame();
    server.link.poll();
    EXPECT_EQ(server.link.framesAhead(), 12);  // the count was left to be read
}

TEST_F(PeerLinkTest, JoinerWaitsForTheListener)
{
    server.link.stop();
    client.link.configureJoin("127.0.0.1", port);
    ASSERT_TRUE(client.link.askForOpponent());
    for (int i = 0; i < 20; ++i) client.link.poll();
    EXPECT_EQ(client.connected, 0);
    server.link.configureListen(port);  // the same port again
    ASSERT_TRUE(server.link.askForOpponent());
    ASSERT_TRUE(pollUntil({&server.link, &client.link},
                          [&] { return server.connected == 1 && client.connected == 1; }));
}

TEST_F(PeerLinkTest, ClosingOneSideIsTheOpponentLeaving)
{
    connectClient();
    client.link.stop();  // our own stop reports nothing to us
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.disconnected == 1; }));
    EXPECT_EQ(client.disconnected, 0);
    EXPECT_FALSE(server.link.isConnected());
    EXPECT_FALSE(server.link.send("1:x"));
    // The listener rests until its game asks again: a peer that turns up meanwhile
    // is not taken behind the game's back.
    EXPECT_FALSE(server.link.isStarted());
    engine::clearLog();
    client.link.askForOpponent();
    // The joiner has knocked and found nobody listening.
    ASSERT_TRUE(pollUntil({&server.link, &client.link},
                          [&] { return engine::logContains("not there yet"); }));
    EXPECT_EQ(server.connected, 1);
    EXPECT_EQ(client.connected, 1);
    ASSERT_TRUE(server.link.askForOpponent());
    ASSERT_TRUE(pollUntil({&server.link, &client.link},
                          [&] { return server.connected == 2 && client.connected == 2; }));

    // The same on the joining side: once the listener has gone, it does not rejoin
    // on its own when a listener is back.
    server.link.stop();
    ASSERT_TRUE(pollUntil({&client.link}, [&] { return client.disconnected == 1; }));
    EXPECT_FALSE(client.link.isStarted());
    ASSERT_TRUE(server.link.askForOpponent());
    // The listener is back and takes a peer (a raw one, made by the test), while
    // the joiner stays at rest and never comes back by itself.
    int fd = rawGamePeer(server.link.boundPort());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pollUntil({&server.link, &client.link}, [&] { return server.connected == 3; }));
    EXPECT_FALSE(client.link.isStarted());
    EXPECT_EQ(client.connected, 2);
    close(fd);
}

TEST_F(PeerLinkTest, BadFramesCloseTheLinkWithOneLogLine)
{
    // After the handshake: a non-numeric id, a frame without a colon, an
    // unknown control frame and an empty frame each end the connection; the
    // good message before the bad frame still arrives, and the peer's bytes
    // reach the log escaped.
    const std::string bad[] = {"abc:1", "no\x1b[2Jcolon", "!what", ""};
    int reported = 0;
    for (const std::string& b : bad)
    {
        engine::clearLog();
        ASSERT_TRUE(server.link.askForOpponent());
        int fd = rawGamePeer(server.link.boundPort());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == reported + 1; }));
        std::string good = frame("4:ok");
        rawSend(fd, good.substr(0, 3));
        rawSend(fd, good.substr(3) + frame(b) + frame("5:after"));
        ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.disconnected == reported + 1; }))
            << b;
        ++reported;
        EXPECT_EQ(server.messages.back(), std::make_pair(4, std::string("ok")));
        EXPECT_TRUE(engine::logContains("closing the link")) << b;
        for (const std::string& line : engine::logLines())
            EXPECT_EQ(line.find('\x1b'), std::string::npos);
        close(fd);
    }
    EXPECT_EQ(server.messages.size(), 4u);
}

TEST_F(PeerLinkTest, APeerWithoutTheHandshakeIsDroppedAndTheListenerListensOn)
{
    PeerLink::Timings quick;
    quick.handshake = 0.3;
    server.link.setTimings(quick);
    // Silent, one byte of the handshake at a time, or the wrong opening: none
    // of them reaches the game, none keeps the slot, and a real game joins after.
    int silent = rawConnect(port);
    ASSERT_GE(silent, 0);
    ASSERT_TRUE(pollUntil({&server.link},
                          [&] { return engine::logContains("did not complete the handshake"); }));
    close(silent);
    engine::clearLog();
    // The trickle goes on for three times the deadline, a byte every 80 ms,
    // and never finishes the hello: the deadline runs from the connection,
    // not from the last byte heard, so the peer is dropped while it trickles.
    int slow = rawConnect(port);
    ASSERT_GE(slow, 0);
    const auto opened = std::chrono::steady_clock::now();
    const std::string hello = frame("!hello 1");
    bool droppedInTime = false;
    for (std::size_t i = 0; i + 1 < hello.size() && !droppedInTime; ++i)
    {
        ::send(slow, hello.data() + i, 1, MSG_NOSIGNAL);  // fails once dropped
        for (int k = 0; k < 8; ++k)
        {
            server.link.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        droppedInTime = engine::logContains("did not complete the handshake");
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    EXPECT_TRUE(droppedInTime) << "a peer trickling the hello kept the slot";
    EXPECT_LT(took, 3 * quick.handshake);
    close(slow);
    int wrong = rawConnect(port);
    ASSERT_GE(wrong, 0);
    rawSend(wrong, frame("1:0,3,0"));
    ASSERT_TRUE(pollUntil({&server.link},
                          [&] { return engine::logContains("did not open with the handshake"); }));
    close(wrong);
    // A game of another link version is told apart from a stranger.
    int newer = rawConnect(port);
    ASSERT_GE(newer, 0);
    rawSend(newer, frame("!hello 2"));
    ASSERT_TRUE(pollUntil(
        {&server.link}, [&] { return engine::logContains("link version differs (\"!hello 2\""); }));
    close(newer);
    EXPECT_EQ(server.connected, 0);
    EXPECT_EQ(server.disconnected, 0);
    EXPECT_TRUE(server.link.isStarted());
    connectClient();
    EXPECT_TRUE(server.messages.empty());
}

TEST_F(PeerLinkTest, TheGameHearsOfAConnectionOnlyWhenBothAsked)
{
    // The joiner's game has not asked: the connection is made and handshaken,
    // but neither game hears of it.
    client.link.configureJoin("127.0.0.1", port);
    ASSERT_TRUE(client.link.start());
    ASSERT_TRUE(pollUntil({&server.link, &client.link},
                          [&] { return server.link.isConnected() && client.link.isConnected(); }));
    for (int i = 0; i < 50; ++i)
    {
        server.link.poll();
        client.link.poll();
    }
    EXPECT_EQ(server.connected, 0);
    EXPECT_EQ(client.connected, 0);
    ASSERT_TRUE(client.link.askForOpponent());
    ASSERT_TRUE(pollUntil({&server.link, &client.link},
                          [&] { return server.connected == 1 && client.connected == 1; }));

    // A New match on the link that is still up: one game asking alone starts nothing.
    ASSERT_TRUE(server.link.askForOpponent());
    for (int i = 0; i < 50; ++i)
    {
        server.link.poll();
        client.link.poll();
    }
    EXPECT_EQ(server.connected, 1);
    EXPECT_EQ(client.connected, 1);
    ASSERT_TRUE(client.link.askForOpponent());
    ASSERT_TRUE(pollUntil({&server.link, &client.link},
                          [&] { return server.connected == 2 && client.connected == 2; }));
}

// Game messages that come before both games asked belong to no match: they are
// dropped with a log line, and only what comes after the games are told of the
// connection reaches the game.
TEST_F(PeerLinkTest, GameMessagesBeforeBothGamesAskedAreNotHandedToTheGame)
{
    int peer = rawConnect(port);
    ASSERT_GE(peer, 0);
    rawSend(peer, frame("!hello 1") + frame("1:0,3,0") + frame("3:early"));
    ASSERT_TRUE(pollUntil({&server.link}, [&] {
        return engine::logContains("message 3 before both games were ready, dropped");
    }));
    EXPECT_TRUE(engine::logContains("message 1 before both games were ready, dropped"));
    EXPECT_EQ(server.connected, 0);
    EXPECT_TRUE(server.messages.empty());

    // The peer's game asks (this game asked at the start): the games are told,
    // and the next message is theirs.
    rawSend(peer, frame("!ready") + frame("4:ok"));
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return !server.messages.empty(); }));
    EXPECT_EQ(server.connected, 1);
    EXPECT_EQ(server.messages, (std::vector<std::pair<int, std::string>>{{4, std::string("ok")}}));
    close(peer);
}

TEST_F(PeerLinkTest, HeartbeatsKeepAQuietLinkAndSilenceIsTheOpponentLeaving)
{
    PeerLink::Timings quick;
    quick.heartbeat = 0.05;
    quick.silence = 0.5;
    server.link.setTimings(quick);
    client.link.setTimings(quick);
    connectClient();
    // Two quiet silences' worth: the heartbeats keep the link, the game sees no
    // frame of them.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    while (std::chrono::steady_clock::now() < until)
    {
        server.link.poll();
        client.link.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.disconnected, 0);
    EXPECT_EQ(client.disconnected, 0);
    EXPECT_TRUE(server.messages.empty());
    EXPECT_TRUE(client.messages.empty());
    // The client hangs (stops polling): the server hears nothing and gives up.
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.disconnected == 1; }));
    EXPECT_TRUE(engine::logContains("nothing heard from the peer"));
    EXPECT_FALSE(server.link.isStarted());
}

TEST_F(PeerLinkTest, OversizedLengthClosesTheLink)
{
    int fd = rawGamePeer(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == 1; }));
    rawSend(fd, frame("1:x", PeerLink::kMaxMessage + 1) + "1:x");
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.disconnected == 1; }));
    EXPECT_TRUE(engine::logContains("over the 4096-byte limit"));
    EXPECT_TRUE(server.messages.empty());
    // The raw peer sees the close, after the link's handshake.
    char c[64];
    ssize_t got = 0;
    while ((got = recv(fd, c, sizeof c, 0)) > 0)
    {
    }
    EXPECT_EQ(got, 0);
    close(fd);
}

TEST_F(PeerLinkTest, PeerVanishingMidMessageIsTheOpponentLeaving)
{
    int fd = rawGamePeer(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == 1; }));
    rawSend(fd, frame("2:first") + frame("3:second half").substr(0, 8));
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.messages.size() == 1; }));
    // Read what the link sent, so the close is a clean one and not a reset.
    char c[256];
    while (recv(fd, c, sizeof c, MSG_DONTWAIT) > 0)
    {
    }
    close(fd);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.disconnected == 1; }));
    ASSERT_EQ(server.messages.size(), 1u);
    EXPECT_EQ(server.messages[0], std::make_pair(2, std::string("first")));
    EXPECT_TRUE(engine::logContains("in the middle of a frame"));
}

TEST_F(PeerLinkTest, SecondPeerIsRefusedWhileOneIsConnected)
{
    connectClient();
    int fd = rawGamePeer(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(
        pollUntil({&server.link}, [&] { return engine::logContains("refused a second peer"); }));
    EXPECT_EQ(server.connected, 1);
    ASSERT_TRUE(client.link.send("1:still here"));
    ASSERT_TRUE(
        pollUntil({&server.link, &client.link}, [&] { return server.messages.size() == 1; }));
    close(fd);
}

TEST_F(PeerLinkTest, PeerThatStopsReadingIsGivenUpWithBoundedMemory)
{
    int fd = rawGamePeer(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == 1; }));
    // The raw peer never reads. Each send queues what the socket cannot take, and the
    // queue never grows past its limit: the link is closed as the opponent leaving.
    const std::string text = "6:" + std::string(4000, 'q');
    bool refused = false;
    for (int i = 0; i < 100000 && !refused; ++i)
    {
        refused = !server.link.send(text);
        server.link.poll();
        EXPECT_LE(server.link.queuedBytes(), PeerLink::kMaxQueued);
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(server.disconnected, 1);
    EXPECT_FALSE(server.link.isConnected());
    EXPECT_TRUE(engine::logContains("bytes unread; closing the link"));
    close(fd);
}

// A raw game peer connected to the server, with small socket buffers both
// ways, so that what the link sends soon waits in its own queue.
int smallBufferedPeer(Endpoint& server, uint16_t port)
{
    int fd = rawGamePeer(port);
    if (fd < 0 || !pollUntil({&server.link}, [&] { return server.connected == 1; }))
        return -1;
    int small = 4096;
    setsockopt(server.link.peerSocketForTests(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    return fd;
}

TEST_F(PeerLinkTest, StopWritesOutWhatIsQueuedBeforeTheLinkCloses)
{
    // A game that quits right after its last messages: more than the sockets
    // hold at once is queued when the link is stopped, and a slow reader
    // still gets every game message, in order, then the end of the stream.
    int fd = smallBufferedPeer(server, port);
    ASSERT_GE(fd, 0);
    // Something of the peer's left unread too: a close with unread bytes
    // would reset the connection.
    rawSend(fd, frame("!hb") + frame("4:unread"));
    int sent = 0;
    while (sent < 200 && server.link.queuedBytes() < PeerLink::kMaxQueued / 2)
    {
        ASSERT_TRUE(server.link.send(std::to_string(sent) + ":" + std::string(1000, 'm')));
        ++sent;
    }
    ASSERT_GT(server.link.queuedBytes(), 0u) << "the sockets took it all";

    std::string got;
    ssize_t last = 0;
    std::thread reader([&] {
        char buf[512];
        // A slow reader: small reads with pauses.
        while ((last = recv(fd, buf, sizeof buf, 0)) > 0)
        {
            got.append(buf, static_cast<size_t>(last));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        close(fd);
    });
    server.link.stop();
    reader.join();
    EXPECT_EQ(last, 0) << "the stream ends cleanly, not in a reset";
    EXPECT_EQ(server.link.queuedBytes(), 0u);
    int next = 0;
    for (size_t at = 0; at + 4 <= got.size();)
    {
        const auto* h = reinterpret_cast<const unsigned char*>(got.data() + at);
        const size_t len = (size_t(h[0]) << 24) | (size_t(h[1]) << 16) | (size_t(h[2]) << 8) | h[3];
        ASSERT_LE(at + 4 + len, got.size()) << "a frame cut short";
        const std::string text = got.substr(at + 4, len);
        at += 4 + len;
        if (text[0] == '!')
            continue;
        EXPECT_EQ(text, std::to_string(next) + ":" + std::string(1000, 'm'));
        ++next;
    }
    EXPECT_EQ(next, sent);
    EXPECT_EQ(server.disconnected, 0);
}

TEST_F(PeerLinkTest, StopGivesUpOnAPeerThatTakesNothing)
{
    // The peer never reads: stop() still ends, and says what was not taken.
    int fd = smallBufferedPeer(server, port);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 60 && server.link.queuedBytes() == 0; ++i)
        ASSERT_TRUE(server.link.send("6:" + std::string(4000, 'q')));
    ASSERT_GT(server.link.queuedBytes(), 0u);
    server.link.stop();
    EXPECT_FALSE(server.link.isConnected());
    EXPECT_TRUE(engine::logContains("the peer did not take before the link closed"));
    close(fd);
}

TEST_F(PeerLinkTest, FloodIsReadInPartsAndInOrder)
{
    int fd = rawGamePeer(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == 1; }));
    // Many small frames and then large ones, more than one poll reads.
    std::string bytes;
    int count = 0;
    for (; count < 4000; ++count) bytes += frame(std::to_string(count) + ":");
    for (int k = 0; k < 200; ++k, ++count)
        bytes += frame(std::to_string(count) + ":" + std::string(4000, 'f'));
    ASSERT_GT(bytes.size(), PeerLink::kMaxReadPerPoll);
    // Room on our side for more than one poll reads, so the cap is what stops it.
    const int peer = server.link.peerSocketForTests();
    ASSERT_GE(peer, 0);
    int room = 8 * static_cast<int>(PeerLink::kMaxReadPerPoll);
    setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    std::thread writer([&] { rawSend(fd, bytes); });
    auto waiting = [&] {
        int n = 0;
        return ioctl(peer, FIONREAD, &n) == 0 ? n : 0;
    };
    // Wait until more than one poll's worth is there to read.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waiting() <= static_cast<int>(PeerLink::kMaxReadPerPoll) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(waiting(), static_cast<int>(PeerLink::kMaxReadPerPoll));
    server.link.poll();
    EXPECT_LT(server.messages.size(), static_cast<size_t>(count));
    EXPECT_GT(waiting(), 0);  // the rest waits for the next frames
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.messages.size() == size_t(count); }));
    writer.join();
    for (int i = 0; i < count; ++i) ASSERT_EQ(server.messages[i].first, i);
    EXPECT_EQ(server.messages.back().second.size(), 4000u);
    EXPECT_EQ(server.disconnected, 0);
    close(fd);
}

TEST_F(PeerLinkTest, ListenerIsOnlyOnTheLoopbackAddress)
{
    // The link carries the match unauthenticated: another address of this machine
    // must not reach it.
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    in_addr other{};
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next)
    {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        in_addr a = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr;
        if ((ntohl(a.s_addr) >> 24) != 127)
        {
            other = a;
            found = true;
        }
    }
    freeifaddrs(list);
    if (!found)
        GTEST_SKIP() << "this machine has no address besides the loopback one";
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr = other;
    EXPECT_NE(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    close(fd);
    server.link.poll();
    EXPECT_EQ(server.connected, 0);
}

namespace {
// Polls `link` for `seconds` while the raw peer `fd` sends heartbeats (and
// whatever `each` adds) every 50 ms, reading and dropping what the link sends.
void heardFor(PeerLink& link, int fd, double seconds, const std::function<void()>& each = {})
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto nextBeat = std::chrono::steady_clock::now();
    char sink[4096];
    while (std::chrono::steady_clock::now() < until)
    {
        if (std::chrono::steady_clock::now() >= nextBeat)
        {
            std::string hb = frame("!hb");
            ::send(fd, hb.data(), hb.size(), MSG_NOSIGNAL);
            if (each)
                each();
            nextBeat += std::chrono::milliseconds(50);
        }
        while (recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0)
        {
        }
        link.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int countLines(const std::string& text)
{
    int n = 0;
    for (const std::string& line : engine::logLines()) n += line.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST_F(PeerLinkTest, APeerWhoseClockStandsStillIsNotWaitedForWhileItIsHeard)
{
    PeerLink::Timings t;
    t.clockStale = 0.3;
    server.link.setTimings(t);
    int fd = rawGamePeer(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == 1; }));
    for (int i = 0; i < 200; ++i) server.link.countFrame();
    rawSend(fd, frame("!clock 0"));
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.link.framesAhead() == 200; }));
    // One count, then only heartbeats: after a stale while this end runs on.
    heardFor(server.link, fd, 0.6);
    EXPECT_EQ(server.link.framesAhead(), 0);
    // A trickle (a frame at a time) is no better than a clock that stands still.
    long n = 0;
    heardFor(server.link, fd, 0.8, [&] { rawSend(fd, frame("!clock " + std::to_string(++n))); });
    EXPECT_EQ(server.link.framesAhead(), 0);
    // A clock that runs again is waited for again.
    rawSend(fd, frame("!clock 150"));
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.link.framesAhead() == 50; }));
    EXPECT_TRUE(server.link.isConnected());
    EXPECT_EQ(server.disconnected, 0);
    close(fd);
}

TEST_F(PeerLinkTest, AHandshakenPeerThatSendsNoGameMessageLosesTheSlot)
{
    PeerLink::Timings t;
    t.firstMessage = 0.4;
    server.link.setTimings(t);
    // The handshake and then heartbeats only, without asking for a game: let
    // go, and the listener takes the next peer.
    int idle = rawConnect(port);
    ASSERT_GE(idle, 0);
    rawSend(idle, frame("!hello 1"));
    heardFor(server.link, idle, 0.8);
    EXPECT_EQ(countLines("no game message from the peer within 0 s; dropped"), 1);
    EXPECT_EQ(server.connected, 0);
    EXPECT_EQ(server.disconnected, 0);
    EXPECT_TRUE(server.link.isStarted());
    close(idle);

    // Asking for a game and then sending none is the opponent leaving, once.
    int silent = rawGamePeer(port);
    ASSERT_GE(silent, 0);
    heardFor(server.link, silent, 0.8);
    EXPECT_EQ(server.connected, 1);
    EXPECT_EQ(server.disconnected, 1);
    EXPECT_EQ(countLines("no game message from the peer"), 2);
    close(silent);

    // A peer whose game speaks in time is kept, however long it then says
    // nothing but heartbeats.
    ASSERT_TRUE(server.link.askForOpponent());
    int game = rawGamePeer(port);
    ASSERT_GE(game, 0);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == 2; }));
    rawSend(game, frame("6:0,Rival,40.00,35.00,L,R,OS"));
    heardFor(server.link, game, 1.0);
    EXPECT_EQ(server.disconnected, 1);
    EXPECT_TRUE(server.link.isConnected());
    EXPECT_EQ(server.messages.size(), 1u);
    close(game);
}

TEST_F(PeerLinkTest, DroppedFrameLinesAreLimitedAndTheLinksOwnFramesKeepToTheCap)
{
    int fd = rawGamePeer(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pollUntil({&server.link}, [&] { return server.connected == 1; }));
    // A flood of bad clock counts: a few lines a second, the link stays.
    std::string flood;
    for (int i = 0; i < 20000; ++i) flood += frame("!clock x");
    std::atomic<bool> written{false};
    std::thread writer([&] {
        rawSend(fd, flood);
        written = true;
    });
    const bool read = pollUntil({&server.link}, [&] {
        int n = 0;
        return written && ioctl(server.link.peerSocketForTests(), FIONREAD, &n) == 0 && n == 0;
    });
    writer.join();
    EXPECT_TRUE(read);
    for (int i = 0; i < 200; ++i) server.link.poll();
    EXPECT_TRUE(server.link.isConnected());
    EXPECT_GE(countLines("a clock frame without a frame count"), 1);
    EXPECT_LE(countLines("a clock frame without a frame count"), 30);

    // The raw peer reads nothing: the link's clock counts and heartbeats
    // fill its queue up to the cap, and then it is the opponent leaving.
    int small = 4096;
    setsockopt(server.link.peerSocketForTests(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    for (int i = 0; i < 3000000 && server.link.isConnected(); ++i)
    {
        for (int k = 0; k < 8; ++k) server.link.countFrame();
        ASSERT_LE(server.link.queuedBytes(), PeerLink::kMaxQueued);
    }
    EXPECT_FALSE(server.link.isConnected());
    EXPECT_EQ(server.disconnected, 1);
    EXPECT_TRUE(engine::logContains("bytes unread; closing the link"));
    close(fd);
}
