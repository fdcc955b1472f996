#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DesktopJavaSide.h"
#include "PeerLink.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"

using host::DesktopJavaSide;
using host::PeerLink;

namespace {
const char* const kActivity = "com/quenza/farrowline/MainActivity";
const char* const kMessages = "com/quenza/farrowline/MessageHelper";

// What the stand-in reported back, in order.
struct Recorder
{
    std::vector<std::string> events;

    // The callbacks hold a pointer to this Recorder, so it must stay where it is and outlive the
    // side that gets them. The tests declare the Recorder before the side, which makes it the
    // later of the two to be destroyed.
    DesktopJavaSide::Incoming incoming()
    {
        DesktopJavaSide::Incoming in;
        in.internetStatus = [this](bool v) {
            events.push_back(std::string("internet ") + (v ? "1" : "0"));
        };
        in.signIn = [this](bool v) { events.push_back(std::string("signIn ") + (v ? "1" : "0")); };
        in.rewardSuccess = [this](bool v) {
            events.push_back(std::string("reward ") + (v ? "1" : "0"));
        };
        in.serverRole = [this](bool v) {
            events.push_back(std::string("server ") + (v ? "1" : "0"));
        };
        in.multiplayerConnected = [this]() { events.push_back("connected"); };
        // The space after the number is written even for an empty payload: id 12 with no text is
        // recorded as "data 12 ".
        in.multiplayerData = [this](int id, const std::string& p) {
            events.push_back("data " + std::to_string(id) + " " + p);
        };
        in.opponentLeft = [this]() { events.push_back("left"); };
        return in;
    }
};

class DesktopJavaSideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::clearLog();
        engine::JavaCall::clearHandlers();
        engine::JavaCall::clearRecordedCalls();
    }
    void TearDown() override
    {
        // The side a test installed was a local and is gone by now, so no handler may stay behind
        // for the next test.
        engine::JavaCall::clearHandlers();
        engine::setLogToStderr(true);
    }
};

// Polls every side once per round before asking done, so both ends of a link move forward on this
// one thread. Returns true as soon as done holds, or false after about two seconds, which keeps a
// lost connection from hanging the test.
bool pollUntil(std::vector<DesktopJavaSide*> sides, const std::function<bool()>& done)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until)
    {
        for (auto* s : sides) s->poll();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
}  // namespace

TEST_F(DesktopJavaSideTest, AnswersFollowTheSettingsAndEveryCallIsLogged)
{
    struct Case
    {
        DesktopJavaSide::Settings settings;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{true, true, true}, {"internet 1", "signIn 1", "reward 1", "signIn 0"}},
        {{false, false, false}, {"internet 0", "signIn 0", "reward 0", "signIn 0"}},
    };
    for (const Case& c : cases)
    {
        Recorder rec;
        DesktopJavaSide side(c.settings, rec.incoming(), nullptr);
        side.install();
        engine::JavaCall::callStaticVoid(kActivity, "checkNetworkAvailability", "()V");
        engine::JavaCall::callStaticVoid(kActivity, "makeTamberSignIn", "()V");
        engine::JavaCall::callStaticVoid(kActivity, "showRequestedRewardVideo", "()V");
        // Signing out answers "signIn 0" whatever the settings say, so both cases end with it,
        // even the one that grants sign-in.
        engine::JavaCall::callStaticVoid(kActivity, "signOutFromTamber", "()V");
        // Calls with nothing to answer only log.
        engine::JavaCall::callStaticVoid(kActivity, "showBannerAd", "(I)V", {1});
        engine::JavaCall::callStaticVoid(kActivity, "unlockAchievement", "(Ljava/lang/String;)V",
                                         {std::string("ach_first")});
        engine::JavaCall::callStaticVoid(kActivity, "shareToFriends", "()V");
        EXPECT_EQ(rec.events, c.expected);
        EXPECT_TRUE(engine::logContains("java: com/quenza/farrowline/MainActivity.showBannerAd 1"));
        EXPECT_TRUE(engine::logContains(
            "java: com/quenza/farrowline/MainActivity.unlockAchievement \"ach_first\""));
        EXPECT_TRUE(engine::logContains("java: com/quenza/farrowline/MainActivity.shareToFriends"));
        EXPECT_FALSE(engine::logContains("JavaCall unhandled"));
    }
}

TEST(DesktopJavaSideLog, TextArgumentsStayOnOneLine)
{
    // The signature names one string but three arguments are given, and all three are expected in
    // the line. Only the text is quoted: its quotes and backslash get a backslash, the line break
    // becomes \n and the byte 1 becomes \x01, while 3 and true stay bare.
    engine::JavaCallInfo call{kMessages,
                              "sendData",
                              "(Ljava/lang/String;)V",
                              {std::string("7:say \"hi\"\nback\\slash\x01"), 3, true}};
    EXPECT_EQ(DesktopJavaSide::logLine(call),
              "java: com/quenza/farrowline/MessageHelper.sendData "
              "\"7:say \\\"hi\\\"\\nback\\\\slash\\x01\" 3 true");
}

