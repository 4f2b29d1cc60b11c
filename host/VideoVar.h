#pragma once
// Rewarded videos: asks the host whether a video can be shown, starts one
// with a reward token, and handles the host's report that it was watched to
// the end (host class com/vevuvarede/wrapper/VideoWrapper). Only a video the
// game asked for pays, and only once; the screen in front hears of it through
// VideoRewardListener.
//
// The request is also kept in the store (its reward and the coins it pays),
// written before the host is asked to play, because the system may end the
// game while the video plays in front of it. It lives until its report is
// handled, or until a new request replaces it (one at a time, as in memory).
// A report that comes after a restart for the kept request pays its coins
// straight into the saved balance, in one batch with its unlock mark and the
// request's clearing, and the screen in front counts them in
// (KoinSavedListener); a second report finds no request and pays nothing.

#include <string>

class VideoVar {
  public:
    // The free-coin reward, the only kind; every offering scene uses id 1.
    static constexpr int GET_FREE_COIN = 1;

    // The host's answer; false when the host cannot be asked.
    static bool jniIsVideoAvailable();
    // Starts a video for the reward (kind, id) and remembers its token as the
    // one video the game waits for, in memory and in the store; returns at once.
    static void jniPlayVideo(int kind, int id);
    // Whether a video for the reward was ever completed.
    static bool jniIsUnlocked(int kind, int id);
    // A completed video. For the video the game is waiting for in this run:
    // writes its unlock mark, stops waiting (in memory and in the store), and
    // tells the layer in front (when it offers videos), whose claim pays. For
    // the request kept in the store by an earlier run: pays its coins at once
    // (see above). Any other token (unknown, never asked for, already
    // reported) is logged in one line and ignored.
    static void jniUnlock(const char* token);

    // The token "KIND-ID" that goes to the host and comes back.
    static std::string tokenFor(int kind, int id);
    // Whether the token names a reward the game offers (today only "1-1").
    static bool isKnownToken(const char* token);
    // The coins a video for the reward pays; 0 for a reward no scene offers.
    static int koinFor(int kind, int id);
    // Whether a started video has not been reported yet (in this run).
    static bool isWaitingForVideo();
    // Stops waiting for a started video in memory (a new run starts clean);
    // the request kept in the store stays.
    static void forgetRequest();
    // The token of the request kept in the store; empty if none.
    static std::string keptRequest();

    // Store keys of the kept request: its reward kind (0: none), id and coins.
    static constexpr const char* kKeptKind = "_videoPending-kind";
    static constexpr const char* kKeptId = "_videoPending-id";
    static constexpr const char* kKeptKoin = "_videoPending-koin";

  private:
    // The token of the video the game started and waits for; empty if none.
    static std::string requestedToken;
};
