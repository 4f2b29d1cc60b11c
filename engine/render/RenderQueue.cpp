#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bounds.h"
#include "engine/render/ConvexOutline.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// How many batches back a quad may look for one to join.
constexpr size_t kBatchSearch = 64;
bool g_shading = true;
bool g_partFilling = true;
bool g_whiteJoining = true;

// A picture packed into an atlas page: texture coordinates over the picture
// become coordinates over its rectangle of the page.
struct PageMapping {
    float su = 1, sv = 1, ou = 0, ov = 0;
    PageMapping() = default;  // the picture is a texture of its own
    explicit PageMapping(const Texture* t) {
        const Texture* page = t->page();
        const float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
        su = static_cast<float>(t->width()) / pw;
        sv = static_cast<float>(t->height()) / ph;
        ou = static_cast<float>(t->pageX()) / pw;
        ov = static_cast<float>(t->pageY()) / ph;
    }
    // Every vertex to one point of a texture's white column.
    static PageMapping white(const Texture* t) {
        PageMapping m;
        m.su = m.sv = 0;
        m.ou = t->whiteColumn() / static_cast<float>(t->width());
        m.ov = 0.5f;
        return m;
    }
    void apply(Vertex& v) const {
        v.u = ou + v.u * su;
        v.v = ov + v.v * sv;
    }
};

// Whether triangles of `texture` masked by `mask` (null: unmasked) may join
// the batch `c`: the same texture, and no two different masks.
bool joins(const RenderCommand& c, const Texture* texture, const Texture* mask, float threshold) {
    return c.texture == texture &&
           (!mask || !c.mask || (c.mask == mask && c.maskThreshold == threshold));
}

void takeMask(RenderCommand& c, const Texture* mask, float threshold) {
    if (!mask) return;
    c.mask = mask;
    c.maskThreshold = threshold;
}

// Leaves `level` / 255 of a vertex's colour (its alpha as it is).
void scaleColour(Vertex& v, int level) {
    auto scale = [level](uint8_t c) { return static_cast<uint8_t>((c * level + 127) / 255); };
    v.r = scale(v.r);
    v.g = scale(v.g);
    v.b = scale(v.b);
}

// Half the cross product of two sides; the absolute value makes the winding order irrelevant.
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
    hasClosed_ = false;
    quads_ = 0;
    skipped_ = 0;
    area_ = 0;
    clipDepth_ = 0;
    clipStack_.clear();
    cutClips_ = 0;
    brightness_ = 255;
}

void RenderQueue::dim(Vertex& v) const {
    if (brightness_ != 255) scaleColour(v, brightness_);
}

bool RenderQueue::visible(const Rect& box, bool transparent) const {
    if (transparent) {
        // A stencil shape marks pixels whatever its alpha.
        const bool inShape = !commands_.empty() && !clipStack_.empty() && [this] {
            // The nearest clipping command decides: a ClipBegin reached through triangles alone
            // means the shape is still being drawn, while any other kind ends the search.
            for (size_t i = commands_.size(); i-- > 0;) {
                if (commands_[i].kind == RenderCommand::Kind::ClipBegin) return true;
                if (commands_[i].kind != RenderCommand::Kind::Triangles) return false;
            }
            return false;
        }();
        if (!inShape) return false;
    }
    // Boxes that merely touch the screen edge are kept, unlike in overlaps(), where touching does
    // not count.
    if (screen_.size.width <= 0 || screen_.size.height <= 0) return true;
    return box.maxX() >= screen_.minX() && box.minX() <= screen_.maxX() &&
           box.maxY() >= screen_.minY() && box.minY() <= screen_.maxY();
}

