package com.quenza.farrowline;

import java.util.ArrayList;

// Every Java method the native side calls writes one line here, so the test
// can read back what arrived and with which arguments.
public class CallLog {
    private static final ArrayList<String> calls = new ArrayList<>();

    public static synchronized void add(String line) {
        calls.add(line);
    }

    public static synchronized String joined() {
        return String.join("\n", calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }

    // Loads the native library by its full path.
    public static void loadNative(String path) {
        System.load(path);
    }
}
