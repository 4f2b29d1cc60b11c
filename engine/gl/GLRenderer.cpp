/*
 * Turns a render queue into OpenGL ES draw calls. render() uploads the queue's vertices and
 * indices into two buffers, then walks the commands in order: triangles go through drawBatch(),
 * while clip commands change the stencil state kept in clips_. The current program, texture and
 * blend mode are cached to skip redundant GL calls, and render() sets them anew each frame, so GL
 * state left by others in between does no harm. init() must have succeeded before render() draws
 * anything. After drawing, settleScenes() decides which textures to free when the running scene
 * has changed.
 */
#include "engine/gl/GLRenderer.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/node/Scene.h"
#include "engine/render/Texture.h"

namespace engine::gl {
namespace {
// The three programs share these locations, so the arrays enabled once per frame and the pointers
// set by drawBatch() fit whichever program is in use.
constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2, kMask = 3, kAdditive = 4;
// One stencil bit per nesting level, and the clears and masks here cover eight bits.
constexpr int kMaxClipLevels = 8;

// u_transform holds the scale in xy and the offset in zw. The text starts right after the opening
// bracket because #version has to come first in a shader.
const char* kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec2 a_mask;
attribute float a_additive;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec2 v_mask;
varying float v_additive;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_mask = a_mask;
    v_additive = a_additive;
}
)";

// Colour goes out premultiplied, into one blend function for both modes:
// an additive pixel has alpha 0, so it adds its light and hides nothing.
// With MASKED, pixels show only where a mask picture's alpha is above the
// threshold (vertices outside any mask carry -2).
const char* kSpriteFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
varying float v_additive;
#ifdef MASKED
uniform sampler2D u_mask;
uniform float u_maskThreshold;
varying vec2 v_mask;
#endif
void main() {
#ifdef MASKED
    float mask = texture2D(u_mask, v_mask).a;
    if (v_mask.x > -1.0 && mask <= u_maskThreshold) discard;
#endif
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = vec4(color.rgb * color.a, color.a * (1.0 - v_additive));
}
)";

// Stencil shapes with an alpha threshold: only pixels above it count.
const char* kAlphaTestFragment = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

// The renderer whose texture cache hooks are installed, or null when none is.
GLRenderer* g_active = nullptr;
}  // namespace

GLRenderer* GLRenderer::active() {
    return g_active;
}

// The hooks capture this, so they must not outlive the renderer. GL objects are not deleted here,
// as that needs a current context; shutdown() does it.
GLRenderer::~GLRenderer() {
    if (g_active == this) {
        TextureCache::setReleaseHook(nullptr);
        TextureCache::setPrepareHook(nullptr);
        g_active = nullptr;
    }
}

// Returns 0 on failure, which GL never uses as the name of a shader.
GLuint GLRenderer::compile(GLenum type, const char* source) {
    GLuint s = api.CreateShader(type);
    api.ShaderSource(s, 1, &source, nullptr);
    api.CompileShader(s);
    GLint ok = 0;
    api.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        api.GetShaderInfoLog(s, sizeof info, nullptr, info);
        log("Shader does not compile: %s", info);
        api.DeleteShader(s);
        return 0;
    }
    return s;
}

GLuint GLRenderer::link(const char* vertex, const char* fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    GLuint p = api.CreateProgram();
    api.AttachShader(p, vs);
    api.AttachShader(p, fs);
    // Locations take effect only at link time, so they are bound before LinkProgram.
    api.BindAttribLocation(p, kPosition, "a_position");
    api.BindAttribLocation(p, kTexCoord, "a_texCoord");
    api.BindAttribLocation(p, kColor, "a_color");
    api.BindAttribLocation(p, kMask, "a_mask");
    api.BindAttribLocation(p, kAdditive, "a_additive");
    api.LinkProgram(p);
    // An attached shader is only marked here and lives on until its program is deleted.
    api.DeleteShader(vs);
    api.DeleteShader(fs);
    GLint ok = 0;
    api.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        api.GetProgramInfoLog(p, sizeof info, nullptr, info);
        log("Shader program does not link: %s", info);
        api.DeleteProgram(p);
        return 0;
    }
    return p;
}

