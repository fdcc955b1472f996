package com.quenza.farrowline;

public class MessageHelper {
    public static native void sendMutliplayerData(int id, String payload);
    public static native void setCanActAsServer(boolean server);

    public static void sendData(String message) { CallLog.add("sendData " + message); }
}
