// Cost of one frame of the feeding scene, the pet's skeleton included: the
// whole scene graph of the yard through the director's frame (scheduler,
// actions, skeleton animation and posing, particles, render queue; no
// graphics backend), while the pet idles and the hand points, and during the
// reaction (confetti, sparkles, ten flying coins, the counting label). Uses
// the generated assets; a run without them reports an error instead.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "app/RunOptions.h"
#include "bench/SceneBench.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "scenes/feeding/SceneMakan.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

// A headless game showing the feeding scene: a cat with fried fish from the
// wok. layer() is the scene's layer, or null.
struct FeedingGame : bench_support::SceneBench<SceneMakan> {
    FeedingGame()
        : SceneBench("SceneMakan", [] {
              CustomVar::setSelectedPet(1);
              CustomVar::jenisPet = CustomVar::jenisOf(1);
              CustomVar::selectedBahan = 0;
              CustomVar::selectedAlat = 1;
              CustomVar::isFried = true;
          }) {}
};

bool assetsPresent(benchmark::State& state) {
    FileUtils::setAssetRoot(bench_support::kAssets);
    if (FileUtils::assetExists("spine/Pet5.json")) return true;
    state.SkipWithError("the generated assets are not built");
    return false;
}

// Puts the yard back as it was before the reaction and reacts again: the
// emitters of the last reaction are removed, the bowl and the food come back.
void restartReaction(SceneMakan* scene) {
    scene->stopAllActions();
    for (const char* name : {"sparkles", "confetti", "coinSparkles"})
        while (Node* n = scene->getChildByName(name)) scene->removeChild(n);
    for (Node* n : {static_cast<Node*>(scene->bowlBack), static_cast<Node*>(scene->bowlFront),
                    static_cast<Node*>(scene->foodSprite)}) {
        n->stopAllActions();
        n->setPositionX(320);
    }
    scene->foodSprite->setVisible(true);
    scene->resetChara();
    scene->cekSuka();
}

void reportFrame(benchmark::State& state) {
    const auto& frame = Director::instance().lastFrame();
    state.counters["quads"] = frame.quads();
    state.counters["draw_calls"] = frame.drawCalls();
}

}  // namespace

// The yard while the pet idles and the hand points the way.
static void BM_FeedingFrameIdle(benchmark::State& state) {
    if (!assetsPresent(state)) return;
    FeedingGame game;
    if (!game.layer()) {
        state.SkipWithError("the feeding scene did not open");
        return;
    }
    auto& director = Director::instance();
    for (int i = 0; i < 60; ++i) director.mainLoop();  // past the opening
    for (auto _ : state) director.mainLoop();
    reportFrame(state);
}
BENCHMARK(BM_FeedingFrameIdle)->Unit(benchmark::kMicrosecond);

// The first 1.5 s of the reaction, its busiest part, over and over: the
// yard is put back and the reaction starts anew (outside the timing) every
// 90 frames.
static void BM_FeedingFrameReaction(benchmark::State& state) {
    if (!assetsPresent(state)) return;
    FeedingGame game;
    SceneMakan* scene = game.layer();
    if (!scene) {
        state.SkipWithError("the feeding scene did not open");
        return;
    }
    auto& director = Director::instance();
    for (int i = 0; i < 60; ++i) director.mainLoop();
    int frame = 0;
    size_t quads = 0;
    for (auto _ : state) {
        if (frame % 90 == 0) {
            state.PauseTiming();
            restartReaction(scene);
            state.ResumeTiming();
        }
        director.mainLoop();
        if (frame % 90 == 45) quads = director.lastFrame().quads();
        ++frame;
    }
    state.counters["quads_midway"] = static_cast<double>(quads);
    reportFrame(state);
}
BENCHMARK(BM_FeedingFrameReaction)->Unit(benchmark::kMicrosecond);
