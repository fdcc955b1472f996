// The Java bridge (both directions) and the state manager's relays.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "CoreFixture.h"
#include "core/JavaBridge.h"
#include "core/MultiplayerManager.h"

namespace {
// Checks the calls that cross between the game core and its Java side. Outgoing tests call the
// manager or a free function and read back what engine::JavaCall recorded, so no Java needs to
// run. Incoming tests call the javabridge functions, some from a second thread, and then run
// frame(), because the calls act on the engine thread. Tests that need a match install a
// RecordingListener through matchlink hooks and read what reached it. The clock tests change the
// TZ variable of the whole process and put it back afterwards.
std::string argText(const engine::JavaArg& a)
{
    // get_if gives null when the variant holds another type, so the checks can be tried one after
    // the other without an exception.
    if (auto s = std::get_if<std::string>(&a))
        return *s;
    if (auto i = std::get_if<int>(&a))
        return std::to_string(*i);
    if (auto b = std::get_if<bool>(&a))
        return *b ? "true" : "false";
    // The value of a float is not turned into text, so a row with a float argument could check
    // only its place in the list.
    return "float";
}
}  // namespace

class BridgeTest : public CoreTest
{
protected:
    // Installs a running match whose root is `listener`.
    void runMatch(RecordingListener& listener)
    {
        matchlink::Hooks h;
        h.pitchViewExists = [] { return true; };
        // The listener is captured by reference, so it must outlive every call of this hook. The
        // tests keep it as a local of the test body.
        h.runningMatchListener = [&listener] {
            return static_cast<MultiplayerManager*>(&listener);
        };
        matchlink::setHooks(h);
    }

    // Gives an empty JavaCallInfo when nothing was recorded, since back() on an empty vector is
    // undefined.
    engine::JavaCallInfo lastCall() const
    {
        auto calls = engine::JavaCall::recordedCalls();
        return calls.empty() ? engine::JavaCallInfo{} : calls.back();
    }
};

