// The waits for a peer that is heard (its heartbeats come) but whose game does
// nothing: the game and the link end each wait within its deadline, as the
// opponent leaving, and the stake comes back once, on disk. In this process with
// the real link and Java side, and the real program against a peer made by hand.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../e2e/OnlineHarness.h"
#include "DesktopJavaSide.h"
#include "OnlineSceneTest.h"
#include "PeerLink.h"
#include "RawPeer.h"

namespace fs = std::filesystem;
using host::DesktopJavaSide;
using host::PeerLink;
using rawpeer::frame;

namespace {
// 30 s of the fixed match step: the game's own deadline on a wait for the peer.
constexpr int kGameDeadlineFrames = 1875;

int countIn(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

class PeerDeadlineGame : public OnlineSceneTest
{
protected:
    PeerDeadlineGame() : OnlineSceneTest("host") {}
};
}  // namespace

TEST_F(PeerDeadlineGame, AHandshakenPeerWhoseGameSaysNothingIsTheOpponentLeaving)
{
    PeerLink link;
    PeerLink::Timings quick;
    quick.firstMessage = 0.5;
    link.setTimings(quick);
    link.configureListen(0);
    DesktopJavaSide side({}, DesktopJavaSide::bridgeIncoming(), &link);
    side.install();
    int fd = -1;
    long beats = 0;
    // A frame of the game as the program runs it: the link polled first, a
    // little wall time between frames, and the raw peer's heartbeats.
    auto frame1 = [&] {
        side.poll();
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (fd >= 0 && ++beats % 25 == 0)
            ::send(fd, frame("!hb").data(), 7, MSG_NOSIGNAL);
    };
    MultiplayerCanvasLayer* o = openWaitingRoom(1000, frame1);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(link.isStarted());

    // The peer does the handshake and asks for a game, then only beats.
    fd = rawpeer::connectTo(link.boundPort());
    ASSERT_GE(fd, 0);
    rawpeer::sendAll(fd, frame("!hello 1") + frame("!ready"));
    for (int i = 0; i < 2000 && !o->getStake().isStakeTaken(); ++i) frame1();
    ASSERT_TRUE(o->getStake().isStakeTaken());
    EXPECT_EQ(savedCoins(), 750);

    int waited = 0;
    for (; waited < kGameDeadlineFrames && !o->getMatchPanel()->isVisible(); ++waited) frame1();
    ASSERT_TRUE(o->getMatchPanel()->isVisible());
    // The link's bound ended it, before the game's own deadline would have.
    EXPECT_LT(waited, kGameDeadlineFrames - 100);
    EXPECT_TRUE(engine::logContains("no game message from the peer within"));
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Opponent Declared Win & Disconnected");
    EXPECT_EQ(savedCoins(), 1000);
    // Nothing later pays again: neither the game's deadline nor a stale report.
    manager()->opponentDisconnected();
    for (int i = 0; i < kGameDeadlineFrames + 60; ++i) frames(1);
    EXPECT_EQ(savedCoins(), 1000);
    EXPECT_EQ(countIn(engine::logLines(), "online stake: settled"), 1);
    close(fd);
    side.uninstall();
}

TEST(PeerDeadlineRun, APeerClockThatStandsStillDoesNotHoldTheProgram)
{
    // The peer counts one frame of its clock, sends one player of its squad,
    // then only heartbeats. The program (at 20 times real time) is not held at
    // the peer's standing clock: the squad's wait reaches its 30 s of game
    // time within its 30 s of wall time, and the match ends as the opponent
    // leaving with the stake back, once.
    if (!fs::exists(e2e::program()))
        GTEST_SKIP() << e2e::program() << " is not built";
    const fs::path dir =
        fs::temp_directory_path() / ("host_peer_clock_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "online.txt";
    // MULTIPLAYER on the main menu, then Next on the squad editor; once the
    // match is settled, back to the main menu and Yes on its quit box, so the
    // program ends with its records on the disk.
    std::ofstream(script) << "140 tap 640 60\n260 tap 790 430\n380 tap 985 67\n"
                             "after \"online stake: settled\" +60 key back\n"
                             "then +120 key back\n"
                             "then +180 tap 540 330\n";

    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
    e2e::Player game;
    game.data = dir / "data";
    game.log = dir / "game.log";
    game.start({"--speed", "20", "--frames", "40000", "--script", script.string(), "--join",
                "127.0.0.1:" + std::to_string(ntohs(a.sin_port))});

    pollfd waiting{listener, POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 120000), 1) << "the program never joined";
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    ASSERT_GE(fd, 0);
    rawpeer::sendAll(fd, frame("!hello 1") + frame("!ready") + frame("!clock 0") +
                             frame("6:0,Rival 0,40.00,35.00,L,R,OS"));
    // Held at one frame a second, the wait would take half an hour.
    const bool ended = e2e::waitFor(
        [&] {
            ::send(fd, frame("!hb").data(), 7, MSG_NOSIGNAL);
            char sink[4096];
            while (recv(fd, sink, sizeof sink, 0) > 0)
            {
            }
            return game.logHas("online stake: settled");
        },
        150);
    const int status = ended ? game.wait(60) : -1;
    game.kill();
    close(fd);
    close(listener);

    ASSERT_TRUE(ended) << "the match never ended";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(game.count("nothing from the opponent's game for 30 s"), 1);
    EXPECT_EQ(game.count("online stake: 250 taken, balance 4750"), 1);
    EXPECT_EQ(game.count("online stake: settled opponent left, paid 250"), 1);
    EXPECT_EQ(game.count("online stake: settled"), 1);
    EXPECT_EQ(game.savedCoins(), 5000);
    if (!::testing::Test::HasFailure())
        fs::remove_all(dir);
}
