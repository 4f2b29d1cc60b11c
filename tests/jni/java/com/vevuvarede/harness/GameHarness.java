package com.vevuvarede.harness;

/** Native hooks into the game library, for the isolated run (see GameRun). */
final class GameHarness {
    private GameHarness() {}

    static native boolean openStore(String dataDir);

    static native void closeStore();

    /**
     * Sends an analytics event, a rate link, a video start and a video question from a new native
     * thread. Answers what that thread left behind in local references ("" for nothing).
     */
    static native String callHostFromNativeThread(String eventName);

    /** Sends the same analytics event many times from this thread; answers what the calls left behind. */
    static native String logEvents(String name, int times);

    /** Counts the local references that native code makes on this thread from now on. */
    static native void startCountingLocalRefs();

    /** Stops counting; answers what was left behind ("" for nothing). */
    static native String stopCountingLocalRefs();

    static native void showRate();

    static native boolean videoAvailable();

    static native boolean isUnlocked();

    /** Every key in the settings store, comma-separated. */
    static native String storeKeys();

    static native boolean bannerLoaded();

    static native boolean hasCachedClassLoader();

    /** Text through the game's conversions: Java to UTF-8 and back. */
    static native String echo(String text);
}
