// Walks every scene through the script driver with every frame drawn by the
// OpenGL ES 2 renderer in the headless offscreen context (llvmpipe on a
// machine without a GPU): the front end, the tool and ingredient selections,
// every station, every serving scene and the feeding scene, each driven
// through its busiest moments with real touches. Prints per scene: draw calls
// of the last frame and the most of any frame it showed, quads, screens of
// overdraw, texture memory, the worst frame while the scene comes in (wall
// clock until the GL driver is done, frames started 60 a second), and the CPU
// time per frame of update plus submission once it has settled.
//
//   scripts/bench-scenes          (runs this on two cores with taskset, llvmpipe
//                                 with four rasterizer threads)
//   TOVRIKA_WALK_TRACE=SceneMenu,SceneExit scripts/bench-scenes
//                                 also prints every entry frame of those scenes:
//                                 wall clock, main-thread CPU, time to make the
//                                 scene, bytes uploaded, draw calls, overdraw
//   TOVRIKA_WALK_HELD=1 scripts/bench-scenes
//                                 also lists the textures held at each new
//                                 peak of the walk and, at the end, at each
//                                 scene's own most
//   TOVRIKA_WALK_STOPS=9 scripts/bench-scenes
//                                 walks only the first 9 stops (the
//                                 front end), for a quicker look

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "core/CustomVar.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/gl/GLApi.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/node/Scene.h"
#include "engine/render/Texture.h"
#include "engine/store/Settings.h"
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
    if (!scene) return "";
    if (engine::Node* layer = scene->getChildByTag(SceneBase::kLayerTag)) return layer->typeName();
    return scene->typeName();
}

// ---------------------------------------------------------------- the screen

// A 720 × 1280 phone: 640 design units wide, and a raised layer stands
// jarakY (142) higher on the screen than its own points.
constexpr int kFrameWidth = 720, kFrameHeight = 1280;
const float kJ = static_cast<float>(
    AppDelegate::computeJarakY(640.0f * kFrameHeight / static_cast<float>(kFrameWidth)));

std::string number(float v) {
    return std::to_string(v);
}
// A screen point.
std::string screen(float x, float y) {
    return number(x) + " " + number(y);
}
// A point of a raised layer on the screen.
std::string at(float x, float y) {
    return screen(x, y + kJ);
}
std::string drag(float x1, float y1, float x2, float y2, float seconds = 0.5f) {
    return "drag " + at(x1, y1) + " " + at(x2, y2) + " " + number(seconds) + "\n";
}

// ---------------------------------------------------------------- the busiest moments

// The wok and the pot: a finger down on the food circles round where it went
// down, so the gravity it steers turns and the food runs round the pan.
std::string stir(float foodX, float foodY, float seconds) {
    constexpr float kReach = 150;
    constexpr int kFramesPerMove = 3, kMovesPerTurn = 40;
    std::string s = "down " + at(foodX, foodY) + "\n";
    const int moves = static_cast<int>(seconds * 60 / kFramesPerMove);
    for (int i = 0; i < moves; ++i) {
        const double a = 2 * std::numbers::pi * i / kMovesPerTurn;
        s += "move " +
             at(foodX + kReach * static_cast<float>(std::cos(a)),
                foodY + kReach * static_cast<float>(std::sin(a))) +
             "\nframes " + std::to_string(kFramesPerMove) + "\n";
    }
    return s + "up " + at(foodX, foodY) + "\n";
}

// The knife (its layer is not raised: the food, 250 × 182, lies at
// (320, 426 + J) on the screen): swipes from off the food to off it, across
// and down by turns, each through the pieces the ones before made.
std::string cuts(int count) {
    constexpr float kAcross[] = {0, -50, 45, -25, 25, -70, 68, 10};  // above the middle
    constexpr float kDown[] = {0, -60, 60, -100, 100, -30, 30, 85};  // right of the middle
    constexpr int kEach = static_cast<int>(std::size(kAcross));
    const float x = 320, y = 426 + kJ;
    std::string s;
    for (int i = 0; i < count; ++i) {
        const int k = i / 2 % kEach;
        const std::string line =
            i % 2 ? screen(x + kDown[k], y + 200) + " " + screen(x + kDown[k] + 10, y - 200)
                  : screen(x - 250, y + kAcross[k]) + " " + screen(x + 250, y + kAcross[k] + 8);
        s += "drag " + line + " 0.1\nwait 0.2\n";
    }
    return s;
}

