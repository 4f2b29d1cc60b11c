/*
 * Passes host reports on: a video token to VideoVar, the banner state to GlobalVar's flag.
 */
#include "host/HostEvents.h"

#include "core/GlobalVar.h"
#include "host/VideoVar.h"

namespace host {

void videoFinished(const char* token) {
    VideoVar::jniUnlock(token);
}

void bannerChanged(bool loaded) {
    GlobalVar::bannerAdsLoaded = loaded;
}

}  // namespace host
