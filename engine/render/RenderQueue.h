#pragma once
// What a frame draws, in drawing order, independent of the graphics API.
// Nodes append textured triangles. Triangles that cannot show are dropped:
// wholly outside the screen, or fully transparent (except in a stencil
// shape, whose pixels count whatever their alpha). The rest join the latest
// batch (one draw call) of the same texture when nothing drawn after that
// batch overlaps them, so the picture stays what drawing in order gives.
// Blending is per vertex (normal or additive), so it never splits a batch.
// A picture of one colour is drawn from one texel of it; a black one (or a
// black solid colour) over the whole screen, as behind a pop-up, is not
// drawn at all: it darkens the colours of everything queued before it,
// which shows the same without filling the screen once more (unless some
// of that adds its light, which may have been cut at white). A big picture
// with much transparent area is filled only where it shows (its parts).
//
// Clips: a clip whose shape is one convex polygon, or one picture (a
// sprite), needs no stencil. Its content is cut to the polygon (or the
// picture's quad) here, and a picture's alpha test is left to the shader
// through mask coordinates on the vertices; such content batches like any
// other. Any other clip uses the stencil: clipping commands end the search
// for a batch, so batches never cross a stencil change. A stencil clip that
// cannot show anything (nothing drawn in it, or all of it outside its
// shape's bounds) is taken out again whole, and one right after another of
// the same kind shares its stencil when neither one's content reaches over
// the other's shape. A backend (OpenGL ES 2 on desktop and Android) replays
// the commands; in a headless run without a backend only the counts are kept.
// The cutting of clips is in ClipCutting.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class ConvexOutline;
class Texture;

enum class BlendMode : uint8_t { Normal, Additive };

// Mask coordinates of a vertex drawn in no picture-shaped clip.
inline constexpr float kNoMask = -2.0f;

struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
    // Set by the render queue: where the point falls on the mask picture of
    // the clip it is drawn in (page coordinates, kNoMask in none), and
    // whether it adds its light (additive blending) instead of covering.
    float mu = kNoMask, mv = kNoMask;
    uint8_t additive = 0;
};

// A textured quad, corners in order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

struct RenderCommand {
    enum class Kind : uint8_t {
        Triangles,    // draw indices [first, first + count)
        ClipBegin,    // following triangles write the stencil shape
        ClipContent,  // following triangles are masked by the shape
        ClipEnd,      // shape removed again (its triangles replayed to undo the stencil)
    };
    Kind kind = Kind::Triangles;
    const Texture* texture = nullptr;  // null = untextured (solid colour)
    // Triangles: the mask picture (an atlas page) of vertices that carry
    // mask coordinates; their pixels show only where its alpha exceeds
    // maskThreshold. Null: no vertex of the batch is masked.
    const Texture* mask = nullptr;
    float maskThreshold = 0;
    uint32_t first = 0;
    uint32_t count = 0;
    // Triangles: every vertex is at full alpha, none adds its light and none
    // is masked, so where the texture has no see-through pixel the batch
    // hides what is under it and a backend may draw it without blending.
    bool solid = false;
    // Clip parameters (ClipBegin): alpha threshold below which shape pixels
    // are discarded, and whether the mask is inverted.
    float alphaThreshold = 1.0f;
    bool inverted = false;
    int clipDepth = 0;
    // For ClipEnd: the command range of the shape to undo.
    uint32_t shapeFirst = 0, shapeEnd = 0;
};

class RenderQueue {
  public:
    void clear();
    // The visible area in design units; triangles wholly outside it are
    // dropped. Empty (the default): nothing is dropped for its place.
    void setScreen(const Rect& screen) { screen_ = screen; }
    const Rect& screen() const { return screen_; }
    // What is left of the colour of everything added from now on, 0 (black)
    // to 255 (unchanged, the default): a fade through black, drawn without a
    // curtain over the screen.
    void setBrightness(uint8_t level) { brightness_ = level; }
    uint8_t brightness() const { return brightness_; }

