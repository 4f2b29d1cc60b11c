/*
 * Keeps one hidden SDL window, GL context, renderer and capture target in a single lazily made
 * state that the functions here share. Rendering and binding both go through open(), which builds
 * that state on first use, then make the context current and activate the renderer before any
 * drawing. A screenshot is a rendered frame handed on to the PNG writer. shutdownHeadless() tears
 * the state down, after which the next call builds it again.
 */
#include "engine/gl/HeadlessGL.h"

#include <SDL.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/gl/ContextRequest.h"
#include "engine/gl/FrameCapture.h"
#include "engine/gl/GLRenderer.h"
#include "engine/platform/Application.h"

namespace engine::gl {
namespace {
struct Headless {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLRenderer renderer;
    FrameCapture capture;
    bool failed = false;
};

// Returns a reference to the pointer itself, so open() and shutdownHeadless() can replace it in
// place.
Headless*& state() {
    static Headless* h = nullptr;
    return h;
}

Headless* open() {
    Headless*& h = state();
    // A failed attempt stays recorded, so later calls return null at once without retrying until
    // shutdownHeadless() clears the state.
    if (h) return h->failed ? nullptr : h;
    h = new Headless();
    // SDL picks its video driver during initialisation, so the hint has to come first; override
    // priority makes it win over the environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Offscreen rendering unavailable: %s", SDL_GetError());
        h->failed = true;
        return nullptr;
    }
    const GLContextAttrs a = Application::getGLContextAttrs();
    requestContext(a);
    // The window's 16 by 16 size does not limit the picture, since frames are captured at the
    // director's frame size.
    h->window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (h->window) h->context = SDL_GL_CreateContext(h->window);
    if (!h->context) {
        log("Offscreen OpenGL ES 2.0 context unavailable: %s", SDL_GetError());
        h->failed = true;
        return nullptr;
    }
    SDL_GL_MakeCurrent(h->window, h->context);
    if (!h->renderer.init()) {
        h->failed = true;
        return nullptr;
    }
    return h;
}
}  // namespace

bool headlessContextReady() {
    return state() && !state()->failed;
}

const GLRenderer* headlessRenderer() {
    return headlessContextReady() ? &state()->renderer : nullptr;
}

bool renderCurrentFrame(int& width, int& height, std::vector<unsigned char>& rgba) {
    Headless* h = open();
    if (!h) return false;
    SDL_GL_MakeCurrent(h->window, h->context);
    h->renderer.activate();
    Director& d = Director::instance();
    width = static_cast<int>(d.getFrameSize().width);
    height = static_cast<int>(d.getFrameSize().height);
    d.drawScene();
    return h->capture.capture(h->renderer, d.lastFrame(), width, height, rgba);
}

GLRenderer* bindHeadlessFrame() {
    Headless* h = open();
    if (!h) return nullptr;
    SDL_GL_MakeCurrent(h->window, h->context);
    h->renderer.activate();
    const Size frame = Director::instance().getFrameSize();
    if (!h->capture.bind(h->renderer, static_cast<int>(frame.width),
                         static_cast<int>(frame.height)))
        return nullptr;
    return &h->renderer;
}

bool saveHeadlessScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    if (!renderCurrentFrame(w, h, rgba)) return false;
    return writePng(path, w, h, rgba);
}

void shutdownHeadless() {
    Headless*& h = state();
    if (!h) return;
    // GL objects can only be freed while their context is current, so capture and renderer let go
    // before it is deleted.
    if (h->context) {
        SDL_GL_MakeCurrent(h->window, h->context);
        h->capture.release();
        h->renderer.shutdown();
        SDL_GL_DeleteContext(h->context);
    }
    if (h->window) SDL_DestroyWindow(h->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    delete h;
    h = nullptr;
}

}  // namespace engine::gl
