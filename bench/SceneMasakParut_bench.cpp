// Cost per frame of the grater station with the fullest pile of shreds: the
// meat grated down to its last tenth one shred per move (361 shreds, each
// dropped ten frames after the one before, as a slow rub makes them), then
// the whole frame through the director (scheduler, ten physics sub-steps
// over the pile, the render queue; no graphics backend), and the ten
// physics sub-steps alone.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "scenes/SceneMasakParut.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

#ifdef SKELETON_BENCH_ASSET_DIR
const char* const kAssets = SKELETON_BENCH_ASSET_DIR;
#else
const char* const kAssets = "assets";
#endif

// 100 percent down to below 10 at a quarter percent a move.
constexpr int kFullPile = 361;

bool setUpHeadless() {
    RunOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "tovrika-bench-grater").string();
    options.assetDir = kAssets;
    options.hasSeed = true;
    options.seed = 7;
    options.quietLog = true;
    std::filesystem::remove_all(options.dataDir);
    return game::setUp(options);
}

// A headless game showing the grater with meat and the full pile in its
// bowl, for the life of the object.
struct GraterGame {
    bool ready = setUpHeadless();
    AppDelegate app{[] {
        CustomVar::selectedBahan = 4;
        return scenes::create("SceneMasakParut");
    }};
    SceneMasakParut* grater = nullptr;

    GraterGame() {
        if (!ready) return;
        app.initGLContextAttrs();
        app.applicationDidFinishLaunching();
        auto& d = Director::instance();
        d.mainLoop();
        Scene* s = d.getRunningScene();
        if (s) grater = dynamic_cast<SceneMasakParut*>(s->getChildByTag(SceneBase::kLayerTag));
        if (!grater) return;
        for (int i = 0; i < kFullPile; ++i) {
            grater->addNewSpriteAtPosition();
            for (int f = 0; f < 10; ++f) d.mainLoop();
        }
        // Let the last ones land.
        for (int f = 0; f < 120; ++f) d.mainLoop();
    }
    ~GraterGame() { game::tearDown(); }
};

}  // namespace

static void BM_GraterFullPileFrame(benchmark::State& state) {
    GraterGame running;
    if (!running.grater) {
        state.SkipWithError("the grater did not open");
        return;
    }
    auto& d = Director::instance();
    for (auto _ : state) d.mainLoop();
    state.counters["shreds"] = static_cast<double>(running.grater->space.getBodies().size());
    state.counters["quads"] = d.lastFrame().quads();
    state.counters["draw_calls"] = d.lastFrame().drawCalls();
}
BENCHMARK(BM_GraterFullPileFrame)->Unit(benchmark::kMicrosecond);

static void BM_GraterFullPilePhysics(benchmark::State& state) {
    GraterGame running;
    if (!running.grater) {
        state.SkipWithError("the grater did not open");
        return;
    }
    for (auto _ : state) running.grater->space.stepFrame();
    state.counters["shreds"] = static_cast<double>(running.grater->space.getBodies().size());
}
BENCHMARK(BM_GraterFullPilePhysics)->Unit(benchmark::kMicrosecond);
