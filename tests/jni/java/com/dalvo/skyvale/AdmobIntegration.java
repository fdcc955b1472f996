package com.dalvo.skyvale;

public class AdmobIntegration {
    public static native void rewardSuccess(boolean rewarded);
}
