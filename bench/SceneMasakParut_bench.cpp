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
#include "bench/SceneBench.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "scenes/stations/SceneMasakParut.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

// 100 percent down to below 10 at a quarter percent a move.
constexpr int kFullPile = 361;

// A headless game showing the grater with meat and the full pile in its
// bowl, for the life of the object.
struct GraterGame : bench_support::SceneBench<SceneMasakParut> {
    GraterGame() : SceneBench("SceneMasakParut", [] { CustomVar::selectedBahan = 4; }) {
        frames(1);
        grater = layer();
        if (!grater) return;
        for (int i = 0; i < kFullPile; ++i) {
            grater->addNewSpriteAtPosition();
            frames(10);
        }
        // Let the last ones land.
        frames(120);
    }
    SceneMasakParut* grater = nullptr;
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
