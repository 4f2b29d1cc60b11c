#pragma once
// The desktop stand-in for a rewarded video: for a few seconds a dimmed
// full-screen layer over the running scene shows a friendly "video" card with
// a progress bar, and takes every touch and key, as the host's video screen
// would. Then it goes away and reports that the video was watched.

#include <functional>

#include "engine/node/Scene.h"

namespace host {

class VideoOverlay : public engine::Layer {
    friend class engine::Node;

  public:
    static constexpr float kSeconds = 3.0f;
    static constexpr int kZOrder = 100000;
    static constexpr const char* kName = "VideoOverlay";

    // Adds an overlay to the running scene; `watched` runs when it is done.
    // Returns nullptr (and runs nothing) when no scene is running.
    static VideoOverlay* show(std::function<void()> watched, float seconds = kSeconds);

    const char* typeName() const override { return "VideoOverlay"; }
    void onEnter() override;
    void onExit() override;

  protected:
    bool init(std::function<void()> watched, float seconds);

  private:
    void finish();

    std::function<void()> watched_;
    float seconds_ = kSeconds;
    bool holdsInput_ = false;
};

}  // namespace host