// Needs a current context. Calling it again when ready does nothing; after shutdown() it builds
// everything anew.
bool GLRenderer::init() {
    if (ready_) return true;
    // The GL library may have been reloaded since an earlier context: load anew.
    if (!loadApi()) return false;
    // The sprite source carries no #version line of its own, since the masked variant needs its
    // #define between that line and the rest.
    plain_ = link(kVertexShader, (std::string("#version 100\n") + kSpriteFragment).c_str());
    alphaTest_ = link(kVertexShader, kAlphaTestFragment);
    masked_ = link(kVertexShader,
                   (std::string("#version 100\n#define MASKED\n") + kSpriteFragment).c_str());
    if (!plain_ || !alphaTest_ || !masked_) return false;
    maskedTransform_ = api.GetUniformLocation(masked_, "u_transform");
    maskedTexture_ = api.GetUniformLocation(masked_, "u_texture");
    maskedMask_ = api.GetUniformLocation(masked_, "u_mask");
    maskedThreshold_ = api.GetUniformLocation(masked_, "u_maskThreshold");
    plainTransform_ = api.GetUniformLocation(plain_, "u_transform");
    plainTexture_ = api.GetUniformLocation(plain_, "u_texture");
    alphaTransform_ = api.GetUniformLocation(alphaTest_, "u_transform");
    alphaTexture_ = api.GetUniformLocation(alphaTest_, "u_texture");
    alphaThreshold_ = api.GetUniformLocation(alphaTest_, "u_alphaThreshold");
    api.GenBuffers(1, &vbo_);
    api.GenBuffers(1, &ibo_);
    // Core ES 2.0 draws only with 8-bit and 16-bit indices; 32-bit ones need this extension.
    wideIndices_ = hasExtension("GL_OES_element_index_uint");
    // Set before activate(), which does nothing for a renderer that is not ready.
    ready_ = true;
    activate();
    return true;
}

// The cache has one slot for each hook, so the renderer activated last gets the calls and the
// previous one no longer does.
void GLRenderer::activate() {
    if (!ready_ || g_active == this) return;
    g_active = this;
    TextureCache::setReleaseHook([this](Texture& t) { textures_.release(t); });
    TextureCache::setPrepareHook([this](Texture& t, Readiness r) { textures_.prepare(t, r); });
}

// The context must still be current, as textures, buffers and programs are deleted in it.
void GLRenderer::shutdown() {
    if (!ready_) return;
    textures_.releaseAll();
    api.DeleteBuffers(1, &vbo_);
    api.DeleteBuffers(1, &ibo_);
    api.DeleteProgram(plain_);
    api.DeleteProgram(alphaTest_);
    api.DeleteProgram(masked_);
    vbo_ = ibo_ = plain_ = alphaTest_ = masked_ = 0;
    ready_ = false;
    if (g_active == this) {
        TextureCache::setReleaseHook(nullptr);
        TextureCache::setPrepareHook(nullptr);
        g_active = nullptr;
    }
}

