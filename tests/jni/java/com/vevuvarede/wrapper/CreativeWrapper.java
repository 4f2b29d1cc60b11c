package com.vevuvarede.wrapper;

/** The test host's ads, analytics and store links: every call is recorded. */
public final class CreativeWrapper {
    private CreativeWrapper() {}

    public static void logEvent(String name) {
        HostRecorder.record("logEvent", name);
    }

    public static void hideBanner() {
        HostRecorder.record("hideBanner", null);
    }

    public static void showInterstitial() {
        HostRecorder.record("showInterstitial", null);
    }

    public static void showCloseAdsMust() {
        HostRecorder.record("showCloseAdsMust", null);
    }

    public static void showRate() {
        HostRecorder.record("showRate", null);
    }

    public static void showMore() {
        HostRecorder.record("showMore", null);
    }

    public static void showMail() {
        HostRecorder.record("showMail", null);
    }

    public static void showFacebook() {
        HostRecorder.record("showFacebook", null);
    }

    public static void showTwitter() {
        HostRecorder.record("showTwitter", null);
    }

    /** The game's callbacks: the banner loaded, or failed to. */
    public static native void onBannerAdsLoaded();

    public static native void onBannerAdsFailedToLoad();
}
