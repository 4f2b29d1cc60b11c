#pragma once
// What a frame draws, in drawing order, independent of the graphics API.
// Nodes append textured triangles. Triangles that cannot show are dropped:
// wholly outside the screen, or fully transparent (except in a stencil
// shape, whose pixels count whatever their alpha). The rest join the latest
// batch (one draw call) of the same texture and blend mode when nothing
// drawn after that batch overlaps them, so the picture stays what drawing
// in order gives; clipping commands end the search, so batches never cross
// a stencil change. A clip that cannot show anything (nothing drawn in it,
// or all of it outside its shape's bounds) is taken out again whole, and a
// clip right after another of the same kind shares its stencil when neither
// one's content reaches over the other's shape. A backend (OpenGL ES 2 on desktop and Android)
// replays the commands; in a headless run without a backend only the counts are kept.

#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Texture;

enum class BlendMode : uint8_t { Normal, Additive };

struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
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
    BlendMode blend = BlendMode::Normal;
    uint32_t first = 0;
    uint32_t count = 0;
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

    void addQuad(const Texture* texture, BlendMode blend, const Quad& quad);
    void addTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices,
                      size_t vertexCount, const uint16_t* indices, size_t indexCount);

    // Stencil clipping; see ClippingNode.
    void beginClip(float alphaThreshold, bool inverted);
    void beginClipContent();
    void endClip();
    int clipDepth() const { return clipDepth_; }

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
    size_t batchFor(const Texture* texture, BlendMode blend, const Rect& box);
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
    int quads_ = 0;
    int skipped_ = 0;
    double area_ = 0;
    int clipDepth_ = 0;
    struct OpenClip {
        uint32_t begin = 0;  // index of its ClipBegin
        // What the queue held before it, to take it out again.
        size_t vertices = 0;
        int quads = 0;
        double area = 0;
        bool inContent = false;
        bool hasShape = false, hasContent = false;
        Rect shape, content;  // bounds of what was drawn in each
    };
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
    // same texture and blend mode when nothing between overlaps it.
    void joinBatches(size_t first, size_t& last);
};

}  // namespace engine
