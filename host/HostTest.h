#pragma once
// Test support for the host bridge: a settings store in a fresh folder, and a
// stand-in for the layer of a screen that offers rewarded videos, which counts
// how often it is told of a watched video.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/node/Scene.h"
#include "engine/store/Settings.h"
#include "host/VideoRewardListener.h"

namespace testing_support {

// A screen's layer that offers videos; counts onVideoRewarded calls.
class RewardedLayer : public engine::Layer, public VideoRewardListener {
    friend class engine::Node;

  public:
    // Every screen's layer is its scene's child with this tag.
    static constexpr int kScreenLayerTag = 1;

    // Created and added to `scene` with the tag (the screen's layer by default).
    static RewardedLayer* addTo(engine::Node* scene, int tag = kScreenLayerTag) {
        RewardedLayer* layer = make<RewardedLayer>();
        if (layer) scene->addChild(layer, 0, tag);
        return layer;
    }

    void onVideoRewarded() override { ++rewarded; }

    int rewarded = 0;
};

// Opens the settings store in a new folder for each test, removes it after.
class TempStore {
  public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovrika-host-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        engine::Settings::instance().open(dir_);
    }
    ~TempStore() {
        engine::Settings::instance().close();
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};

}  // namespace testing_support
