// The knife station scribbled over as a child does it: 80 or 200 long swipes
// in seeded random directions across the fish, each a real touch (down, a
// move every frame for 0.15 s, up, three frames), with every frame drawn by
// OpenGL ES 2 in the headless offscreen context at 720 × 1280.
//
// The timed loop is a frame of the board once the scribble is over: the
// director's main loop (scheduler and the station's update, the physics
// world's sub-steps, building the render queue and submitting it to OpenGL),
// on the main thread's CPU clock; the wait until llvmpipe has drawn it is
// not counted. Counters: the pieces on the board, the most draw calls of any
// frame since the station opened, and the frame work per frame while
// scribbling (its mean and its worst frame, cuts included), in ms.
//
// A cut alone (the ray cast through every piece) is timed on the same board.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "bench/SceneBench.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/gl/GLApi.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "scenes/stations/SceneMasakPisau.h"

using namespace engine;

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A drawn headless game showing the knife station with fish, for the life of
// the object.
struct KnifeGame : bench_support::SceneBench<SceneMasakPisau> {
    KnifeGame()
        : SceneBench(
              "SceneMasakPisau", [] { CustomVar::selectedBahan = 0; }, Drawing::Drawn) {
        if (!drawn()) return;
        // The opening, and the pages uploaded, before anything is measured.
        frame();
        for (int i = 0; i < 30; ++i) frame();
        knife = layer();
        if (scene()) world = scene()->getPhysicsWorld();
        Director::instance().takePeakDrawCalls();
    }
    SceneMasakPisau* knife = nullptr;
    PhysicsWorld* world = nullptr;

    // One frame, and its work on this thread in ms (the GL driver's own
    // threads finish it outside).
    static double frame() {
        const double t0 = threadCpuMs();
        Director::instance().mainLoop();
        const double work = threadCpuMs() - t0;
        gl::api.Finish();
        return work;
    }

    double scribbleMean = 0, scribbleWorst = 0;

    // `count` swipes through the middle of the fish (within 110 × 80 of it),
    // in any direction, 300 to 600 long: most start and end off the food,
    // some start on a piece and cut nothing.
    void scribble(int count, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> angle(0, 3.14159265f), dx(-110, 110), dy(-80, 80),
            length(300, 600);
        const Vec2 food = knife->foodOrigin;
        auto& input = EventDispatcher::instance();
        double sum = 0;
        int frames = 0;
        auto timed = [&] {
            const double work = frame();
            sum += work;
            ++frames;
            scribbleWorst = std::max(scribbleWorst, work);
        };
        for (int i = 0; i < count; ++i) {
            const float a = angle(random);
            const Vec2 mid = food + Vec2{dx(random), dy(random)};
            const Vec2 half = Vec2{std::cos(a), std::sin(a)} * (length(random) / 2);
            const Vec2 from = mid - half, to = mid + half;
            constexpr int kMoves = 9;  // 0.15 s
            input.touchBegan(from);
            for (int k = 1; k <= kMoves; ++k) {
                timed();
                input.touchMoved(from + (to - from) * (static_cast<float>(k) / kMoves));
            }
            input.touchEnded(to);
            for (int k = 0; k < 3; ++k) timed();
        }
        // The pieces part and come to rest.
        for (int k = 0; k < 120; ++k) timed();
        scribbleMean = frames ? sum / frames : 0;
    }
};

}  // namespace

static void BM_KnifeScribbledBoardFrame(benchmark::State& state) {
    KnifeGame running;
    if (!running.knife || !running.world) {
        state.SkipWithError("no offscreen OpenGL ES context, or the knife did not open");
        return;
    }
    running.scribble(static_cast<int>(state.range(0)), 1);
    auto& d = Director::instance();
    for (auto _ : state) {
        d.mainLoop();
        state.PauseTiming();
        gl::api.Finish();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(running.knife->visiblePieces().size());
    state.counters["draw_calls_max"] = d.takePeakDrawCalls();
    state.counters["scribble_ms_mean"] = running.scribbleMean;
    state.counters["scribble_ms_worst"] = running.scribbleWorst;
}
BENCHMARK(BM_KnifeScribbledBoardFrame)
    ->ArgName("swipes")
    ->Arg(80)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

static void BM_KnifeCastThroughTheScribbledBoard(benchmark::State& state) {
    KnifeGame running;
    if (!running.knife || !running.world) {
        state.SkipWithError("no offscreen OpenGL ES context, or the knife did not open");
        return;
    }
    running.scribble(200, 1);
    // Across the whole board but from inside a piece, so it cuts nothing
    // and the board stays the same from one round to the next.
    const std::vector<PhysicsWorldSprite*> pieces = running.knife->visiblePieces();
    if (pieces.empty()) {
        state.SkipWithError("the scribble left no piece");
        return;
    }
    const PhysicsWorldBody* body = pieces.front()->getPhysicsBody();
    Vec2 middle;
    for (Vec2 p : body->getShape()->getPoints()) middle = middle + p;
    const Vec2 inside =
        body->localToWorld(middle * (1.0f / static_cast<float>(body->getShape()->getPointCount())));
    int shapes = 0;
    for (auto _ : state) {
        shapes = 0;
        running.world->rayCast(inside, {inside.x < 320 ? 700.0f : -60.0f, inside.y},
                               [&shapes](PhysicsWorld&, const PhysicsRayCastInfo&, void*) {
                                   ++shapes;
                                   return true;
                               });
    }
    state.counters["shapes"] = shapes;
}
BENCHMARK(BM_KnifeCastThroughTheScribbledBoard)->Unit(benchmark::kMicrosecond);
