// A 200-sprite scene at the 720 × 1280 frame: building the frame (visiting
// the scene into the render queue), submitting it to OpenGL ES (the CPU side
// of the draw calls), and a whole frame until the GPU (llvmpipe here) is
// done. Counters: draw calls and quads per frame.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/director/Director.h"
#include "engine/gl/FrameCapture.h"
#include "engine/gl/GLApi.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/Texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr int kPictures = 8;

// A scene of 200 rotated, scaled, tinted sprites of 96 × 96 pixels. Grouped:
// pictures in runs (as a screen's layers tend to be); interleaved: each
// sprite a different picture from the one before (the worst case for batching).
struct SceneSetup {
    fs::path dir;
    std::string oldRoot;

    explicit SceneSetup(bool interleaved) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        char tmpl[] = "/tmp/tovrika-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
        for (int i = 0; i < kPictures; ++i) {
            std::vector<unsigned char> px(96 * 96 * 4);
            for (int p = 0; p < 96 * 96; ++p) {
                const int x = p % 96, y = p / 96;
                const bool inside = (x - 48) * (x - 48) + (y - 48) * (y - 48) < 46 * 46;
                px[p * 4 + 0] = static_cast<unsigned char>(40 * i);
                px[p * 4 + 1] = static_cast<unsigned char>(x * 2);
                px[p * 4 + 2] = static_cast<unsigned char>(y * 2);
                px[p * 4 + 3] = inside ? 255 : 0;
            }
            gl::writePng((dir / ("p" + std::to_string(i) + ".png")).string(), 96, 96, px);
        }
        Director& d = Director::instance();
        d.reset();
        d.setFrameSize(720, 1280);
        d.setDesignResolutionFixedWidth(640, 1136);
        Random::seed(7);
        Scene* scene = Scene::create();
        for (int i = 0; i < 200; ++i) {
            const int picture = interleaved ? i % kPictures : i * kPictures / 200;
            Sprite* s = Sprite::create("p" + std::to_string(picture) + ".png");
            s->setPosition(static_cast<float>(Random::between(0, 640)),
                           static_cast<float>(Random::between(0, 1136)));
            s->setRotation(static_cast<float>(Random::between(0, 359)));
            s->setScale(0.5f + Random::between(0, 100) / 100.0f);
            s->setColor({255, static_cast<uint8_t>(Random::between(128, 255)), 255});
            scene->addChild(s);
        }
        d.runWithScene(scene);
        d.mainLoop();
    }
    ~SceneSetup() {
        Director::instance().reset();
        TextureCache::removeAll();
        FileUtils::setAssetRoot(oldRoot);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void counters(benchmark::State& state) {
    const RenderQueue& q = Director::instance().lastFrame();
    state.counters["draw_calls"] = q.drawCalls();
    state.counters["quads"] = q.quads();
}

void BM_BuildFrame(benchmark::State& state) {
    SceneSetup setup(state.range(0) != 0);
    for (auto _ : state) {
        Director::instance().drawScene();
        benchmark::DoNotOptimize(Director::instance().lastFrame().quads());
    }
    counters(state);
}

// Building plus the GL calls; the GPU may still be working afterwards.
void BM_BuildAndSubmitFrame(benchmark::State& state) {
    SceneSetup setup(state.range(0) != 0);
    gl::GLRenderer* renderer = gl::bindHeadlessFrame();
    if (!renderer) {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    Director::instance().drawScene();
    renderer->render(Director::instance().lastFrame());
    gl::api.Finish();  // textures uploaded before timing
    for (auto _ : state) {
        Director::instance().drawScene();
        renderer->render(Director::instance().lastFrame());
        state.PauseTiming();
        gl::api.Finish();
        state.ResumeTiming();
    }
    counters(state);
    state.counters["gl_draws"] = renderer->lastStats().glDraws;
}

// A whole frame: build, submit and wait until llvmpipe has drawn every pixel.
void BM_WholeFrame(benchmark::State& state) {
    SceneSetup setup(state.range(0) != 0);
    gl::GLRenderer* renderer = gl::bindHeadlessFrame();
    if (!renderer) {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    Director::instance().drawScene();
    renderer->render(Director::instance().lastFrame());
    gl::api.Finish();
    for (auto _ : state) {
        Director::instance().drawScene();
        renderer->render(Director::instance().lastFrame());
        gl::api.Finish();
    }
    counters(state);
}
}  // namespace

BENCHMARK(BM_BuildFrame)->ArgName("interleaved")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAndSubmitFrame)
    ->ArgName("interleaved")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame)
    ->ArgName("interleaved")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
