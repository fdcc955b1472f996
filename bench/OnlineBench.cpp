// Online play: one message there and back between two peer links over
// loopback, and the reading and dispatch of one message of each id.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "PeerLink.h"
#include "engine/Log.h"
#include "multiplayer/MultiplayerDispatcher.h"

namespace {
// A receiver that keeps the last thing it was given, so the answers to the
// pings carry real fields.
class BenchReceiver : public OnlineReceiver
{
public:
    // Handlers with empty bodies keep the measured time on the dispatcher's reading rather than on
    // game work.
    void onToss(const std::string&) override {}
    void onNewBatsman(const online::NewBatsmanMessage&) override {}
    void onNewBowler(int) override {}
    void onDelivery(const online::DeliveryMessage& m, bool) override { delivery = m; }
    void onShot(const online::ShotMessage& m) override { shot = m; }
    void onBatsmanStep(float) override {}
    void onPlayerData(const online::PlayerDataMessage&) override {}
    void onRun(int) override {}
    void onBallOutcome(const online::OutcomeMessage& m) override { outcome = m; }
    void onProfile(const online::ProfileMessage&) override {}
    void onRematchRequest() override {}
    // Empty until a delivery has been dispatched. In everyMessage() the delivery is fourth and its
    // ping fifteenth, so the value is there by the time the ping asks for it, even on the first
    // pass. The shot and the outcome likewise come before their pings.
    std::optional<online::DeliveryMessage> currentDelivery() const override { return delivery; }
    std::optional<online::ShotMessage> lastShot() const override { return shot; }
    std::optional<online::OutcomeMessage> lastBallEvent() const override { return outcome; }
    // This and tossStatus() are constants, so a ping that depends on them meets the same state on
    // every pass.
    bool answersRematchPing() const override { return true; }
    int tossStatus() const override { return 2; }

    std::optional<online::DeliveryMessage> delivery;
    std::optional<online::ShotMessage> shot;
    std::optional<online::OutcomeMessage> outcome;
};

// One message of each id, as the game writes them.
std::vector<online::OnlineText> everyMessage()
{
    using namespace online;
    PLayerDetails p;
    p.name = "Player 1";
    p.battingAvg = 50;
    p.bowlingAvg = 25;
    p.battingHand = p.bowlingHand = "R";
    p.bowlType = "NA";
    DeliveryMessage d;
    d.speed = 31.5f;
    d.ballIndex = 3;
    // The order matters: the plain messages come first and fill the receiver, and the pings that
    // ask for those values follow. A ping moved ahead of its message would find an empty optional
    // on the first pass.
    return {tossMessage(1),
            newBatsmanMessage(0, 3, 0),
            newBowlerMessage(7),
            deliveryMessage(d),
            shotMessage({}),
            batsmanStepMessage(10),
            playerDataMessage(0, p),
            runMessage(1),
            outcomeMessage({1, 4, false, false, 27, 13, 1}),
            profileMessage("pic-1", "Ann"),
            rematchMessage(),
            bothBatsmenMessage(2, 5, 1),
            tossPingMessage(0),
            pingMessage(MESSAGE_PLAYERS_PING),
            pingMessage(MESSAGE_DELIVERY_PING),
            pingMessage(MESSAGE_SHOT_PING),
            playerDataPingMessage(4),
            pingMessage(MESSAGE_OUTCOME_PING),
            pingMessage(MESSAGE_REMATCH_PING)};
}
}  // namespace

// The messages are written once before the loop, so building their text is not timed. The receiver
// lives through all iterations, and answers are only counted, not sent anywhere.
static void BM_OnlineReadAndDispatchEachId(benchmark::State& state)
{
    BenchReceiver receiver;
    int answers = 0;
    MultiplayerDispatcher dispatcher(receiver, [&](const online::OnlineText&) { ++answers; });
    const std::vector<online::OnlineText> messages = everyMessage();
    for (auto _ : state)
        for (const online::OnlineText& m : messages)
            benchmark::DoNotOptimize(dispatcher.dispatch(m.type, m.payload));
    // The list holds 19 messages, so 1000 iterations report 19000 items and the rate reads as
    // messages per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(messages.size()));
    // This is the total over all iterations, so it grows with the iteration count.
    state.counters["answers"] = answers;
}
BENCHMARK(BM_OnlineReadAndDispatchEachId);

// The server echoes what it receives and the client waits for the echo, so one iteration covers
// two sends and two receipts.
static void BM_OnlinePeerLinkRoundTrip(benchmark::State& state)
{
    engine::setLogToStderr(false);
    host::PeerLink server, client;
    std::string echoed;
    host::PeerLink::Callbacks serverCb, clientCb;
    serverCb.message = [&](int id, const std::string& payload) {
        // The callback gets the id and payload apart, so they are joined again as a message: id 4
        // with payload "abc" goes back as "4:abc".
        server.send(std::to_string(id) + ":" + payload);
    };
    // A non-empty payload is the sign of arrival, so the text sent must carry one; an empty echo
    // would leave the loop below waiting.
    clientCb.message = [&](int, const std::string& payload) { echoed = payload; };
    server.setCallbacks(serverCb);
    client.setCallbacks(clientCb);
    server.configureListen(0);
    // The server asks first because the client needs its bound port to join.
    server.askForOpponent();
    client.configureJoin("127.0.0.1", server.boundPort());
    client.askForOpponent();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(server.isReported() && client.isReported()) &&
           std::chrono::steady_clock::now() < until)
    {
        server.poll();
        client.poll();
    }
    if (!client.isReported())
    {
        state.SkipWithError("the two peer links did not connect");
        return;
    }
    const std::string text = online::deliveryMessage({}).text();
    for (auto _ : state)
    {
        // Without this the previous echo would still be there and the wait would end at once.
        echoed.clear();
        client.send(text);
        while (echoed.empty())
        {
            // The server is polled in the same loop because the echo depends on it; polling the
            // client alone would not move the message on.
            server.poll();
            client.poll();
        }
    }
    engine::setLogToStderr(true);
}
BENCHMARK(BM_OnlinePeerLinkRoundTrip)->Unit(benchmark::kMicrosecond);
