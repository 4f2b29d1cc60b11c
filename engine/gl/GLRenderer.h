#pragma once
// The OpenGL ES 2.0 render backend: replays a frame's render queue into the
// current framebuffer. Each batch of triangles is one draw call; normal and
// additive blending per vertex through premultiplied colour; pixels masked by
// a picture's alpha where the queue cut a clip's content to that picture;
// clipping with the stencil buffer (one stencil bit per nesting level, up to
// eight levels), with an alpha test for stencil shapes whose alpha threshold
// is below 1. Labels draw from glyph atlases like
// sprites from pictures. A context must be current for every call.

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/director/Director.h"
#include "engine/gl/GLTextures.h"

namespace engine {}

namespace engine::gl {

class GLRenderer : public RenderBackend {
  public:
    ~GLRenderer() override;

    // Compiles the shaders, makes the buffers and installs the texture
    // release hook. False (logged) on failure.
    bool init();
    // Frees every GL object; the context must still be current.
    void shutdown();
    bool isReady() const { return ready_; }
    // Makes this renderer the one that frees textures (init does; call
    // again when switching between renderers).
    void activate();

    // Where the frame (Director::getFrameSize() pixels) goes in the target,
    // in target pixels from its bottom-left corner; the whole target of
    // `targetWidth` × `targetHeight` is cleared to black first.
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
        int targetWidth = 0, targetHeight = 0;
    };
    void setViewport(const Viewport& v) { viewport_ = v; }
    const Viewport& viewport() const { return viewport_; }
    // Called before each frame is drawn with whether it clips with the
    // stencil, so that an offscreen target can have a stencil only for the
    // frames that need one (without one, a software GPU such as llvmpipe
    // skips what an opaque picture covers). Empty: none.
    void setStencilHook(std::function<void(bool clips)> hook) { stencilHook_ = std::move(hook); }

    void render(const RenderQueue& queue) override;
    bool decodingAhead() const override { return textures_.decodingAhead(); }

    struct Stats {
        int batches = 0;    // triangle batches of the queue (its draw calls)
        int glDraws = 0;    // glDrawElements calls, clip undo passes included
        int unblended = 0;  // of them, drawn without blending (they hide what is under them)
        int quads = 0;
        int uploadedAhead = 0;  // prepared pictures uploaded before their first draw
        size_t freedBytes = 0;  // texture memory let go as a scene change settled
    };
    const Stats& lastStats() const { return stats_; }
    TextureStore& textures() { return textures_; }

    // The renderer that frees textures (at most one at a time).
    static GLRenderer* active();

  private:
    struct ClipLevel {
        GLuint bit;
        bool inverted;
        bool ignored;  // deeper than the stencil has bits
    };
    GLuint compile(GLenum type, const char* source);
    GLuint link(const char* vertex, const char* fragment);
    void drawBatch(const RenderCommand& c, bool alphaTest, float threshold);
    void applyContentTest();
    // Lets go of the textures of scenes that have left the stack once a
    // scene change (a fade, a push or a pop) is over.
    void settleScenes();

    bool ready_ = false;
    GLuint plain_ = 0, alphaTest_ = 0, masked_ = 0;
    GLint plainTransform_ = -1, alphaTransform_ = -1, alphaThreshold_ = -1;
    GLint plainTexture_ = -1, alphaTexture_ = -1;
    GLint maskedTransform_ = -1, maskedTexture_ = -1, maskedMask_ = -1, maskedThreshold_ = -1;
    GLuint vbo_ = 0, ibo_ = 0;
    bool wideIndices_ = false;
    Viewport viewport_;
    std::vector<uint16_t> shortIndices_;
    std::vector<uint32_t> bases_;  // per command: vertex offset of its indices
    std::vector<ClipLevel> clips_;
    GLuint boundTexture_ = 0;
    bool blending_ = true;
    std::function<void(bool)> stencilHook_;
    GLuint program_ = 0;
    bool warnedDepth_ = false;
    bool warnedWide_ = false;
    size_t wideOffset_ = 0;
    const RenderCommand* commands_ = nullptr;
    Stats stats_;
    TextureStore textures_;
    Scene* settled_ = nullptr;
    bool changing_ = false;
    unsigned long changeStart_ = 0;
    std::unordered_map<Scene*, std::unordered_set<const Texture*>> used_;
};

}  // namespace engine::gl
