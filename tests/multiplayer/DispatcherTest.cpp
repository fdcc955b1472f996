// The dispatcher over two in-process peers: every id reaches its receiver, the
// pings are answered with the message they ask for, bad and unknown messages
// change nothing.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "match/CanvasLayer.h"
#include "multiplayer/MultiplayerDispatcher.h"

using namespace online;

namespace {
// Records what reached it, as "id:..." lines; its ping state is set by the test.
class RecordingReceiver : public OnlineReceiver
{
public:
    std::vector<std::string> calls;

    void onToss(const std::string& p) override { calls.push_back("0:" + p); }
    void onNewBatsman(const NewBatsmanMessage& m) override
    {
        calls.push_back("1:" + std::to_string(m.slot) + "," + std::to_string(m.index) + "," +
                        std::to_string(m.strike));
    }
    void onNewBowler(int i) override { calls.push_back("2:" + std::to_string(i)); }
    void onDelivery(const DeliveryMessage& m, bool newBall) override
    {
        calls.push_back("3:" + std::to_string(m.ballIndex) + (newBall ? " new" : " again"));
        if (newBall)
            ballIndex = m.ballIndex;
    }
    void onShot(const ShotMessage& m) override { calls.push_back("4:" + std::to_string(m.shotId)); }
    void onBatsmanStep(float s) override { calls.push_back("5:" + std::to_string(int(s))); }
    void onPlayerData(const PlayerDataMessage& m) override
    {
        calls.push_back("6:" + std::to_string(m.index) + "," + m.name);
    }
    void onRun(int v) override { calls.push_back("7:" + std::to_string(v)); }
    void onBallOutcome(const OutcomeMessage& m) override
    {
        calls.push_back("8:" + std::to_string(m.eventId));
    }
    void onProfile(const ProfileMessage& m) override
    {
        calls.push_back("9:" + m.pictureId + "," + m.userName);
    }
    void onRematchRequest() override { calls.push_back("10"); }

    int tossStatus() const override { return toss; }
    bool isServer() const override { return server; }
    bool wonToss() const override { return won; }
    bool userBats() const override { return bats; }
    bool creaseIndices(int& a, int& b, int& s) const override
    {
        a = crease[0];
        b = crease[1];
        s = strike;
        return true;
    }
    int currentBowlerIndex() const override { return bowler; }
    int currentBallIndex() const override { return ballIndex; }
    std::optional<DeliveryMessage> currentDelivery() const override { return delivery; }
    std::optional<ShotMessage> lastShot() const override { return shot; }
    std::optional<PLayerDetails> ownPlayer(int index) const override
    {
        PLayerDetails p;
        p.name = "Player " + std::to_string(index + 1);
        p.battingAvg = 50;
        p.bowlingAvg = 25;
        p.battingHand = p.bowlingHand = "R";
        p.bowlType = "NA";
        return p;
    }
    std::optional<OutcomeMessage> lastBallEvent() const override { return outcome; }
    bool answersRematchPing() const override { return askedRematch; }
    int matchOvers() const override { return 5; }
    std::optional<OnlineSituation> situation() const override { return where; }

    int toss = 0;
    bool server = false, won = false, bats = false, askedRematch = false;
    int crease[2] = {-1, -1};
    int strike = 0;
    int bowler = -1;
    int ballIndex = 0;
    std::optional<DeliveryMessage> delivery;
    std::optional<ShotMessage> shot;
    std::optional<OutcomeMessage> outcome;
    std::optional<OnlineSituation> where;  // none: no match scene, all taken
};

// One device: its receivers, its dispatcher and the texts it sent.
struct Peer
{
    RecordingReceiver receiver;
    std::deque<OnlineText> outbox;
    std::vector<std::string> sent;
    MultiplayerDispatcher dispatcher{receiver, [this](const OnlineText& t) {
                                         outbox.push_back(t);
                                         sent.push_back(t.text());
                                     }};
};

// Two peers joined by a lossless in-process link.
struct TwoPeers : ::testing::Test
{
    Peer a, b;
    // Sends a text from `from` and carries every answer back and forth.
    void send(Peer& from, const OnlineText& text)
    {
        from.outbox.push_back(text);
        from.sent.push_back(text.text());
        settle();
    }
    void settle()
    {
        while (!a.outbox.empty() || !b.outbox.empty())
        {
            for (Peer* p : {&a, &b})
            {
                Peer& other = p == &a ? b : a;
                while (!p->outbox.empty())
                {
                    OnlineText t = p->outbox.front();
                    p->outbox.pop_front();
                    other.dispatcher.dispatch(t.type, t.payload);
                }
            }
        }
    }
    void SetUp() override { engine::setLogToStderr(false); }
    void TearDown() override { engine::setLogToStderr(true); }
};
}  // namespace

