package com.vevuvarede.wrapper;

/** The test host's rewarded videos: every call is recorded. */
public final class VideoWrapper {
    private VideoWrapper() {}

    public static boolean isVideoAvailable() {
        HostRecorder.record("isVideoAvailable", null);
        return HostRecorder.videoAvailable();
    }

    public static void playVideo(String token) {
        HostRecorder.record("playVideo", token);
    }

    /** The game's callback: the video for this token was watched to the end. */
    public static native void onVideoFinished(String token);
}
