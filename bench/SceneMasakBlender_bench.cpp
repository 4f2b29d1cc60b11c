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
#include "bench/SceneBench.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "scenes/stations/SceneMasakBlender.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

constexpr int kHeldFrames = 30 * 60;

// A headless game showing the blender with fish, the lid down and the
// power held, for the life of the object.
struct BlendingGame : bench_support::SceneBench<SceneMasakBlender> {
    BlendingGame() : SceneBench("SceneMasakBlender", [] { CustomVar::selectedBahan = 0; }) {
        // The food drops in and the lid lands within 1.5 s.
        frames(100);
        blender = layer();
        if (!blender) return;
        EventDispatcher::instance().touchBegan(blender->powerSprite->getPosition());
        frames(1);
        if (!blender->blenderOn) blender = nullptr;
    }
    SceneMasakBlender* blender = nullptr;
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
