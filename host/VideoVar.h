#pragma once
// Rewarded videos: asks the host whether a video can be shown, starts one
// with a reward token, and handles the host's report that it was watched to
// the end (host class com/vevuvarede/wrapper/VideoWrapper).

#include <string>

class VideoVar {
  public:
    // The free-coin reward, the only kind; every offering scene uses id 1.
    static constexpr int GET_FREE_COIN = 1;

    // The host's answer; false when the host cannot be asked.
    static bool jniIsVideoAvailable();
    // Starts a video for the reward (kind, id); returns at once.
    static void jniPlayVideo(int kind, int id);
    // Whether a video for the reward was ever completed.
    static bool jniIsUnlocked(int kind, int id);
    // A completed video: writes its unlock mark and lets the offering scene on
    // screen show the claim. A token the game never sends is logged and
    // ignored.
    static void jniUnlock(const char* token);

    // The token "KIND-ID" that goes to the host and comes back.
    static std::string tokenFor(int kind, int id);
    // Whether the token names a reward the game offers (today only "1-1").
    static bool isKnownToken(const char* token);
};
