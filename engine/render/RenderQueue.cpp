#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {
// How many batches back a quad may look for one to join.
constexpr size_t kBatchSearch = 64;

// A picture packed into an atlas page: texture coordinates over the picture
// become coordinates over its rectangle of the page.
struct PageMapping {
    float su = 1, sv = 1, ou = 0, ov = 0;
    explicit PageMapping(const Texture* t) {
        const Texture* page = t->page();
        const float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
        su = static_cast<float>(t->width()) / pw;
        sv = static_cast<float>(t->height()) / ph;
        ou = static_cast<float>(t->pageX()) / pw;
        ov = static_cast<float>(t->pageY()) / ph;
    }
    void apply(Vertex& v) const {
        v.u = ou + v.u * su;
        v.v = ov + v.v * sv;
    }
};

Rect boundsOf(const Vertex* v, size_t n) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Overlap of areas: rectangles that only touch share no pixel.
bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

float triangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}
}  // namespace

void RenderQueue::clear() {
    commands_.clear();
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    dirty_ = false;
    quads_ = 0;
    skipped_ = 0;
    area_ = 0;
    clipDepth_ = 0;
    clipStack_.clear();
}

bool RenderQueue::visible(const Rect& box, bool transparent) const {
    if (transparent) {
        // A stencil shape marks pixels whatever its alpha.
        const bool inShape = !commands_.empty() && !clipStack_.empty() && [this] {
            for (size_t i = commands_.size(); i-- > 0;) {
                if (commands_[i].kind == RenderCommand::Kind::ClipBegin) return true;
                if (commands_[i].kind != RenderCommand::Kind::Triangles) return false;
            }
            return false;
        }();
        if (!inShape) return false;
    }
    if (screen_.size.width <= 0 || screen_.size.height <= 0) return true;
    return box.maxX() >= screen_.minX() && box.minX() <= screen_.maxX() &&
           box.maxY() >= screen_.minY() && box.minY() <= screen_.maxY();
}

size_t RenderQueue::batchFor(const Texture* texture, BlendMode blend, const Rect& box) {
    dirty_ = true;
    // Walk back over the batches since the last clipping command: join the
    // first of the same texture and blend mode, unless a later batch drawn
    // over the new triangles' place comes first.
    const size_t stop = commands_.size() > kBatchSearch ? commands_.size() - kBatchSearch : 0;
    for (size_t i = commands_.size(); i-- > stop;) {
        const RenderCommand& c = commands_[i];
        if (c.kind != RenderCommand::Kind::Triangles) break;
        if (c.texture == texture && c.blend == blend) return i;
        const Batch& b = batches_[i];
        if (!overlaps(b.bounds, box)) continue;
        if (std::any_of(b.boxes.begin(), b.boxes.end(),
                        [&](const Rect& r) { return overlaps(r, box); }))
            break;
    }
    RenderCommand c;
    c.kind = RenderCommand::Kind::Triangles;
    c.texture = texture;
    c.blend = blend;
    c.clipDepth = clipDepth_;
    commands_.push_back(c);
    batches_.emplace_back();
    batches_.back().bounds = box;
    return commands_.size() - 1;
}

