package org.jellomere.game;

import java.util.concurrent.atomic.AtomicInteger;

/** Calls the game's native methods from threads of Java's own, as an ad network would. */
public final class JavaThreads {
    private static final AtomicInteger running = new AtomicInteger();

    private JavaThreads() {}

    /** Starts `threads` threads that each pay `each` rewards of `kind`; returns at once. */
    public static void startRewardThreads(int threads, int each, int kind) {
        for (int t = 0; t < threads; ++t) {
            running.incrementAndGet();
            Thread thread = new Thread(() -> {
                try {
                    for (int i = 0; i < each; ++i) {
                        AdsController.rewardedVideoOnRedward(0, kind);
                    }
                } finally {
                    running.decrementAndGet();
                }
            }, "ads-sdk-" + t);
            thread.start();
        }
    }

    public static boolean rewardThreadsRunning() {
        return running.get() > 0;
    }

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