// The grater rubbed one move every ten frames, so that every move drops a
// shred.
std::string grate(float seconds) {
    std::string s = "down " + at(310, 388) + "\n";
    for (int i = 0; i < static_cast<int>(seconds * 6); ++i)
        s += "move " + at(310, i % 2 ? 360.0f : 440.0f) + "\nframes 10\n";
    return s + "up " + at(310, 400) + "\n";
}

// The chopper's full strokes over the plunger.
std::string chop(int strokes) {
    std::string s;
    for (int i = 0; i < strokes; ++i) s += drag(320, 562, 320, 462, 0.1f) + "wait 0.6\n";
    return s;
}

// ---------------------------------------------------------------- the walk

// What the cook chose before a station, a serving scene or the feeding scene
// opens.
struct Ticket {
    int bahan = 0;
    int pet = 1;  // the saved pet: 1 the cat Huget, 0 the dog Dipty
    int alat = 1;
    bool fried = false, chop = false, freeze = false;
    bool ownsEveryTool = false;  // the tool selection offers every station
};

// Starts from the ticket of a fresh game, so nothing the scene before left in
// it carries over.
void choose(const Ticket& t) {
    CustomVar::resetTicket();
    auto& s = engine::Settings::instance();
    {
        engine::Settings::Batch batch;
        s.setInteger("_jumlahKoin", 20);
        s.setInteger("_selectedPet", t.pet);
        s.setBool("FirstLoad", false);
        if (t.ownsEveryTool)
            for (int alat = 2; alat <= 7; ++alat) s.setBool("Alat-" + std::to_string(alat), true);
    }
    CustomVar::jenisPet = CustomVar::jenisOf(t.pet);
    CustomVar::selectedBahan = t.bahan;
    CustomVar::selectedAlat = t.alat;
    CustomVar::isFried = t.fried;
    CustomVar::isChop = t.chop;
    CustomVar::isChopFried = false;
    CustomVar::isFreeze = t.freeze;
}

// One stop of the walk: fade to a scene (none: stay), the cook's choice set
// just before it is made, then a driver script from the start of the fade
// (input comes on once the half-second fade is over).
struct Stop {
    std::string scene;
    std::string script;
    std::optional<Ticket> ticket = std::nullopt;
};

std::string wait(double seconds) {
    return "wait " + std::to_string(seconds) + "\n";
}