size_t RenderQueue::batchFor(const Texture* texture, const Texture* mask, float threshold,
                             const Rect& box) {
    dirty_ = true;
    if (clipStack_.size() == static_cast<size_t>(cutClips_)) hasClosed_ = false;
    // Walk back over the batches since the last clipping command: join the
    // first of the same texture, unless a later batch drawn over the new
    // triangles' place comes first.
    const size_t stop = commands_.size() > kBatchSearch ? commands_.size() - kBatchSearch : 0;
    for (size_t i = commands_.size(); i-- > stop;) {
        RenderCommand& c = commands_[i];
        if (c.kind != RenderCommand::Kind::Triangles) break;
        if (joins(c, texture, mask, threshold)) {
            takeMask(c, mask, threshold);
            return i;
        }
        const Batch& b = batches_[i];
        if (!overlaps(b.bounds, box)) continue;
        if (std::any_of(b.boxes.begin(), b.boxes.end(),
                        [&](const Rect& r) { return overlaps(r, box); }))
            break;
    }
    RenderCommand c;
    c.kind = RenderCommand::Kind::Triangles;
    c.texture = texture;
    takeMask(c, mask, threshold);
    c.clipDepth = clipDepth_;
    commands_.push_back(c);
    batches_.emplace_back();
    batches_.back().bounds = box;
    return commands_.size() - 1;
}

// A quad of 100 by 50 with 40 of its width on the screen adds 5000 * 2000 / 5000 = 2000. Boxes
// without width or height leave early, which also avoids dividing by zero.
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

// An area of 720000 on a screen of 800 by 600 gives 1.5; without a screen the result is 0.
float RenderQueue::screensCovered() const {
    const float screen = screen_.size.width * screen_.size.height;
    return screen > 0 ? static_cast<float>(area_ / screen) : 0.0f;
}

bool RenderQueue::shade(const Texture* texture, BlendMode blend, const Quad& q, const Rect& box) {
    if (!g_shading || blend != BlendMode::Normal || !clipStack_.empty()) return false;
    if (texture && !texture->isFlat()) return false;
    if (screen_.size.width <= 0 || screen_.size.height <= 0) return false;
    if (box.minX() > screen_.minX() || box.maxX() < screen_.maxX() || box.minY() > screen_.minY() ||
        box.maxY() < screen_.maxY())
        return false;
    // Its bounds are the quad itself (not a turned one that leaves corners).
    const bool upright =
        (q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y) ||
        (q.bl.x == q.br.x && q.tl.x == q.tr.x && q.bl.y == q.tl.y && q.br.y == q.tr.y);
    if (!upright) return false;
    const Color4B texel = texture ? texture->flatColour() : Color4B{};
    int alpha = -1;
    for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        if ((texel.r && v->r) || (texel.g && v->g) || (texel.b && v->b)) return false;  // not black
        const int a = (texel.a * v->a + 127) / 255;
        if (alpha >= 0 && a != alpha) return false;
        alpha = a;
    }
    // Black at alpha a leaves (255 - a) / 255 of every colour under it, and
    // everything under it is already here. Not so where added light was cut
    // at white: the dimmer is drawn over anything additive.
    if (std::any_of(vertices_.begin(), vertices_.end(), [](const Vertex& v) { return v.additive; }))
        return false;
    for (Vertex& v : vertices_) scaleColour(v, 255 - alpha);
    hasClosed_ = false;
    ++quads_;
    return true;
}

void RenderQueue::setShading(bool on) {
    g_shading = on;
}

void RenderQueue::setPartFilling(bool on) {
    g_partFilling = on;
}

void RenderQueue::setWhiteJoining(bool on) {
    g_whiteJoining = on;
}

void RenderQueue::addQuad(const Texture* texture, BlendMode blend, const Quad& quad) {
    Quad q = quad;
    const Rect box = boundsOf(&q.bl, 4);
    const bool transparent = q.bl.a == 0 && q.br.a == 0 && q.tl.a == 0 && q.tr.a == 0;
    if (!visible(box, transparent)) {
        ++skipped_;
        return;
    }
    if (shade(texture, blend, q, box)) return;
    // A picture of one colour: every corner samples its middle, so filling
    // it reads one texel over and over instead of the whole rectangle.
    if (texture && texture->isFlat())
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->u = v->v = 0.5f;
    // A clip's shape is drawn whole: it may be cut here as one quad.
    const bool inShape = !clipStack_.empty() && !clipStack_.back().inContent;
    if (g_partFilling && texture && !texture->parts().empty() && !inShape &&
        addParts(texture, blend, q)) {
        ++quads_;
        return;
    }
    addOne(texture, blend, q, true);
}

