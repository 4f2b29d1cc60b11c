#include "engine/render/RenderQueue.h"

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

void RenderQueue::addQuad(const Texture* texture, BlendMode blend, const Quad& q) {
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
    RenderCommand& c = batchFor(texture, blend);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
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
