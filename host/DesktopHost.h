#pragma once
// The host of a desktop game without a JVM. Analytics events (scene names
// only) are appended to analytics.log in the data folder; ad requests are
// logged and no ad shows; a link (rate, more apps, mail, social pages) first
// shows the parental gate in-game, and only a solved gate opens it (logged:
// there is no page to show);
// a rewarded video is always available and plays as a short in-game overlay,
// after which the game hears of it exactly as from the Android host
// (host::videoFinished with the token it was given).

#include <string>

#include "engine/host/HostCalls.h"

namespace host {

class DesktopHost : public engine::HostCalls {
  public:
    explicit DesktopHost(const std::string& dataDir);

    void callVoid(const char* classPath, const char* method) override;
    void callVoidWithString(const char* classPath, const char* method,
                            const std::string& text) override;
    bool callBool(const char* classPath, const char* method) override;

    const std::string& analyticsPath() const { return analyticsPath_; }
    // Whether an analytics event name looks like a scene class name.
    static bool isEventName(const std::string& name);

  private:
    void recordEvent(const std::string& name);
    void playVideo(const std::string& token);

    std::string analyticsPath_;
    bool reportedWriteError_ = false;
};

}  // namespace host
