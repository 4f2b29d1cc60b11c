// The desktop window on SDL2 with an OpenGL ES 2.0 context.

#include "engine/desktop/Window.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "engine/audio/MixerAudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/desktop/LaunchTimes.h"
#include "engine/desktop/Letterbox.h"
#include "engine/director/Director.h"
#include "engine/gl/ContextRequest.h"
#include "engine/gl/FrameCapture.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Texture.h"
#include "engine/store/Settings.h"

namespace engine {
namespace {

// Says why no window could be opened, on stderr even in quiet runs, under the
// application's name.
int cannotOpen(const Application& app, const char* what, const char* why) {
    const char* title = app.windowTitle();
    const char* who = title && *title ? title : "window";
    std::fprintf(stderr, "%s: cannot open the game window: %s (%s)\n", who, what, why);
    std::fprintf(stderr, "%s: run with --headless, or under a display (xvfb-run)\n", who);
    return 1;
}

// A script read from a pipe or terminal is followed as its lines arrive; the
// game keeps running in between instead of waiting for the next line.
// An environment variable set while it lives, then put back as it was, so
// that programs the game opens see the environment it had.
class EnvWhileStarting {
  public:
    EnvWhileStarting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~EnvWhileStarting() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvWhileStarting(const EnvWhileStarting&) = delete;
    EnvWhileStarting& operator=(const EnvWhileStarting&) = delete;

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Starts SDL's video. Without a session bus (no DBUS_SESSION_BUS_ADDRESS, as
// under xvfb-run) libdbus would fork dbus-launch to start one, only for SDL to
// ask it for a screensaver and an input method that no new bus has; the
// address is one that fails at once for as long as SDL starts. The game takes
// no text, so the X input method SDL opens gets an empty compose table
// instead of parsing the locale's (half a megabyte of key sequences).
int initVideo() {
    std::unique_ptr<EnvWhileStarting> bus;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        bus = std::make_unique<EnvWhileStarting>("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const EnvWhileStarting compose("XCOMPOSEFILE", "/dev/null");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool scriptReady(std::istream& script) {
    if (&script != &std::cin) return true;
    if (std::cin.rdbuf()->in_avail() > 0) return true;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    return poll(&fd, 1, 0) != 0;  // readable, closed or in error: let the driver see it
}

// Draws each frame into the window, letterboxed.
class WindowBackend : public RenderBackend {
  public:
    WindowBackend(SDL_Window* window, gl::GLRenderer& renderer)
        : window_(window), renderer_(renderer) {}
    void render(const RenderQueue& queue) override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        const Size frame = Director::instance().getFrameSize();
        const Letterbox box =
            fitFrame(w, h, static_cast<int>(frame.width), static_cast<int>(frame.height));
        renderer_.setViewport({box.x, box.y, box.width, box.height, w, h});
        renderer_.render(queue);
    }

  private:
    SDL_Window* window_;
    gl::GLRenderer& renderer_;
};

class WindowRun {
  public:
    WindowRun(const WindowOptions& o, Application& app) : options_(o), app_(app) {}
    ~WindowRun() { close(); }

    int open();
    int loop(std::istream* script, DriverHooks hooks);

  private:
    void close();
    void handle(const SDL_Event& e);
    Vec2 toDesign(float x, float y) const;
    void enterBackground();
    void enterForeground();
    bool screenshot(const std::string& path);

