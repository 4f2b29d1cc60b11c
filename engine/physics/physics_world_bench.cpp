// Cost of one frame of a scene's physics world holding 50 polygon pieces
// inside the screen's edges: the step and ten cuts (ray casts across the
// screen that hear about every piece they cross). Two kinds of frame: the
// pieces drifting apart without gravity, and the pieces fallen and piled up
// at the bottom.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/node/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldNode.h"

using namespace engine;

namespace {

float uniform(std::mt19937& rng, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(static_cast<double>(rng()) / 4294967296.0);
}

// A convex piece of 3 to 8 corners round the centre.
std::vector<Vec2> piece(std::mt19937& rng) {
    const int corners = 3 + static_cast<int>(rng() % 6);
    const float radius = uniform(rng, 15, 35);
    std::vector<Vec2> points;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * std::numbers::pi * k / corners;
        points.push_back(
            {static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
    }
    return points;
}

void BM_PhysicsWorldFrameOfFiftyPiecesAndTenCuts(benchmark::State& state) {
    const bool piled = state.range(0) != 0;
    std::mt19937 rng(13);
    Scene* scene = Scene::createWithPhysics();
    scene->retain();
    scene->onEnter();
    PhysicsWorld* world = scene->getPhysicsWorld();
    world->setGravity({0, piled ? -500.0f : 0.0f});

    auto* bounds = PhysicsWorldNode::create();
    bounds->setPhysicsBody(PhysicsWorldBody::createEdgeBox({640, 1136}, {1, 0.1f, 0.1f}, 1));
    bounds->setPosition(320, 568);
    scene->addChild(bounds);
    for (int i = 0; i < 50; ++i) {
        auto* sprite = PhysicsWorldSprite::createWithFrame({});
        sprite->setContentSize({70, 70});
        PhysicsWorldBody* body = PhysicsWorldBody::createPolygon(piece(rng), {1, 0.5f, 0.5f});
        body->setGravityEnabled(piled);
        body->setVelocity({uniform(rng, -2, 2), uniform(rng, -2, 2)});
        sprite->setPhysicsBody(body);
        sprite->setPosition(60 + 75 * (i % 7), 200 + 80 * (i / 7));
        scene->addChild(sprite, 1);
    }
    AutoreleasePool::drain();
    for (int i = 0; i < 180; ++i) world->step(1.0 / 60);  // 3 s: drifted apart, or piled up

    int reported = 0;
    auto count = [&](PhysicsWorld&, const PhysicsRayCastInfo&, void*) {
        ++reported;
        return true;
    };
    std::vector<std::pair<Vec2, Vec2>> cuts;
    for (int i = 0; i < 100; ++i)
        cuts.push_back({{uniform(rng, 0, 640), uniform(rng, 0, 900)},
                        {uniform(rng, 0, 640), uniform(rng, 0, 900)}});
    size_t next = 0;
    for (auto _ : state) {
        world->step(1.0 / 60);
        for (int c = 0; c < 10; ++c, next = (next + 1) % cuts.size())
            world->rayCast(cuts[next].first, cuts[next].second, count);
    }
    state.counters["pieces_per_cut"] =
        benchmark::Counter(reported / 10.0, benchmark::Counter::kAvgIterations);
    state.counters["sub_steps"] = world->getSubSteps();
    scene->onExit();
    scene->release();
}

}  // namespace

BENCHMARK(BM_PhysicsWorldFrameOfFiftyPiecesAndTenCuts)
    ->ArgName("piled")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