bool RenderQueue::addParts(const Texture* texture, BlendMode blend, const Quad& q) {
    // Only a sprite's quad: a parallelogram of one colour whose u runs
    // along its bottom edge and v along its left one.
    const float du = q.br.u - q.bl.u, dv = q.tl.v - q.bl.v;
    if (q.bl.u != q.tl.u || q.br.u != q.tr.u || q.bl.v != q.br.v || q.tl.v != q.tr.v || du == 0 ||
        dv == 0)
        return false;
    const Vec2 bl{q.bl.x, q.bl.y}, ds = Vec2{q.br.x, q.br.y} - bl, dt = Vec2{q.tl.x, q.tl.y} - bl;
    const Vec2 tr = bl + ds + dt;
    if (std::fabs(tr.x - q.tr.x) > 0.01f || std::fabs(tr.y - q.tr.y) > 0.01f) return false;
    for (const Vertex* v : {&q.br, &q.tl, &q.tr})
        if (v->r != q.bl.r || v->g != q.bl.g || v->b != q.bl.b || v->a != q.bl.a) return false;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float u0 = std::min(q.bl.u, q.br.u), u1 = std::max(q.bl.u, q.br.u);
    const float v0 = std::min(q.bl.v, q.tl.v), v1 = std::max(q.bl.v, q.tl.v);
    for (const Rect& part : texture->parts()) {
        // The part in texture coordinates, within what the quad shows.
        const float pu0 = std::max(u0, part.minX() / w), pu1 = std::min(u1, part.maxX() / w);
        const float pv0 = std::max(v0, part.minY() / h), pv1 = std::min(v1, part.maxY() / h);
        if (pu0 >= pu1 || pv0 >= pv1) continue;
        // Corners named as the quad's: s from its left edge, t from its bottom.
        float s0 = (pu0 - q.bl.u) / du, s1 = (pu1 - q.bl.u) / du, su0 = pu0, su1 = pu1;
        float t0 = (pv0 - q.bl.v) / dv, t1 = (pv1 - q.bl.v) / dv, tv0 = pv0, tv1 = pv1;
        if (s0 > s1) std::swap(s0, s1), std::swap(su0, su1);
        if (t0 > t1) std::swap(t0, t1), std::swap(tv0, tv1);
        auto corner = [&](float s, float t, float u, float v) {
            Vertex c = q.bl;
            const Vec2 p = bl + ds * s + dt * t;
            c.x = p.x;
            c.y = p.y;
            c.u = u;
            c.v = v;
            return c;
        };
        addOne(texture, blend,
               Quad{corner(s0, t0, su0, tv0), corner(s1, t0, su1, tv0), corner(s0, t1, su0, tv1),
                    corner(s1, t1, su1, tv1)},
               false);
    }
    return true;
}

void RenderQueue::addOne(const Texture* texture, BlendMode blend, const Quad& quad, bool counted) {
    Quad q = quad;
    const Rect box = boundsOf(&q.bl, 4);
    if (texture && texture->page()) {
        const PageMapping m(texture);
        m.apply(q.bl);
        m.apply(q.br);
        m.apply(q.tl);
        m.apply(q.tr);
        texture = texture->page();
    } else if (!texture && (texture = whiteSource())) {
        const PageMapping m = PageMapping::white(texture);
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) m.apply(*v);
    }
    q.bl.additive = q.br.additive = q.tl.additive = q.tr.additive = blend == BlendMode::Additive;
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) dim(*v);
    if (cutting()) {
        const Vertex polygon[4] = {q.bl, q.br, q.tr, q.tl};
        addCut(texture, polygon, 4, counted);
        return;
    }
    noteInClips(box);
    Batch& b = batches_[batchFor(texture, nullptr, 0, box)];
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
    if (counted) ++quads_;
}

