// Clips cut here instead of in the stencil: a clip whose shape is one convex
// polygon, or one picture's quad, has its content cut to that outline as it
// is queued (see RenderQueue.h), and a picture's alpha is left to the
// shader through mask coordinates on the vertices.

#include <algorithm>
#include <cmath>

#include "engine/render/Bounds.h"
#include "engine/render/ConvexOutline.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
bool g_clipCutting = true;
}  // namespace

bool RenderQueue::cutting() const {
    // A clip's shape is never cut: what its content shows is, in the end.
    return cutClips_ > 0 && clipStack_.back().inContent;
}

void RenderQueue::addCut(const Texture* texture, const Vertex* polygon, size_t count, bool isQuad) {
    std::vector<Vertex>& p = cutScratch_;
    p.assign(polygon, polygon + count);
    const CutClip* masking = nullptr;
    for (const OpenClip& c : clipStack_) {
        if (!c.cut) continue;
        if (!c.how.outline) {
            p.clear();
            break;
        }
        c.how.outline->cut(p);
        if (p.empty()) break;
        if (c.how.mask) masking = &c.how;
    }
    if (p.size() < 3) {
        if (isQuad) ++skipped_;
        return;
    }
    if (masking) {
        for (Vertex& v : p) {
            const Vec2 d = Vec2{v.x, v.y} - masking->origin;
            const float s = d.x * masking->axisS.x + d.y * masking->axisS.y;
            const float t = d.x * masking->axisT.x + d.y * masking->axisT.y;
            const Vec2 uv = masking->uv0 + masking->du * s + masking->dv * t;
            v.mu = uv.x;
            v.mv = uv.y;
        }
    }
    const Rect box = boundsOf(p.data(), p.size());
    noteInClips(box);
    Batch& b = batches_[batchFor(texture, masking ? masking->mask : nullptr,
                                 masking ? masking->threshold : 0, box)];
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), p.begin(), p.end());
    for (uint32_t k = 1; k + 1 < p.size(); ++k) {
        const uint32_t tri[3] = {base, base + k, base + k + 1};
        b.indices.insert(b.indices.end(), tri, tri + 3);
    }
    b.boxes.push_back(box);
    b.bounds = unite(b.bounds, box);
    addArea(box, polygonArea(p));
    if (isQuad) ++quads_;
}

void RenderQueue::setClipCutting(bool on) {
    g_clipCutting = on;
}

bool RenderQueue::cutInstead(OpenClip& clip) {
    const RenderCommand& begin = commands_[clip.begin];
    if (begin.inverted || !g_clipCutting) return false;
    CutClip how;
    const size_t shapeCommands = commands_.size() - clip.begin - 1;
    if (shapeCommands > 1) return false;
    if (shapeCommands == 1) {
        if (commands_[clip.begin + 1].kind != RenderCommand::Kind::Triangles) return false;
        const RenderCommand& shape = commands_[clip.begin + 1];
        const std::vector<uint32_t>& idx = batches_[clip.begin + 1].indices;
        const uint32_t s = static_cast<uint32_t>(clip.vertices);
        const size_t n = vertices_.size() - clip.vertices;
        const Vertex* v = vertices_.data() + clip.vertices;
        // One picture's quad (corners bottom-left, bottom-right, top-left,
        // top-right), or one polygon drawn as a fan.
        const bool quad =
            n == 4 && idx == std::vector<uint32_t>{s, s + 1, s + 2, s + 2, s + 1, s + 3};
        bool fan = !quad && n >= 3 && idx.size() == 3 * (n - 2);
        for (uint32_t k = 0; fan && k + 2 < n; ++k)
            fan = idx[3 * k] == s && idx[3 * k + 1] == s + k + 1 && idx[3 * k + 2] == s + k + 2;
        if (!quad && !fan) return false;
        std::vector<Vec2> points;
        if (quad) {
            points = {{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[3].x, v[3].y}, {v[2].x, v[2].y}};
        } else {
            for (size_t k = 0; k < n; ++k) points.push_back({v[k].x, v[k].y});
        }
        auto outline = std::make_shared<ConvexOutline>();
        if (!outline->set(points.data(), points.size())) return false;
        const float threshold = begin.alphaThreshold;
        const bool allAbove =
            std::all_of(v, v + n, [&](const Vertex& x) { return x.a / 255.0f > threshold; });
        if (threshold < 1 && shape.texture && quad) {
            // Only the picture's pixels above the threshold count: the
            // shader tests them, through mask coordinates. One mask at a time.
            for (const OpenClip& c : clipStack_)
                if (c.cut && c.how.mask) return false;
            if (!std::all_of(v, v + 4, [&](const Vertex& x) { return x.a == v[0].a; }))
                return false;
            const Vec2 p0{v[0].x, v[0].y}, e1 = Vec2{v[1].x, v[1].y} - p0,
                                           e2 = Vec2{v[2].x, v[2].y} - p0;
            const float det = e1.x * e2.y - e1.y * e2.x;
            if (std::fabs(det) < 1e-6f) return false;
            how.origin = p0;
            how.axisS = {e2.y / det, -e2.x / det};
            how.axisT = {-e1.y / det, e1.x / det};
            how.uv0 = {v[0].u, v[0].v};
            how.du = Vec2{v[1].u, v[1].v} - how.uv0;
            how.dv = Vec2{v[2].u, v[2].v} - how.uv0;
            // The vertices' alpha scales the picture's.
            how.mask = shape.texture;
            how.threshold = v[0].a > 0 ? threshold * 255.0f / v[0].a : 1.0f;
            if (how.threshold < 1) how.outline = std::move(outline);
        } else if (threshold < 1 && (shape.texture || !allAbove)) {
            return false;  // the shape's own alpha decides: the stencil's alpha test
        } else {
            how.outline = std::move(outline);
        }
    }
    // The shape is taken out again: it draws nothing.
    commands_.resize(clip.begin);
    batches_.resize(clip.begin);
    vertices_.resize(clip.vertices);
    quads_ = clip.quads;
    area_ = clip.area;
    --clipDepth_;
    dirty_ = true;
    clip.inContent = true;
    clip.cut = true;
    clip.how = std::move(how);
    ++cutClips_;
    return true;
}

}  // namespace engine
