package com.vevuvarede.harness;

/** Native hooks into the game library, for the isolated run (see GameRun). */
final class GameHarness {
    private GameHarness() {}

    static native boolean openStore(String dataDir);

    static native void closeStore();

    /** Sends an analytics event, a rate link, a video start and a video question from a new native thread. */
    static native void callHostFromNativeThread(String eventName);

    /** Sends the same analytics event many times from this thread. */
    static native void logEvents(String name, int times);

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
