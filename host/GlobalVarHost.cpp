// GlobalVar's calls into the host application and the banner callbacks.

#include "core/GlobalVar.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/HostCalls.h"

namespace {
constexpr const char* kCreativeWrapper = "com/vevuvarede/wrapper/CreativeWrapper";
void call(const char* method) {
    engine::HostCalls::get().callVoid(kCreativeWrapper, method);
}
}  // namespace

// Starts true, so the banner counts as loaded until the host reports otherwise.
bool GlobalVar::bannerAdsLoaded = true;
int GlobalVar::interstitialCounter = 0;

void GlobalVar::jniLogEvent(const char* name) {
    // A null name ends here and never reaches the host call.
    if (!name) {
        engine::log("Analytics event without a name; not sent");
        return;
    }
    engine::HostCalls::get().callVoidWithString(kCreativeWrapper, "logEvent", name);
}
void GlobalVar::jniHideBannerAds() {
    call("hideBanner");
}
void GlobalVar::jniShowInterstitialAds() {
    // The counter holds the number of earlier calls, so it is tested before it is raised: 0 shows
    // nothing on the first call, 1 shows on the second, 2 and 3 show nothing, and 4 shows on the
    // fifth.
    if (interstitialCounter > 0 && interstitialCounter % 3 == 1) call("showInterstitial");
    ++interstitialCounter;
}
void GlobalVar::jniShowCloseAdsMust() {
    call("showCloseAdsMust");
}
void GlobalVar::jniShowRate() {
    call("showRate");
}
void GlobalVar::jniShowMore() {
    call("showMore");
}
void GlobalVar::jniShowMail() {
    call("showMail");
}
void GlobalVar::jniShowFB() {
    call("showFacebook");
}
void GlobalVar::jniShowTwitter() {
    call("showTwitter");
}

void GlobalVar::jniExitApp() {
    // Audio is shut down first, before the director is asked to end the main loop.
    engine::AudioPlayer::get().shutdown();
    engine::Director::instance().end();
}