TEST_F(TwoPeers, EveryMessageReachesItsReceiver)
{
    DeliveryMessage d;
    d.ballIndex = 1;
    ShotMessage s;
    s.shotId = 8;
    OutcomeMessage o{4, 1, false, false, 1, 1, 0};
    PLayerDetails p;
    p.name = "Kai";
    p.battingHand = p.bowlingHand = "L";
    p.bowlType = "OS";
    send(a, tossMessage(2));
    send(a, newBatsmanMessage(1, 4, 0));
    send(a, newBowlerMessage(9));
    send(a, deliveryMessage(d));
    send(a, shotMessage(s));
    send(a, batsmanStepMessage(-10));
    send(a, playerDataMessage(3, p));
    send(a, runMessage(0));
    send(a, outcomeMessage(o));
    send(a, profileMessage("pic-1", "Ann"));
    send(a, rematchMessage());
    send(a, bothBatsmenMessage(2, 6, 1));
    EXPECT_EQ(b.receiver.calls, (std::vector<std::string>{
                                    "0:2", "1:1,4,0", "2:9", "3:1 new", "4:8", "5:-10", "6:3,Kai",
                                    "7:0", "8:4", "9:pic-1,Ann", "10", "1:0,2,1", "1:1,6,1"}));
    EXPECT_TRUE(a.receiver.calls.empty());
}

TEST_F(TwoPeers, OnlyTheNextBallIndexStartsADelivery)
{
    DeliveryMessage d;
    d.ballIndex = 1;
    send(a, deliveryMessage(d));
    send(a, deliveryMessage(d));  // the answer to a ping, again
    d.ballIndex = 2;
    send(a, deliveryMessage(d));
    d.ballIndex = 1;  // a late copy of the first ball
    send(a, deliveryMessage(d));
    d.ballIndex = 37;  // a late delivery of the last innings or match
    send(a, deliveryMessage(d));
    d.ballIndex = 3;
    send(a, deliveryMessage(d));
    EXPECT_EQ(b.receiver.calls, (std::vector<std::string>{"3:1 new", "3:1 again", "3:2 new",
                                                          "3:1 again", "3:37 again", "3:3 new"}));
}

