#pragma once
// One texture of glyphs per font and size, shared by every label in it: the
// printable ASCII characters are rasterised when it is first asked for, any
// other character the first time a label shows it. A label
// draws one quad per glyph from it, so labels batch with each other and
// with sprites, and a changing number makes no new texture.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

struct Glyph {
    // Rectangle in the atlas, in pixels from its top-left corner (empty for
    // a space).
    int x = 0, y = 0, width = 0, height = 0;
    // Where that rectangle sits from the pen at the top of the line.
    int left = 0, top = 0;
    int advance = 0;
};

class GlyphAtlas {
  public:
    // The atlas of a font at a size (rounded to whole points), or null when
    // the font cannot be opened (already logged by the font loader).
    static GlyphAtlas* get(const std::string& font, float size);
    // True once get has been asked for this font and size (built, or known
    // not to open); asks for nothing.
    static bool has(const std::string& font, float size);
    static void removeAll();

    // The glyph of a character; null when the font has none or the atlas
    // is full (logged once).
    const Glyph* glyph(uint32_t codepoint);
    // Extra horizontal distance between two characters.
    int kerning(uint32_t previous, uint32_t next) const;
    // The atlas' texture, its pixels brought up to date with the glyphs added
    // since it was last asked for.
    Texture* texture();
    int width() const { return width_; }
    int height() const { return height_; }
    int lineSkip() const { return lineSkip_; }

    ~GlyphAtlas();

  private:
    GlyphAtlas() = default;
    bool add(uint32_t codepoint);
    void grow(int height);

    void* font_ = nullptr;  // TTF_Font
    Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    int lineSkip_ = 0;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // shelf packing
    bool full_ = false;
    bool textureBehind_ = false;  // glyphs added since the texture took the pixels
    std::vector<unsigned char> pixels_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
};

}  // namespace engine
