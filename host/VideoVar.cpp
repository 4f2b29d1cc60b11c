/*
 * Turns video requests into host calls and settles the reports that come back. A request is held
 * twice, in requestedToken and in the store, and jniUnlock tests a report against the reward
 * table, then memory, then the store. The memory branch leaves payment to the claim of the screen
 * in front, while the store branch pays by itself. So the memory branch must clear both copies, or
 * a repeated report would fall through to the store branch and pay again.
 */
#include "host/VideoVar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/CustomVar.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/host/HostCalls.h"
#include "engine/node/Scene.h"
#include "engine/store/Settings.h"
#include "host/KoinSavedListener.h"
#include "host/VideoRewardListener.h"

namespace {

constexpr const char* kVideoWrapper = "com/vevuvarede/wrapper/VideoWrapper";
// Every screen's layer is the child with this tag of its scene.
constexpr int kScreenLayerTag = 1;

struct Reward {
    int kind;
    int id;
    int koin;
};
// Every reward some scene offers, with the coins its claim pays.
constexpr Reward kOfferedRewards[] = {{VideoVar::GET_FREE_COIN, 1, 10}};

// A host-supplied token, shortened and made printable for the log.
std::string printable(const char* token) {
    if (!token) return "null";
    constexpr size_t kLimit = 32;
    std::string out;
    // Control characters become '?', and so do bytes from 0x80 up, whether char is signed or not,
    // so a token cannot break the log line. A token of 500 letters gives 32 of them plus "...".
    for (const char* p = token; *p && out.size() < kLimit; ++p)
        out += (*p >= 0x20 && *p < 0x7f) ? *p : '?';
    if (std::strlen(token) > kLimit) out += "...";
    return out;
}

// The layer of the screen in front; during a fade, the incoming one's.
engine::Node* screenInFront() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    // While a fade runs, the running scene is the transition itself, so the tagged layer is looked
    // up in the scene it leads to.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(running)) running = fade->incoming();
    return running ? running->getChildByTag(kScreenLayerTag) : nullptr;
}

void keepRequest(int kind, int id, int koin) {
    engine::Settings& s = engine::Settings::instance();
    // The three keys describe one request and are written as one batch; a kind of 0 marks it as
    // cleared.
    engine::Settings::Batch batch(s);
    s.setInteger(VideoVar::kKeptKind, kind);
    s.setInteger(VideoVar::kKeptId, id);
    s.setInteger(VideoVar::kKeptKoin, koin);
}

}  // namespace

std::string VideoVar::requestedToken;

std::string VideoVar::tokenFor(int kind, int id) {
    char token[32];
    // Two ints of at most 11 characters, the dash and the end mark need 24 bytes, so 32 hold every
    // token.
    std::snprintf(token, sizeof token, "%d-%d", kind, id);
    return token;
}

bool VideoVar::isKnownToken(const char* token) {
    if (!token) return false;
    for (const Reward& r : kOfferedRewards)
        if (tokenFor(r.kind, r.id) == token) return true;
    return false;
}

int VideoVar::koinFor(int kind, int id) {
    for (const Reward& r : kOfferedRewards)
        if (r.kind == kind && r.id == id) return r.koin;
    return 0;
}

std::string VideoVar::keptRequest() {
    engine::Settings& s = engine::Settings::instance();
    const int kind = s.getInteger(kKeptKind, 0);
    // A key never written reads as 0 too, so a fresh store and a cleared request look the same.
    if (kind == 0) return "";
    return tokenFor(kind, s.getInteger(kKeptId, 0));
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
    // Set before the host call, so that a report arriving during that call already finds its
    // request.
    requestedToken = tokenFor(kind, id);
    // Kept before the host plays: the game may be ended while the video shows.
    keepRequest(kind, id, koinFor(kind, id));
    engine::HostCalls::get().callVoidWithString(kVideoWrapper, "playVideo", requestedToken);
}

bool VideoVar::jniIsUnlocked(int kind, int id) {
    return engine::Settings::instance().getBool(tokenFor(kind, id), false);
}

void VideoVar::jniUnlock(const char* token) {
    // Also turns away null, so the comparisons and store keys below have a real string.
    if (!isKnownToken(token)) {
        engine::log("Ignored a finished video with an unknown reward token (%s)",
                    printable(token).c_str());
        return;
    }
    engine::Settings& s = engine::Settings::instance();
    if (requestedToken == token) {
        // Cleared before the screen is told, so a new video started from onVideoRewarded is not
        // forgotten afterwards.
        requestedToken.clear();
        {
            engine::Settings::Batch batch(s);
            s.setBool(token, true);
            keepRequest(0, 0, 0);
        }
        if (auto* screen = dynamic_cast<VideoRewardListener*>(screenInFront()))
            screen->onVideoRewarded();
        return;
    }
    if (requestedToken.empty() && keptRequest() == token) {
        // Asked for before the game was last closed: no claim panel waits for
        // it, so its coins go straight into the saved balance.
        const int koin = std::max(0, s.getInteger(kKeptKoin, 0));
        const int before = CustomVar::getKoin();
        {
            engine::Settings::Batch batch(s);
            CustomVar::setKoin(before + koin);
            s.setBool(token, true);
            keepRequest(0, 0, 0);
        }
        // Read back because the balance has a ceiling: 3 below it, a reward of 10 pays 3, and the
        // screen must count in just those 3.
        const int paid = CustomVar::getKoin() - before;
        engine::log("Paid %d coins for a video asked for before the game was last closed (%s)",
                    paid, token);
        if (auto* screen = dynamic_cast<KoinSavedListener*>(screenInFront()))
            if (paid > 0) screen->onKoinSaved(paid);
        return;
    }
    engine::log("Ignored a finished video the game did not ask for, or already paid (%s)", token);
}