// Each row makes one call and states the class, method, JNI signature and arguments that must
// result from it.
TEST_F(BridgeTest, OutgoingRelaysCallTheJavaSideExactly)
{
    MainstateManager* m = manager();
    struct Case
    {
        std::function<void()> call;
        const char* cls;
        const char* method;
        // A JNI signature lists the parameter types in brackets and then the return type:
        // (Ljava/lang/String;I)V takes a String and an int and returns nothing.
        const char* signature;
        // The arguments as argText writes them. The int 1 and the string "1" look the same here,
        // so the signature is what tells them apart. The order is the Java method's:
        // requestProfilePicture(1, "abc") must arrive as "abc", "1".
        std::vector<std::string> args;
    } cases[] = {
        {[m] { m->showInterstitialAds(5); },
         "com/quenza/farrowline/MainActivity",
         "showAd",
         "()V",
         {}},
        {[m] { m->showBannerAds(1); },
         "com/quenza/farrowline/MainActivity",
         "showBannerAd",
         "(I)V",
         {"1"}},
        {[m] { m->hideBannerAds(); },
         "com/quenza/farrowline/MainActivity",
         "hideBannerAd",
         "()V",
         {}},
        {[m] { m->onShowRewardedVideoAd(); },
         "com/quenza/farrowline/MainActivity",
         "showRequestedRewardVideo",
         "()V",
         {}},
        {[m] { m->shareMyGame(); },
         "com/quenza/farrowline/MainActivity",
         "shareToFriends",
         "()V",
         {}},
        {[m] { m->shareScreenOnFb("/tmp/p.png"); },
         "com/dalvo/skyvale/FacebookAppIntegration",
         "sharePhoto",
         "(Ljava/lang/String;)V",
         {"/tmp/p.png"}},
        {[m] { m->likeSkyvaleOnFacebook(); },
         "com/quenza/farrowline/MainActivity",
         "fbLikeSkyvale",
         "()V",
         {}},
        {[m] { m->openInvites(); },
         "com/quenza/farrowline/MainActivity",
         "onOpenInvites",
         "()V",
         {}},
        {[m] { m->openFbInvites(); },
         "com/dalvo/skyvale/FacebookAppIntegration",
         "showAppInvite",
         "()V",
         {}},
        {[m] { m->rateUsOnStore(); },
         "com/quenza/farrowline/MainActivity",
         "rateUsOnPlayStoreNative",
         "()V",
         {}},
        {[m] { m->sendScreenId("Shop Menu Screen"); },
         "com/quenza/farrowline/MainActivity",
         "sendScreenReport",
         "(Ljava/lang/String;)V",
         {"Shop Menu Screen"}},
        {[m] { m->onUnlockAchievement("ach1"); },
         "com/quenza/farrowline/MainActivity",
         "unlockAchievement",
         "(Ljava/lang/String;)V",
         {"ach1"}},
        {[m] { m->onIncrementAchievement("ach2", 3); },
         "com/quenza/farrowline/MainActivity",
         "incrementAchievement",
         "(Ljava/lang/String;I)V",
         {"ach2", "3"}},
        {[m] { m->onShowAllAchievements(); },
         "com/quenza/farrowline/MainActivity",
         "showAllAchievements",
         "()V",
         {}},
        {[m] { m->registerGoogleSignIn(); },
         "com/quenza/farrowline/MainActivity",
         "makeTamberSignIn",
         "()V",
         {}},
        {[m] { m->registerGoogleSignOut(); },
         "com/quenza/farrowline/MainActivity",
         "signOutFromTamber",
         "()V",
         {}},
        {[m] { m->openFacebookLogin(); },
         "com/quenza/farrowline/MainActivity",
         "loginFacebook",
         "()V",
         {}},
        {[m] { m->submitFacebookScore(77); },
         "com/dalvo/skyvale/FacebookAppIntegration",
         "submitScore",
         "(I)V",
         {"77"}},
        {[m] { m->showFacebookScores(); },
         "com/dalvo/skyvale/FacebookAppIntegration",
         "loadScore",
         "()V",
         {}},
        {[m] { m->requestProfilePicture(1, "abc"); },
         "com/dalvo/skyvale/FacebookAppIntegration",
         "getFbProfilePicUrl",
         "(Ljava/lang/String;I)V",
         {"abc", "1"}},
        {[m] { m->registerMultiplayer(); },
         "com/quenza/farrowline/MainActivity",
         "intializeMultiplayer",
         "()V",
         {}},
        {[m] { m->quitMultiplayer(); },
         "com/quenza/farrowline/MainActivity",
         "exitMultiplayer",
         "()V",
         {}},
        {[m] { m->checkForInternetConnection(); },
         "com/quenza/farrowline/MainActivity",
         "checkNetworkAvailability",
         "()V",
         {}},
        {[] { showLeaderboard(); },
         "com/quenza/farrowline/MainActivity",
         "showLeaderboard",
         "()V",
         {}},
        {[] { submitScore(12); },
         "com/quenza/farrowline/MainActivity",
         "submitScore",
         "(I)V",
         {"12"}},
        {[] { showToast("hi"); },
         "com/quenza/farrowline/MainActivity",
         "showToastMsg",
         "(Ljava/lang/String;)V",
         {"hi"}},
        {[] { sendGameEventReport("a", "b"); },
         "com/quenza/farrowline/MainActivity",
         "sendEventReport",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {"a", "b"}},
    };
    for (const Case& c : cases)
    {
        // Recorded calls pile up, so they are cleared for each row; otherwise the count of one
        // below would fail from the second row on.
        engine::JavaCall::clearRecordedCalls();
        c.call();
        auto calls = engine::JavaCall::recordedCalls();
        // An assertion, not an expectation: with no recorded call, calls[0] below would read past
        // the end.
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].classPath, c.cls);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, c.signature) << c.method;
        std::vector<std::string> args;
        for (const auto& a : calls[0].args) args.push_back(argText(a));
        EXPECT_EQ(args, c.args) << c.method;
    }
    // Only the recorded calls were cleared in the loop, not the log, so lines written by earlier
    // rows can still be found here.
    EXPECT_TRUE(engine::logContains("showInterstitialAd"));
    EXPECT_TRUE(engine::logContains("MainstateManager :: submitFacebookScore=>77"));
    EXPECT_TRUE(engine::logContains("JNI sendGameEventReport"));
    // With nothing on the Java side answering, the calls have no effect and
    // the game runs on.
    m->sendEventReport("a", "b");
    EXPECT_TRUE(engine::logContains("sendEventReport"));
}