std::vector<Stop> everyScene() {
    // From the splash through the loading scene to the menu (its wheel opens
    // on a fresh install), then a fade to each other front-end screen and
    // back to the menu.
    std::vector<Stop> stops{{"", wait(9)}};
    for (const char* s : {"SceneSetting", "SceneExit", "ScenePilihKarakter", "ScenePurchaseCoin"}) {
        stops.push_back({s, wait(3)});
        stops.push_back({"SceneMenu", wait(3)});
    }
    const std::vector<Stop> cooking{
        {"ScenePilihAlat", wait(3), Ticket{}},
        {"ScenePilihBahan", wait(3), Ticket{}},
        // Stations, each through its busiest moment.
        {"SceneMasakWajan", wait(1) + stir(321, 355, 4) + wait(3), Ticket{.bahan = 0}},
        {"SceneMasakPanci", wait(1) + stir(343, 358, 4) + wait(3), Ticket{.bahan = 4}},
        {"SceneMasakPisau", wait(1) + cuts(16) + wait(2), Ticket{.bahan = 0}},
        {"SceneMasakParut", wait(1) + grate(12) + wait(2), Ticket{.bahan = 4}},
        // Turned (a turn is 48 frames) until every bit has fallen.
        {"SceneMasakGilingan",
         wait(1) + "down " + at(469, 400) + "\nframes 420\nup " + at(469, 400) + "\n" + wait(2),
         Ticket{.bahan = 4}},
        // Ticking, then the door swiped open with the sparkles.
        {"SceneMasakFreezer", wait(4.2) + drag(320, 353, 470, 353, 0.2f) + wait(1.5),
         Ticket{.bahan = 0}},
        // Power held once the lid is down: the blade, the band and the bubbles.
        {"SceneMasakBlender", wait(1.6) + "down 320 379\nframes 235\nup 320 379\n" + wait(1.5),
         Ticket{.bahan = 4, .fried = true}},
        {"SceneMasakChopper", wait(1) + chop(4) + wait(1.5), Ticket{.bahan = 4}},
        // Serving: each dragged from where it rests onto the bowl (the
        // blender's glass and the chopper's vessel once their lids are off).
        {"SceneTuangWajan", wait(1) + drag(440, 450, 200, 200) + wait(2.5),
         Ticket{.bahan = 0, .fried = true}},
        {"SceneTuangPanci", wait(1) + drag(400, 550, 200, 200) + wait(2.5),
         Ticket{.bahan = 4, .alat = 2}},
        {"SceneTuangBlender", wait(2.55) + drag(485, 311, 200, 200) + wait(2.5),
         Ticket{.bahan = 0, .alat = 3, .chop = true}},
        {"SceneTuangChopper", wait(2.05) + drag(481, 267, 200, 200) + wait(2.5),
         Ticket{.bahan = 4, .alat = 5, .chop = true}},
        {"SceneTuangFreezer", wait(1) + drag(477, 239, 160, 220) + wait(2.5),
         Ticket{.bahan = 0, .alat = 6, .freeze = true}},
        {"SceneTuangGilingan", wait(1) + drag(485, 212, 220, 220) + wait(2.5),
         Ticket{.bahan = 4, .alat = 8, .chop = true}},
        {"SceneTuangParutan", wait(1) + drag(480, 198, 300, 198) + wait(3),
         Ticket{.bahan = 4, .alat = 4, .chop = true}},
        // A cat fed fish it likes, up to the mouth: the eating, and from
        // 4.65 s after the drop the reaction, coins flying to the counter
        // and counting up, confetti and sparkles.
        {"SceneMakan", wait(1) + drag(320, 125, 320, 340) + wait(9),
         Ticket{.bahan = 0, .pet = 1, .fried = true}},
    };
    stops.insert(stops.end(), cooking.begin(), cooking.end());
    // Real paths, where the next scene's pictures come in with no fade of
    // their own or under one the walk above does not take: from the feeding
    // scene back to the wok that cooked, the ingredient selection pushed
    // over it and popped with nothing chosen, then again with fish chosen
    // (a new wok in its place), and the knife's cut food taken to the
    // blender by the tool selection, then the ingredient button there (and
    // back), and to the wok and the pot, then on to their stoves.
    const std::string alat = "tap " + screen(51, 50) + "\n",
                      bahan = "tap " + screen(589, 50) + "\n";
    const std::vector<Stop> paths{
        {"", "key back\n" + wait(3)},
        {"", bahan + wait(1.5) + "tap " + screen(52, 801 + 2 * kJ) + "\n" + wait(3)},
        {"", bahan + wait(0.7) + "tap " + screen(462, 395) + "\n" + wait(3)},
        {"SceneMasakPisau",
         wait(1) + cuts(16) + wait(1) + alat + wait(1) + "tap " + at(475, 186) + "\n" + wait(3) +
             bahan + wait(3) + "tap " + screen(52, 801 + 2 * kJ) + "\n" + wait(2),
         Ticket{.bahan = 0, .ownsEveryTool = true}},
        // The knife's other follow-ups, the wok and the pot, each to the
        // stove its pieces are served from (the next button).
        {"SceneMasakPisau",
         wait(1) + cuts(16) + wait(1) + alat + wait(1) + "tap " + screen(533, 765) + "\n" +
             wait(3) + "tap " + screen(589, 802 + 2 * kJ) + "\n" + wait(3),
         Ticket{.bahan = 0, .ownsEveryTool = true}},
        {"SceneMasakPisau",
         wait(1) + cuts(16) + wait(1) + alat + wait(1) + "tap " + screen(53, 525) + "\n" + wait(3) +
             "tap " + screen(589, 802 + 2 * kJ) + "\n" + wait(3),
         Ticket{.bahan = 0, .ownsEveryTool = true}},
    };
    stops.insert(stops.end(), paths.begin(), paths.end());
    return stops;
}

struct Row {
    std::string scene;
    int drawCalls = 0, mostDrawCalls = 0, quads = 0;
    float overdraw = 0;
    double textureMB = 0;
    double worstEntryMs = 0;
    std::vector<double> settledMs;  // wall clock of each frame after the entry
    double cpuSum = 0;
    int cpuFrames = 0;
    double sinceEntry = 0;
    std::string peakHeld;  // the textures held at its most (TOVRIKA_WALK_HELD)
};

