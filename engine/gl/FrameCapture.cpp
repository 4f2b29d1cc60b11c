/*
 * Draws a frame into a colour texture behind a framebuffer object and can copy it back as
 * top-first RGBA. Both capture() and bind() go through ensure(), which keeps the GL objects until
 * the size changes, then bind the framebuffer and hook the renderer. Through that hook the
 * renderer tells, at the start of a frame, whether it clips, and the stencil is attached or
 * detached to match. writePng() is independent of GL and takes the pixels as capture() leaves
 * them.
 */
#include "engine/gl/FrameCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/gl/GLRenderer.h"
#include "engine/render/RenderQueue.h"

namespace engine::gl {

// Reuses the objects when the size is unchanged, and in that case binds nothing, so callers bind
// fbo_ themselves. The size is recorded only on success; after a failure everything is zero again
// and the next call starts afresh.
bool FrameCapture::ensure(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    // This also drops the renderer hook, which is why callers hook the renderer after ensure() and
    // not before.
    release();
    api.GenFramebuffers(1, &fbo_);
    api.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    api.GenTextures(1, &color_);
    api.BindTexture(GL_TEXTURE_2D, color_);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    api.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // The stencil is made here but attached only while frames clip (see
    // useStencil); the framebuffer must be complete with it.
    api.GenRenderbuffers(1, &stencil_);
    api.BindRenderbuffer(GL_RENDERBUFFER, stencil_);
    packed_ = hasExtension("GL_OES_packed_depth_stencil");
    api.RenderbufferStorage(GL_RENDERBUFFER, packed_ ? GL_DEPTH24_STENCIL8_OES : GL_STENCIL_INDEX8,
                            width, height);
    stencilAttached_ = false;
    // Completeness is checked with the stencil on, the more demanding of the two states the
    // framebuffer will be used in.
    attachStencil(true);
    const GLenum status = api.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("Offscreen framebuffer %dx%d is incomplete (0x%x)", width, height, status);
        release();
        return false;
    }
    attachStencil(false);
    width_ = width;
    height_ = height;
    return true;
}

// Acts on whichever framebuffer is bound, so fbo_ must be bound on entry. A packed buffer holds
// depth and stencil together and goes on both attachment points; both must be cleared for the
// framebuffer to have neither.
void FrameCapture::attachStencil(bool on) {
    if (on == stencilAttached_) return;
    const GLuint name = on ? stencil_ : 0;
    if (packed_)
        api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, name);
    api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, name);
    stencilAttached_ = on;
}

void FrameCapture::useStencil(bool on) {
    if (!fbo_) return;
    GLint bound = 0;
    api.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // While the hook is set the renderer may also draw into the window, whose attachments must be
    // left alone.
    if (static_cast<GLuint>(bound) == fbo_) attachStencil(on);
}

void FrameCapture::hook(GLRenderer& renderer) {
    if (hooked_ == &renderer) return;
    unhook();
    renderer.setStencilHook([this](bool clips) { useStencil(clips); });
    hooked_ = &renderer;
}

void FrameCapture::unhook() {
    if (hooked_) hooked_->setStencilHook(nullptr);
    hooked_ = nullptr;
}

// Returns false without touching rgba when the size is not positive, the renderer is not ready or
// the framebuffer cannot be made.
bool FrameCapture::capture(GLRenderer& renderer, const RenderQueue& queue, int width, int height,
                           std::vector<unsigned char>& rgba) {
    if (width <= 0 || height <= 0 || !renderer.isReady()) return false;
    GLint previous = 0;
    api.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!ensure(width, height)) {
        api.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return false;
    }
    api.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Read after ensure(), which unhooks when it rebuilds. A renderer hooked by an earlier bind()
    // at the same size therefore stays hooked, and any other is unhooked once its frame is drawn.
    const bool wasHooked = hooked_ == &renderer;  // bound for drawing (bind)
    hook(renderer);
    const GLRenderer::Viewport saved = renderer.viewport();
    renderer.setViewport({0, 0, width, height, width, height});
    renderer.render(queue);
    renderer.setViewport(saved);
    if (!wasHooked) unhook();

    std::vector<unsigned char> raw(static_cast<size_t>(width) * height * 4);
    // Rows must follow each other without padding, as the flip below steps by exactly width * 4
    // bytes; an alignment of 8 would pad rows of odd width.
    api.PixelStorei(GL_PACK_ALIGNMENT, 1);
    api.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    api.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    // GL rows start at the bottom.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, output row 0 comes from raw row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row],
                    &raw[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool FrameCapture::bind(GLRenderer& renderer, int width, int height) {
    if (width <= 0 || height <= 0 || !ensure(width, height)) return false;
    api.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    hook(renderer);
    renderer.setViewport({0, 0, width, height, width, height});
    return true;
}

// May be called repeatedly: names are zeroed after deletion, and zero names are skipped.
void FrameCapture::release() {
    unhook();
    if (fbo_) api.DeleteFramebuffers(1, &fbo_);
    if (color_) api.DeleteTextures(1, &color_);
    if (stencil_) api.DeleteRenderbuffers(1, &stencil_);
    fbo_ = color_ = stencil_ = 0;
    stencilAttached_ = false;
    width_ = height_ = 0;
}

bool writePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgba) {
    // The product is computed in size_t, so large sizes do not overflow int. A longer buffer is
    // accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return false;
    // The surface borrows the pixels without copying them, so rgba must outlive it and freeing it
    // leaves them alone. ABGR8888 names the bits from the top down, which on a little-endian
    // machine is the byte order R, G, B, A.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        log("Cannot write %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        log("Cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::gl
