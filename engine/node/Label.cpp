#include "engine/node/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
Texture* (*g_rasterize)(const Label&) = nullptr;
}

void Label::setRasterizer(Texture* (*rasterize)(const Label&)) {
    g_rasterize = rasterize;
}

Label* Label::createWithTTF(const std::string& text, const std::string& font, float size, Size box,
                            TextHAlignment h, TextVAlignment v) {
    return make<Label>(text, font, size, box, h, v);
}

bool Label::init(const std::string& text, const std::string& font, float size, Size box,
                 TextHAlignment h, TextVAlignment v) {
    text_ = text;
    font_ = font;
    size_ = size;
    box_ = box;
    h_ = h;
    v_ = v;
    relayout();
    return true;
}

void Label::relayout() {
    lineHeight_ = Fonts::lineHeight(font_, size_);
    glyphHeight_ = Fonts::height(font_, size_);
    lines_.clear();
    float widest = 0;
    for (std::string& text : Fonts::wrap(font_, size_, text_, box_.width)) {
        const float w = text.empty() ? 0 : Fonts::measure(font_, size_, text).width;
        widest = std::max(widest, w);
        lines_.push_back({std::move(text), 0, w});
    }
    for (TextLine& line : lines_) {
        if (h_ == TextHAlignment::Center) line.x = (widest - line.width) * 0.5f;
        if (h_ == TextHAlignment::Right) line.x = widest - line.width;
    }
    textSize_ = {widest, static_cast<float>(lines_.size() - 1) * lineHeight_ + glyphHeight_};
    setContentSize({box_.width > 0 ? box_.width : textSize_.width,
                    box_.height > 0 ? box_.height : textSize_.height});
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTextColor(Color4B c) {
    textColor_ = c;
}

void Label::setDimensions(float width, float height) {
    box_ = {width, height};
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    h_ = h;
    v_ = v;
    relayout();
}

Rect Label::textRect() const {
    const Size cs = getContentSize();
    float x = 0, y = 0;
    if (h_ == TextHAlignment::Center) x = (cs.width - textSize_.width) * 0.5f;
    if (h_ == TextHAlignment::Right) x = cs.width - textSize_.width;
    if (v_ == TextVAlignment::Top) y = cs.height - textSize_.height;
    if (v_ == TextVAlignment::Center) y = (cs.height - textSize_.height) * 0.5f;
    return {x, y, textSize_.width, textSize_.height};
}

std::vector<Rect> Label::lineRects() const {
    const Rect block = textRect();
    std::vector<Rect> rects;
    for (size_t i = 0; i < lines_.size(); ++i)
        rects.push_back({block.minX() + lines_[i].x,
                         block.maxY() - glyphHeight_ - static_cast<float>(i) * lineHeight_,
                         lines_[i].width, glyphHeight_});
    return rects;
}

std::string Label::pixelsKey() const {
    std::string key = font_ + ":" + std::to_string(size_);
    for (const TextLine& line : lines_)
        key += "\n" + std::to_string(std::lround(line.x)) + ":" + line.text;
    return key;
}

void Label::draw(RenderQueue& queue, const DrawState& s) {
    if (text_.empty()) return;
    Texture* tex = g_rasterize ? g_rasterize(*this) : nullptr;
    if (g_rasterize && !tex) return;  // the font failed: it has been logged
    const Rect r = textRect();
    const float w = tex ? static_cast<float>(tex->width()) : r.size.width;
    const float h = tex ? static_cast<float>(tex->height()) : r.size.height;
    const Color3B tint = getColor();
    const uint8_t cr = static_cast<uint8_t>(textColor_.r * tint.r / 255 * s.color.r / 255);
    const uint8_t cg = static_cast<uint8_t>(textColor_.g * tint.g / 255 * s.color.g / 255);
    const uint8_t cb = static_cast<uint8_t>(textColor_.b * tint.b / 255 * s.color.b / 255);
    const uint8_t ca =
        static_cast<uint8_t>(s.opacity * (getOpacity() / 255.0f) * textColor_.a + 0.5f);
    auto vert = [&](float x, float y, float u, float v) {
        Vec2 p = s.world.apply({x, y});
        return Vertex{p.x, p.y, u, v, cr, cg, cb, ca};
    };
    const float x0 = r.minX(), y0 = r.minY();
    queue.addQuad(tex, BlendMode::Normal,
                  Quad{vert(x0, y0, 0, 1), vert(x0 + w, y0, 1, 1), vert(x0, y0 + h, 0, 0),
                       vert(x0 + w, y0 + h, 1, 0)});
}

}  // namespace engine
