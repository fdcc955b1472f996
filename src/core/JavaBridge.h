#pragma once
// The bridge to the app's Java side.
//
// Outgoing: one C-linkage function per Java operation, each calling a static
// void method of one of the app's Java classes through engine::JavaCall with
// the exact class path, method name and JNI signature. Only the state
// manager's relays call them.
//
// Incoming: one plain function per Java callback (namespace javabridge). Each
// copies its arguments and hands the call to the engine's thread, where the
// state manager acts on it. The exported Java_... JNI functions (core/jni/)
// only convert the Java arguments and call these; the desktop Java side calls
// them directly.
#include <string>

namespace javabridge {
// Class paths of the app's Java side.
extern const char* const kActivityClass;  // "com/quenza/farrowline/MainActivity"
extern const char* const kMessagesClass;  // "com/quenza/farrowline/MessageHelper"
extern const char* const kSocialClass;    // "com/dalvo/skyvale/FacebookAppIntegration"
extern const char* const kAdvertsClass;   // "com/dalvo/skyvale/AdmobIntegration"

// ---- incoming (any thread) --------------------------------------------------------
void onSocialData(const std::string& json);                  // MainActivity.sendMessage
void onMultiplayerData(int id, const std::string& payload);  // MessageHelper.sendMutliplayerData
void onServerRole(bool server);                              // MessageHelper.setCanActAsServer
void onIncomingMsg();                                        // MainActivity.onIncomingMsg
void onMultiplayerConnected();  // MainActivity.multiplayerConnectionSuccess
void onProfilePicUrl(int ownerType,
                     const std::string& url);     // FacebookAppIntegration.onProfilePicUrlRecieved
void setUserProfilePicId(const std::string& id);  // FacebookAppIntegration.setUserProfilePicId
void onSignIn(bool signedIn);                     // MainActivity.tamberSignInStatus
void internetStatus(bool available);              // MainActivity.internetStatus
void setFacebookUserName(const std::string& name);  // FacebookAppIntegration.setFacebookUserName
void onFacebookSignIn(bool signedIn);               // FacebookAppIntegration.onFacebookSignIn
void onLeaderboardScore(const std::string& name, const std::string& id, const std::string& picture,
                        int score);  // FacebookAppIntegration.sendFacebookLeaderboardScores
void opponentLeft();                 // MainActivity.opponentLeft
void rewardSuccess(bool rewarded);   // AdmobIntegration.rewardSuccess
}  // namespace javabridge

// ---- outgoing (engine thread) ---------------------------------------------------------
extern "C" {
void showInterstitial(int unused);
void showLeaderboard();
void submitScore(int score);
void likeOnFacebook();
void showRewardedVideoAd();
void rateUsOnPlayStore();
void hideBannerAd();
void showBannerAd(int position);
void unlockAchievement(const std::string& id);
void incrementAchievement(const std::string& id, int steps);
void showAllAchievements();
void sendCurrentScreenReport(const std::string& name);
void sendGameEventReport(const std::string& category, const std::string& action);
void loginFacebook();
void submitScoreInFacebook(int score);
void loadFacebookScores();
void shareMe();
void signOutFromGameplayServices();
void signIntoGameplayServices();
void startMultiplayer();
void sendMultiplayerMessage(const std::string& message);
void shareMeOnFb(const std::string& picturePath);
void showFbAppInvite();
void showToast(const std::string& text);
void openFireBaseInvites();
void getFacebookProfilePicUrl(int ownerType, const std::string& userId);
void quitMultiplayerAndroid();
void checkInternetConnection();
}
