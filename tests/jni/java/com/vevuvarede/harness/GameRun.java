package com.vevuvarede.harness;

import com.vevuvarede.wrapper.CreativeWrapper;
import com.vevuvarede.wrapper.HostRecorder;
import com.vevuvarede.wrapper.VideoWrapper;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * Loads the game library the way the Android host does (System.loadLibrary
 * from a class of the application's own class loader) and checks the bridge
 * in both directions.
 */
public final class GameRun {
    private int passed;
    private int failed;

    private GameRun() {}

    private void check(String name, boolean ok, String detail) {
        if (ok) {
            passed++;
            System.out.println("PASS " + name);
        } else {
            failed++;
            System.out.println("FAIL " + name + ": " + detail);
        }
    }

    private static String calls() {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < HostRecorder.count(); i++) out.append('[').append(HostRecorder.call(i)).append(']');
        return out.toString();
    }

    /** Returns the number of failed checks. */
    public static int run() throws IOException {
        System.loadLibrary("tovrika_jni_run");
        GameRun run = new GameRun();
        Path data = Files.createTempDirectory("tovrika-jni-run");
        try {
            run.checkAll(data);
        } finally {
            GameHarness.closeStore();
            try (Stream<Path> files = Files.walk(data)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        System.out.println(run.passed + " passed, " + run.failed + " failed");
        return run.failed;
    }

    private void checkAll(Path data) {
        check("the load hook cached the application's class loader",
                GameHarness.hasCachedClassLoader(), "no loader cached");
        check("the settings store opens", GameHarness.openStore(data.toString()), data.toString());

        HostRecorder.reset();
        HostRecorder.setVideoAvailable(true);
        String event = "SceneMenu " + HostRecorder.sampleText();
        String leftByThread = GameHarness.callHostFromNativeThread(event);
        check("calls from a native thread reach the host classes",
                HostRecorder.count() == 4
                        && HostRecorder.call(0).equals("logEvent:" + event)
                        && HostRecorder.call(1).equals("showRate")
                        && HostRecorder.call(2).equals("playVideo:1-1")
                        && HostRecorder.call(3).equals("isVideoAvailable"),
                calls());
        check("the native thread is not the Java thread",
                HostRecorder.count() > 0 && !HostRecorder.thread(0).equals(Thread.currentThread().getName()),
                HostRecorder.count() > 0 ? HostRecorder.thread(0) : "no call");
        check("the native thread leaves no local references", leftByThread.isEmpty(), leftByThread);

        HostRecorder.reset();
        String leftByLoop = GameHarness.logEvents("SceneMakan", 5000);
        check("many calls in a row all arrive", HostRecorder.count() == 5000, "count " + HostRecorder.count());
        check("many calls in a row leave no local references", leftByLoop.isEmpty(), leftByLoop);

        // Counted from Java's side: until the count stops nothing else may
        // run native code on this thread (printing does), or it is counted too.
        HostRecorder.reset();
        HostRecorder.setThrowFrom("showRate");
        GameHarness.startCountingLocalRefs();
        GameHarness.showRate();
        HostRecorder.setThrowFrom("");
        GameHarness.showRate();
        String leftByThrow = GameHarness.stopCountingLocalRefs();
        check("a throwing host method is cleared and the next call works",
                HostRecorder.count() == 2 && HostRecorder.call(1).equals("showRate"), calls());
        check("a throwing host method leaves no local references", leftByThrow.isEmpty(), leftByThrow);

        HostRecorder.reset();
        HostRecorder.setVideoAvailable(false);
        check("the host says no video", !GameHarness.videoAvailable(), "answered true");

        String sample = HostRecorder.sampleText() + "\u0000end";
        String back = GameHarness.echo(sample);
        check("text with emoji crosses both ways unchanged", sample.equals(back),
                HostRecorder.codePointsOf(back));

        GameHarness.startCountingLocalRefs();
        VideoWrapper.onVideoFinished("1-1");
        boolean unlocked = GameHarness.isUnlocked();
        for (String forged : new String[] {"_jumlahKoin", "EFFECT", "1-2", "1-1\u0000x", " 1-1", null}) {
            VideoWrapper.onVideoFinished(forged);
        }
        CreativeWrapper.onBannerAdsFailedToLoad();
        boolean failedToLoad = !GameHarness.bannerLoaded();
        CreativeWrapper.onBannerAdsLoaded();
        boolean loaded = GameHarness.bannerLoaded();
        String leftByEntryPoints = GameHarness.stopCountingLocalRefs();
        check("a finished video writes its unlock mark", unlocked, "no mark");
        // The mark, and the kept request cleared when the real report came.
        String expectedKeys = "1-1,_videoPending-id,_videoPending-kind,_videoPending-koin";
        check("forged tokens write nothing", GameHarness.storeKeys().equals(expectedKeys),
                GameHarness.storeKeys());
        check("the banner callbacks set the banner state", failedToLoad && loaded, "loaded stayed " + loaded);
        check("the entry points leave no local references", leftByEntryPoints.isEmpty(), leftByEntryPoints);
    }
}