void RenderQueue::addTriangles(const Texture* texture, BlendMode blend, const Vertex* v,
                               size_t vertexCount, const uint16_t* idx, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    const Rect box = boundsOf(v, vertexCount);
    const bool transparent =
        std::all_of(v, v + vertexCount, [](const Vertex& x) { return x.a == 0; });
    if (!visible(box, transparent)) return;
    // What they are drawn from: the picture's page, the white column of the
    // batch before for untextured ones, or else the texture itself.
    const Texture* drawnFrom = texture ? texture->page() : nullptr;
    const uint8_t additive = blend == BlendMode::Additive;
    PageMapping mapping;
    if (drawnFrom) mapping = PageMapping(texture);
    if (!texture && (drawnFrom = whiteSource())) mapping = PageMapping::white(drawnFrom);
    if (!drawnFrom) drawnFrom = texture;
    if (cutting()) {
        // Each triangle cut on its own.
        for (size_t i = 0; i + 2 < indexCount; i += 3) {
            if (idx[i] >= vertexCount || idx[i + 1] >= vertexCount || idx[i + 2] >= vertexCount)
                continue;
            Vertex t[3] = {v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]};
            for (Vertex& x : t) {
                mapping.apply(x);
                x.additive = additive;
                dim(x);
            }
            addCut(drawnFrom, t, 3, false);
        }
        return;
    }
    noteInClips(box);
    Batch& b = batches_[batchFor(drawnFrom, nullptr, 0, box)];
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    for (size_t i = base; i < vertices_.size(); ++i) {
        mapping.apply(vertices_[i]);
        vertices_[i].additive = additive;
        dim(vertices_[i]);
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

// Untextured triangles queued right after a batch of a texture with a white
// column (a glyph atlas) are drawn from that column, in that batch: a
// pop-up's coloured card between its labels costs no draw call of its own.
const Texture* RenderQueue::whiteSource() const {
    if (!g_whiteJoining || commands_.empty()) return nullptr;
    const RenderCommand& c = commands_.back();
    if (c.kind != RenderCommand::Kind::Triangles || c.mask || !c.texture ||
        c.texture->whiteColumn() < 0)
        return nullptr;
    return c.texture;
}

// Each open clip is updated, not just the innermost, because what a nested clip draws also lies in
// the shape or content of the clips around it.
void RenderQueue::noteInClips(const Rect& box) {
    for (OpenClip& c : clipStack_) {
        bool& has = c.inContent ? c.hasContent : c.hasShape;
        Rect& bounds = c.inContent ? c.content : c.shape;
        bounds = has ? unite(bounds, box) : box;
        has = true;
    }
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
        c.solid = !c.mask && std::all_of(idx.begin(), idx.end(), [this](uint32_t k) {
            const Vertex& v = vertices_[k];
            return v.a == 255 && !v.additive && v.mu == kNoMask;
        });
        indices_.insert(indices_.end(), idx.begin(), idx.end());
    }
    dirty_ = false;
}

void RenderQueue::beginClip(float alphaThreshold, bool inverted) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::ClipBegin;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    // The outermost clip gets depth 1. Its ClipContent and ClipEnd carry the same number, which is
    // how endClip tells them from those of nested clips.
    c.clipDepth = ++clipDepth_;
    OpenClip open;
    // This snapshot must be taken before the command is pushed: begin has to be the index the
    // ClipBegin is about to get.
    open.begin = static_cast<uint32_t>(commands_.size());
    open.vertices = vertices_.size();
    open.quads = quads_;
    open.area = area_;
    clipStack_.push_back(open);
    commands_.push_back(c);
    batches_.emplace_back();
}

