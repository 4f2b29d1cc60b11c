/*
 * Prepares the process-wide services from the run options, connects script commands to the game
 * and steps a headless run frame by frame. setUp comes first: it points the engine at the asset
 * and data folders, seeds the random generators and, for a headless run, installs the recording
 * audio, the scripted host and the screenshot function. runHeadless then launches the application
 * object and lets the script decide how many frames to run, while the dump hook turns the
 * director's scenes and CustomVar into JSON. tearDown puts shared state back so that another run
 * can follow in the same process.
 */
#include "app/Game.h"

#include <cstdlib>
#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <nlohmann/json.hpp>

#include "app/LaunchSeed.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "core/VisibleRect.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/host/HostCalls.h"
#include "engine/node/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/store/Settings.h"
#include "host/DesktopHost.h"
#include "host/ExternalLinks.h"
#include "host/HostEvents.h"
#include "host/ParentalGate.h"
#include "host/ScriptedHost.h"
#include "host/VideoVar.h"
#include "scenes/SceneBase.h"

using nlohmann::json;

namespace game {
namespace {

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tovrika";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tovrika";
    return "./tovrika-data";
}

std::string findAssets(const std::string& given) {
    // A folder given by option wins, then TOVRIKA_ASSETS. Neither is checked here, while the
    // places searched below must exist to be taken.
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TOVRIKA_ASSETS"); env && *env) return env;
    const std::string exe = engine::FileUtils::executableDir();
    for (const std::string& dir : {exe + "/assets", exe + "/../assets", std::string("assets")})
        if (engine::FileUtils::isDirectory(dir)) return dir;
    return exe + "/assets";
}

SceneBase* layerOf(engine::Scene* scene) {
    // During a fade the running scene is the transition itself, so the scene fading in is the one
    // looked at.
    if (auto* t = dynamic_cast<engine::TransitionFade*>(scene)) scene = t->incoming();
    if (!scene) return nullptr;
    // The result is null when the tagged child is missing or is no SceneBase, so callers must test
    // it.
    return dynamic_cast<SceneBase*>(scene->getChildByTag(SceneBase::kLayerTag));
}

std::string nameOf(engine::Scene* scene) {
    if (auto* t = dynamic_cast<engine::TransitionFade*>(scene)) scene = t->incoming();
    if (!scene) return "";
    if (engine::Node* layer = scene->getChildByTag(SceneBase::kLayerTag)) return layer->typeName();
    return scene->typeName();
}

json ticket() {
    json t;
    t["Koin"] = CustomVar::Koin;
    t["selectedBahan"] = CustomVar::selectedBahan;
    t["selectedAlat"] = CustomVar::selectedAlat;
    t["selectedPet"] = CustomVar::selectedPet;
    t["jenisPet"] = CustomVar::jenisPet;
    t["pilihanAlat"] = CustomVar::pilihanAlat;
    t["CALLER_SCENE"] = CustomVar::CALLER_SCENE;
    t["isFried"] = CustomVar::isFried;
    t["isChop"] = CustomVar::isChop;
    t["isChopFried"] = CustomVar::isChopFried;
    t["isFreeze"] = CustomVar::isFreeze;
    t["isSliced"] = CustomVar::isSliced;
    t["_firstPilihAlat"] = CustomVar::_firstPilihAlat;
    t["_firstPilihBahan"] = CustomVar::_firstPilihBahan;
    t["randomGetBonus"] = CustomVar::randomGetBonus;
    t["jumlahPotongan"] = CustomVar::jumlahPotongan;
    t["urutanSlice"] = CustomVar::urutanSlice;
    json starts = json::array(), ends = json::array();
    for (int i = 0; i < 5; ++i) {
        // Each point becomes a two-number array [x, y]. The JSON library would read the braces as
        // a key and value only if the first item were a string.
        starts.push_back({CustomVar::startPointSlice[i].x, CustomVar::startPointSlice[i].y});
        ends.push_back({CustomVar::endPointSlice[i].x, CustomVar::endPointSlice[i].y});
    }
    t["startPointSlice"] = starts;
    t["endPointSlice"] = ends;
    return t;
}

ScreenshotFn& screenshotFn() {
    static ScreenshotFn fn;
    return fn;
}

// Scene changes make and free big blocks: decoded pictures, and with a
// software GL driver (llvmpipe) the textures themselves. Kept in the heap
// when freed instead of handed back to the system, the next scene's blocks
// reuse them: fresh memory costs the kernel about 0.35 ms a MB to hand out
// (5 ms for a full atlas page), in the frame that makes the texture.
void keepBigBlocksForReuse() {
#ifdef __GLIBC__
    // setUp can run many times in one process, but the allocator needs telling once.
    static bool done = false;
    if (done) return;
    done = true;
    // An allocator that ignores these (a sanitizer's) costs only speed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // 32 << 20 is 32 MB: blocks below that come from the heap instead of getting a mapping of
    // their own, which would go back to the system when freed. 256 << 20 is 256 MB: the heap keeps
    // up to that much free space at its top.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace

void setScreenshotFunction(ScreenshotFn fn) {
    screenshotFn() = std::move(fn);
}
ScreenshotFn screenshotHook() {
    return screenshotFn();
}

bool setUp(const RunOptions& options) {
    engine::setLogToStderr(!options.quietLog);
    keepBigBlocksForReuse();
    engine::FileUtils::setAssetRoot(findAssets(options.assetDir));
    engine::Random::seed(launchSeed(options));
    // Without an explicit clear, a date fixed by an earlier run in this process would stay in
    // force.
    if (options.hasDate)
        engine::Clock::setFixedDate(options.year, options.month, options.day);
    else
        engine::Clock::clearFixedDate();
    const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    // A window run opens the store while the window opens; a headless one
    // before anything else.
    if (options.headless)
        engine::Settings::instance().open(dataDir);
    else
        engine::Settings::instance().openAhead(dataDir);
    engine::Director::instance().setFrameSize(static_cast<float>(options.frameWidth),
                                              static_cast<float>(options.frameHeight));
    if (options.headless) {
        engine::AudioPlayer::set(std::make_unique<engine::RecordingAudioPlayer>());
        engine::HostCalls::set(std::make_unique<host::ScriptedHost>());
        setScreenshotFunction(engine::gl::saveHeadlessScreenshot);
    } else {
        engine::HostCalls::set(std::make_unique<host::DesktopHost>(dataDir));
    }
    return true;
}

engine::DriverHooks driverHooks(AppDelegate& app) {
    engine::DriverHooks hooks;
    // The hooks hold `app` by reference, so it must outlive them and the driver that uses them.
    hooks.background = [&app] { app.applicationDidEnterBackground(); };
    hooks.foreground = [&app] { app.applicationWillEnterForeground(); };
    hooks.videoAvailable = [](bool yes) {
        // Only a recording host can take a scripted answer; with another kind of host this hook
        // does nothing.
        if (auto* rec = dynamic_cast<engine::RecordingHostCalls*>(&engine::HostCalls::get()))
            rec->setAnswer("isVideoAvailable", yes);
    };
    hooks.videoFinished = [](const std::string& token) { host::videoFinished(token.c_str()); };
    hooks.banner = [](bool loaded) { host::bannerChanged(loaded); };
    hooks.dump = [](json& j) {
        auto& director = engine::Director::instance();
        engine::Scene* running = director.getRunningScene();
        j["scene"] = nameOf(running);
        // Made an array up front so that an empty stack is dumped as [] and not as null.
        json stack = json::array();
        for (engine::Scene* s : director.sceneStack()) stack.push_back(nameOf(s));
        j["stack"] = stack;
        // "frozen" is missing from the dump when there is no SceneBase layer, and "panel" also
        // when the layer has no panels.
        if (SceneBase* layer = layerOf(running)) {
            j["frozen"] = layer->isFrozen;
            if (layer->hasPanels()) j["panel"] = layer->activePanel;
        }
        j["jarakY"] = CustomVar::jarakY;
        j["ticket"] = ticket();
        // "host" lists the links asked for; these were opened through the gate.
        j["links_opened"] = host::takeOpenedLinks();
        // The key is in every dump, and stays null while no gate is open.
        j["gate"] = nullptr;
        if (const host::ParentalGate* gate = host::ParentalGate::current())
            j["gate"] = {{"link", gate->link()},
                         {"question", gate->question()},
                         {"entered", gate->entered()}};
    };
    return hooks;
}

int runHeadless(const RunOptions& options, AppDelegate& app, std::istream& script,
                std::ostream& answers) {
    auto& director = engine::Director::instance();
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();
    // Nothing draws a headless frame: its draw list is built for a dump or a
    // screenshot only, unless every frame's draw calls are to be counted.
    director.setBuildingUndrawnFrames(options.buildEveryFrame);
    engine::DriverHooks hooks = driverHooks(app);
    hooks.screenshot = screenshotHook();
    engine::ScriptDriver driver(script, answers, hooks);
    double nextShot = options.screenshotAt;
    while (driver.advance()) {
        // The frames due are run before the script advances again, so a command after a wait sees
        // the game as it is once that time has passed.
        while (driver.framesDue() > 0) {
            director.mainLoop();
            driver.frameDone();
            // The small margin absorbs rounding in the summed frame times: for a shot at 1 s, a
            // clock at 0.9999999999 counts as there instead of costing one more frame. A time of 0
            // is met by the first frame, and the default of -1 turns the shot off.
            if (nextShot >= 0 && director.time() + 1e-9 >= nextShot) {
                if (!hooks.screenshot || !hooks.screenshot(options.screenshotFile))
                    engine::log("Could not write the screenshot %s",
                                options.screenshotFile.c_str());
                // There is one attempt per run, even when writing failed; a failure is logged and
                // does not change the exit code.
                nextShot = -1;
            }
            // A request to end stops the run at once with code 0, even if script lines are left.
            if (director.isEndRequested()) return 0;
        }
    }
    return driver.failed() ? 2 : 0;
}

void tearDown() {
    // The scenes go first, before the textures and fonts they draw with are dropped.
    engine::Director::instance().reset();
    engine::TextureCache::removeAll();
    engine::Fonts::closeAll();
    engine::Settings::instance().close();
    // These statics outlive a run, so they are put back by hand. Otherwise the next run in this
    // process would start with the coins, choices and volume of the last one.
    CustomVar::resetTicket();
    CustomVar::jarakY = 0;
    GlobalVar::interstitialCounter = 0;
    GlobalVar::bannerAdsLoaded = true;
    VideoVar::forgetRequest();
    host::takeOpenedLinks();
    KivoAudio::targetVolume = KivoAudio::volumeNow = 1.0f;
    VisibleRect::s_visibleRect = {};
    engine::Clock::clearFixedDate();
}

}  // namespace game