// Runs one game from the splash through every stop; appends a row per scene
// shown.
bool walk(const std::vector<Stop>& stops, const fs::path& data, const std::string& assets,
          std::vector<Row>& rows, double& peakMB) {
    const char* traceEnv = std::getenv("TOVRIKA_WALK_TRACE");
    const std::string trace = traceEnv ? traceEnv : "";
    RunOptions options;
    options.headless = true;
    options.quietLog = true;
    options.dataDir = data.string();
    options.assetDir = assets;
    options.frameWidth = kFrameWidth;
    options.frameHeight = kFrameHeight;
    options.hasSeed = true;
    options.seed = 7;
    options.hasDate = true;
    options.year = 2026;
    options.month = 12;
    options.day = 23;
    fs::remove_all(data);
    game::setUp(options);
    // A picture the frame that draws it had to decode is named, with the
    // scene on show.
    std::string showing;
    engine::LogSink quiet;
    quiet = engine::setLogSink([&showing, &quiet](const std::string& line) {
        if (quiet) quiet(line);
        if (line.find("decoded on the spot") != std::string::npos)
            std::fprintf(stderr, "%s: %s\n", showing.c_str(), line.c_str());
    });
    auto& director = engine::Director::instance();
    engine::gl::GLRenderer* renderer = engine::gl::bindHeadlessFrame();
    if (!renderer) {
        std::fprintf(stderr, "no offscreen OpenGL ES 2 context\n");
        return false;
    }
    director.setRenderBackend(renderer);
    AppDelegate app;
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();
    engine::DriverHooks hooks = game::driverHooks(app);
    const double interval = director.getAnimationInterval();
    const auto pace = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(interval));
    auto next = std::chrono::steady_clock::now();
    // The fade in front and how long it has run: for its first half it still
    // shows the scene it replaces.
    const engine::TransitionFade* fade = nullptr;
    double inFade = 0;
    bool ok = true;
    for (const Stop& stop : stops) {
        // A scene made by a tap is made inside a frame: its time counts there.
        double made = 0;
        if (!stop.scene.empty()) {
            const auto t0 = std::chrono::steady_clock::now();
            if (stop.ticket) choose(*stop.ticket);
            engine::Scene* scene = scenes::create(stop.scene);
            if (!scene) {
                std::fprintf(stderr, "%s could not be made; skipped\n", stop.scene.c_str());
                ok = false;
                continue;
            }
            director.replaceScene(
                engine::TransitionFade::create(engine::TransitionFade::kDefaultDuration, scene));
            made = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                       .count();
        }
        std::istringstream in(stop.script);
        std::ostringstream out;
        engine::ScriptDriver driver(in, out, hooks);
        while (driver.advance()) {
            while (driver.framesDue() > 0) {
                // Frames start at the display's pace, 60 a second, as on a
                // phone: what they leave of each sixtieth is the decoder's.
                std::this_thread::sleep_until(next);
                next = std::max(next + pace, std::chrono::steady_clock::now());
                const auto wall0 = std::chrono::steady_clock::now();
                showing = nameOf(director.getRunningScene());
                const double cpu0 = threadCpuMs();
                director.mainLoop();
                const double cpu = threadCpuMs() - cpu0;
                engine::gl::api.Finish();
                const double wall = std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - wall0)
                                        .count() +
                                    made;
                const double madeMs = made;
                made = 0;
                driver.frameDone();
                // A fade counts for the scene coming in.
                engine::Scene* running = director.getRunningScene();
                auto* nowFading = dynamic_cast<engine::TransitionFade*>(running);
                if (nowFading != fade) fade = nowFading, inFade = 0;
                inFade += interval;
                const std::string name = nameOf(nowFading ? nowFading->incoming() : running);
                showing = name;
                if (rows.empty() || rows.back().scene != name) {
                    rows.push_back({});
                    rows.back().scene = name;
                }
                Row& row = rows.back();
                const engine::RenderQueue& q = director.lastFrame();
                row.drawCalls = q.drawCalls();
                row.quads = q.quads();
                row.overdraw = q.screensCovered();
                // The most draw calls go to the scene the frame showed.
                const bool showsOutgoing =
                    fade && fade->outgoing() &&
                    inFade <= engine::TransitionFade::kDefaultDuration / 2 + 1e-9;
                if (!showsOutgoing)
                    row.mostDrawCalls = std::max(row.mostDrawCalls, q.drawCalls());
                else if (rows.size() > 1 && rows[rows.size() - 2].scene == nameOf(fade->outgoing()))
                    rows[rows.size() - 2].mostDrawCalls =
                        std::max(rows[rows.size() - 2].mostDrawCalls, q.drawCalls());
                const double mb = static_cast<double>(renderer->textures().bytes()) / (1 << 20);
                if (std::getenv("TOVRIKA_WALK_HELD") && mb > peakMB + 1) {
                    std::fprintf(stderr, "%s holds %.1f MB:", name.c_str(), mb);
                    for (const auto& [t, b] : renderer->textures().held())
                        std::fprintf(stderr, " %s %.1f", t->name().c_str(),
                                     static_cast<double>(b) / (1 << 20));
                    std::fprintf(stderr, "\n");
                }
                if (std::getenv("TOVRIKA_WALK_HELD") && mb > row.textureMB) {
                    row.peakHeld.clear();
                    for (const auto& [t, b] : renderer->textures().held())
                        row.peakHeld +=
                            " " + t->name() + " " +
                            std::to_string(static_cast<double>(b) / (1 << 20)).substr(0, 4);
                }
                row.textureMB = std::max(row.textureMB, mb);
                peakMB = std::max(peakMB, mb);
                // The first second of a scene is its entry (the fade and its
                // first pictures); after that it has settled.
                if (row.sinceEntry < 1.0) {
                    row.worstEntryMs = std::max(row.worstEntryMs, wall);
                    if ((',' + trace + ',').find(',' + name + ',') != std::string::npos)
                        std::fprintf(stderr,
                                     "%s %5.2f s  wall %5.1f ms  cpu %5.1f ms  made %5.1f ms  "
                                     "uploaded %4zu KB  held %5.1f MB  %d calls  %.1f screens\n",
                                     name.c_str(), row.sinceEntry, wall, cpu, madeMs,
                                     renderer->textures().spentLastFrame() >> 10, mb, q.drawCalls(),
                                     static_cast<double>(q.screensCovered()));
                } else
                    row.cpuSum += cpu, ++row.cpuFrames, row.settledMs.push_back(wall);
                row.sinceEntry += interval;
            }
        }
        if (driver.failed()) {
            std::fprintf(stderr, "the script at %s stopped: %s", stop.scene.c_str(),
                         out.str().c_str());
            ok = false;
        }
    }
    director.setRenderBackend(nullptr);
    game::tearDown();
    engine::setLogSink(quiet);
    engine::gl::shutdownHeadless();
    fs::remove_all(data);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : TOVRIKA_ASSET_DIR;
    const fs::path data = fs::temp_directory_path() / ("tovrika-walk-" + std::to_string(getpid()));
    std::vector<Row> rows;
    double peakMB = 0;
    std::vector<Stop> stops = everyScene();
    // The registry is the list of scenes: one without a stop is a walk that
    // no longer covers the game. The first stop goes through the splash and
    // the loading scene on its way to the menu.
    std::vector<std::string> walked{"SceneSplash", "SceneLoading"};
    for (const Stop& s : stops) walked.push_back(s.scene);
    for (const std::string& scene : scenes::registered()) {
        if (std::find(walked.begin(), walked.end(), scene) == walked.end()) {
            std::fprintf(stderr, "%s is registered but the walk has no stop for it\n",
                         scene.c_str());
            return 1;
        }
    }
    if (const char* n = std::getenv("TOVRIKA_WALK_STOPS"))
        stops.resize(std::min(stops.size(), static_cast<size_t>(std::max(1, std::atoi(n)))));
    const bool walkedWell = walk(stops, data, assets, rows, peakMB);
    if (rows.empty()) return 1;
    std::printf(
        "| scene | draw calls | most draw calls | quads | screens of overdraw | texture memory | "
        "worst frame at entry | median frame after | CPU per frame |\n| --- | --: | --: | --: | "
        "--: | --: | --: | --: | --: |\n");
    for (const Row& r : rows) {
        if (r.scene.empty()) continue;
        std::vector<double> settled = r.settledMs;
        std::sort(settled.begin(), settled.end());
        const double median = settled.empty() ? 0 : settled[settled.size() / 2];
        std::printf("| %s | %d | %d | %d | %.1f | %.1f MB | %.1f ms | %.1f ms | %s |\n",
                    r.scene.c_str(), r.drawCalls, r.mostDrawCalls, r.quads,
                    static_cast<double>(r.overdraw), r.textureMB, r.worstEntryMs, median,
                    r.cpuFrames
                        ? (std::to_string(r.cpuSum / r.cpuFrames).substr(0, 4) + " ms").c_str()
                        : "–");
    }
    std::printf("\nmost texture memory at any frame: %.1f MB\n", peakMB);
    if (std::getenv("TOVRIKA_WALK_HELD"))
        for (const Row& r : rows)
            if (!r.scene.empty())
                std::fprintf(stderr, "%s at its most, %.1f MB:%s\n", r.scene.c_str(), r.textureMB,
                             r.peakHeld.c_str());
    return walkedWell ? 0 : 1;
}