    void addQuad(const Texture* texture, BlendMode blend, const Quad& quad);
    void addTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices,
                      size_t vertexCount, const uint16_t* indices, size_t indexCount);

    // Clipping; see ClippingNode. The shape is drawn between beginClip and
    // beginClipContent, what it clips after that.
    void beginClip(float alphaThreshold, bool inverted);
    void beginClipContent();
    void endClip();
    // Clips open in the stencil (not those cut here).
    int clipDepth() const { return clipDepth_; }
    // Clips are cut here wherever their shape allows (the default); off,
    // every clip uses the stencil, to compare the two.
    static void setClipCutting(bool on);
    // Black over the whole screen darkens what is queued (the default); off,
    // it is drawn as a quad, to compare the two.
    static void setShading(bool on);
    // Pictures with parts are filled only there (the default); off, whole.
    static void setPartFilling(bool on);
    // Untextured triangles right after a batch of a texture with a white
    // column are drawn from it, in that batch (the default); off, they make
    // a batch of their own.
    static void setWhiteJoining(bool on);

    const std::vector<RenderCommand>& commands() const {
        flatten();
        return commands_;
    }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const {
        flatten();
        return indices_;
    }

    // Triangle batches of the frame (the draw calls a backend issues for them).
    int drawCalls() const;
    // Quads drawn, and those dropped as invisible.
    int quads() const { return quads_; }
    int skippedQuads() const { return skipped_; }
    // Area of everything drawn on the screen, in screens (overdraw).
    float screensCovered() const;

  private:
    struct Batch {
        std::vector<uint32_t> indices;
        std::vector<Rect> boxes;  // of each quad or triangle group, to test overlap
        Rect bounds;
    };
    // False when the triangles are not to be drawn at all.
    bool visible(const Rect& box, bool transparent) const;
    // The batch the new triangles join, or a new one at the end.
    size_t batchFor(const Texture* texture, const Texture* mask, float threshold, const Rect& box);
    // Adds a convex polygon (vertices in order, on its page already) cut to
    // the open clips that need no stencil.
    void addCut(const Texture* texture, const Vertex* polygon, size_t count, bool isQuad);
    bool cutting() const;
    const Texture* whiteSource() const;
    void dim(Vertex& v) const;
    // Darkens everything queued when the quad is black over the whole screen
    // (see the top); false: it is to be drawn.
    bool shade(const Texture* texture, BlendMode blend, const Quad& q, const Rect& box);
    // Adds only the parts of a picture that show (see Texture::parts), for
    // a sprite's quad; false when the quad is not one and is to go whole.
    bool addParts(const Texture* texture, BlendMode blend, const Quad& q);
    // Adds one visible quad; `counted`: it counts as a quad drawn (a part
    // of a quad does not).
    void addOne(const Texture* texture, BlendMode blend, const Quad& q, bool counted);
    // Turns the clip whose shape was just drawn into one cut here, when its
    // shape allows; false: it stays a stencil clip.
    struct OpenClip;
    bool cutInstead(OpenClip& clip);
    // Counts the place of new triangles in the shapes or contents of the
    // open clips.
    void noteInClips(const Rect& box);
    void addArea(const Rect& box, float area);
    void flatten() const;

    mutable std::vector<RenderCommand> commands_;
    std::vector<Batch> batches_;  // per command (empty for clipping commands)
    std::vector<Vertex> vertices_;
    mutable std::vector<uint32_t> indices_;
    mutable bool dirty_ = false;
    Rect screen_;
    uint8_t brightness_ = 255;
    int quads_ = 0;
    int skipped_ = 0;
    double area_ = 0;
    int clipDepth_ = 0;
    struct CutClip {
        std::shared_ptr<ConvexOutline> outline;  // null: the clip shows nothing
        // The picture whose alpha masks, and position to mask coordinates.
        const Texture* mask = nullptr;
        float threshold = 0;
        Vec2 origin, uv0, du, dv;  // uv = uv0 + du * s + dv * t
        Vec2 axisS, axisT;         // s and t of a position, from its offset to origin
    };
    struct OpenClip {
        uint32_t begin = 0;  // index of its ClipBegin
        // What the queue held before it, to take it out again.
        size_t vertices = 0;
        int quads = 0;
        double area = 0;
        bool inContent = false;
        bool hasShape = false, hasContent = false;
        Rect shape, content;  // bounds of what was drawn in each
        bool cut = false;     // cut here, with no stencil
        CutClip how;
    };
    int cutClips_ = 0;  // open clips cut here
    std::vector<Vertex> cutScratch_;
    std::vector<OpenClip> clipStack_;
    // The clip that ended last, while nothing has been drawn after it.
    struct ClosedClip {
        uint32_t begin = 0, content = 0, end = 0;  // its command indices
        Rect shape, content_;
    };
    bool hasClosed_ = false;
    ClosedClip closed_;
    // Joins the clip just drawn (from `begin`, its content from `content`)
    // to the closed clip before it, when that shows the same; false if not.
    bool shareStencil(const OpenClip& clip, uint32_t content);
    // Joins each batch of [first, last) to an earlier one of the range of the
    // same texture when nothing between overlaps it.
    void joinBatches(size_t first, size_t& last);
};

}  // namespace engine
