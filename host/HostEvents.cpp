#include "host/HostEvents.h"

#include "core/GlobalVar.h"
#include "engine/base/Log.h"

namespace host {

void videoFinished(const char* token) {
    engine::log("Rewarded video finished (%s), but rewarded videos are not wired yet",
                token ? token : "null");
}

void bannerChanged(bool loaded) { GlobalVar::bannerAdsLoaded = loaded; }

}  // namespace host
