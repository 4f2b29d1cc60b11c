// Cost per frame of the wok station with fish sliding in the wok: the whole
// frame through the director (scheduler, the fourteen oil bubbles' actions,
// the fade of the raw look, ten physics sub-steps, the render queue; no
// graphics backend), and the ten physics sub-steps alone. The gravity turns
// every half second, as if the child kept stirring, so the food never rests.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "bench/SceneBench.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "scenes/stations/SceneMasakWajan.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

// A headless game showing the wok with fish, for the life of the object.
struct WokGame : bench_support::SceneBench<SceneMasakWajan> {
    WokGame() : SceneBench("SceneMasakWajan", [] { CustomVar::selectedBahan = 0; }) {
        frames(1);
        wok = layer();
    }
    SceneMasakWajan* wok = nullptr;
};

// A stir: every 30 frames the gravity turns by 100 degrees.
Vec2 stirAt(int frame) {
    const double a = (frame / 30) * 100.0 * std::numbers::pi / 180.0;
    return {static_cast<float>(400 * std::cos(a)), static_cast<float>(400 * std::sin(a))};
}

}  // namespace

static void BM_WokStationFrame(benchmark::State& state) {
    WokGame running;
    SceneMasakWajan* wok = running.wok;
    if (!wok) {
        state.SkipWithError("the wok did not open");
        return;
    }
    auto& d = Director::instance();
    int frame = 0;
    for (auto _ : state) {
        wok->pan.space.setGravity(stirAt(frame++));
        d.mainLoop();
    }
    state.counters["quads"] = d.lastFrame().quads();
    state.counters["draw_calls"] = d.lastFrame().drawCalls();
}
BENCHMARK(BM_WokStationFrame)->Unit(benchmark::kMicrosecond);

static void BM_WokPhysicsFrame(benchmark::State& state) {
    WokGame running;
    SceneMasakWajan* wok = running.wok;
    if (!wok) {
        state.SkipWithError("the wok did not open");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        wok->pan.space.setGravity(stirAt(frame++));
        wok->pan.stepFrame();
    }
}
BENCHMARK(BM_WokPhysicsFrame)->Unit(benchmark::kMicrosecond);
