#pragma once
// What the scene benchmarks share: a headless game (fresh data folder, fixed
// seed, the generated assets, quiet log) showing one scene, for the life of
// the object. `ticket` sets the play state before the scene is made. Drawn,
// every frame is also drawn by OpenGL ES 2 in the headless offscreen context
// (at the default 720 × 1280), as on a phone.
//
//     SceneBench<SceneMasakWajan> game("SceneMasakWajan", [] { CustomVar::selectedBahan = 0; });
//     if (!game.layer()) state.SkipWithError("the wok did not open");

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "app/RunOptions.h"
#include "engine/director/Director.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/node/Scene.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneRegistry.h"

namespace bench_support {

// The generated assets (the skeleton fragment gives the benchmarks their folder).
#ifdef SKELETON_BENCH_ASSET_DIR
inline const char* const kAssets = SKELETON_BENCH_ASSET_DIR;
#else
inline const char* const kAssets = "assets";
#endif

template <class Layer>
class SceneBench {
  public:
    enum class Drawing { CountsOnly, Drawn };

    SceneBench(const std::string& sceneClass, std::function<void()> ticket,
               Drawing drawing = Drawing::CountsOnly) {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tovrika-bench-" + sceneClass + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir_);
        RunOptions options;
        options.headless = true;
        options.dataDir = dataDir_.string();
        options.assetDir = kAssets;
        options.hasSeed = true;
        options.seed = 7;
        options.quietLog = true;
        if (!game::setUp(options)) return;
        if (drawing == Drawing::Drawn) {
            engine::gl::GLRenderer* renderer = engine::gl::bindHeadlessFrame();
            if (!renderer) return;  // no offscreen context: no scene either
            engine::Director::instance().setRenderBackend(renderer);
            drawn_ = true;
        }
        app_ = std::make_unique<AppDelegate>([sceneClass, ticket] {
            if (ticket) ticket();
            return scenes::create(sceneClass);
        });
        app_->initGLContextAttrs();
        app_->applicationDidFinishLaunching();
        if (engine::Scene* s = engine::Director::instance().getRunningScene()) {
            scene_ = s;
            layer_ = dynamic_cast<Layer*>(s->getChildByTag(SceneBase::kLayerTag));
        }
    }
    ~SceneBench() {
        if (drawn_) engine::Director::instance().setRenderBackend(nullptr);
        game::tearDown();
        if (drawn_) engine::gl::shutdownHeadless();
        std::filesystem::remove_all(dataDir_);
    }
    SceneBench(const SceneBench&) = delete;
    SceneBench& operator=(const SceneBench&) = delete;

    // The scene's layer, or null when it did not open.
    Layer* layer() const { return layer_; }
    engine::Scene* scene() const { return scene_; }
    bool drawn() const { return drawn_; }
    // Runs n frames through the director.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop();
    }

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<AppDelegate> app_;
    engine::Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
    bool drawn_ = false;
};

}  // namespace bench_support
