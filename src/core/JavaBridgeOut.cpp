// Outgoing calls to the app's Java side. Each is a static void method found by
// class path, name and JNI signature; a method the Java side lacks is skipped
// by engine::JavaCall without effect.
#include "core/JavaBridge.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"

using engine::JavaCall;

namespace javabridge {
// The included header declares these four extern, which gives them external linkage; a
// namespace-scope const would otherwise be private to this source file. The paths use slashes, the
// form JNI expects for class names.
const char* const kActivityClass = "com/quenza/farrowline/MainActivity";
const char* const kMessagesClass = "com/quenza/farrowline/MessageHelper";
const char* const kSocialClass = "com/dalvo/skyvale/FacebookAppIntegration";
const char* const kAdvertsClass = "com/dalvo/skyvale/AdmobIntegration";
}  // namespace javabridge

using javabridge::kActivityClass;
using javabridge::kMessagesClass;
using javabridge::kSocialClass;

extern "C" {
// The argument is ignored: the Java method takes none, as the empty parentheses in "()V" say.
void showInterstitial(int)
{
    JavaCall::callStaticVoid(kActivityClass, "showAd", "()V");
}

void showLeaderboard()
{
    JavaCall::callStaticVoid(kActivityClass, "showLeaderboard", "()V");
}

void submitScore(int score)
{
    // "(I)V" means one int in and nothing returned. The braced values have to match the signature
    // in number, order and type, here and in the calls below.
    JavaCall::callStaticVoid(kActivityClass, "submitScore", "(I)V", {score});
}

void likeOnFacebook()
{
    // The Java method is found by this string, not by the name of the C function, and the two
    // often differ. Renaming one side does not carry over to the other.
    JavaCall::callStaticVoid(kActivityClass, "fbLikeSkyvale", "()V");
}

void showRewardedVideoAd()
{
    // Only asks for the video. The outcome comes back later through javabridge::rewardSuccess, and
    // the state manager ignores it unless wallet.rewardedVideoRequested is set, which this call
    // does not do.
    JavaCall::callStaticVoid(kActivityClass, "showRequestedRewardVideo", "()V");
}

void rateUsOnPlayStore()
{
    JavaCall::callStaticVoid(kActivityClass, "rateUsOnPlayStoreNative", "()V");
}

void hideBannerAd()
{
    JavaCall::callStaticVoid(kActivityClass, "hideBannerAd", "()V");
}

void showBannerAd(int position)
{
    JavaCall::callStaticVoid(kActivityClass, "showBannerAd", "(I)V", {position});
}

void unlockAchievement(const std::string& id)
{
    JavaCall::callStaticVoid(kActivityClass, "unlockAchievement", "(Ljava/lang/String;)V", {id});
}

void incrementAchievement(const std::string& id, int steps)
{
    // The signature lists the string before the int, so the id goes first and the steps second.
    JavaCall::callStaticVoid(kActivityClass, "incrementAchievement", "(Ljava/lang/String;I)V",
                             {id, steps});
}

void showAllAchievements()
{
    JavaCall::callStaticVoid(kActivityClass, "showAllAchievements", "()V");
}

void sendCurrentScreenReport(const std::string& name)
{
    JavaCall::callStaticVoid(kActivityClass, "sendScreenReport", "(Ljava/lang/String;)V", {name});
}

void sendGameEventReport(const std::string& category, const std::string& action)
{
    engine::log("JNI sendGameEventReport");
    JavaCall::callStaticVoid(kActivityClass, "sendEventReport",
                             "(Ljava/lang/String;Ljava/lang/String;)V", {category, action});
    // Reached whether or not the Java method was found, since a missing one is skipped silently.
    engine::log("JNI valid sendGameEventReport");
}

void loginFacebook()
{
    JavaCall::callStaticVoid(kActivityClass, "loginFacebook", "()V");
}

void submitScoreInFacebook(int score)
{
    // Same Java method name and signature as in submitScore above; only the class constant sends
    // the score to the social class instead of the activity.
    JavaCall::callStaticVoid(kSocialClass, "submitScore", "(I)V", {score});
}

void loadFacebookScores()
{
    // Returns no scores itself; they reach the native side through javabridge::onLeaderboardScore,
    // one name, id, picture and score per call.
    JavaCall::callStaticVoid(kSocialClass, "loadScore", "()V");
}

void shareMe()
{
    JavaCall::callStaticVoid(kActivityClass, "shareToFriends", "()V");
}

void signOutFromGameplayServices()
{
    JavaCall::callStaticVoid(kActivityClass, "signOutFromTamber", "()V");
}

void signIntoGameplayServices()
{
    JavaCall::callStaticVoid(kActivityClass, "makeTamberSignIn", "()V");
}

void startMultiplayer()
{
    JavaCall::callStaticVoid(kActivityClass, "intializeMultiplayer", "()V");
}

void sendMultiplayerMessage(const std::string& message)
{
    // The one call here that goes to the message helper class; incoming payloads take the separate
    // route through javabridge::onMultiplayerData.
    JavaCall::callStaticVoid(kMessagesClass, "sendData", "(Ljava/lang/String;)V", {message});
}

void shareMeOnFb(const std::string& picturePath)
{
    JavaCall::callStaticVoid(kSocialClass, "sharePhoto", "(Ljava/lang/String;)V", {picturePath});
}

void showFbAppInvite()
{
    JavaCall::callStaticVoid(kSocialClass, "showAppInvite", "()V");
}

void showToast(const std::string& text)
{
    JavaCall::callStaticVoid(kActivityClass, "showToastMsg", "(Ljava/lang/String;)V", {text});
}

void openFireBaseInvites()
{
    JavaCall::callStaticVoid(kActivityClass, "onOpenInvites", "()V");
}

// The native order is (owner type, user id); the Java method takes the id first.
void getFacebookProfilePicUrl(int ownerType, const std::string& userId)
{
    // For example, owner type 1 (the opponent) with id "abc" is sent as {"abc", 1}, in line with
    // the string-then-int signature.
    JavaCall::callStaticVoid(kSocialClass, "getFbProfilePicUrl", "(Ljava/lang/String;I)V",
                             {userId, ownerType});
}

void quitMultiplayerAndroid()
{
    JavaCall::callStaticVoid(kActivityClass, "exitMultiplayer", "()V");
}

void checkInternetConnection()
{
    // Being void, this gives the caller no answer; the connection state arrives through
    // javabridge::internetStatus.
    JavaCall::callStaticVoid(kActivityClass, "checkNetworkAvailability", "()V");
}
}
