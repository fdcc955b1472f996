package com.dalvo.skyvale;

import com.quenza.farrowline.CallLog;

public class FacebookAppIntegration {
    public static native void onProfilePicUrlRecieved(int type, String url);
    public static native void setUserProfilePicId(String id);
    public static native void setFacebookUserName(String name);
    public static native void onFacebookSignIn(boolean signedIn);
    public static native void sendFacebookLeaderboardScores(String name, String id, String picture, int score);

    public static void submitScore(int score) { CallLog.add("social.submitScore " + score); }
    public static void loadScore() { CallLog.add("loadScore"); }
    public static void sharePhoto(String path) { CallLog.add("sharePhoto " + path); }
    public static void showAppInvite() { CallLog.add("showAppInvite"); }
    public static void getFbProfilePicUrl(String id, int type) { CallLog.add("getFbProfilePicUrl " + id + " " + type); }
}