void RenderQueue::beginClipContent() {
    if (!clipStack_.empty() && !clipStack_.back().inContent && cutInstead(clipStack_.back()))
        return;
    RenderCommand c;
    c.kind = RenderCommand::Kind::ClipContent;
    c.clipDepth = clipDepth_;
    if (!clipStack_.empty()) {
        clipStack_.back().inContent = true;
        const RenderCommand& begin = commands_[clipStack_.back().begin];
        c.alphaThreshold = begin.alphaThreshold;
        c.inverted = begin.inverted;
    }
    commands_.push_back(c);
    batches_.emplace_back();
}

void RenderQueue::endClip() {
    if (clipStack_.empty()) return;
    const OpenClip open = clipStack_.back();
    clipStack_.pop_back();
    if (open.cut) {
        --cutClips_;  // nothing to undo: its content was cut already
        return;
    }
    const uint32_t begin = open.begin;
    // A clip that shows only inside its shape, with nothing drawn there,
    // draws nothing at all: neither its shape nor its content.
    if (!commands_[begin].inverted &&
        (!open.hasShape || !open.hasContent || !overlaps(open.shape, open.content))) {
        commands_.resize(begin);
        batches_.resize(begin);
        vertices_.resize(open.vertices);
        quads_ = open.quads;
        area_ = open.area;
        --clipDepth_;
        dirty_ = true;
        return;
    }
    // The index of its ClipContent (none: the shape runs to the end).
    uint32_t content = begin + 1;
    while (content < commands_.size() &&
           !(commands_[content].kind == RenderCommand::Kind::ClipContent &&
             commands_[content].clipDepth == clipDepth_))
        ++content;
    if (shareStencil(open, content)) {
        --clipDepth_;
        return;
    }
    const bool plain =
        content < commands_.size() &&
        std::all_of(commands_.begin() + begin + 1, commands_.end(), [](const RenderCommand& k) {
            return k.kind == RenderCommand::Kind::Triangles ||
                   k.kind == RenderCommand::Kind::ClipContent;
        });
    RenderCommand c;
    c.kind = RenderCommand::Kind::ClipEnd;
    c.clipDepth = clipDepth_--;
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
    // Only a clip at the top level with no clip inside may share its stencil
    // with the next.
    hasClosed_ = plain && clipStack_.empty();
    if (hasClosed_)
        closed_ = {begin, content, static_cast<uint32_t>(commands_.size() - 1), open.shape,
                   open.content};
}

