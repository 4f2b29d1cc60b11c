// The window loop on SDL's offscreen video driver (named explicitly, as in
// every test run) and the dummy audio driver: no X server needed.

#include "engine/desktop/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/audio/MixerAudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/gl/FrameCapture.h"
#include "engine/gl/GLRenderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Texture.h"
#include "engine/store/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Shows a plain red scene and records what the window run does to the application: the touch it
// delivers, the audio player in place then, the pause and resume calls, and the window's title.
class TestApp : public Application {
  public:
    const char* windowTitle() const override { return title.c_str(); }
    bool applicationDidFinishLaunching() override {
        // The loop calls this after open() has made the GL context current, so SDL can name the
        // window without the test holding it.
        if (SDL_Window* w = SDL_GL_GetCurrentWindow()) shownTitle = SDL_GetWindowTitle(w);
        Director& d = Director::instance();
        d.setDesignResolutionFixedWidth(640, 1136);
        d.setAnimationInterval(1.0 / 60.0);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}));
        auto* listener = TouchListener::create();
        // The listener keeps a pointer to this application, so no touch may be dispatched to the
        // scene once the application is gone.
        listener->onTouchBegan = [this](Touch* t) {
            touched = t->getLocation();
            // Asked during the run, because closing the window puts a RecordingAudioPlayer in the
            // mixer's place.
            audioWasMixer = dynamic_cast<MixerAudioPlayer*>(&AudioPlayer::get()) != nullptr;
            return true;
        };
        EventDispatcher::instance().addTouchListener(listener, scene);
        d.runWithScene(scene);
        return true;
    }
    // Only counts, without pausing the director, so a script's frames and dumps go on while the
    // game is in the background.
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

    int backgrounds = 0, foregrounds = 0;

    Vec2 touched{-1, -1};
    bool audioWasMixer = false;
    std::string title;       // what the application calls its window
    std::string shownTitle;  // what the window showed when the game started
};

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned;
        // had_ tells a variable set to nothing from one not set at all.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};
}  // namespace

// Gives each test a reset director, a temporary directory of its own and a log sink that collects
// lines, and puts the shared state back afterwards.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        // mkdtemp writes the directory's name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/engine-window-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        sink = setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        // The installed sink captures this fixture, so it has to go before the fixture is
        // destroyed.
        setLogSink(std::move(sink));
        Director::instance().reset();
        Director::instance().setFrameSize(640, 1136);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::vector<std::string> lines;
    LogSink sink;
};

TEST_F(WindowTest, RunsTheScriptTakesScreenshotsAndCloses) {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    Director::instance().setFrameSize(180, 320);
    TestApp app;
    const std::string shot = (dir / "window.png").string();
    // The quit matters: at a script's plain end the loop drops the driver and plays on, so the run
    // would not return.
    std::istringstream script("frames 2\nscreenshot " + shot + "\ntap 320 100\nquit\n");
    WindowOptions options;
    options.frameWidth = 180;
    options.frameHeight = 320;
    options.zoom = 1;
    EXPECT_EQ(runWindowed(options, app, &script, DriverHooks{}), 0);

    // The tap arrived in design units, with the mixer as the audio player.
    EXPECT_FLOAT_EQ(app.touched.x, 320);
    EXPECT_FLOAT_EQ(app.touched.y, 100);
    EXPECT_TRUE(app.audioWasMixer);
    // The screenshot is the frame, red all over.
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 180);
    EXPECT_EQ(s->h, 320);
    // The file may load in another pixel layout; after this each pixel is four bytes, with red
    // first on a little-endian machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    // Row 160, column 90 is the centre; rows are pitch bytes apart, which may be more than 180 *
    // 4.
    const auto* px = static_cast<const unsigned char*>(rgba->pixels) + 160 * rgba->pitch + 90 * 4;
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    // Closed down: no backend left behind, headless runs record sound again.
    EXPECT_EQ(Director::instance().renderBackend(), nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioPlayer*>(&AudioPlayer::get()), nullptr);
}

TEST_F(WindowTest, AFailingScriptEndsTheRunWithCodeTwo) {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TestApp app;
    // The unknown command makes advance() return false with failed() set, which loop() turns into
    // code 2; the script needs no quit.
    std::istringstream script("frames 1\nno-such-command\n");
    WindowOptions options;
    options.frameWidth = 90;
    options.frameHeight = 160;
    EXPECT_EQ(runWindowed(options, app, &script, DriverHooks{}), 2);
}

TEST_F(WindowTest, ScreenshotAtATimeIsTaken) {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TestApp app;
    std::istringstream script("frames 6\nquit\n");
    WindowOptions options;
    options.frameWidth = 90;
    options.frameHeight = 160;
    // Three steps of 1/60 s can add up to slightly less than 0.05, which the loop's 1e-9 allowance
    // covers; six frames leave time for the shot before quit.
    options.screenshotAt = 0.05;  // after 3 frames
    options.screenshotFile = (dir / "at.png").string();
    EXPECT_EQ(runWindowed(options, app, &script, DriverHooks{}), 0);
    EXPECT_TRUE(fs::exists(options.screenshotFile));
}

TEST_F(WindowTest, TheWindowCarriesTheTitleTheApplicationGives) {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    for (const char* title : {"Sample Game", ""}) {
        TestApp app;
        app.title = title;
        // A value neither title has, so the empty-title case cannot pass unless the launch really
        // read the window's title.
        app.shownTitle = "unset";
        std::istringstream script("frames 1\nquit\n");
        WindowOptions options;
        options.frameWidth = 90;
        options.frameHeight = 160;
        EXPECT_EQ(runWindowed(options, app, &script, DriverHooks{}), 0);
        EXPECT_EQ(app.shownTitle, title);
    }
}

