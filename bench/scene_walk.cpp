// Walks every scene through the script driver with every frame drawn by the
// OpenGL ES 2 renderer in the headless offscreen context (llvmpipe on a
// machine without a GPU), and prints per scene: draw calls, quads, screens
// of overdraw, texture memory, the worst frame while the scene comes in (wall
// clock until the GL driver is done, frames started 60 a second), and the
// CPU time per frame of update plus submission once it has settled.
//
//   scripts/bench-scenes          (runs this on two cores with taskset)

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/node/Scene.h"
#include "engine/render/gl/GLApi.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/HeadlessGL.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneRegistry.h"

namespace fs = std::filesystem;

namespace {
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string nameOf(engine::Scene* scene) {
    if (auto* t = dynamic_cast<engine::TransitionFade*>(scene)) scene = t->incoming();
    if (!scene) return "";
    if (engine::Node* layer = scene->getChildByTag(SceneBase::kLayerTag)) return layer->typeName();
    return scene->typeName();
}

struct Row {
    std::string scene;
    int drawCalls = 0, quads = 0;
    float overdraw = 0;
    double textureMB = 0;
    double worstEntryMs = 0;
    std::vector<double> settledMs;  // wall clock of each frame after the entry
    double cpuSum = 0;
    int cpuFrames = 0;
    double sinceEntry = 0;
};

// One stop of the walk: fade to a scene (none: stay), then let time pass.
struct Stop {
    std::string scene;
    double seconds;
};

// Runs one game from the splash through every stop; appends a row per scene
// shown.
bool walk(const std::vector<Stop>& stops, const fs::path& data, const std::string& assets,
          std::vector<Row>& rows, double& peakMB) {
    RunOptions options;
    options.headless = true;
    options.quietLog = true;
    options.dataDir = data.string();
    options.assetDir = assets;
    options.hasSeed = true;
    options.seed = 7;
    options.hasDate = true;
    options.year = 2026;
    options.month = 12;
    options.day = 23;
    fs::remove_all(data);
    game::setUp(options);
    engine::gl::GLRenderer* renderer = engine::gl::bindHeadlessFrame();
    if (!renderer) {
        std::fprintf(stderr, "no offscreen OpenGL ES 2 context\n");
        return false;
    }
    auto& director = engine::Director::instance();
    director.setRenderBackend(renderer);
    AppDelegate app;
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();
    engine::DriverHooks hooks = game::driverHooks(app);
    Row* row = nullptr;
    const double interval = director.getAnimationInterval();
    const auto pace = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(interval));
    auto next = std::chrono::steady_clock::now();
    for (const Stop& stop : stops) {
        // A scene made by a tap is made inside a frame: its time counts there.
        double made = 0;
        if (!stop.scene.empty()) {
            const auto t0 = std::chrono::steady_clock::now();
            director.replaceScene(engine::TransitionFade::create(
                engine::TransitionFade::kDefaultDuration, scenes::create(stop.scene)));
            made = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                       .count();
        }
        std::istringstream in("wait " + std::to_string(stop.seconds) + "\n");
        std::ostringstream out;
        engine::ScriptDriver driver(in, out, hooks);
        while (driver.advance()) {
            while (driver.framesDue() > 0) {
                // Frames start at the display's pace, 60 a second, as on a
                // phone: what they leave of each sixtieth is the decoder's.
                std::this_thread::sleep_until(next);
                next = std::max(next + pace, std::chrono::steady_clock::now());
                const auto wall0 = std::chrono::steady_clock::now();
                const double cpu0 = threadCpuMs();
                director.mainLoop();
                const double cpu = threadCpuMs() - cpu0;
                engine::gl::api.Finish();
                const double wall = std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - wall0)
                                        .count() +
                                    made;
                made = 0;
                driver.frameDone();
                const std::string name = nameOf(director.getRunningScene());
                if (!row || row->scene != name) {
                    rows.push_back({});
                    row = &rows.back();
                    row->scene = name;
                }
                const engine::RenderQueue& q = director.lastFrame();
                row->drawCalls = q.drawCalls();
                row->quads = q.quads();
                row->overdraw = q.screensCovered();
                const double mb = static_cast<double>(renderer->textures().bytes()) / (1 << 20);
                row->textureMB = std::max(row->textureMB, mb);
                peakMB = std::max(peakMB, mb);
                // The first second of a scene is its entry (the fade and its
                // first pictures); after that it has settled.
                if (row->sinceEntry < 1.0)
                    row->worstEntryMs = std::max(row->worstEntryMs, wall);
                else
                    row->cpuSum += cpu, ++row->cpuFrames, row->settledMs.push_back(wall);
                row->sinceEntry += interval;
            }
        }
    }
    director.setRenderBackend(nullptr);
    game::tearDown();
    engine::gl::shutdownHeadless();
    fs::remove_all(data);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : TOVRIKA_ASSET_DIR;
    const fs::path data = fs::temp_directory_path() / ("tovrika-walk-" + std::to_string(getpid()));
    std::vector<Row> rows;
    double peakMB = 0;
    // From the splash through the loading scene to the menu (its wheel opens
    // on a fresh install), then a fade to each other screen and back to the menu.
    std::vector<Stop> stops{{"", 9}};
    for (const char* s : {"SceneSetting", "SceneExit", "ScenePilihKarakter", "ScenePurchaseCoin"}) {
        stops.push_back({s, 3});
        stops.push_back({"SceneMenu", 3});
    }
    if (!walk(stops, data, assets, rows, peakMB)) return 1;
    std::printf(
        "| scene | draw calls | quads | screens of overdraw | texture memory | worst frame "
        "at entry | median frame after | CPU per frame |\n| --- | --: | --: | --: | --: | --: | "
        "--: | --: |\n");
    for (const Row& r : rows) {
        if (r.scene.empty()) continue;
        std::vector<double> settled = r.settledMs;
        std::sort(settled.begin(), settled.end());
        const double median = settled.empty() ? 0 : settled[settled.size() / 2];
        std::printf("| %s | %d | %d | %.1f | %.1f MB | %.1f ms | %.1f ms | %s |\n", r.scene.c_str(),
                    r.drawCalls, r.quads, static_cast<double>(r.overdraw), r.textureMB,
                    r.worstEntryMs, median,
                    r.cpuFrames
                        ? (std::to_string(r.cpuSum / r.cpuFrames).substr(0, 4) + " ms").c_str()
                        : "–");
    }
    std::printf("\nmost texture memory at any frame: %.1f MB\n", peakMB);
    return 0;
}
