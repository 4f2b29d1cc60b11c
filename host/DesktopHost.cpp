/*
 * Answers the game's host calls on the desktop by comparing the method name with the few it knows;
 * the class path only appears in log lines. Links are handed to the parental gate and videos to an
 * overlay, both of which finish later, while analytics names are checked and written at once. An
 * unknown method is logged and then skipped, or answered with false.
 */
#include "host/DesktopHost.h"

#include <cctype>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "host/ExternalLinks.h"
#include "host/HostEvents.h"
#include "host/VideoOverlay.h"

namespace host {
namespace {

// Inclusive: a name of 64 characters passes, one of 65 does not.
constexpr size_t kLongestEventName = 64;

// Compares the text, not the pointers. The method must not be null, so callers check that first.
bool isOneOf(const char* method, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (std::strcmp(method, n) == 0) return true;
    return false;
}

}  // namespace

// An empty folder becomes ".", giving "./analytics.log" rather than a file in the root folder.
DesktopHost::DesktopHost(const std::string& dataDir)
    : analyticsPath_((dataDir.empty() ? std::string(".") : dataDir) + "/analytics.log") {}

bool DesktopHost::isEventName(const std::string& name) {
    if (name.empty() || name.size() > kLongestEventName) return false;
    // The cast is needed because isalnum is undefined for negative char values. Refusing
    // everything but letters, digits and underscores also keeps a line break from splitting one
    // event into two lines.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

void DesktopHost::callVoid(const char* classPath, const char* method) {
    if (!method) return;
    if (isOneOf(method, {"hideBanner", "showInterstitial", "showCloseAdsMust"})) {
        engine::log("Desktop host: ad request %s (no ads on the desktop)", method);
    } else if (isExternalLink(method)) {
        engine::log("Desktop host: link request %s; the parental gate shows", method);
        askToOpenLink(method);
    } else {
        engine::log("Desktop host: no host method %s.%s; call skipped", classPath ? classPath : "",
                    method);
    }
}

void DesktopHost::callVoidWithString(const char* classPath, const char* method,
                                     const std::string& text) {
    if (!method) return;
    if (std::strcmp(method, "logEvent") == 0)
        recordEvent(text);
    else if (std::strcmp(method, "playVideo") == 0)
        playVideo(text);
    else
        engine::log("Desktop host: no host method %s.%s; call skipped", classPath ? classPath : "",
                    method);
}

bool DesktopHost::callBool(const char* classPath, const char* method) {
    if (method && std::strcmp(method, "isVideoAvailable") == 0) return true;
    engine::log("Desktop host: no host method %s.%s; answering false", classPath ? classPath : "",
                method ? method : "");
    return false;
}

void DesktopHost::recordEvent(const std::string& name) {
    if (!isEventName(name)) {
        engine::log("Desktop host: analytics event with an unexpected name dropped");
        return;
    }
    // Opened anew in append mode for each event, so earlier lines stay.
    std::ofstream out(analyticsPath_, std::ios::app);
    if (out) out << name << '\n';
    if (!out && !reportedWriteError_) {
        engine::log("Desktop host: cannot write %s; analytics events are dropped",
                    analyticsPath_.c_str());
        // Never set back, so a host reports the failure once and drops later events silently.
        reportedWriteError_ = true;
    }
}

void DesktopHost::playVideo(const std::string& token) {
    engine::log("Desktop host: playing a stand-in video for %s", token.c_str());
    // The token is captured by copy, since the caller's string may be gone when the video ends.
    if (!VideoOverlay::show([token] { videoFinished(token.c_str()); }))
        engine::log("Desktop host: no scene to play the video over; no reward");
}

}  // namespace host