// A message travels as "id:payload". Outside the online mode it is written to the log but not
// handed to Java.
TEST_F(BridgeTest, MessagesAreFramedAndSentOnlyOnline)
{
    MainstateManager* m = manager();
    m->sendMessage(5, "1,2");
    EXPECT_TRUE(callsTo("sendData").empty());
    // The log line carries the framed text even though nothing was sent.
    EXPECT_TRUE(engine::logContains("MaintateManager :: sending msg =5:1,2"));
    m->sendMessage("7:1");
    EXPECT_TRUE(callsTo("sendData").empty());

    ASSERT_TRUE(m->setGameMode(MULTIPLAYER));
    m->sendMessage(3, "1,2");
    // An empty payload keeps its colon, giving "12:", so the id can still be split off.
    m->sendMessage(12, "");
    // The one-argument form takes text that is already framed and passes it on unchanged.
    m->sendMessage("7:1");
    auto sent = callsTo("sendData");
    // Three, not five: the two messages from before the mode change were dropped, not held back
    // for later.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].classPath, "com/quenza/farrowline/MessageHelper");
    EXPECT_EQ(sent[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(std::get<std::string>(sent[0].args[0]), "3:1,2");
    EXPECT_EQ(std::get<std::string>(sent[1].args[0]), "12:");
    EXPECT_EQ(std::get<std::string>(sent[2].args[0]), "7:1");
}

// Calls made on a Java thread wait in a queue until the engine's next frame, and then run in the
// order they were made.
TEST_F(BridgeTest, IncomingCallsRunOnTheEngineThreadInOrder)
{
    MainstateManager* m = manager();
    RecordingListener listener;
    runMatch(listener);
    std::thread javaThread([] {
        javabridge::onMultiplayerData(3, "x,y");
        javabridge::onMultiplayerData(4, "");
        javabridge::internetStatus(true);
        javabridge::onServerRole(false);
        javabridge::setFacebookUserName("Sam");
        javabridge::setUserProfilePicId("pic42");
        javabridge::onProfilePicUrl(1, "http://127.0.0.1/o.png");
    });
    // Joining first makes sure that all seven calls have been queued, so the checks below do not
    // race with the thread.
    javaThread.join();
    // Nothing has acted yet: the calls wait for the engine thread.
    EXPECT_TRUE(listener.messages.empty());
    EXPECT_FALSE(m->getInternetConnectionAvailable());
    // A single frame must empty the whole queue, as all the results are checked right after it.
    frame();
    ASSERT_EQ(listener.messages.size(), 2u);
    EXPECT_EQ(listener.messages[0], std::make_pair(3, std::string("x,y")));
    // An empty payload is still a message and must be delivered.
    EXPECT_EQ(listener.messages[1], std::make_pair(4, std::string()));
    EXPECT_TRUE(m->getInternetConnectionAvailable());
    EXPECT_FALSE(m->getIsServer());
    EXPECT_EQ(m->getFacebookUserName(), "Sam");
    EXPECT_EQ(m->getUserProfilePicId(), "pic42");
    // Picture type 1 is the opponent's; type 0, used in a later test, is the user's.
    EXPECT_EQ(m->getOpponentProfilePicUrl(), "http://127.0.0.1/o.png");
}

// Follows the same link events first without a match, then with one, and then with an online match
// in play.
TEST_F(BridgeTest, LinkEventsReachOnlyARunningMatch)
{
    MainstateManager* m = manager();
    RecordingListener listener;
    // No hooks are installed yet, so the manager finds no listener; it logs the message and lets
    // it go.
    m->onMessageRecieved(3, "dropped");
    EXPECT_TRUE(engine::logContains("multiplayer message 3 dropped"));
    // The connection callback signs both accounts in, also with no match to tell.
    EXPECT_FALSE(m->getIsSignInGoogle());
    EXPECT_FALSE(m->getIsSignInFacebook());
    javabridge::onMultiplayerConnected();
    frame();
    EXPECT_TRUE(m->getIsSignInGoogle());
    EXPECT_TRUE(m->getIsSignInFacebook());

    runMatch(listener);
    // The manager is called directly here, not through the bridge, so no frame is needed before
    // the checks.
    m->onMessageRecieved(3, "a");
    m->onMultiplayerConnected();
    EXPECT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.connected, 1);
    EXPECT_EQ(m->getMultiplayerListener(), &listener);  // found and kept

    // Disconnection counts only in an online match.
    m->opponentDisconnected();
    // A match is running but the mode is not MULTIPLAYER yet, so the listener must hear nothing.
    EXPECT_EQ(listener.disconnected, 0);
    ASSERT_TRUE(m->setGameMode(MULTIPLAYER));
    m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    // Set by hand after the state switch, so the counts below do not depend on whether the switch
    // kept the listener found earlier.
    m->setMultiplayerListener(&listener);
    m->opponentDisconnected();
    EXPECT_EQ(listener.disconnected, 1);
    // The same event by way of the bridge takes effect only in the next frame, and raises the
    // count from 1 to 2.
    javabridge::opponentLeft();
    frame();
    EXPECT_EQ(listener.disconnected, 2);
}

// A Google sign-in report, good or bad, changes only the sign-in flag: the opponent is not
// reported as gone and the state stays STATE_INGAME.
TEST_F(BridgeTest, SignInReportsLeaveARunningOnlineMatchAlone)
{
    MainstateManager* m = manager();
    RecordingListener listener;
    runMatch(listener);
    ASSERT_TRUE(m->setGameMode(MULTIPLAYER));
    m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    m->onGoogleSignInSuccess(true);
    EXPECT_TRUE(m->getIsSignInGoogle());
    m->onGoogleSignInSuccess(false);
    EXPECT_FALSE(m->getIsSignInGoogle());
    EXPECT_EQ(listener.disconnected, 0);
    EXPECT_EQ(m->getCurrentGameState(), STATE_INGAME);
    EXPECT_TRUE(engine::logContains("onGoogleSignInSuccess = 1"));
    m->onFacebookSignInSucess(true);
    EXPECT_TRUE(m->getIsSignInFacebook());
}

// One request is good for one payment, however many success reports arrive.
TEST_F(BridgeTest, RewardThroughTheBridgePaysOnlyForARequestedVideo)
{
    MainstateManager* m = manager();
    std::thread([] { javabridge::rewardSuccess(true); }).join();
    frame();
    // The starting balance of 5000 is unchanged, because no video had been asked for.
    EXPECT_EQ(m->getUserEarnedCoins(), 5000);
    m->onShowRewardedVideoAd();
    // Both reports are queued before the frame runs. Only the first pays, so 5000 + 25 = 5025 and
    // not 5050.
    std::thread([] {
        javabridge::rewardSuccess(true);
        javabridge::rewardSuccess(true);
    }).join();
    frame();
    EXPECT_EQ(m->getUserEarnedCoins(), 5025);
}

TEST_F(BridgeTest, ProfilePicturesSocialDataAndOpponentSquad)
{
    MainstateManager* m = manager();
    m->onRecievedProfilePicUrl(0, "u");
    // Type 2 belongs to neither side: it is logged, but both stored addresses stay as they were.
    m->onRecievedProfilePicUrl(2, "ignored");
    EXPECT_EQ(m->getUserProfilePicUrl(), "u");
    EXPECT_EQ(m->getOpponentProfilePicUrl(), "");
    EXPECT_TRUE(engine::logContains("profile pic url => type = 2, url = ignored"));

    struct JsonCase
    {
        const char* text;
        bool parses;
        // True only when the top level is an object whose "data" is an array. The bare array [1,2]
        // parses but does not count.
        bool array;
    } json[] = {{"not json", false, false},
                {"{\"data\": 5}", true, false},
                {"{\"data\": []}", true, true},
                {"[1,2]", true, false}};
    for (const JsonCase& c : json)
    {
        // The rows also check that lines are absent, so text left by the row before must go first.
        engine::clearLog();
        m->sendFacebookData(c.text);
        EXPECT_TRUE(engine::logContains(std::string("MainstateManager => ") + c.text));
        EXPECT_EQ(engine::logContains("ERROR => Parsing Json"), !c.parses) << c.text;
        EXPECT_EQ(engine::logContains("Parsing Success..."), c.parses) << c.text;
        // Text that does not parse must give the parse error alone, without the complaint about
        // the array.
        EXPECT_EQ(engine::logContains("Not an ArraY"), c.parses && !c.array) << c.text;
    }
    // There is nothing to compare: the check is that a null text returns without a crash.
    m->sendFacebookData(nullptr);

    // Fills the other side with eleven placeholder players, named by index from "Player 0" to
    // "Player 10".
    m->clearMultiplayerTeamData();
    std::vector<PLayerDetails> ai = m->getAiteamData();
    ASSERT_EQ(ai.size(), 11u);
    EXPECT_EQ(ai[0].name, "Player 0");
    EXPECT_EQ(ai[10].name, "Player 10");
    EXPECT_EQ(ai[5].bowlType, "M");
    // Valid indices are 0 to 10. These two lie just outside each end and must neither be stored
    // nor make the list longer.
    m->onRecievedPlayerData(11, "Out Of Range", 40, 40, "L", "L", "F");
    m->onRecievedPlayerData(-1, "Out Of Range", 40, 40, "L", "L", "F");
    // Mixes good and bad fields from a peer. The good ones are kept, NAN is replaced by a finite
    // number and the unknown hand "sideways" becomes "R", so one bad field does not discard the
    // player.
    m->onRecievedPlayerData(2, "Peer Player", 41.5f, NAN, "L", "sideways", "OB");
    ai = m->getAiteamData();
    ASSERT_EQ(ai.size(), 11u);
    EXPECT_EQ(ai[2].name, "Peer Player");
    EXPECT_FLOAT_EQ(ai[2].battingAvg, 41.5f);
    EXPECT_TRUE(std::isfinite(ai[2].bowlingAvg));
    EXPECT_EQ(ai[2].battingHand, "L");
    EXPECT_EQ(ai[2].bowlingHand, "R");
    EXPECT_EQ(ai[2].bowlType, "OB");
    EXPECT_EQ(ai[2].playerRole, "BA");
}

// The year's seconds for given moments: the year's first second, a leap
// year's last, and a summer day in a zone that moved its clocks meanwhile.
TEST_F(BridgeTest, SecondsSinceTheYearStartedForGivenMoments)
{
    struct Case
    {
        const char* zone;
        std::time_t now;  // seconds since 1970 (UTC)
        // Seconds since local midnight on 1 January. For 2026-03-01 12:00 that is 31 + 28 whole
        // days plus 43200 seconds; the last second of leap year 2024 has 365 whole days before it,
        // not 364.
        double expected;
    } cases[] = {
        {"UTC", 1767225600, 0},                            // 2026-01-01 00:00:00
        {"UTC", 1767225610, 10},                           // 2026-01-01 00:00:10
        {"UTC", 1767225599, 364 * 86400.0 + 86399},        // 2025-12-31 23:59:59
        {"Europe/Berlin", 1767222010, 10},                 // 2026-01-01 00:00:10 local
        {"UTC", 1772366400, (31 + 28) * 86400.0 + 43200},  // 2026-03-01 12:00:00
        {"UTC", 1735689599, 365 * 86400.0 + 86399},        // 2024-12-31 23:59:59
        // 2026-07-01 00:00 in Berlin (22:00 UTC the day before): an hour of
        // the 181 days was lost to summer time.
        {"Europe/Berlin", 1782856800, 181 * 86400.0 - 3600},
    };
    const char* oldZone = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv points to. From here on oldZone
    // serves only to tell whether TZ was set at all.
    std::string saved = oldZone ? oldZone : "";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.now));
        // Without its data file a zone is commonly read as UTC, and the row would fail for no
        // fault of the arithmetic: 1767222010 would be 23:00:10 on 31 December 2025 instead of ten
        // seconds into 2026.
        if (std::string(c.zone) != "UTC" &&
            !std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone))
        {
            std::printf("no time zone data for %s; its row is skipped\n", c.zone);
            continue;
        }
        setenv("TZ", c.zone, 1);
        // Makes the C library take up the new TZ value before local times are worked out.
        tzset();
        EXPECT_DOUBLE_EQ(MainstateManager::secondsSinceYearStart(c.now), c.expected);
    }
    // Later tests in this process share the environment. A variable that was not set has to be
    // removed, as setenv could only give it a value.
    if (oldZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(BridgeTest, ClocksAndOnlineColours)
{
    MainstateManager* m = manager();
    // The clock is the year's seconds of the moment it is asked, in the zone the
    // process runs in: it lies between the year's seconds of the moments just
    // before and just after (the table above pins the arithmetic on given dates).
    for (const char* zone : {"UTC", "Asia/Kolkata", "America/New_York"})
    {
        SCOPED_TRACE(zone);
        if (std::string(zone) != "UTC" &&
            !std::filesystem::exists(std::string("/usr/share/zoneinfo/") + zone))
            continue;
        const char* oldZone = std::getenv("TZ");
        const std::string saved = oldZone ? oldZone : "";
        setenv("TZ", zone, 1);
        tzset();
        // Leaves only this zone's time in the log, so the search below cannot find a line from the
        // zone before.
        engine::clearLog();
        std::time_t before = std::time(nullptr);
        const double t = m->logCurrentTime();
        std::time_t after = std::time(nullptr);
        const double from = MainstateManager::secondsSinceYearStart(before);
        const double to = MainstateManager::secondsSinceYearStart(after);
        // If the year turns between the two readings, the later one starts again near 0 and is
        // smaller than the earlier, so the range means nothing.
        if (to >= from)  // not across a new year's midnight
        {
            EXPECT_GE(t, from);
            EXPECT_LE(t, to);
        }
        char line[64];
        // Builds the line from the returned value, so the logged time and the returned time must
        // agree to six decimals.
        std::snprintf(line, sizeof line, "time = %f", t);
        EXPECT_TRUE(engine::logContains(line)) << line;
        if (oldZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    double a = MainstateManager::monotonicSeconds();
    double b = MainstateManager::monotonicSeconds();
    // Two readings may fall on the same tick, so equal values are allowed; only going backwards is
    // wrong.
    EXPECT_GE(b, a);
    EXPECT_EQ(MainstateManager::getMultiplayerUserJerseyColor().x, 160);
    EXPECT_EQ(MainstateManager::getMultiplayerUserStripeColor().y, 240);
    EXPECT_EQ(MainstateManager::getMultiplayerOpponentJerseyColor().z, 90);
    EXPECT_EQ(MainstateManager::getMultiplayerOpponentStripeColor().x, 0);
}
