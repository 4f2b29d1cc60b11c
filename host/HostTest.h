#pragma once
// Test support for the host bridge: a settings store in a fresh folder, and a
// stand-in for an offering scene's layer that counts how often its
// confirmation panel is shown.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/Settings.h"
#include "scenes/SceneBase.h"

namespace testing_support {

// A scene layer of any class name; counts showPanelKonfirmasi calls.
class OfferingLayer : public SceneBase {
  public:
    explicit OfferingLayer(std::string className) : name_(std::move(className)) {}
    // Created, initialised and added to `scene` as its layer (tag 1).
    static OfferingLayer* addTo(engine::Node* scene, const std::string& className) {
        auto* layer = new OfferingLayer(className);
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        scene->addChild(layer, 0, SceneBase::kLayerTag);
        return layer;
    }

    const char* className() const override { return name_.c_str(); }
    void playOpening() override {}
    void afterClosing() override {}
    void showPanelKonfirmasi() override { ++panelShown; }

    int panelShown = 0;

  protected:
    void build() override {}

  private:
    std::string name_;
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
