#pragma once
// Rewarded videos: asks the host whether a video can be shown, starts one
// with a reward token, and handles the host's report that it was watched to
// the end (host class com/vevuvarede/wrapper/VideoWrapper). Only a video the
// game asked for pays, and only once; the screen in front hears of it through
// VideoRewardListener.

#include <string>

class VideoVar {
  public:
    // The free-coin reward, the only kind; every offering scene uses id 1.
    static constexpr int GET_FREE_COIN = 1;

    // The host's answer; false when the host cannot be asked.
    static bool jniIsVideoAvailable();
    // Starts a video for the reward (kind, id) and remembers its token as the
    // one video the game waits for; returns at once.
    static void jniPlayVideo(int kind, int id);
    // Whether a video for the reward was ever completed.
    static bool jniIsUnlocked(int kind, int id);
    // A completed video. For the video the game is waiting for: writes its
    // unlock mark, stops waiting, and tells the layer in front (when it offers
    // videos). Any other token (unknown, never asked for, already reported) is
    // logged and ignored.
    static void jniUnlock(const char* token);

    // The token "KIND-ID" that goes to the host and comes back.
    static std::string tokenFor(int kind, int id);
    // Whether the token names a reward the game offers (today only "1-1").
    static bool isKnownToken(const char* token);
    // Whether a started video has not been reported yet.
    static bool isWaitingForVideo();
    // Stops waiting for a started video (a new run starts clean).
    static void forgetRequest();

  private:
    // The token of the video the game started and waits for; empty if none.
    static std::string requestedToken;
};