TEST_F(DesktopJavaSideTest, OnlineWithoutAPeerLinkFindsNoOpponent)
{
    Recorder rec;
    DesktopJavaSide side({}, rec.incoming(), nullptr);
    side.install();
    engine::JavaCall::callStaticVoid(kActivity, "intializeMultiplayer", "()V");
    engine::JavaCall::callStaticVoid(kMessages, "sendData", "(Ljava/lang/String;)V",
                                     {std::string("3:1")});
    // Polling must also work with a null link, and must not bring a late answer to either call.
    side.poll();
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(engine::logContains("no peer link"));
}

TEST_F(DesktopJavaSideTest, TwoSidesPlayOverThePeerLink)
{
    // The sides are given pointers to these links and callbacks into the recorders, so both are
    // declared first and outlive the sides.
    PeerLink serverLink, clientLink;
    // Port 0 lets the system pick a free port. The real number can be read from boundPort only
    // once the listener is open, which is why the client is configured after the server's request.
    serverLink.configureListen(0);
    Recorder serverRec, clientRec;
    DesktopJavaSide serverSide({}, serverRec.incoming(), &serverLink);
    DesktopJavaSide clientSide({}, clientRec.incoming(), &clientLink);

    // Each side's game asks for an opponent; the listener opens on the server's request.
    serverSide.handle({kActivity, "intializeMultiplayer", "()V", {}});
    ASSERT_TRUE(serverLink.isStarted());
    clientLink.configureJoin("127.0.0.1", serverLink.boundPort());
    clientSide.handle({kActivity, "intializeMultiplayer", "()V", {}});
    // Each side should hear two things, its role and then the connection. The counts are compared
    // for equality, so a surplus event arriving in the same round makes the wait fail.
    ASSERT_TRUE(pollUntil({&serverSide, &clientSide}, [&] {
        return serverRec.events.size() == 2 && clientRec.events.size() == 2;
    }));
    EXPECT_EQ(serverRec.events, (std::vector<std::string>{"server 1", "connected"}));
    EXPECT_EQ(clientRec.events, (std::vector<std::string>{"server 0", "connected"}));

    // The outgoing message call reaches the other side's incoming data callback.
    clientSide.handle({kMessages, "sendData", "(Ljava/lang/String;)V", {std::string("3:1,2")}});
    serverSide.handle({kMessages, "sendData", "(Ljava/lang/String;)V", {std::string("12:")}});
    ASSERT_TRUE(pollUntil({&serverSide, &clientSide}, [&] {
        return serverRec.events.size() == 3 && clientRec.events.size() == 3;
    }));
    // The text before the colon is the id and the rest is the payload: "3:1,2" arrives as id 3
    // with "1,2", and "12:" as id 12 with nothing.
    EXPECT_EQ(serverRec.events[2], "data 3 1,2");
    EXPECT_EQ(clientRec.events[2], "data 12 ");

    // Leaving online play closes the link; the other side hears the opponent leave.
    clientSide.handle({kActivity, "exitMultiplayer", "()V", {}});
    ASSERT_TRUE(pollUntil({&serverSide}, [&] { return serverRec.events.size() == 4; }));
    EXPECT_EQ(serverRec.events[3], "left");
    // The side that leaves gets no event for its own exit, so its count stays at three.
    EXPECT_EQ(clientRec.events.size(), 3u);

    // Both games look for an opponent again and find each other again.
    serverSide.handle({kActivity, "intializeMultiplayer", "()V", {}});
    clientSide.handle({kActivity, "intializeMultiplayer", "()V", {}});
    // The client link keeps the port from its first join, so the server has to be found there
    // again. Role and connection are reported anew on both sides: the server goes from 4 events to
    // 6, and the client, which never recorded a "left", from 3 to 5.
    ASSERT_TRUE(pollUntil({&serverSide, &clientSide}, [&] {
        return serverRec.events.size() == 6 && clientRec.events.size() == 5;
    }));
    EXPECT_EQ(serverRec.events[5], "connected");
    EXPECT_EQ(clientRec.events[4], "connected");
}

TEST_F(DesktopJavaSideTest, TheNetworkStatusIsReportedOnceTheGameHasStarted)
{
    for (bool internet : {true, false})
    {
        Recorder rec;
        DesktopJavaSide::Settings settings;
        settings.internet = internet;
        DesktopJavaSide side(settings, rec.incoming(), nullptr);
        // The report comes at once, without install, a poll or a call from the game, and a missing
        // network is reported too instead of being passed over.
        side.reportNetworkStatus();
        EXPECT_EQ(rec.events, std::vector<std::string>{internet ? "internet 1" : "internet 0"});
    }
}