// c must be an element of the command array of the running render(), because its address gives its
// index into bases_. The alpha test takes precedence over a mask: a stencil shape drawn with a
// threshold ignores c.mask.
void GLRenderer::drawBatch(const RenderCommand& c, bool alphaTest, float threshold) {
    const bool masked = !alphaTest && c.mask;
    const GLuint program = alphaTest ? alphaTest_ : masked ? masked_ : plain_;
    if (program != program_) {
        api.UseProgram(program);
        program_ = program;
    }
    if (alphaTest) api.Uniform1f(alphaThreshold_, threshold);
    if (masked) {
        api.Uniform1f(maskedThreshold_, c.maskThreshold);
        // Binding may upload, on the active unit: the mask first, then both
        // units set again.
        const GLuint mask = textures_.bind(c.mask);
        const GLuint tex = textures_.bind(c.texture);
        api.ActiveTexture(GL_TEXTURE1);
        api.BindTexture(GL_TEXTURE_2D, mask);
        // Unit 0 has to be active again, because boundTexture_ and the unmasked path describe that
        // unit only.
        api.ActiveTexture(GL_TEXTURE0);
        api.BindTexture(GL_TEXTURE_2D, tex);
        boundTexture_ = tex;
    } else {
        const GLuint tex = textures_.bind(c.texture);
        if (tex != boundTexture_) {
            api.BindTexture(GL_TEXTURE_2D, tex);
            boundTexture_ = tex;
        }
    }
    // What hides everything under it is drawn without blending: the same
    // pixels, and the GPU neither reads what was there nor, on a tiler or
    // llvmpipe, keeps what it covers.
    const bool blend = !(c.solid && textures_.isOpaque(c.texture));
    if (!blend) ++stats_.unblended;
    // GL is told only when the mode changes, so runs of similar batches cost no state calls.
    if (blend != blending_) {
        if (blend)
            api.Enable(GL_BLEND);
        else
            api.Disable(GL_BLEND);
        blending_ = blend;
    }
    const size_t index = static_cast<size_t>(&c - commands_);
    // ES 2.0 cannot add a base vertex to a draw, so the attribute pointers are moved instead. A
    // batch using vertices 70000 to 70003 has base 70000 and short indices 0 to 3, and its
    // pointers start at byte 70000 * sizeof(Vertex). Wide batches keep their absolute indices and
    // start at 0.
    const uint32_t base = bases_[index];
    const bool wide = base == UINT32_MAX;
    const size_t offset = wide ? 0 : static_cast<size_t>(base) * sizeof(Vertex);
    auto* at = reinterpret_cast<const char*>(offset);
    api.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            at + offsetof(Vertex, x));
    api.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            at + offsetof(Vertex, u));
    api.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            at + offsetof(Vertex, r));
    api.VertexAttribPointer(kMask, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            at + offsetof(Vertex, mu));
    // Not normalised, unlike the colour: a byte of 1 must reach the shader as 1.0, not as 1/255.
    api.VertexAttribPointer(kAdditive, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex),
                            at + offsetof(Vertex, additive));
    if (wide) {
        // Too many vertices for 16-bit indices: the 32-bit ones, uploaded
        // after the short ones in the same buffer.
        api.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(wideOffset_ + c.first * sizeof(uint32_t)));
    } else {
        // c.first serves both index arrays, because the short one has a slot for every original
        // index.
        api.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(c.first * sizeof(uint16_t)));
    }
    ++stats_.glDraws;
}

