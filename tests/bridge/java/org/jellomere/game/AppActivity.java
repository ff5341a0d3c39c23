package org.jellomere.game;

/** Test double of the application's activity: the analytics log. */
public final class AppActivity {
    private AppActivity() {}

    public static void sendLevelLog(int level, int code) {
        CallLog.record("sendLevelLog", level, code);
    }
}
