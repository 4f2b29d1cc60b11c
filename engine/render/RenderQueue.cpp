#include "engine/render/RenderQueue.h"

#include "engine/render/Texture.h"

namespace engine {

void RenderQueue::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    quads_ = 0;
    clipDepth_ = 0;
    clipStack_.clear();
}

RenderCommand& RenderQueue::batchFor(const Texture* texture, BlendMode blend) {
    if (!commands_.empty()) {
        RenderCommand& last = commands_.back();
        if (last.kind == RenderCommand::Kind::Triangles && last.texture == texture &&
            last.blend == blend)
            return last;
    }
    RenderCommand c;
    c.kind = RenderCommand::Kind::Triangles;
    c.texture = texture;
    c.blend = blend;
    c.first = static_cast<uint32_t>(indices_.size());
    c.clipDepth = clipDepth_;
    commands_.push_back(c);
    return commands_.back();
}

namespace {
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
}  // namespace

void RenderQueue::addQuad(const Texture* texture, BlendMode blend, const Quad& quad) {
    Quad q = quad;
    if (texture && texture->page()) {
        const PageMapping m(texture);
        m.apply(q.bl);
        m.apply(q.br);
        m.apply(q.tl);
        m.apply(q.tr);
        texture = texture->page();
    }
    RenderCommand& c = batchFor(texture, blend);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back(q.bl);
    vertices_.push_back(q.br);
    vertices_.push_back(q.tl);
    vertices_.push_back(q.tr);
    const uint32_t idx[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    c.count += 6;
    ++quads_;
}

void RenderQueue::addTriangles(const Texture* texture, BlendMode blend, const Vertex* v,
                               size_t vertexCount, const uint16_t* idx, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    const Texture* page = texture ? texture->page() : nullptr;
    RenderCommand& c = batchFor(page ? page : texture, blend);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    if (page) {
        const PageMapping m(texture);
        for (size_t i = base; i < vertices_.size(); ++i) m.apply(vertices_[i]);
    }
    for (size_t i = 0; i < indexCount; ++i) indices_.push_back(base + idx[i]);
    c.count += static_cast<uint32_t>(indexCount);
}

void RenderQueue::beginClip(float alphaThreshold, bool inverted) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::ClipBegin;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    c.clipDepth = ++clipDepth_;
    clipStack_.push_back(static_cast<uint32_t>(commands_.size()));
    commands_.push_back(c);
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
}

int RenderQueue::drawCalls() const {
    int n = 0;
    for (const RenderCommand& c : commands_)
        if (c.kind == RenderCommand::Kind::Triangles && c.count > 0) ++n;
    return n;
}

}  // namespace engine