// Builds one test out of all open levels. With a normal level 0 (bit 1) and an inverted level 1
// (bit 2), mask is 3 and ref is 1, so a pixel passes inside the first shape and outside the
// second. Ignored levels take no part, and with no other level left the test is switched off.
void GLRenderer::applyContentTest() {
    GLuint mask = 0, ref = 0;
    for (const ClipLevel& l : clips_) {
        if (l.ignored) continue;
        mask |= l.bit;
        if (!l.inverted) ref |= l.bit;
    }
    if (mask == 0) {
        api.Disable(GL_STENCIL_TEST);
        return;
    }
    api.Enable(GL_STENCIL_TEST);
    // Content is tested against the bits but must not alter them, or ClipEnd could not restore the
    // outer levels.
    api.StencilMask(0);
    api.StencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
    api.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::render(const RenderQueue& queue) {
    stats_ = {};
    if (!ready_) return;
    // Counts a new frame first, so uploads made from here on belong to it; settleScenes() compares
    // those frame numbers.
    textures_.nextFrame();
    stats_.uploadedAhead = textures_.uploadPrepared();
    const auto& vertices = queue.vertices();
    const auto& indices = queue.indices();
    const auto& commands = queue.commands();
    // Lets drawBatch() turn a command's address into its index; valid only until the end of this
    // call.
    commands_ = commands.data();
    // Must run before the clear and the GL_STENCIL_BITS query below, so that a stencil attached by
    // the hook is cleared and counted.
    if (stencilHook_)
        stencilHook_(std::any_of(commands.begin(), commands.end(), [](const RenderCommand& c) {
            return c.kind == RenderCommand::Kind::ClipBegin;
        }));

    // 16-bit indices relative to the first vertex each batch uses.
    shortIndices_.resize(indices.size());
    // Holds the lowest vertex of each batch by command index, with UINT32_MAX marking a batch that
    // needs 32-bit indices.
    bases_.assign(commands.size(), 0);
    bool anyWide = false;
    for (size_t i = 0; i < commands.size(); ++i) {
        const RenderCommand& c = commands[i];
        // An empty batch has no lowest or highest index to read.
        if (c.kind != RenderCommand::Kind::Triangles || c.count == 0) continue;
        ++stats_.batches;
        const auto first = indices.begin() + c.first, last = first + c.count;
        const auto [lo, hi] = std::minmax_element(first, last);
        // The spread matters, not the size of the indices: 100 to 65635 still fits, as its largest
        // relative index is 65535, while 100 to 65636 does not.
        if (*hi - *lo > 65535) {
            bases_[i] = UINT32_MAX;
            anyWide = true;
            continue;
        }
        bases_[i] = *lo;
        for (uint32_t k = c.first; k < c.first + c.count; ++k)
            shortIndices_[k] = static_cast<uint16_t>(indices[k] - *lo);
    }
    stats_.quads = queue.quads();
    // Logged once per renderer, not every frame; the draw loops below skip such batches.
    if (anyWide && !wideIndices_ && !warnedWide_) {
        log("Renderer: a batch has more than 65536 vertices and this GPU lacks 32-bit indices; "
            "it is not drawn");
        warnedWide_ = true;
    }

    api.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                   vertices.data(), GL_STREAM_DRAW);
    api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const size_t shortBytes = shortIndices_.size() * sizeof(uint16_t);
    // Rounded up to a multiple of 4, as 32-bit indices must start on one: five short indices take
    // 10 bytes, so the wide ones start at 12.
    wideOffset_ = (shortBytes + 3) & ~size_t{3};
    if (anyWide && wideIndices_) {
        // The whole index array is uploaded, not just the wide batches, so that c.first can be
        // used unchanged.
        const size_t wideBytes = indices.size() * sizeof(uint32_t);
        api.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(wideOffset_ + wideBytes),
                       nullptr, GL_STREAM_DRAW);
        api.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(shortBytes),
                          shortIndices_.data());
        api.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(wideOffset_),
                          static_cast<GLsizeiptr>(wideBytes), indices.data());
    } else {
        api.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortBytes),
                       shortIndices_.data(), GL_STREAM_DRAW);
    }

    // Clear the whole target, then draw the frame into its viewport.
    api.Viewport(0, 0, viewport_.targetWidth, viewport_.targetHeight);
    // Clearing obeys the write masks, so they are opened first; otherwise parts of the old frame
    // or old clip bits could remain.
    api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api.StencilMask(0xff);
    api.ClearColor(0, 0, 0, 1);
    api.ClearStencil(0);
    api.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    api.Viewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    api.Disable(GL_DEPTH_TEST);
    api.Disable(GL_CULL_FACE);
    api.Disable(GL_STENCIL_TEST);
    api.Enable(GL_BLEND);
    // Matches the Enable above; drawBatch() trusts this flag and would skip a needed change if the
    // two differed.
    blending_ = true;
    // Colours arrive premultiplied, so the source is taken whole: a pixel with alpha 0.25 keeps
    // 75% of what is below it.
    api.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    api.ActiveTexture(GL_TEXTURE0);
    // No real texture has the name 0, so the first batch binds its own whatever the uploads left
    // bound.
    boundTexture_ = 0;
    api.EnableVertexAttribArray(kPosition);
    api.EnableVertexAttribArray(kTexCoord);
    api.EnableVertexAttribArray(kColor);
    api.EnableVertexAttribArray(kMask);
    api.EnableVertexAttribArray(kAdditive);

    // Design units to clip space: x pixels = x × zoom over the frame.
    const Director& d = Director::instance();
    const Size frame = d.getFrameSize();
    const float zoom = d.getFrameZoom();
    // Clip space runs from -1 to 1, hence the factor 2 here and the offset of -1 below. With a
    // frame 800 wide and zoom 0.5, sx is 0.00125: x = 0 lands at -1, the left edge, and x = 1600
    // at 1600 * 0.00125 - 1 = 1, the right edge.
    const float sx = 2.0f * zoom / frame.width, sy = 2.0f * zoom / frame.height;
    // Uniforms are set on the program in use, so each one is selected in turn; the plain one comes
    // last and program_ records it.
    api.UseProgram(alphaTest_);
    api.Uniform4f(alphaTransform_, sx, sy, -1, -1);
    api.Uniform1i(alphaTexture_, 0);
    api.UseProgram(masked_);
    api.Uniform4f(maskedTransform_, sx, sy, -1, -1);
    api.Uniform1i(maskedTexture_, 0);
    api.Uniform1i(maskedMask_, 1);
    api.UseProgram(plain_);
    api.Uniform4f(plainTransform_, sx, sy, -1, -1);
    api.Uniform1i(plainTexture_, 0);
    program_ = plain_;

    GLint stencilBits = 0;
    // Asks the framebuffer bound now. One without a stencil reports 0, and then every clip level
    // is ignored and its content drawn unclipped.
    api.GetIntegerv(GL_STENCIL_BITS, &stencilBits);
    const int maxLevels = std::min(kMaxClipLevels, static_cast<int>(stencilBits));

    clips_.clear();
    // True from ClipBegin to ClipContent, while triangles form the clip shape instead of the
    // picture.
    bool inShape = false;
    float shapeThreshold = 1;
    for (size_t i = 0; i < commands.size(); ++i) {
        const RenderCommand& c = commands[i];
        switch (c.kind) {
            case RenderCommand::Kind::Triangles: {
                if (c.count == 0) break;
                if (bases_[i] == UINT32_MAX && !wideIndices_) break;
                if (inShape) {
                    // An ignored level leaves colour writes as they were, so its shape would show
                    // up in the picture if it were drawn.
                    if (clips_.back().ignored) break;
                    // A threshold of 1 or more means the full geometry counts, and no alpha test
                    // is needed.
                    drawBatch(c, shapeThreshold < 1, shapeThreshold);
                } else {
                    drawBatch(c, false, 0);
                }
                break;
            }
            case RenderCommand::Kind::ClipBegin: {
                const int level = static_cast<int>(clips_.size());
                // Level 0 gets bit 1, level 1 bit 2, level 2 bit 4. A level too deep gets no bit
                // but is still pushed, so that its ClipEnd pops the right entry.
                ClipLevel l{level < maxLevels ? 1u << level : 0u, c.inverted, level >= maxLevels};
                if (l.ignored && !warnedDepth_) {
                    log("Renderer: clipping nested deeper than %d levels is not clipped",
                        maxLevels);
                    warnedDepth_ = true;
                }
                clips_.push_back(l);
                inShape = true;
                shapeThreshold = c.alphaThreshold;
                if (l.ignored) break;
                // The shape sets this level's bit wherever it covers.
                api.Enable(GL_STENCIL_TEST);
                // The shape must leave its mark in the stencil only, not in the picture.
                api.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                api.StencilMask(l.bit);
                // GL_REPLACE writes the reference value through the stencil mask, so only this
                // level's bit changes. The outer levels are not tested here: the content test asks
                // for all levels at once, which gives the intersection anyway.
                api.StencilFunc(GL_ALWAYS, static_cast<GLint>(l.bit), l.bit);
                api.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                break;
            }
            case RenderCommand::Kind::ClipContent:
                inShape = false;
                api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                applyContentTest();
                break;
            case RenderCommand::Kind::ClipEnd: {
                // An end without a begin is skipped; back() on an empty list is undefined.
                if (clips_.empty()) break;
                const ClipLevel l = clips_.back();
                inShape = false;
                if (!l.ignored) {
                    // Draw the shape again, clearing its bit.
                    api.Enable(GL_STENCIL_TEST);
                    api.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                    api.StencilMask(l.bit);
                    // The same replace as in ClipBegin with a reference of 0. Bits left set would
                    // let the next clip at this level show content outside its own shape.
                    api.StencilFunc(GL_ALWAYS, 0, l.bit);
                    api.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                    // The range is half open and also bounded by the number of commands. It has to
                    // give the same triangles and threshold as the first drawing, so that exactly
                    // the pixels set then are cleared.
                    for (uint32_t k = c.shapeFirst; k < c.shapeEnd && k < commands.size(); ++k) {
                        const RenderCommand& s = commands[k];
                        if (s.kind != RenderCommand::Kind::Triangles || s.count == 0) continue;
                        if (bases_[k] == UINT32_MAX && !wideIndices_) continue;
                        drawBatch(s, c.alphaThreshold < 1, c.alphaThreshold);
                    }
                    api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                }
                clips_.pop_back();
                // After the pop this is the test of the enclosing levels, or none when this was
                // the outermost.
                applyContentTest();
                break;
            }
        }
    }
    // Leaves the write masks open and the stencil test off, so that later GL code, such as a
    // clear, is not cut short by the last clip.
    api.Disable(GL_STENCIL_TEST);
    api.StencilMask(0xff);
    api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!blending_) {
        api.Enable(GL_BLEND);
        blending_ = true;
    }
    commands_ = nullptr;
    // Comes after the drawing because it reads the list of textures drawn in this frame.
    settleScenes();
}

