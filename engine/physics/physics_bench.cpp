// Cost of one physics frame (ten sub-steps and the sprites following) for a
// wok-sized ring of 25 wall segments holding 30 bodies, boxes and discs,
// while the drag gravity swings round as a child stirs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsSprite.h"

using namespace engine;

namespace {

void BM_PhysicsFrameThirtyBodiesInARing(benchmark::State& state) {
    constexpr double kPi = std::numbers::pi;
    PhysicsSpace space;
    const int walls = 25;
    for (int k = 0; k < walls; ++k) {
        const double a0 = 2 * kPi * k / walls, a1 = 2 * kPi * (k + 1) / walls;
        space.addStaticSegment(
            {static_cast<float>(300 * std::cos(a0)), static_cast<float>(300 * std::sin(a0))},
            {static_cast<float>(300 * std::cos(a1)), static_cast<float>(300 * std::sin(a1))}, 0,
            {1.5, 1.5});
    }
    for (int i = 0; i < 30; ++i) {
        const Vec2 at{static_cast<float>(-150 + 60 * (i % 6)),
                      static_cast<float>(-120 + 50 * (i / 6))};
        PhysicsBody* body =
            i % 2 ? space.addCircle(1, 18, {0, 0.5}, at) : space.addBox(1, {40, 28}, {0, 0.5}, at);
        PhysicsSprite::createWithFrame({})->setBody(body);  // held by the autorelease pool
    }
    int frame = 0;
    auto swing = [&] {
        const double a = frame++ * 2 * kPi / 240;  // a full turn every 4 s
        space.setGravity(
            {static_cast<float>(600 * std::cos(a)), static_cast<float>(600 * std::sin(a))});
        space.stepFrame();
    };
    for (int i = 0; i < 120; ++i) swing();  // settled into the ring
    for (auto _ : state) swing();
    AutoreleasePool::drain();  // the sprites, before their space
    state.counters["bodies"] = 30;
    state.counters["sub_steps"] = space.getSubSteps();
}

}  // namespace

BENCHMARK(BM_PhysicsFrameThirtyBodiesInARing)->Unit(benchmark::kMicrosecond);
