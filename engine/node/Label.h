#pragma once
// Text in a TrueType font. "\n" starts a new line. With a box width, lines
// wrap at spaces to fit it (a word wider than the box breaks between
// characters) and each line is aligned left, centre or right in the box; with
// a box height, the block of lines is aligned top, centre or bottom in it
// (lines that overflow the box are still drawn). The box, where given, is the
// label's content size; otherwise the content size is the text's own size.
// The glyphs come from one atlas per font and size, so labels batch with the
// sprites around them and a changing number makes no new texture.

#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "engine/render/Font.h"

namespace engine {

class GlyphAtlas;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
    friend class Node;

  public:
    static Label* createWithTTF(const std::string& text, const std::string& font, float size,
                                Size box = {0, 0}, TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    void setDimensions(float width, float height);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    const std::string& getFont() const { return font_; }
    float getFontSize() const { return size_; }
    TextHAlignment getHAlignment() const { return h_; }
    TextVAlignment getVAlignment() const { return v_; }

    // The block of lines inside the label's content box.
    Rect textRect() const;
    // The lines as laid out; their x is from the block's left edge.
    const std::vector<TextLine>& getLines() const { return lines_; }
    // Each line's rectangle inside the label's content box, top line first.
    std::vector<Rect> lineRects() const;

    // One quad per glyph from the font's glyph atlas (nothing when the font
    // failed to open: that has been logged).
    void draw(RenderQueue& queue, const DrawState& state) override;

  protected:
    Label() { setAnchorPoint({0.5f, 0.5f}); }
    bool init(const std::string& text, const std::string& font, float size, Size box,
              TextHAlignment h, TextVAlignment v);
    void relayout();
    void placeGlyphs();

    // A glyph's quad: its rectangle from the text block's top-left corner
    // (y downwards) and its rectangle in the atlas, in pixels.
    struct PlacedGlyph {
        float x, y, width, height;
        int u, v;
    };
    std::vector<PlacedGlyph> placed_;
    GlyphAtlas* atlas_ = nullptr;

    std::string text_, font_;
    float size_ = 12;
    Size box_;
    Size textSize_;
    float lineHeight_ = 0, glyphHeight_ = 0;
    std::vector<TextLine> lines_;
    TextHAlignment h_ = TextHAlignment::Left;
    TextVAlignment v_ = TextVAlignment::Top;
    Color4B textColor_;
};

}  // namespace engine
