/*
 * Turns shapes into one indexed triangle list in the node's own frame. Rectangles, dots and
 * segments are built as point lists and passed to drawPolygon, which holds the size limit and the
 * only code that adds geometry. At draw time the stored vertices are copied to a scratch buffer,
 * transformed and faded there, and queued without a texture, so the stored shapes can be drawn
 * again under another transform.
 */
#include "engine/node/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Vec2 normalized(Vec2 v) {
    const float l = v.length();
    return l > 0 ? Vec2{v.x / l, v.y / l} : Vec2{0, 0};
}
// Left-hand perpendicular.
Vec2 perp(Vec2 v) {
    return {-v.y, v.x};
}
}  // namespace

DrawNode* DrawNode::create() {
    return make<DrawNode>();
}

uint16_t DrawNode::addVertex(Vec2 p, Color4F c) {
    vertices_.push_back(Vertex{p.x, p.y, 0, 0, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)});
    // The cast keeps the index intact only because drawPolygon checks the total before adding
    // vertices.
    return static_cast<uint16_t>(vertices_.size() - 1);
}

void DrawNode::addTriangle(uint16_t a, uint16_t b, uint16_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void DrawNode::drawPolygon(const Vec2* points, int count, Color4F fill, float borderWidth,
                           Color4F border) {
    if (!points || count < 3) return;
    // Each shape's indices are 16-bit, relative to the node's vertex list.
    if (vertices_.size() + static_cast<size_t>(count) * 5 > 65535) {
        // The shape is dropped whole, before its first vertex is added, so the lists never hold
        // half a polygon.
        log("DrawNode: too many shapes, polygon dropped");
        return;
    }
    const uint16_t first = addVertex(points[0], fill);
    for (int i = 1; i < count; ++i) addVertex(points[i], fill);
    for (int i = 1; i + 1 < count; ++i)
        addTriangle(first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1));

    if (borderWidth <= 0) return;
    // The outline as a ring of quads, mitred at the corners.
    const float half = borderWidth * 0.5f;
    std::vector<uint16_t> inner(count), outer(count);
    for (int i = 0; i < count; ++i) {
        const Vec2 prev = points[(i + count - 1) % count], cur = points[i],
                   next = points[(i + 1) % count];
        // The miter halves the angle between the two edge normals, and dividing by its cosine
        // keeps the border's width along both edges. For a 10 by 10 square with border 2, corner
        // (10, 0) has normals (0, 1) and (-1, 0), so the offset is (-1, 1) and the ring points are
        // (11, -1) and (9, 1). The winding of the points decides which of the two rings lies
        // outside.
        const Vec2 n1 = perp(normalized(cur - prev)), n2 = perp(normalized(next - cur));
        Vec2 miter = normalized(n1 + n2);
        float cosHalf = miter.x * n2.x + miter.y * n2.y;
        // Below 0.25 the miter would reach more than four half-widths from the corner. A zero
        // miter means the edges fold back on each other, or that the next point repeats this one.
        if (miter.length() == 0 || cosHalf < 0.25f) {  // very sharp corner: bevel-like
            miter = n2;
            cosHalf = 1;
        }
        const Vec2 offset = miter * (half / cosHalf);
        inner[i] = addVertex(cur - offset, border);
        outer[i] = addVertex(cur + offset, border);
    }
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        addTriangle(inner[i], outer[i], outer[j]);
        addTriangle(inner[i], outer[j], inner[j]);
    }
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F color) {
    const Vec2 p[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(p, 4, color, 0, color);
}

void DrawNode::drawDot(Vec2 center, float radius, Color4F color) {
    constexpr int kSides = 24;
    Vec2 p[kSides];
    for (int i = 0; i < kSides; ++i) {
        const float a = static_cast<float>(i) * 2.0f * static_cast<float>(M_PI) / kSides;
        p[i] = {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
    }
    drawPolygon(p, kSides, color, 0, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    // Equal end points give a zero normal, so the four corners coincide and cover no area.
    const Vec2 n = perp(normalized(to - from)) * radius;
    const Vec2 p[4] = {from - n, to - n, to + n, from + n};
    drawPolygon(p, 4, color, 0, color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(RenderQueue& queue, const DrawState& s) {
    if (indices_.empty()) return;
    const float opacity = s.opacity * (getOpacity() / 255.0f);
    // The scratch buffer is a member so that its capacity is reused from one draw to the next.
    scratch_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        Vertex v = vertices_[i];
        const Vec2 p = s.world.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        v.a = static_cast<uint8_t>(v.a * opacity + 0.5f);
        scratch_[i] = v;
    }
    queue.addTriangles(nullptr, blend_, scratch_.data(), scratch_.size(), indices_.data(),
                       indices_.size());
}

}  // namespace engine
