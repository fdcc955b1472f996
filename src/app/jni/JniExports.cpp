// The native callbacks the app's Java side calls, exported under their Java
// names. Each only converts the Java arguments and calls the bridge, which
// hands the call to the engine's thread.
#include <jni.h>

#include <string>

#include "app/AppEntry.h"
#include "core/JavaBridge.h"

namespace {
// A Java string as text; a null string arrives as empty text.
std::string toString(JNIEnv* env, jstring s)
{
    if (!env || !s)
        return std::string();
    const char* chars = env->GetStringUTFChars(s, nullptr);
    // The VM returns null when it cannot allocate the characters; the caller then gets empty text,
    // the same as for a null string.
    if (!chars)
        return std::string();
    // Copied before the release, after which chars is no longer valid. The bytes are the VM's
    // modified UTF-8: a zero character arrives as two non-zero bytes, so the copy does not stop
    // early, and a character beyond the 16-bit range arrives as two three-byte sequences.
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}
}  // namespace

extern "C" {
// The library-load entry: runs once when the activity loads the library,
// before any callback, and starts the game as the device expects.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    // Done before returning, so the screens, hooks and application object exist by the time Java's
    // load call completes.
    cricketStartHook();
    // The VM refuses to load the library if it does not support the version returned here.
    return JNI_VERSION_1_6;
}

// The VM finds this function by its symbol, built from the package, class and method names, so the
// spelling must match the Java declaration exactly; a rename on one side alone makes the Java call
// fail with an UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_quenza_farrowline_MainActivity_sendMessage(JNIEnv* env, jobject,
                                                                           jstring json)
{
    javabridge::onSocialData(toString(env, json));
}

JNIEXPORT void JNICALL Java_com_quenza_farrowline_MessageHelper_sendMutliplayerData(JNIEnv* env,
                                                                                    jobject,
                                                                                    jint id,
                                                                                    jstring payload)
{
    javabridge::onMultiplayerData(static_cast<int>(id), toString(env, payload));
}

JNIEXPORT void JNICALL Java_com_quenza_farrowline_MessageHelper_setCanActAsServer(JNIEnv*, jobject,
                                                                                  jboolean server)
{
    // A jboolean is an unsigned byte; comparing it with JNI_FALSE turns any non-zero value into
    // true.
    javabridge::onServerRole(server != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_quenza_farrowline_MainActivity_onIncomingMsg(JNIEnv*, jobject)
{
    javabridge::onIncomingMsg();
}

JNIEXPORT void JNICALL Java_com_quenza_farrowline_MainActivity_multiplayerConnectionSuccess(JNIEnv*,
                                                                                            jobject)
{
    javabridge::onMultiplayerConnected();
}

// This class sits in a different Java package from MainActivity, hence the other prefix; moving
// the class means renaming its exports too.
JNIEXPORT void JNICALL Java_com_dalvo_skyvale_FacebookAppIntegration_onProfilePicUrlRecieved(
    JNIEnv* env, jobject, jint type, jstring url)
{
    javabridge::onProfilePicUrl(static_cast<int>(type), toString(env, url));
}

JNIEXPORT void JNICALL
Java_com_dalvo_skyvale_FacebookAppIntegration_setUserProfilePicId(JNIEnv* env, jobject, jstring id)
{
    javabridge::setUserProfilePicId(toString(env, id));
}

JNIEXPORT void JNICALL Java_com_quenza_farrowline_MainActivity_tamberSignInStatus(JNIEnv*, jobject,
                                                                                  jboolean signedIn)
{
    javabridge::onSignIn(signedIn != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_quenza_farrowline_MainActivity_internetStatus(JNIEnv*, jobject,
                                                                              jboolean available)
{
    javabridge::internetStatus(available != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_dalvo_skyvale_FacebookAppIntegration_setFacebookUserName(
    JNIEnv* env, jobject, jstring name)
{
    javabridge::setFacebookUserName(toString(env, name));
}

JNIEXPORT void JNICALL
Java_com_dalvo_skyvale_FacebookAppIntegration_onFacebookSignIn(JNIEnv*, jobject, jboolean signedIn)
{
    javabridge::onFacebookSignIn(signedIn != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_dalvo_skyvale_FacebookAppIntegration_sendFacebookLeaderboardScores(
    JNIEnv* env, jobject, jstring name, jstring id, jstring picture, jint score)
{
    // Carries one score per call. The strings are converted separately, so a null picture becomes
    // empty text and leaves the name and id intact.
    javabridge::onLeaderboardScore(toString(env, name), toString(env, id), toString(env, picture),
                                   static_cast<int>(score));
}

JNIEXPORT void JNICALL Java_com_quenza_farrowline_MainActivity_opponentLeft(JNIEnv*, jobject)
{
    javabridge::opponentLeft();
}

JNIEXPORT void JNICALL Java_com_dalvo_skyvale_AdmobIntegration_rewardSuccess(JNIEnv*, jobject,
                                                                             jboolean rewarded)
{
    // A false result is passed on as well, so the bridge also hears of a reward that was not
    // granted.
    javabridge::rewardSuccess(rewarded != JNI_FALSE);
}
}