// Watches for a change of the running scene. The change starts with a transition or a new top
// scene and ends at the first frame without a transition; only then are textures freed, since both
// scenes may still be drawn until that point.
void GLRenderer::settleScenes() {
    const Director& d = Director::instance();
    Scene* top = d.getRunningScene();
    const bool fading = d.isInTransition();
    if ((fading || top != settled_) && !changing_) {
        changing_ = true;
        // Recorded once per change. If a transition is first seen in frame 10 and over in frame
        // 40, textures uploaded in frame 10 or later are kept.
        changeStart_ = textures_.frame();
    }
    if (fading) return;
    if (top != settled_) {
        // The change is over: what the scenes left in the stack drew stays,
        // and so do the pictures loaded since the change began (the new
        // scene's, ready for what it shows next); the rest goes.
        const std::vector<Scene*>& stack = d.sceneStack();
        // Keys are only compared with the stack, never dereferenced, so a scene that has already
        // been destroyed does no harm here.
        for (auto it = used_.begin(); it != used_.end();)
            it = std::find(stack.begin(), stack.end(), it->first) == stack.end() ? used_.erase(it)
                                                                                 : std::next(it);
        // The function answers true for a texture that must stay.
        stats_.freedBytes = textures_.releaseUnused([&](const Texture& t) {
            if (textures_.uploadedAt(t) >= changeStart_) return true;
            for (const auto& [scene, textures] : used_)
                if (scene != top && textures.count(&t)) return true;
            return false;
        });
        settled_ = top;
    }
    // Reached also when a transition ends on the scene it began with; nothing is freed then, but
    // the next change must record a new start.
    changing_ = false;
    // A covered scene is paused: what it shows when it comes back is what
    // it showed last, so only that is held for it.
    auto& mine = used_[top];
    // Replaced on every frame outside a transition, so once a scene is covered its entry holds the
    // last such frame it drew on top.
    mine.clear();
    for (const Texture* t : textures_.drawnThisFrame()) mine.insert(t);
}

}  // namespace engine::gl