void RenderQueue::addArea(const Rect& box, float area) {
    if (screen_.size.width <= 0 || screen_.size.height <= 0 || box.size.width <= 0 ||
        box.size.height <= 0)
        return;
    const float x0 = std::max(box.minX(), screen_.minX()),
                x1 = std::min(box.maxX(), screen_.maxX());
    const float y0 = std::max(box.minY(), screen_.minY()),
                y1 = std::min(box.maxY(), screen_.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    // The share of the shape on the screen, taken as that of its bounds.
    area_ += area * ((x1 - x0) * (y1 - y0)) / (box.size.width * box.size.height);
}

float RenderQueue::screensCovered() const {
    const float screen = screen_.size.width * screen_.size.height;
    return screen > 0 ? static_cast<float>(area_ / screen) : 0.0f;
}

void RenderQueue::addQuad(const Texture* texture, BlendMode blend, const Quad& quad) {
    Quad q = quad;
    const Rect box = boundsOf(&q.bl, 4);
    const bool transparent = q.bl.a == 0 && q.br.a == 0 && q.tl.a == 0 && q.tr.a == 0;
    if (!visible(box, transparent)) {
        ++skipped_;
        return;
    }
    if (texture && texture->page()) {
        const PageMapping m(texture);
        m.apply(q.bl);
        m.apply(q.br);
        m.apply(q.tl);
        m.apply(q.tr);
        texture = texture->page();
    }
    Batch& b = batches_[batchFor(texture, blend, box)];
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back(q.bl);
    vertices_.push_back(q.br);
    vertices_.push_back(q.tl);
    vertices_.push_back(q.tr);
    const uint32_t idx[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    b.indices.insert(b.indices.end(), idx, idx + 6);
    b.boxes.push_back(box);
    b.bounds = unite(b.bounds, box);
    addArea(box, triangleArea(q.bl, q.br, q.tl) + triangleArea(q.tl, q.br, q.tr));
    ++quads_;
}

void RenderQueue::addTriangles(const Texture* texture, BlendMode blend, const Vertex* v,
                               size_t vertexCount, const uint16_t* idx, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    const Rect box = boundsOf(v, vertexCount);
    const bool transparent =
        std::all_of(v, v + vertexCount, [](const Vertex& x) { return x.a == 0; });
    if (!visible(box, transparent)) return;
    const Texture* page = texture ? texture->page() : nullptr;
    Batch& b = batches_[batchFor(page ? page : texture, blend, box)];
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    if (page) {
        const PageMapping m(texture);
        for (size_t i = base; i < vertices_.size(); ++i) m.apply(vertices_[i]);
    }
    float area = 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (idx[i] >= vertexCount || idx[i + 1] >= vertexCount || idx[i + 2] >= vertexCount)
            continue;
        area += triangleArea(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    }
    addArea(box, area);
    for (size_t i = 0; i < indexCount; ++i) b.indices.push_back(base + idx[i]);
    b.boxes.push_back(box);
    b.bounds = unite(b.bounds, box);
}

void RenderQueue::flatten() const {
    if (!dirty_) return;
    indices_.clear();
    for (size_t i = 0; i < commands_.size(); ++i) {
        RenderCommand& c = commands_[i];
        if (c.kind != RenderCommand::Kind::Triangles) continue;
        const std::vector<uint32_t>& idx = batches_[i].indices;
        c.first = static_cast<uint32_t>(indices_.size());
        c.count = static_cast<uint32_t>(idx.size());
        indices_.insert(indices_.end(), idx.begin(), idx.end());
    }
    dirty_ = false;
}

void RenderQueue::beginClip(float alphaThreshold, bool inverted) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::ClipBegin;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    c.clipDepth = ++clipDepth_;
    clipStack_.push_back(static_cast<uint32_t>(commands_.size()));
    commands_.push_back(c);
    batches_.emplace_back();
}

void RenderQueue::beginClipContent() {
    RenderCommand c;
    c.kind = RenderCommand::Kind::ClipContent;
    c.clipDepth = clipDepth_;
    if (!clipStack_.empty()) {
        const RenderCommand& begin = commands_[clipStack_.back()];
        c.alphaThreshold = begin.alphaThreshold;
        c.inverted = begin.inverted;
    }
    commands_.push_back(c);
    batches_.emplace_back();
}

void RenderQueue::endClip() {
    if (clipStack_.empty()) return;
    RenderCommand c;
    c.kind = RenderCommand::Kind::ClipEnd;
    c.clipDepth = clipDepth_--;
    const uint32_t begin = clipStack_.back();
    clipStack_.pop_back();
    c.shapeFirst = begin + 1;
    // The shape runs up to the matching ClipContent.
    uint32_t end = c.shapeFirst;
    while (end < commands_.size() && !(commands_[end].kind == RenderCommand::Kind::ClipContent &&
                                       commands_[end].clipDepth == c.clipDepth))
        ++end;
    c.shapeEnd = end;
    c.alphaThreshold = commands_[begin].alphaThreshold;
    commands_.push_back(c);
    batches_.emplace_back();
}

int RenderQueue::drawCalls() const {
    int n = 0;
    for (size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].kind == RenderCommand::Kind::Triangles && !batches_[i].indices.empty())
            ++n;
    return n;
}

}  // namespace engine
