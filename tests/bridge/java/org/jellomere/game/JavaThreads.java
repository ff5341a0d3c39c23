package org.jellomere.game;

/** Calls the game's native methods from threads of Java's own, as an ad network would. */
public final class JavaThreads {
    private JavaThreads() {}

    public static void rewardFromThread(int kind) throws InterruptedException {
        Thread thread = new Thread(() -> AdsController.rewardedVideoOnRedward(0, kind), "ads-sdk");
        thread.start();
        thread.join();
    }

    public static int topLevelFromThread() throws InterruptedException {
        final int[] result = new int[1];
        Thread thread = new Thread(() -> result[0] = AdsController.getTopLevel(), "host-query");
        thread.start();
        thread.join();
        return result[0];
    }
}
