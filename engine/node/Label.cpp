/*
 * Lays text out in two stages and draws it from a glyph atlas. A change of text, box or alignment
 * runs relayout, which wraps and measures the lines, sets the content size and then calls
 * placeGlyphs to fix each glyph's rectangle relative to the text block. Drawing only adds the
 * block's place in the content box, the colours and the transform, so it measures nothing. The
 * placed glyphs and the atlas pointer belong together and are renewed together.
 */
#include "engine/node/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// The next character of UTF-8 text at s[i], moving i past it (a malformed
// byte counts as one character of its own).
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many bytes follow. The euro sign, E2 82 AC, has two: 2, then 2 * 64
    // + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3   ? lead & 0x07u
                  : extra == 2 ? lead & 0x0Fu
                  : extra      ? lead & 0x1Fu
                               : lead;
    // Stops at the first byte that is no continuation, so a cut-off sequence neither swallows the
    // next character nor reads past the end.
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}
}  // namespace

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
        // Measured before the string is moved into the line below.
        const float w = text.empty() ? 0 : Fonts::measure(font_, size_, text).width;
        widest = std::max(widest, w);
        lines_.push_back({std::move(text), 0, w});
    }
    for (TextLine& line : lines_) {
        // Lines are placed against the widest one, not the box: widths 100 and 60, centred, give x
        // 0 and 20. textRect later places the block as a whole.
        if (h_ == TextHAlignment::Center) line.x = (widest - line.width) * 0.5f;
        if (h_ == TextHAlignment::Right) line.x = widest - line.width;
    }
    // Line height counts only between lines, so one line is just glyphHeight_ tall.
    textSize_ = {widest, static_cast<float>(lines_.size() - 1) * lineHeight_ + glyphHeight_};
    setContentSize({box_.width > 0 ? box_.width : textSize_.width,
                    box_.height > 0 ? box_.height : textSize_.height});
    placeGlyphs();
}

void Label::placeGlyphs() {
    placed_.clear();
    // Old glyphs are cleared first, so empty text or a font without an atlas leaves nothing to
    // draw.
    atlas_ = text_.empty() ? nullptr : GlyphAtlas::get(font_, size_);
    if (!atlas_) return;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& text = lines_[i].text;
        // The pen starts on a whole pixel, which keeps rounded line offsets from blurring the
        // glyphs.
        float pen = static_cast<float>(std::lround(lines_[i].x));
        const float top = static_cast<float>(i) * static_cast<float>(atlas_->lineSkip());
        uint32_t previous = 0;
        // No increment here: nextCodepoint moves k on by at least one byte.
        for (size_t k = 0; k < text.size();) {
            const uint32_t cp = nextCodepoint(text, k);
            const Glyph* g = atlas_->glyph(cp);
            if (!g) continue;
            if (previous) pen += static_cast<float>(atlas_->kerning(previous, cp));
            // A glyph without width, such as a space, gets no quad but still advances the pen.
            if (g->width > 0)
                placed_.push_back({pen + static_cast<float>(g->left),
                                   top + static_cast<float>(g->top), static_cast<float>(g->width),
                                   static_cast<float>(g->height), g->x, g->y});
            pen += static_cast<float>(g->advance);
            previous = cp;
        }
    }
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTextColor(Color4B c) {
    // No relayout is needed, because the colour is read only when drawing.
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

// Left and Bottom keep the zero offsets. Text taller than the box gives a negative y with Top: box
// 50 and text 150 give y -100, so the top edges still meet and the overflow runs downwards.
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

void Label::draw(RenderQueue& queue, const DrawState& s) {
    if (!atlas_ || placed_.empty()) return;
    const Rect r = textRect();
    const Color3B tint = getColor();
    // The three colours multiply, so a channel that is zero in one of them stays zero.
    const uint8_t cr = static_cast<uint8_t>(textColor_.r * tint.r / 255 * s.color.r / 255);
    const uint8_t cg = static_cast<uint8_t>(textColor_.g * tint.g / 255 * s.color.g / 255);
    const uint8_t cb = static_cast<uint8_t>(textColor_.b * tint.b / 255 * s.color.b / 255);
    const uint8_t ca =
        static_cast<uint8_t>(s.opacity * (getOpacity() / 255.0f) * textColor_.a + 0.5f);
    const float aw = static_cast<float>(atlas_->width()), ah = static_cast<float>(atlas_->height());
    auto vert = [&](float x, float y, float u, float v) {
        Vec2 p = s.world.apply({x, y});
        return Vertex{p.x, p.y, u / aw, v / ah, cr, cg, cb, ca};
    };
    for (const PlacedGlyph& g : placed_) {
        const float x0 = r.minX() + g.x, x1 = x0 + g.width;
        // Glyph positions count downwards from the block's top while node space counts upwards,
        // hence the subtraction. For the same reason the quad's bottom corners take v1, the lower
        // edge in the atlas.
        const float y1 = r.maxY() - g.y, y0 = y1 - g.height;
        const auto u0 = static_cast<float>(g.u), u1 = u0 + g.width;
        const auto v0 = static_cast<float>(g.v), v1 = v0 + g.height;
        queue.addQuad(atlas_->texture(), BlendMode::Normal,
                      Quad{vert(x0, y0, u0, v1), vert(x1, y0, u1, v1), vert(x0, y1, u0, v0),
                           vert(x1, y1, u1, v0)});
    }
}

}  // namespace engine
