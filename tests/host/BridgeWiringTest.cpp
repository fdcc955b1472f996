// The desktop Java side wired to the game's own bridge: the game's relays reach it
// through JavaCall, and its answers come back through the incoming bridge functions
// on the engine thread, as on a device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "DesktopJavaSide.h"
#include "core/MainstateManager.h"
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
