package com.quenza.farrowline;

public class MainActivity {
    public static native void sendMessage(String json);
    public static native void onIncomingMsg();
    public static native void multiplayerConnectionSuccess();
    public static native void tamberSignInStatus(boolean signedIn);
    public static native void internetStatus(boolean available);
    public static native void opponentLeft();

    public static void showAd() { CallLog.add("showAd"); }
    public static void showLeaderboard() { CallLog.add("showLeaderboard"); }
    public static void submitScore(int score) { CallLog.add("submitScore " + score); }
    public static void fbLikeSkyvale() { CallLog.add("fbLikeSkyvale"); }
    public static void showRequestedRewardVideo() { CallLog.add("showRequestedRewardVideo"); }
    public static void rateUsOnPlayStoreNative() { CallLog.add("rateUsOnPlayStoreNative"); }
    public static void hideBannerAd() { CallLog.add("hideBannerAd"); }
    public static void showBannerAd(int position) { CallLog.add("showBannerAd " + position); }
    public static void unlockAchievement(String id) { CallLog.add("unlockAchievement " + id); }
    public static void incrementAchievement(String id, int steps) { CallLog.add("incrementAchievement " + id + " " + steps); }
    public static void showAllAchievements() { CallLog.add("showAllAchievements"); }
    public static void sendScreenReport(String name) { CallLog.add("sendScreenReport " + name); }
    public static void sendEventReport(String a, String b) { CallLog.add("sendEventReport " + a + " " + b); }
    public static void loginFacebook() { CallLog.add("loginFacebook"); }
    public static void shareToFriends() { CallLog.add("shareToFriends"); }
    public static void signOutFromTamber() { CallLog.add("signOutFromTamber"); }
    public static void makeTamberSignIn() { CallLog.add("makeTamberSignIn"); }
    public static void intializeMultiplayer() { CallLog.add("intializeMultiplayer"); }
    public static void showToastMsg(String text) { CallLog.add("showToastMsg " + text); }
    public static void onOpenInvites() { CallLog.add("onOpenInvites"); }
    public static void exitMultiplayer() { CallLog.add("exitMultiplayer"); }
    public static void checkNetworkAvailability() { CallLog.add("checkNetworkAvailability"); }
}
