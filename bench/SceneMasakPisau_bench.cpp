// Cost per frame of the knife station with 50 live pieces on the board: the
// whole frame through the director (scheduler, the pieces' drift in the
// physics world, each piece's clip and stencil in the render queue; no
// graphics backend), and a cut alone (the ray cast through every piece).
// The pieces come from straight cuts across the food, as a child makes them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "bench/SceneBench.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/SceneMasakPisau.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

// A headless game showing the knife station with fish, for the life of the
// object.
struct KnifeGame : bench_support::SceneBench<SceneMasakPisau> {
    KnifeGame() : SceneBench("SceneMasakPisau", [] { CustomVar::selectedBahan = 0; }) {
        frames(1);
        knife = layer();
        if (scene()) world = scene()->getPhysicsWorld();
    }
    SceneMasakPisau* knife = nullptr;
    PhysicsWorld* world = nullptr;

    // The cut a finger makes from a to b.
    void cut(Vec2 a, Vec2 b) {
        world->rayCast(a, b, [this](PhysicsWorld& w, const PhysicsRayCastInfo& info, void* data) {
            return knife->slice(w, info, data);
        });
        Director::instance().mainLoop();
    }
    // Cuts across the food until `count` pieces lie on the board.
    bool cutInto(size_t count) {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> y(500, 640), x(210, 430);
        for (int tries = 0; tries < 400 && knife->visiblePieces().size() < count; ++tries) {
            if (tries % 2)
                cut({0, y(random)}, {640, y(random)});
            else
                cut({x(random), 300}, {x(random), 850});
        }
        return knife->visiblePieces().size() >= count;
    }
};

}  // namespace

static void BM_KnifeStationFrame50Pieces(benchmark::State& state) {
    KnifeGame running;
    if (!running.knife || !running.cutInto(50)) {
        state.SkipWithError("the knife did not open or the food did not cut into 50 pieces");
        return;
    }
    auto& d = Director::instance();
    for (auto _ : state) d.mainLoop();
    state.counters["pieces"] = static_cast<double>(running.knife->visiblePieces().size());
    state.counters["quads"] = d.lastFrame().quads();
    state.counters["draw_calls"] = d.lastFrame().drawCalls();
}
BENCHMARK(BM_KnifeStationFrame50Pieces)->Unit(benchmark::kMicrosecond);

static void BM_KnifeCastThrough50Pieces(benchmark::State& state) {
    KnifeGame running;
    if (!running.knife || !running.cutInto(50)) {
        state.SkipWithError("the knife did not open or the food did not cut into 50 pieces");
        return;
    }
    // A cast that crosses many pieces but starts inside one, so it cuts
    // nothing and the board stays the same from one round to the next.
    int shapes = 0;
    for (auto _ : state) {
        shapes = 0;
        running.world->rayCast({320, 568}, {-100, 568},
                               [&shapes](PhysicsWorld&, const PhysicsRayCastInfo&, void*) {
                                   ++shapes;
                                   return true;
                               });
    }
    state.counters["shapes"] = shapes;
}
BENCHMARK(BM_KnifeCastThrough50Pieces)->Unit(benchmark::kMicrosecond);