TEST_F(TwoPeers, PingsAreAnsweredWithTheMessageTheyAskFor)
{
    // 12: the server answers with the result while it shows it, either side
    // with its choice while going in-game, nobody while still selecting.
    b.receiver.server = true;
    b.receiver.toss = 1;
    b.receiver.won = true;
    send(a, tossPingMessage(0));
    a.receiver.toss = 1;  // the client in the same state gives no answer
    send(b, tossPingMessage(1));
    b.receiver.toss = 2;
    b.receiver.bats = false;
    send(a, tossPingMessage(1));
    b.receiver.toss = 0;
    send(a, tossPingMessage(1));
    EXPECT_EQ(b.sent, (std::vector<std::string>{"0:1", "12:1", "0:3"}));
    EXPECT_EQ(a.receiver.calls, (std::vector<std::string>{"0:1", "0:3"}));
    // The client sent its own three pings and nothing else: no answer to b's.
    EXPECT_EQ(a.sent, (std::vector<std::string>{"12:0", "12:1", "12:1"}));
    EXPECT_TRUE(b.receiver.calls.empty());

    // 13: the batting side sends both batsmen once both slots are filled, the
    // bowling side its bowler while it is one of the eleven.
    // Index 0 and index 10 are players like any other; only -1 is "none".
    struct PlayersCase
    {
        bool bats;
        int first, second, strike, bowler;
        const char* answer;  // "" for no answer
    };
    const PlayersCase players[] = {
        {true, 3, -1, 0, -1, ""},
        {true, -1, 0, 0, -1, ""},
        {true, 3, 7, 1, -1, "11:0,3,1,7,1"},
        {true, 0, 10, 0, -1, "11:0,0,1,10,0"},
        {true, 10, 0, 1, -1, "11:0,10,1,0,1"},
        {false, 0, 10, 0, -1, ""},
        {false, -1, -1, 0, 0, "2:0"},
        {false, -1, -1, 0, 10, "2:10"},
    };
    for (const PlayersCase& c : players)
    {
        b.sent.clear();
        b.receiver.bats = c.bats;
        b.receiver.crease[0] = c.first;
        b.receiver.crease[1] = c.second;
        b.receiver.strike = c.strike;
        b.receiver.bowler = c.bowler;
        send(a, pingMessage(MESSAGE_PLAYERS_PING));
        EXPECT_EQ(b.sent,
                  *c.answer ? std::vector<std::string>{c.answer} : std::vector<std::string>{})
            << "bats " << c.bats << " crease " << c.first << "," << c.second << " bowler "
            << c.bowler;
    }

    // 14, 15, 17: the stored delivery, shot and outcome again; nothing while none.
    b.sent.clear();
    send(a, pingMessage(MESSAGE_DELIVERY_PING));
    send(a, pingMessage(MESSAGE_SHOT_PING));
    send(a, pingMessage(MESSAGE_OUTCOME_PING));
    EXPECT_TRUE(b.sent.empty());
    DeliveryMessage d;
    d.speed = 30;
    d.ballIndex = 4;
    b.receiver.delivery = d;
    b.receiver.shot = ShotMessage{};
    b.receiver.outcome = OutcomeMessage{14, 0, false, false, 12, 9, 1};
    send(a, pingMessage(MESSAGE_DELIVERY_PING));
    send(a, pingMessage(MESSAGE_SHOT_PING));
    send(a, pingMessage(MESSAGE_OUTCOME_PING));
    EXPECT_EQ(b.sent,
              (std::vector<std::string>{"3:30.00,0.00,0,0,4,0.00,0.00,0",
                                        "4:0,0,0,0.00,0.00,0.00,0,0,0,0", "8:14,0,0,0,12,9,1"}));

    // 16: the asked player of the own eleven; 18: the rematch request again
    // only when this user asked.
    b.sent.clear();
    send(a, playerDataPingMessage(4));
    send(a, pingMessage(MESSAGE_REMATCH_PING));
    b.receiver.askedRematch = true;
    send(a, pingMessage(MESSAGE_REMATCH_PING));
    EXPECT_EQ(b.sent, (std::vector<std::string>{"6:4,Player 5,50.00,25.00,R,R,NA", "10:1"}));
    EXPECT_TRUE(engine::logContains("currentPlayerIndex  = 4"));
}

TEST_F(TwoPeers, BadAndUnknownMessagesChangeNothing)
{
    const std::pair<int, std::string> bad[] = {
        {19, "1"},
        {-4, "1"},
        {1, "0,11,0"},
        {2, "-1"},
        {6, "11,Ann,1,1,R,R,M"},
        {11, "0,1,1"},
        {16, "11"},
        {3, "nan,0,0,0,1,0,0,0"},
        {5, "inf"},
        {8, "16,0,0,0,0,0,0"},
        {12, ""},
        {13, "x"},
    };
    for (const auto& [type, payload] : bad) EXPECT_FALSE(b.dispatcher.dispatch(type, payload));
    EXPECT_TRUE(b.receiver.calls.empty());
    EXPECT_TRUE(b.sent.empty());
}

