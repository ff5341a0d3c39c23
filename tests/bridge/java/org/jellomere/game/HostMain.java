package org.jellomere.game;

/**
 * A Java host in its own process: loads the game library and, before any game code has
 * run, asks for the top level from a thread of its own.
 *
 * <p>Arguments: the library file, the expected top level. Exit status 0 when the answer
 * matches, 1 otherwise.
 */
public final class HostMain {
    private HostMain() {}

    public static void main(String[] args) throws InterruptedException {
        System.load(args[0]);
        int expected = Integer.parseInt(args[1]);
        int top = JavaThreads.topLevelFromThread();
        System.out.println("getTopLevel() from a Java thread: " + top + " (expected " + expected + ")");
        System.exit(top == expected ? 0 : 1);
    }
}