// Merges only when the picture stays the same; the checks up to the overlap test change nothing,
// so endClip can go on normally after a false. On success the earlier clip covers both, and the
// new clip gets no ClipEnd of its own.
bool RenderQueue::shareStencil(const OpenClip& clip, uint32_t content) {
    if (!hasClosed_ || !clipStack_.empty() || clip.begin != closed_.end + 1 ||
        content >= commands_.size())
        return false;
    const RenderCommand& a = commands_[closed_.begin];
    const RenderCommand& b = commands_[clip.begin];
    // Both clips will run under the first one's ClipBegin, so their thresholds must be equal.
    // Inverted clips are left out, as the overlap test below assumes content shows inside a shape.
    if (a.inverted || b.inverted || a.alphaThreshold != b.alphaThreshold) return false;
    for (size_t i = clip.begin + 1; i < commands_.size(); ++i)
        if (i != content && commands_[i].kind != RenderCommand::Kind::Triangles) return false;
    // One stencil of both shapes shows each content also inside the other's
    // shape: only when it has nothing there.
    if (overlaps(closed_.content_, clip.shape) || overlaps(clip.content, closed_.shape))
        return false;
    // [A begin][A shape][A content mark][A content][A end][B begin][B shape]
    // [B content mark][B content] becomes [begin][A shape][B shape][content
    // mark][A content][B content][end].
    std::vector<RenderCommand> cmds(commands_.begin() + closed_.begin, commands_.end());
    std::vector<Batch> bats(std::make_move_iterator(batches_.begin() + closed_.begin),
                            std::make_move_iterator(batches_.end()));
    commands_.resize(closed_.begin);
    batches_.resize(closed_.begin);
    // Positions in the copied list, which starts at the first clip's begin. If that is 5, with
    // content at 7 and end at 9, and the second clip has begin 10 and content 12, then aC is 2, aE
    // 4, bB 5 and bC 7.
    const size_t aC = closed_.content - closed_.begin, aE = closed_.end - closed_.begin;
    const size_t bB = clip.begin - closed_.begin, bC = content - closed_.begin;
    const auto take = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            commands_.push_back(cmds[i]);
            batches_.push_back(std::move(bats[i]));
        }
    };
    take(0, 1);
    const size_t shapeFirst = commands_.size();
    take(1, aC);
    take(bB + 1, bC);
    size_t shapeEnd = commands_.size();
    // Shapes and contents are joined separately, as no batch may cross the content mark between
    // them. The tail left behind by joining must be cut before the next part is appended.
    joinBatches(shapeFirst, shapeEnd);
    commands_.resize(shapeEnd);
    batches_.resize(shapeEnd);
    const uint32_t mark = static_cast<uint32_t>(commands_.size());
    take(aC, aC + 1);
    const size_t contentFirst = commands_.size();
    take(aC + 1, aE);
    take(bC + 1, cmds.size());
    size_t contentEnd = commands_.size();
    joinBatches(contentFirst, contentEnd);
    commands_.resize(contentEnd);
    batches_.resize(contentEnd);
    // The old ClipEnd is reused, but its shape range has to be set anew because the shape commands
    // have moved and may be fewer.
    RenderCommand end = cmds[aE];
    end.shapeFirst = static_cast<uint32_t>(shapeFirst);
    end.shapeEnd = mark;
    commands_.push_back(end);
    batches_.emplace_back();
    // The merged pair becomes the closed clip, so a third clip right after it can join too. The
    // united bounds may cover gaps, which can refuse a merge but not allow a wrong one.
    closed_ = {closed_.begin, mark, static_cast<uint32_t>(commands_.size() - 1),
               unite(closed_.shape, clip.shape), unite(closed_.content_, clip.content)};
    dirty_ = true;
    return true;
}

void RenderQueue::joinBatches(size_t first, size_t& last) {
    size_t kept = first;
    for (size_t j = first; j < last; ++j) {
        const RenderCommand& c = commands_[j];
        Batch& b = batches_[j];
        size_t into = j;
        // Walk back over what stays: the first of the same texture takes
        // it, unless a batch between draws over its place.
        for (size_t i = kept; i-- > first;) {
            if (joins(commands_[i], c.texture, c.mask, c.maskThreshold)) {
                takeMask(commands_[i], c.mask, c.maskThreshold);
                into = i;
                break;
            }
            const Batch& between = batches_[i];
            if (!overlaps(between.bounds, b.bounds)) continue;
            const bool blocked =
                std::any_of(between.boxes.begin(), between.boxes.end(), [&](const Rect& r) {
                    return std::any_of(b.boxes.begin(), b.boxes.end(),
                                       [&](const Rect& q) { return overlaps(r, q); });
                });
            if (blocked) break;
        }
        if (into != j) {
            Batch& to = batches_[into];
            to.indices.insert(to.indices.end(), b.indices.begin(), b.indices.end());
            to.boxes.insert(to.boxes.end(), b.boxes.begin(), b.boxes.end());
            to.bounds = unite(to.bounds, b.bounds);
            continue;
        }
        if (kept != j) {
            commands_[kept] = commands_[j];
            batches_[kept] = std::move(batches_[j]);
        }
        ++kept;
    }
    last = kept;
}

// Reads the batches directly and so needs no flatten(). The replay of a shape at ClipEnd is not
// counted.
int RenderQueue::drawCalls() const {
    int n = 0;
    for (size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].kind == RenderCommand::Kind::Triangles && !batches_[i].indices.empty())
            ++n;
    return n;
}

}  // namespace engine