TEST(OnlineReceiverStubs, AnUnboundReceiverLogsAndDrops)
{
    engine::setLogToStderr(false);
    OnlineReceiver nobody;
    std::vector<std::string> sent;
    MultiplayerDispatcher d(nobody, [&](const OnlineText& t) { sent.push_back(t.text()); });
    engine::clearLog();
    EXPECT_TRUE(d.dispatch(MESSAGE_DELIVERY, "1.00,1.00,0,0,1,0.00,0.00,0"));
    EXPECT_TRUE(engine::logContains("online message 3 (delivery): no receiver in this match"));
    for (int type = 12; type <= 18; ++type) d.dispatch(type, type == 16 ? "0" : "1");
    EXPECT_TRUE(sent.empty());
    engine::setLogToStderr(true);
}

// A message that comes before this side can take it is dropped, and the ping
// of the state that waits for it brings it again: nothing is lost for good.
TEST_F(TwoPeers, AMessageDroppedBeforeItsTimeIsBroughtAgainByTheWaitingStatesPing)
{
    DeliveryMessage delivery;
    delivery.ballIndex = 1;
    ShotMessage shot;
    shot.shotId = 0;
    struct Row
    {
        const char* name;
        OnlineText message;  // what the peer (a) sends first
        bool userBats;       // b's side
        int early;           // b's overlay state when it comes
        int waiting;         // the state in which b waits for it
        bool shotAwaited;    // b has bowled its delivery by then
        OnlineText ping;     // what b asks in that state
        std::string taken;   // what b's receiver hears then
    };
    const Row rows[] = {
        {"the toss before the toss is shown", tossMessage(1), false, CANVAS_WAITING_FOR_PLAYER,
         CANVAS_TOSS_SYNC, false, tossPingMessage(0), "0:1"},
        {"a new batsman while the wicket is still being shown", newBatsmanMessage(0, 0, 1), false,
         CANVAS_EVENT_CARD, CANVAS_WAITING_FOR_PLAYER, false, pingMessage(MESSAGE_PLAYERS_PING),
         "1:0,0,1"},
        {"the first bowler during the innings break", newBowlerMessage(0), true,
         CANVAS_INNINGS_BREAK, CANVAS_WAITING_FOR_PLAYER, false, pingMessage(MESSAGE_PLAYERS_PING),
         "2:0"},
        {"a delivery at the over's end", deliveryMessage(delivery), true, CANVAS_END_OF_OVER,
         CANVAS_WAITING_FOR_DELIVERY, false, pingMessage(MESSAGE_DELIVERY_PING), "3:1 new"},
        {"a shot before this side has bowled", shotMessage(shot), false, CANVAS_IDLE,
         CANVAS_WAITING_FOR_SHOT, true, pingMessage(MESSAGE_SHOT_PING), "4:0"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        a.receiver = RecordingReceiver();
        b.receiver = RecordingReceiver();
        // The peer's side of it: the server that won the toss, the crease
        // (0 and 3, 0 on strike), its bowler 0, the delivery and the shot.
        a.receiver.server = a.receiver.won = true;
        a.receiver.toss = 1;
        a.receiver.bats = !r.userBats;
        a.receiver.crease[0] = 0;
        a.receiver.crease[1] = 3;
        a.receiver.strike = 1;
        a.receiver.bowler = 0;
        a.receiver.delivery = delivery;
        a.receiver.shot = shot;
        OnlineSituation where;
        where.userBats = r.userBats;
        where.overlayState = r.early;
        b.receiver.where = where;
        send(a, r.message);
        EXPECT_TRUE(b.receiver.calls.empty()) << b.receiver.calls.front();
        where.overlayState = r.waiting;
        where.peerPlayerAwaited = r.waiting == CANVAS_WAITING_FOR_PLAYER;
        where.shotAwaited = r.shotAwaited;
        b.receiver.where = where;
        send(b, r.ping);
        ASSERT_FALSE(b.receiver.calls.empty());
        EXPECT_EQ(b.receiver.calls.front(), r.taken);
    }
}
