/*
 * Follows a rewarded video from request to payment. jniPlayVideo() remembers a token for the
 * reward and hands it to the host; jniUnlock() takes a token back, checks it against the offered
 * rewards and the remembered request, stores the unlock in Settings and tells the screen in front.
 * The shared requestedToken holds one request at a time and is empty when none is open.
 */
#include "host/VideoVar.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/HostCalls.h"
#include "engine/node/Scene.h"
#include "engine/store/Settings.h"
#include "host/VideoRewardListener.h"

namespace {

constexpr const char* kVideoWrapper = "com/vevuvarede/wrapper/VideoWrapper";
// Every screen's layer is the child with this tag of its scene.
constexpr int kScreenLayerTag = 1;

struct Reward {
    int kind;
    int id;
};
// Every reward some scene offers.
constexpr Reward kOfferedRewards[] = {{VideoVar::GET_FREE_COIN, 1}};

// A host-supplied token, shortened and made printable for the log.
std::string printable(const char* token) {
    // Bytes outside printable ASCII become '?', so a line break cannot split the log line; 40
    // characters come out as 32 and "...".
    if (!token) return "null";
    constexpr size_t kLimit = 32;
    std::string out;
    for (const char* p = token; *p && out.size() < kLimit; ++p)
        out += (*p >= 0x20 && *p < 0x7f) ? *p : '?';
    if (std::strlen(token) > kLimit) out += "...";
    return out;
}

}  // namespace

std::string VideoVar::requestedToken;

// The token is also the Settings key that jniIsUnlocked() reads, so another format would lose
// sight of unlocks already stored.
std::string VideoVar::tokenFor(int kind, int id) {
    char token[32];
    std::snprintf(token, sizeof token, "%d-%d", kind, id);
    return token;
}

bool VideoVar::isKnownToken(const char* token) {
    if (!token) return false;
    for (const Reward& r : kOfferedRewards)
        if (tokenFor(r.kind, r.id) == token) return true;
    return false;
}

bool VideoVar::isWaitingForVideo() {
    return !requestedToken.empty();
}

void VideoVar::forgetRequest() {
    requestedToken.clear();
}

bool VideoVar::jniIsVideoAvailable() {
    return engine::HostCalls::get().callBool(kVideoWrapper, "isVideoAvailable");
}

void VideoVar::jniPlayVideo(int kind, int id) {
    // Set before the call, so a host that reports back during playVideo already finds the request.
    requestedToken = tokenFor(kind, id);
    engine::HostCalls::get().callVoidWithString(kVideoWrapper, "playVideo", requestedToken);
}

bool VideoVar::jniIsUnlocked(int kind, int id) {
    return engine::Settings::instance().getBool(tokenFor(kind, id), false);
}

void VideoVar::jniUnlock(const char* token) {
    if (!isKnownToken(token)) {
        engine::log("Ignored a finished video with an unknown reward token (%s)",
                    printable(token).c_str());
        return;
    }
    // Also turns away a second report of the same video, as paying clears the request.
    if (requestedToken != token) {
        engine::log("Ignored a finished video the game did not ask for, or already paid (%s)",
                    token);
        return;
    }
    // Cleared before the screen is told, so a new video requested from onVideoRewarded() is not
    // wiped out.
    requestedToken.clear();
    engine::Settings::instance().setBool(token, true);

    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running) return;
    // Null both when no child has the tag and when the screen offers no videos; the unlock is
    // stored by then either way.
    if (auto* screen = dynamic_cast<VideoRewardListener*>(running->getChildByTag(kScreenLayerTag)))
        screen->onVideoRewarded();
}
