#pragma once
// TrueType fonts: measuring and breaking text into lines for layout (works in
// headless runs); glyph atlases draw them (GlyphAtlas).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

struct _TTF_Font;

namespace engine {

// One line of a block of text: its text, and its left edge and width in the
// block (the block's left edge is 0).
struct TextLine {
    std::string text;
    float x = 0;
    float width = 0;
};

class Fonts {
  public:
    // Size of one line of text (no line breaks); a font that is missing or
    // cannot be decoded is logged once and measured with an estimate.
    static Size measure(const std::string& font, float size, const std::string& text);
    // Height of one line's glyphs, and the distance from one line to the next.
    static float height(const std::string& font, float size);
    static float lineHeight(const std::string& font, float size);
    // Breaks text at "\n" and, when maxWidth > 0, at spaces so that every line
    // fits in maxWidth; a word wider than maxWidth breaks between characters
    // (never inside a UTF-8 sequence). The spaces at a wrap are dropped.
    static std::vector<std::string> wrap(const std::string& font, float size,
                                         const std::string& text, float maxWidth);
    // The opened font (null when missing or undecodable, logged once).
    static _TTF_Font* open(const std::string& font, float size);
    // Closes every opened font and the glyph atlases drawn with them.
    static void closeAll();
    // How many fonts are open now.
    static size_t openCount();
};

}  // namespace engine
