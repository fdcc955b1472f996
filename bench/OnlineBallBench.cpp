// Online play ball by ball: the in-match overlay's step in a waiting state that
// pings (play paused, the ping sent every half second), and one ball's messages
// between two peer links over loopback (the delivery out, the shot and the
// outcome back).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "PeerLink.h"
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "match/CanvasLayer.h"
#include "multiplayer/MultiplayerCodec.h"

// Only the overlay's own update() is timed; the scene, game mode and handler are set up once
// before the loop. Pings are counted through the JavaCall handler, which sees each call and
// answers with an empty result.
static void BM_OnlineOverlayStepWhileWaitingForTheOutcome(benchmark::State& state)
{
    engine::setLogToStderr(false);
    // The process id in the name keeps two runs at the same time from sharing, and at the end
    // deleting, one directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench_online_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
    engine::FileUtils::getInstance()->setWritablePath(dir.string());
    engine::Director::getInstance()->reset();
    MainstateManager::resetInstanceForTests();
    MainstateManager* m = MainstateManager::getInstance();
    m->setGameMode(MULTIPLAYER);
    m->setIsUserBatting(false);
    int sent = 0;
    engine::JavaCall::setHandler([&](const engine::JavaCallInfo& call) {
        // The comparison adds 1 for a sendData call and 0 for any other.
        sent += call.method == "sendData";
        return engine::JavaResult{};
    });
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // The scene change takes effect in the main loop, so one step runs before the overlay is
    // added.
    engine::Director::getInstance()->mainLoop(0.016f);
    CanvasLayer* overlay = CanvasLayer::create();
    scene->addChild(overlay);
    overlay->setCavasState(CANVAS_WAITING_FOR_OUTCOME);
    for (auto _ : state) overlay->update();
    state.counters["pings"] = sent;
    // The handler holds a reference to the local counter, so it must be gone before this function
    // returns.
    engine::JavaCall::clearHandlers();
    engine::Director::getInstance()->reset();
    MainstateManager::resetInstanceForTests();
    // The saving thread may still be writing there: let it finish first.
    recordio::waitUntilOnDisk();
    // With an error code the removal does not throw, so a leftover directory does not end the run.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::setLogToStderr(true);
}
BENCHMARK(BM_OnlineOverlayStepWhileWaitingForTheOutcome);

// One iteration is one ball: a delivery out, then a shot and an outcome back. Both links are
// driven from this thread by polling them in turn.
static void BM_OnlineOneBallOfMessagesOverLoopback(benchmark::State& state)
{
    engine::setLogToStderr(false);
    host::PeerLink bowler, batter;
    int outcomes = 0;
    host::PeerLink::Callbacks bowlerCb, batterCb;
    const std::string shot = online::shotMessage({}).text();
    const std::string outcome = online::outcomeMessage({4, 1, false, false, 27, 13, 1}).text();
    // The batting side answers a delivery with its shot and, at its dead ball,
    // the outcome.
    batterCb.message = [&](int id, const std::string&) {
        if (id == MESSAGE_DELIVERY)
        {
            batter.send(shot);
            batter.send(outcome);
        }
    };
    // The shot also arrives here but adds nothing, so one ball raises the count by exactly 1.
    bowlerCb.message = [&](int id, const std::string&) { outcomes += id == MESSAGE_BALL_OUTCOME; };
    bowler.setCallbacks(bowlerCb);
    batter.setCallbacks(batterCb);
    // Port 0 lets the system pick a free port; boundPort() then tells the joining side which one
    // it was.
    bowler.configureListen(0);
    bowler.askForOpponent();
    batter.configureJoin("127.0.0.1", bowler.boundPort());
    batter.askForOpponent();
    // The limit turns a failed connection into a skipped benchmark instead of an endless wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(bowler.isReported() && batter.isReported()) &&
           std::chrono::steady_clock::now() < until)
    {
        bowler.poll();
        batter.poll();
    }
    if (!batter.isReported())
    {
        state.SkipWithError("the two peer links did not connect");
        return;
    }
    online::DeliveryMessage d;
    d.speed = 520;
    for (auto _ : state)
    {
        ++d.ballIndex;
        // Read before the send, so the wait below ends on this ball's outcome and not on an
        // earlier one.
        const int before = outcomes;
        bowler.send(online::deliveryMessage(d).text());
        while (outcomes == before)
        {
            bowler.poll();
            batter.poll();
        }
    }
    engine::setLogToStderr(true);
}
BENCHMARK(BM_OnlineOneBallOfMessagesOverLoopback)->Unit(benchmark::kMicrosecond);
