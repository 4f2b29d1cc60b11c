// Engine cost per frame: 1,000 nodes each running a looping action, and a
// whole headless run of frames without drawing to a backend.

#include <benchmark/benchmark.h>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"

using namespace engine;

namespace {
Scene* sceneWithMovingNodes(int count) {
    auto& d = Director::instance();
    d.reset();
    d.setFrameSize(720, 1280);
    d.setDesignResolutionFixedWidth(640, 1136);
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::create("gfx/Coin.png");
        s->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1136));
        s->runAction(RepeatForever::create(
            Sequence::create({EaseBackOut::create(MoveBy::create(0.5f, {10, 0})),
                              MoveBy::create(0.5f, {-10, 0}), RotateBy::create(0.25f, 90)})));
        scene->addChild(s);
    }
    d.runWithScene(scene);
    return scene;
}
}  // namespace

// One frame: scheduler, actions and building the render queue.
static void BM_Frame1000NodesWithActions(benchmark::State& state) {
    sceneWithMovingNodes(1000);
    auto& d = Director::instance();
    for (auto _ : state) d.mainLoop();
    state.counters["quads"] = d.lastFrame().quads();
    state.counters["draw_calls"] = d.lastFrame().drawCalls();
    d.reset();
}
BENCHMARK(BM_Frame1000NodesWithActions)->Unit(benchmark::kMicrosecond);

// Simulated frames per second of a headless run with the same scene.
static void BM_HeadlessFramesPerSecond(benchmark::State& state) {
    sceneWithMovingNodes(static_cast<int>(state.range(0)));
    auto& d = Director::instance();
    for (auto _ : state) d.mainLoop();
    state.SetItemsProcessed(state.iterations());
    d.reset();
}
BENCHMARK(BM_HeadlessFramesPerSecond)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);