    WindowOptions options_;
    Application& app_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoUp_ = false;
    LaunchTimes times_;
    MixerAudioPlayer* mixer_ = nullptr;  // its device opens after the first frame
    gl::GLRenderer renderer_;
    gl::FrameCapture capture_;
    std::unique_ptr<WindowBackend> backend_;
    bool running_ = true;
    bool background_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

int WindowRun::open() {
    // One GL context at a time: an offscreen one from earlier screenshots goes.
    gl::shutdownHeadless();
    times_.mark("start");
    // The first scene's pictures are decoded on a worker thread while SDL
    // opens the window and the GL driver loads; the scene finds them ready.
    for (const std::string& name : app_.firstScenePictures())
        renderer_.textures().prepareAtOnce(*TextureCache::get(name));
    times_.mark("pictures ahead");
    if (initVideo() != 0) return cannotOpen(app_, "no display", SDL_GetError());
    videoUp_ = true;
    times_.mark("video");
    // Without a display SDL falls back to its offscreen driver; that is only
    // wanted when asked for by name (SDL_VIDEODRIVER=offscreen, as tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && *asked))
        return cannotOpen(app_, "no display", "no X11 or Wayland display was found");

    // The context the application asks for, requested before the window exists.
    app_.initGLContextAttrs();
    const GLContextAttrs a = Application::getGLContextAttrs();
    gl::requestContext(a);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    float zoom = options_.zoom;
    if (zoom <= 0) {
        SDL_Rect usable{0, 0, options_.frameWidth, options_.frameHeight};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        zoom = fitZoom(options_.frameWidth, options_.frameHeight, usable.w, usable.h);
    }
    const int w = std::max(1, static_cast<int>(options_.frameWidth * zoom + 0.5f));
    const int h = std::max(1, static_cast<int>(options_.frameHeight * zoom + 0.5f));
    const char* title = app_.windowTitle();
    window_ =
        SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return cannotOpen(app_, "no window", SDL_GetError());
    times_.mark("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return cannotOpen(app_, "no OpenGL ES 2.0 context", SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    if (SDL_GL_SetSwapInterval(1) != 0)
        log("No vsync (%s): frames are paced by the clock", SDL_GetError());
    times_.mark("GL context");
    if (!renderer_.init()) return cannotOpen(app_, "the renderer does not start", "see the log");
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < 8) log("The window has %d stencil bits; clipping may be incomplete", stencil);

    backend_ = std::make_unique<WindowBackend>(window_, renderer_);
    // The audio device opens after the first frame is shown, or at the first
    // sound if one comes before.
    auto mixer = std::make_unique<MixerAudioPlayer>(false);
    mixer_ = mixer.get();
    AudioPlayer::set(std::move(mixer));
    times_.mark("renderer");
    SDL_Window* win = window_;
    MessageBox::setPresenter([win](const MessageBox::Entry& e) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, e.title.c_str(), e.text.c_str(), win);
    });
    return 0;
}

void WindowRun::close() {
    Director& d = Director::instance();
    if (d.renderBackend() == backend_.get()) d.setRenderBackend(nullptr);
    backend_.reset();
    MessageBox::setPresenter(nullptr);
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        capture_.release();
        renderer_.shutdown();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        // The device closes with the window; later runs record.
        AudioPlayer::get().shutdown();
        AudioPlayer::set(std::make_unique<RecordingAudioPlayer>());
        mixer_ = nullptr;
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoUp_ = false;
}

Vec2 WindowRun::toDesign(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Director& d = Director::instance();
    return windowToDesign(x, y, w, h, d.getFrameSize(), d.getFrameZoom());
}

void WindowRun::enterBackground() {
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
}

void WindowRun::enterForeground() {
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
}

void WindowRun::handle(const SDL_Event& e) {
    auto& input = EventDispatcher::instance();
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        // A phone's system sends these (Android, iOS); a desktop never does.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_APP_TERMINATING:
            // The process ends soon after, maybe before the game's own end:
            // every committed write is already on disk; closing the store
            // folds its log into settings.db. No frame runs after this one.
            Settings::instance().close();
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    running_ = false;
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k != SDLK_ESCAPE && k != SDLK_BACKSPACE && k != SDLK_AC_BACK) break;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) input.keyPressed(kKeyBack);
            if (e.type == SDL_KEYUP) input.keyReleased(kKeyBack);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            if (mouseDown_ || fingerDown_) break;
            mouseDown_ = true;
            input.touchBegan(
                toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.touchMoved(
                toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (!mouseDown_ || e.button.button != SDL_BUTTON_LEFT ||
                e.button.which == SDL_TOUCH_MOUSEID)
                break;
            mouseDown_ = false;
            input.touchEnded(
                toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One touch at a time: the first finger down.
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_ || mouseDown_) break;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            const Vec2 p =
                toDesign(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            if (e.type == SDL_FINGERDOWN) input.touchBegan(p);
            if (e.type == SDL_FINGERMOTION) input.touchMoved(p);
            if (e.type == SDL_FINGERUP) {
                fingerDown_ = false;
                input.touchEnded(p);
            }
            break;
        }
    }
}

bool WindowRun::screenshot(const std::string& path) {
    Director& d = Director::instance();
    const int w = static_cast<int>(d.getFrameSize().width);
    const int h = static_cast<int>(d.getFrameSize().height);
    d.drawScene();
    std::vector<unsigned char> rgba;
    if (!capture_.capture(renderer_, d.lastFrame(), w, h, rgba)) return false;
    return gl::writePng(path, w, h, rgba);
}

int WindowRun::loop(std::istream* script, DriverHooks hooks) {
    Director& director = Director::instance();
    hooks.screenshot = [this](const std::string& path) { return screenshot(path); };
    const auto& screenshotHook = hooks.screenshot;
    // The backend comes after the first scene is built: with one up,
    // runWithScene draws that scene once, unseen, and the GL driver would
    // render its picture twice before the first swap.
    app_.applicationDidFinishLaunching();
    director.setRenderBackend(backend_.get());
    times_.mark("first scene");
    std::unique_ptr<ScriptDriver> driver;
    if (script) driver = std::make_unique<ScriptDriver>(*script, std::cout, hooks);
    double nextShot = options_.screenshotAt;
    int code = 0;

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const auto period = static_cast<Uint64>(frequency * director.getAnimationInterval());
    Uint64 due = SDL_GetPerformanceCounter() + period;
    while (running_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (!running_) break;

        // The script runs in real time: its commands between frames.
        if (driver && driver->framesDue() == 0 && scriptReady(*script) && !driver->advance()) {
            if (driver->failed()) {
                code = 2;
                break;
            }
            // `quit` leaves the rest of the script unread; at its end the
            // player plays on.
            if (!script->eof() || director.isEndRequested()) break;
            driver.reset();
        }

        const bool animating = director.isAnimating();
        director.mainLoop();
        if (!animating) backend_->render(director.lastFrame());  // keep the last picture
        if (driver) driver->frameDone();
        if (nextShot >= 0 && director.time() + 1e-9 >= nextShot) {
            if (!screenshotHook(options_.screenshotFile))
                log("Could not write the screenshot %s", options_.screenshotFile.c_str());
            nextShot = -1;
        }
        if (director.isEndRequested()) break;
        SDL_GL_SwapWindow(window_);
        if (mixer_) {
            times_.firstFrameShown();
            mixer_->openDevice();
            mixer_ = nullptr;
        }

        // Vsync paces the frames; the clock caps them at 60 per second when
        // the display is faster or vsync is off.
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        due += period;
        if (now > due + 5 * period) due = now + period;  // fell far behind: start again
    }
    return code;
}

}  // namespace

int runWindowed(const WindowOptions& options, Application& app, std::istream* script,
                DriverHooks hooks) {
    WindowRun run(options, app);
    if (const int failed = run.open()) return failed;
    return run.loop(script, std::move(hooks));
}

}  // namespace engine