TEST_F(WindowTest, WithoutADisplayItSaysSoUnderTheApplicationsNameAndFails) {
    // SDL has no video driver of this name, so initVideo() fails and open() reports it before any
    // window exists.
    ScopedEnv video("SDL_VIDEODRIVER", "no-such-display");
    TestApp app;
    app.title = "Sample Game";
    testing::internal::CaptureStderr();
    const int code = runWindowed(WindowOptions{}, app, nullptr, DriverHooks{});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("Sample Game: cannot open the game window: no display"), std::string::npos)
        << err;
}

namespace {
// A first scene of one picture, which the application names to be decoded
// while the window opens.
class PictureApp : public Application {
  public:
    std::vector<std::string> firstScenePictures() const override {
        // open() asks for the names before initVideo(), so SDL's video must not be up yet.
        askedBeforeVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
        return {"green.png"};
    }
    bool applicationDidFinishLaunching() override {
        decodingBeforeTheScene = gl::GLRenderer::active()->textures().decodingAhead();
        Director& d = Director::instance();
        d.setDesignResolutionFixedWidth(90, 160);
        d.setAnimationInterval(1.0 / 60.0);
        Scene* scene = Scene::create();
        Sprite* green = Sprite::create("green.png");
        green->setPosition(45, 80);
        scene->addChild(green);
        d.runWithScene(scene);
        // loop() installs the backend only after this method returns, so runWithScene has nothing
        // to draw with and the test expects 0 here.
        framesRendered = gl::GLRenderer::active()->textures().frame() - 1;
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    mutable bool askedBeforeVideo = false;
    bool decodingBeforeTheScene = false;
    unsigned long framesRendered = 99;
};
}  // namespace

// The first scene's pictures are asked for before SDL starts, and the scene
// goes on show with the first frame (not drawn once unseen before it): the
// picture the first frame shows is the scene's all the same.
TEST_F(WindowTest, TheFirstScenesPicturesAreDecodedWhileTheWindowOpens) {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    // The asset root is shared by the whole process, so it is kept here and restored at the end.
    const std::string root = FileUtils::assetRoot();
    FileUtils::setAssetRoot(dir.string());
    std::vector<unsigned char> green(90 * 160 * 4);
    // The buffer starts as zeros; setting bytes 1 and 3 of each four gives opaque green, 0 255 0
    // 255.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    ASSERT_TRUE(gl::writePng((dir / "green.png").string(), 90, 160, green));
    Director::instance().setFrameSize(90, 160);
    PictureApp app;
    const std::string shot = (dir / "first.png").string();
    std::istringstream script("frames 1\nscreenshot " + shot + "\nquit\n");
    WindowOptions options;
    options.frameWidth = 90;
    options.frameHeight = 160;
    options.zoom = 1;
    EXPECT_EQ(runWindowed(options, app, &script, DriverHooks{}), 0);
    EXPECT_TRUE(app.askedBeforeVideo);
    EXPECT_TRUE(app.decodingBeforeTheScene);
    EXPECT_EQ(app.framesRendered, 0u);

    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* px = static_cast<const unsigned char*>(rgba->pixels) + 80 * rgba->pitch + 45 * 4;
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[2], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    // The cache outlives the test, and its green.png comes from a directory that TearDown removes.
    TextureCache::removeAll();
    FileUtils::setAssetRoot(root);
}

// What a phone's system says through SDL: going to the background pauses the
// game once (SDL says it twice, before and after), coming back resumes it
// once, and the end of the process closes the store and runs no frame more.
TEST_F(WindowTest, ThePhonesBackgroundForegroundAndTerminatingEventsReachTheGame) {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(Settings::instance().open(dir.string()));
    Settings::instance().setInteger("kept", 7);
    TestApp app;
    // A row's counts are compared at its own dump, before its events are pushed, so they show the
    // effect of the rows above: row 1 expects 1 and 0 after row 0's two background events.
    struct Step {
        std::vector<Uint32> events;
        int backgrounds, foregrounds;  // after the events, at the next dump
    } steps[] = {
        {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}, 0, 0},
        {{SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}, 1, 0},
        {{SDL_APP_TERMINATING}, 1, 1},
        {{}, -1, -1},  // never reached: no frame runs after the end
    };
    int dumps = 0;
    DriverHooks hooks;
    hooks.dump = [&](nlohmann::json&) {
        const Step& s = steps[dumps];
        if (dumps > 0) {
            EXPECT_EQ(app.backgrounds, s.backgrounds) << "dump " << dumps;
            EXPECT_EQ(app.foregrounds, s.foregrounds) << "dump " << dumps;
        }
        for (Uint32 type : s.events) {
            SDL_Event e{};
            e.type = type;
            // Dumps run inside the script's step, after this pass has polled its events, so the
            // event is handled at the start of the next pass.
            SDL_PushEvent(&e);
        }
        ++dumps;
    };
    // Four dumps are written but three run: the third pushes the terminating event, and the loop
    // ends before the fourth.
    std::istringstream script(
        "frames 2\ndump\nframes 2\ndump\nframes 2\ndump\nframes 2\ndump\nframes 2\nquit\n");
    WindowOptions options;
    options.frameWidth = 90;
    options.frameHeight = 160;
    testing::internal::CaptureStdout();
    EXPECT_EQ(runWindowed(options, app, &script, hooks), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(dumps, 3);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_FALSE(Settings::instance().isOpen());
    // What was written is in the file.
    ASSERT_TRUE(Settings::instance().open(dir.string()));
    // The default is 0, so 7 can only come from the file written before the store was closed.
    EXPECT_EQ(Settings::instance().getInteger("kept", 0), 7);
    Settings::instance().close();
}
