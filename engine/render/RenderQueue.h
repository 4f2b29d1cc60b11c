#pragma once
// What a frame draws, in drawing order, independent of the graphics API.
// Nodes append textured triangles; consecutive triangles with the same
// texture, blend mode and clip state merge into one batch (one draw call).
// A backend (OpenGL ES 2 on desktop and Android) replays the commands; in a
// headless run without a backend only the counts are kept.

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

    void addQuad(const Texture* texture, BlendMode blend, const Quad& quad);
    void addTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices,
                      size_t vertexCount, const uint16_t* indices, size_t indexCount);

    // Stencil clipping; see ClippingNode.
    void beginClip(float alphaThreshold, bool inverted);
    void beginClipContent();
    void endClip();
    int clipDepth() const { return clipDepth_; }

    const std::vector<RenderCommand>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    // Triangle batches of the frame (the draw calls a backend issues for them).
    int drawCalls() const;
    int quads() const { return quads_; }

  private:
    RenderCommand& batchFor(const Texture* texture, BlendMode blend);

    std::vector<RenderCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    int quads_ = 0;
    int clipDepth_ = 0;
    std::vector<uint32_t> clipStack_;  // index of each open ClipBegin
};

}  // namespace engine
