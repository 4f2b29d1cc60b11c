#pragma once
// Shapes drawn in solid colours: filled polygons with an optional border,
// rectangles, dots and thick segments. Points are in the node's own frame.
// Shapes stay until clear(); a fully transparent shape still covers its area,
// so a DrawNode works as a clipping stencil.

#include <vector>

#include "engine/node/Node.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class DrawNode : public Node {
    friend class Node;

  public:
    static DrawNode* create();
    const char* typeName() const override { return "DrawNode"; }

    // A convex polygon, filled as a fan from its first point; a border of
    // `borderWidth` is centred on the outline (none when the width is 0).
    void drawPolygon(const Vec2* points, int count, Color4F fill, float borderWidth,
                     Color4F border);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    void drawDot(Vec2 center, float radius, Color4F color);
    // A segment `radius` thick on each side, with square ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void clear();

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // Geometry so far, in the node's frame (tests).
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }

    void draw(RenderQueue& queue, const DrawState& state) override;

  protected:
    DrawNode() = default;

  private:
    uint16_t addVertex(Vec2 p, Color4F c);
    void addTriangle(uint16_t a, uint16_t b, uint16_t c);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> scratch_;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
