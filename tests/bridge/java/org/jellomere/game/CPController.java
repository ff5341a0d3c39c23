package org.jellomere.game;

/** Test double of the cross-promotion controller: rating, leaving, the pop-up window. */
public final class CPController {
    private CPController() {}

    public static void rateApp() {
        CallLog.record("rateApp");
    }

    public static void exitAlert() {
        CallLog.record("exitAlert");
    }

    public static void showPopWindow() {
        CallLog.record("showPopWindow");
    }
}
