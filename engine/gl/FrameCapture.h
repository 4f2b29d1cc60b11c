#pragma once
// Offscreen frames: renders a render queue into a framebuffer of any size
// (the --frame size for screenshots) and reads the pixels back, and writes
// pixels as a PNG file. The framebuffer has a stencil only while the frames
// drawn into it clip with one: llvmpipe (the software GPU of headless runs)
// skips what an opaque picture covers only in a framebuffer without depth
// or stencil.

#include <string>
#include <vector>

#include "engine/gl/GLApi.h"

namespace engine {
class RenderQueue;
}

namespace engine::gl {

class GLRenderer;

class FrameCapture {
  public:
    // RGBA, rows top first, alpha forced opaque. The renderer's viewport and
    // the bound framebuffer are restored afterwards.
    bool capture(GLRenderer& renderer, const RenderQueue& queue, int width, int height,
                 std::vector<unsigned char>& rgba);
    // Binds the framebuffer at this size and points the renderer at it, for
    // drawing without reading back (benchmarks). False when it cannot be made.
    bool bind(GLRenderer& renderer, int width, int height);
    // Frees the framebuffer; the context must be current.
    void release();
    ~FrameCapture() { unhook(); }

  private:
    bool ensure(int width, int height);
    // Attaches or detaches the stencil of the bound framebuffer (ours).
    void attachStencil(bool on);
    // The renderer's stencil hook: only while our framebuffer is bound.
    void useStencil(bool on);
    void hook(GLRenderer& renderer);
    void unhook();

    GLuint fbo_ = 0, color_ = 0, stencil_ = 0;
    bool packed_ = false, stencilAttached_ = false;
    GLRenderer* hooked_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Writes RGBA pixels (rows top first) as a PNG; false (logged) on failure.
bool writePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgba);

}  // namespace engine::gl
