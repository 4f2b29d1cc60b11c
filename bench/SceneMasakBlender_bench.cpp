// Cost per frame of the blender station while the child holds the power
// button with fish in the jar: the whole frame through the director (the
// blending step, the band scrolling in its clip, the bubbles made every 40
// frames and fading, the spinning blade, the render queue; no graphics
// backend). Thirty seconds of holding, the longest a child keeps at it: the
// bubbles made stay in the jar, hidden once faded.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneMasakBlender.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

#ifdef SKELETON_BENCH_ASSET_DIR
const char* const kAssets = SKELETON_BENCH_ASSET_DIR;
#else
const char* const kAssets = "assets";
#endif

constexpr int kHeldFrames = 30 * 60;

bool setUpHeadless() {
    RunOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "tovrika-bench-blender").string();
    options.assetDir = kAssets;
    options.hasSeed = true;
    options.seed = 7;
    options.quietLog = true;
    std::filesystem::remove_all(options.dataDir);
    return game::setUp(options);
}

// A headless game showing the blender with fish, the lid down and the
// power held, for the life of the object.
struct BlendingGame {
    bool ready = setUpHeadless();
    AppDelegate app{[] {
        CustomVar::selectedBahan = 0;
        return scenes::create("SceneMasakBlender");
    }};
    SceneMasakBlender* blender = nullptr;

    BlendingGame() {
        if (!ready) return;
        app.initGLContextAttrs();
        app.applicationDidFinishLaunching();
        auto& d = Director::instance();
        // The food drops in and the lid lands within 1.5 s.
        for (int i = 0; i < 100; ++i) d.mainLoop();
        Scene* s = d.getRunningScene();
        if (s) blender = dynamic_cast<SceneMasakBlender*>(s->getChildByTag(SceneBase::kLayerTag));
        if (!blender) return;
        EventDispatcher::instance().touchBegan(blender->powerSprite->getPosition());
        d.mainLoop();
        if (!blender->blenderOn) blender = nullptr;
    }
    ~BlendingGame() { game::tearDown(); }
};

}  // namespace

static void BM_BlenderBlendingFrame(benchmark::State& state) {
    BlendingGame running;
    if (!running.blender) {
        state.SkipWithError("the blender did not start blending");
        return;
    }
    auto& d = Director::instance();
    for (auto _ : state) d.mainLoop();
    state.counters["bubbles"] = static_cast<double>(running.blender->effects.size());
    state.counters["quads"] = d.lastFrame().quads();
    state.counters["draw_calls"] = d.lastFrame().drawCalls();
}
BENCHMARK(BM_BlenderBlendingFrame)->Iterations(kHeldFrames)->Unit(benchmark::kMicrosecond);
