// The Java bridge under a real JVM: the exported callbacks are called through
// Java's own native-method binding with real Java strings, and every outgoing
// call is looked up and invoked on small Java classes at the app's class paths.
#include "../core/CoreFixture.h"
#include "app/CricketApplication.h"
#include "core/JavaBridge.h"
#include "core/MultiplayerManager.h"

#if defined(CRICKET_HAVE_JVM)
#include <jni.h>

#include <cstdarg>
#include <thread>

namespace {
// JNI allows one VM in a process and cannot create another after it is destroyed, so the first one
// made is kept here for all tests and threads.
JavaVM* g_vm = nullptr;

// Returns the JNIEnv of the calling thread, or null when the VM cannot be created. A JNIEnv is
// valid only on its own thread, so it is asked for on each call and not stored with the VM.
// Creation has no lock: the first call must finish before another thread makes one, which SetUp()
// sees to.
JNIEnv* jvm()
{
    if (!g_vm)
    {
        // The option holds only a pointer into this string; being static, the text stays valid
        // after the function returns.
        static std::string classPath = std::string("-Djava.class.path=") + CRICKET_JNI_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        // Makes the JVM leave signals such as SIGINT and SIGTERM to the test process.
        options[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return nullptr;
    }
    JNIEnv* env = nullptr;
    // The thread that created the VM is attached already; any other thread is attached on its
    // first call here and has to detach itself before it ends.
    if (g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_EDETACHED)
        g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    return env;
}

// Calls a static method of one of the test's Java classes.
void callStatic(JNIEnv* env, const char* cls, const char* method, const char* sig, ...)
{
    // The ASSERT macros return from this helper only, so a failure is recorded while the calling
    // test carries on.
    jclass c = env->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID m = env->GetStaticMethodID(c, method, sig);
    ASSERT_NE(m, nullptr) << cls << "." << method << sig;
    // The compiler cannot check variadic arguments against sig, so callers spell out the JNI
    // types, as in jint(3) or jstring(nullptr).
    va_list ap;
    va_start(ap, sig);
    env->CallStaticVoidMethodV(c, m, ap);
    va_end(ap);
    // A pending Java exception must be noticed here, because most JNI functions may not be called
    // while one is waiting.
    ASSERT_FALSE(env->ExceptionCheck()) << method;
    env->DeleteLocalRef(c);
}

std::string javaCallLog(JNIEnv* env)
{
    jclass c = env->FindClass("com/quenza/farrowline/CallLog");
    jmethodID m = env->GetStaticMethodID(c, "joined", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
    const char* chars = env->GetStringUTFChars(s, nullptr);
    // The characters are copied first, as the pointer is no longer valid after the release.
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}
}  // namespace

// The JVM and the loaded library last for the whole process, while the game objects are set up for
// each test. The Java CallLog class also keeps its entries between tests, so SetUp() clears it.
class JvmBridgeTest : public CoreTest
{
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        // The skip returns from SetUp() at once, so no JVM is created in such a build.
        GTEST_SKIP() << "the JVM does not run under AddressSanitizer";
#endif
        CoreTest::SetUp();
        env = jvm();
        ASSERT_NE(env, nullptr) << "no JVM";
        // Static because gtest makes a new fixture object for each test; a member would start as
        // false every time. The library is loaded from Java code, which ties it to that class's
        // loader, where the JVM looks up native methods.
        static bool loaded = false;
        if (!loaded)
        {
            jstring path = env->NewStringUTF(CRICKET_JNI_LIBRARY);
            callStatic(env, "com/quenza/farrowline/CallLog", "loadNative", "(Ljava/lang/String;)V",
                       path);
            env->DeleteLocalRef(path);
            loaded = true;
        }
        callStatic(env, "com/quenza/farrowline/CallLog", "clear", "()V");
    }

    // Gives a local reference that nobody deletes; it lasts until the thread detaches.
    // NewStringUTF takes modified UTF-8, which equals plain UTF-8 for the strings used here.
    jstring str(const char* s)
    {
        return env->NewStringUTF(s);
    }

    JNIEnv* env = nullptr;
};

TEST_F(JvmBridgeTest, ExportedCallbacksReachTheGameOnTheEngineThread)
{
    MainstateManager* m = manager();
    RecordingListener listener;
    matchlink::Hooks h;
    // The hooks are in place before the mode and state change, so game code that asks for a pitch
    // view or a match listener during them gets the test's answers.
    h.pitchViewExists = [] { return true; };
    h.runningMatchListener = [&listener] { return static_cast<MultiplayerManager*>(&listener); };
    matchlink::setHooks(h);
    ASSERT_TRUE(m->setGameMode(MULTIPLAYER));
    m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    // The match root is the listener of a real match; here the recorder stands in.
    m->setMultiplayerListener(&listener);
    m->onShowRewardedVideoAd();

    const char* helper = "com/quenza/farrowline/MessageHelper";
    const char* activity = "com/quenza/farrowline/MainActivity";
    const char* social = "com/dalvo/skyvale/FacebookAppIntegration";
    callStatic(env, helper, "sendMutliplayerData", "(ILjava/lang/String;)V", jint(3),
               str("1.50,2,x"));
    callStatic(env, helper, "sendMutliplayerData", "(ILjava/lang/String;)V", jint(4),
               jstring(nullptr));
    callStatic(env, helper, "setCanActAsServer", "(Z)V", jboolean(JNI_FALSE));
    callStatic(env, activity, "internetStatus", "(Z)V", jboolean(JNI_TRUE));
    callStatic(env, activity, "multiplayerConnectionSuccess", "()V");
    callStatic(env, activity, "onIncomingMsg", "()V");
    callStatic(env, activity, "tamberSignInStatus", "(Z)V", jboolean(JNI_TRUE));
    callStatic(env, activity, "sendMessage", "(Ljava/lang/String;)V", str("{\"data\": []}"));
    // The two bytes are one UTF-8 letter; it becomes a Java string and must come back as the same
    // bytes.
    callStatic(env, social, "setFacebookUserName", "(Ljava/lang/String;)V", str("Zo\xC3\xAB"));
    callStatic(env, social, "setUserProfilePicId", "(Ljava/lang/String;)V", str("pic7"));
    // The owner comes first here, the reverse of the outgoing getFbProfilePicUrl; owner 1 lands in
    // the opponent's address.
    callStatic(env, social, "onProfilePicUrlRecieved", "(ILjava/lang/String;)V", jint(1),
               str("http://127.0.0.1/o.png"));
    callStatic(env, social, "onFacebookSignIn", "(Z)V", jboolean(JNI_TRUE));
    callStatic(env, social, "sendFacebookLeaderboardScores",
               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", str("Friend"),
               jstring(nullptr), str("p"), jint(12));
    callStatic(env, "com/dalvo/skyvale/AdmobIntegration", "rewardSuccess", "(Z)V",
               jboolean(JNI_TRUE));
    callStatic(env, activity, "opponentLeft", "()V");

    // Nothing acts before the engine thread runs the handed-over calls.
    EXPECT_TRUE(listener.messages.empty());
    EXPECT_FALSE(m->getInternetConnectionAvailable());
    // One frame is enough to run the whole batch; the results below are read without another.
    frame();

    // The size is asserted before the entries are read. It stays at two although onIncomingMsg was
    // called as well.
    ASSERT_EQ(listener.messages.size(), 2u);
    EXPECT_EQ(listener.messages[0], std::make_pair(3, std::string("1.50,2,x")));
    EXPECT_EQ(listener.messages[1],
              std::make_pair(4, std::string()));  // a null string arrives empty
    EXPECT_EQ(listener.connected, 1);
    EXPECT_EQ(listener.disconnected, 1);
    EXPECT_FALSE(m->getIsServer());
    EXPECT_TRUE(m->getInternetConnectionAvailable());
    EXPECT_TRUE(m->getIsSignInGoogle());
    EXPECT_TRUE(m->getIsSignInFacebook());
    EXPECT_EQ(m->getFacebookUserName(), "Zo\xC3\xAB");
    EXPECT_EQ(m->getUserProfilePicId(), "pic7");
    EXPECT_EQ(m->getOpponentProfilePicUrl(), "http://127.0.0.1/o.png");
    EXPECT_EQ(m->getUserEarnedCoins(), 5025);
    EXPECT_TRUE(engine::logContains("Parsing Success..."));
    EXPECT_TRUE(engine::logContains("Face book friend name = Friend"));
}

// The load happens in SetUp(), for the first test of the process that gets there, so this also
// holds when the test is run alone.
TEST_F(JvmBridgeTest, LoadingTheLibraryRunsTheStartHook)
{
    // System.load ran the library's load entry, which made the application.
    EXPECT_NE(CricketApplication::getInstance(), nullptr);
}

TEST_F(JvmBridgeTest, CallbacksFromAnotherJavaThreadAreHandedOver)
{
    MainstateManager* m = manager();
    // The fixture's env belongs to the main thread and must not be used here; jvm() attaches the
    // new thread and gives it its own.
    std::thread([] {
        JNIEnv* e = jvm();
        ASSERT_NE(e, nullptr);
        callStatic(e, "com/quenza/farrowline/MainActivity", "internetStatus", "(Z)V",
                   jboolean(JNI_TRUE));
        // A native thread must detach before it ends; this also frees the local references it
        // made.
        g_vm->DetachCurrentThread();
    }).join();
    // After join() the Java call is known to have returned, so a flag that is still false shows
    // the change waiting in the queue and not a slow thread.
    EXPECT_FALSE(m->getInternetConnectionAvailable());
    frame();
    EXPECT_TRUE(m->getInternetConnectionAvailable());
}

TEST_F(JvmBridgeTest, OutgoingCallsFindTheirJavaMethodsAndSignatures)
{
    // Stand in for the device's JNI dispatch: find each call's class and
    // static method by name and signature, and invoke it with its arguments.
    std::vector<std::string> missing;
    // Problems are collected in missing and not asserted, because ASSERT needs a function that
    // returns void and this one returns a JavaResult.
    engine::JavaCall::setHandler([&](const engine::JavaCallInfo& call) {
        JNIEnv* e = jvm();
        jclass c = e->FindClass(call.classPath.c_str());
        jmethodID mid =
            c ? e->GetStaticMethodID(c, call.method.c_str(), call.signature.c_str()) : nullptr;
        if (!mid)
        {
            // A failed lookup leaves a Java exception pending, which has to go before the next JNI
            // call.
            e->ExceptionClear();
            missing.push_back(call.classPath + "." + call.method + call.signature);
            return engine::JavaResult{};
        }
        std::vector<jvalue> args(call.args.size());
        std::vector<jstring> made;
        for (size_t i = 0; i < call.args.size(); ++i)
        {
            // The stored type picks the jvalue member: incrementAchievement("a2", 4) fills l and
            // then i. Float is what remains, and std::get would throw for anything else. The
            // signature is not consulted, so arguments in the wrong order show up only in the call
            // log.
            if (auto s = std::get_if<std::string>(&call.args[i]))
            {
                args[i].l = e->NewStringUTF(s->c_str());
                made.push_back(static_cast<jstring>(args[i].l));
            }
            else if (auto n = std::get_if<int>(&call.args[i]))
                args[i].i = *n;
            else if (auto b = std::get_if<bool>(&call.args[i]))
                args[i].z = *b ? JNI_TRUE : JNI_FALSE;
            else
                args[i].f = std::get<float>(call.args[i]);
        }
        e->CallStaticVoidMethodA(c, mid, args.data());
        if (e->ExceptionCheck())
        {
            e->ExceptionClear();
            missing.push_back("exception in " + call.method);
        }
        // Only strings created references, and they must live until the method has returned.
        for (jstring s : made) e->DeleteLocalRef(s);
        e->DeleteLocalRef(c);
        return engine::JavaResult{};
    });

    // The order of these calls is the order of the lines in expected. The 5 does not appear there:
    // this call is logged as plain "showAd".
    showInterstitial(5);
    showLeaderboard();
    submitScore(3);
    likeOnFacebook();
    showRewardedVideoAd();
    rateUsOnPlayStore();
    hideBannerAd();
    showBannerAd(1);
    unlockAchievement("a1");
    incrementAchievement("a2", 4);
    showAllAchievements();
    sendCurrentScreenReport("Splash Screen");
    sendGameEventReport("cat", "act");
    loginFacebook();
    // Logged as "social.submitScore 500", which keeps it apart from the "submitScore 3" of the
    // other class.
    submitScoreInFacebook(500);
    loadFacebookScores();
    shareMe();
    signOutFromGameplayServices();
    signIntoGameplayServices();
    startMultiplayer();
    sendMultiplayerMessage("3:1,2");
    shareMeOnFb("/tmp/shot.png");
    showFbAppInvite();
    showToast("hello");
    openFireBaseInvites();
    // The wrapper takes the owner first but the Java method takes the id first, so the log reads
    // "abc 1".
    getFacebookProfilePicUrl(1, "abc");
    quitMultiplayerAndroid();
    checkInternetConnection();
    // The handler refers to the local missing, so it is removed before that goes out of scope.
    engine::JavaCall::clearHandlers();

    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    const char* expected =
        "showAd\nshowLeaderboard\nsubmitScore 3\nfbLikeSkyvale\nshowRequestedRewardVideo\n"
        "rateUsOnPlayStoreNative\nhideBannerAd\nshowBannerAd 1\nunlockAchievement a1\n"
        "incrementAchievement a2 4\nshowAllAchievements\nsendScreenReport Splash Screen\n"
        "sendEventReport cat act\nloginFacebook\nsocial.submitScore "
        "500\nloadScore\nshareToFriends\n"
        "signOutFromTamber\nmakeTamberSignIn\nintializeMultiplayer\nsendData 3:1,2\n"
        "sharePhoto /tmp/shot.png\nshowAppInvite\nshowToastMsg hello\nonOpenInvites\n"
        "getFbProfilePicUrl abc 1\nexitMultiplayer\ncheckNetworkAvailability";
    // Comparing the whole text catches an extra call, a lost one or a changed order, which the
    // lookup alone would let through.
    EXPECT_EQ(javaCallLog(env), expected);
}

#else
// Keeps the suite's name in the results as skipped when there is no JVM to run it.
TEST(JvmBridgeTest, NeedsAJdk)
{
    GTEST_SKIP() << "built without a JDK";
}
#endif
