// The desktop Java side wired to the game's own bridge: the game's relays reach it
// through JavaCall, and its answers come back through the incoming bridge functions
// on the engine thread, as on a device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DesktopJavaSide.h"
#include "PeerLink.h"
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace fs = std::filesystem;
using host::DesktopJavaSide;

namespace {
class BridgeWiring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::clearLog();
        folder_ = fs::temp_directory_path() / ("host_bridge_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::FileUtils::getInstance()->setWritablePath(folder_.string());
        engine::FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
        engine::Director::getInstance()->reset();
        engine::JavaCall::clearHandlers();
        engine::JavaCall::clearRecordedCalls();
        MainstateManager::resetInstanceForTests();
    }
    void TearDown() override
    {
        engine::JavaCall::clearHandlers();
        MainstateManager::resetInstanceForTests();
        engine::Director::getInstance()->reset();
        recordio::waitUntilOnDisk();  // the saves land before their folder goes
        recordio::forgetUnsavedForTests();
        fs::remove_all(folder_);
        engine::setLogToStderr(true);
    }
    fs::path folder_;
};
}  // namespace

TEST_F(BridgeWiring, AnswersReachTheStateManagerNextFrame)
{
    struct Case
    {
        DesktopJavaSide::Settings settings;
        bool internet;
        bool signedIn;
    };
    const Case cases[] = {{{true, true, true}, true, true}, {{false, false, true}, false, false}};
    for (const Case& c : cases)
    {
        MainstateManager::resetInstanceForTests();
        DesktopJavaSide side(c.settings, DesktopJavaSide::bridgeIncoming(), nullptr);
        side.install();
        MainstateManager* msm = MainstateManager::getInstance();
        msm->setInternetConnectionAvailable(!c.internet);
        msm->checkForInternetConnection();
        msm->registerGoogleSignIn();
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        EXPECT_EQ(msm->getInternetConnectionAvailable(), c.internet);
        EXPECT_EQ(msm->getIsSignInGoogle(), c.signedIn);
        EXPECT_TRUE(engine::logContains(
            "java: com/quenza/farrowline/MainActivity.checkNetworkAvailability"));
        EXPECT_TRUE(
            engine::logContains("java: com/quenza/farrowline/MainActivity.makeTamberSignIn"));
    }
}

TEST_F(BridgeWiring, PeerLinkEventsArePostedToTheEngineThread)
{
    // The other side is a bare listener in this process; this side joins it when
    // the game asks for an opponent.
    host::PeerLink server, link;
    int serverDisconnects = 0;
    host::PeerLink::Callbacks cb;
    cb.disconnected = [&] { ++serverDisconnects; };
    server.setCallbacks(cb);
    server.configureListen(0);
    ASSERT_TRUE(server.askForOpponent());
    link.configureJoin("127.0.0.1", server.boundPort());
    DesktopJavaSide side({}, DesktopJavaSide::bridgeIncoming(), &link);
    side.install();
    MainstateManager* msm = MainstateManager::getInstance();
    ASSERT_TRUE(msm->getIsServer());
    msm->registerMultiplayer();
    ASSERT_TRUE(link.isStarted());

    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!link.isReported() && std::chrono::steady_clock::now() < until)
    {
        server.poll();
        side.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(link.isReported());
    // The role is reported, but only acted on by the engine's next frame.
    EXPECT_TRUE(msm->getIsServer());
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_FALSE(msm->getIsServer());

    // Leaving online play closes the link; the other side hears it.
    msm->quitMultiplayer();
    EXPECT_FALSE(link.isStarted());
    until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (serverDisconnects == 0 && std::chrono::steady_clock::now() < until) server.poll();
    EXPECT_EQ(serverDisconnects, 1);
    EXPECT_TRUE(
        engine::logContains("java: com/quenza/farrowline/MainActivity.intializeMultiplayer"));
}
