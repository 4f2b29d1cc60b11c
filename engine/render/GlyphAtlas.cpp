/*
 * Builds one glyph texture per font path and rounded point size and hands out the rectangles and
 * offsets needed to draw text from it. A first request opens the font, rasterises printable ASCII
 * into a CPU pixel buffer and uploads it once; later characters are packed on demand and reach the
 * texture at the next call for it. Glyphs fill rows from left to right, and the buffer grows
 * downwards up to a height limit. The font handle is borrowed from the font loader, so atlases
 * must go before the fonts are closed.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr int kMaxHeight = 2048;
constexpr int kMargin = 1;  // transparent pixels kept around each glyph, drawn with it
// Columns 1 to 4 of every row are opaque white, for untextured quads drawn
// in a batch of the atlas (sampled at x = 3, between columns 2 and 3, so
// that filtering reads white only); glyphs start right of them.
constexpr int kWhiteFirst = 1, kWhiteLast = 4, kFirstGlyphColumn = kWhiteLast + 2;

std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>>& atlases() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>> a;
    return a;
}

// Encodes one code point as UTF-8: the lead byte holds the top bits and each following byte six
// more. For example 0xE9 gives 0xC3 0xA9.
std::string utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}
}  // namespace

GlyphAtlas* GlyphAtlas::get(const std::string& font, float size) {
    const int pt = static_cast<int>(std::lround(size));
    const std::string path = FileUtils::fullPath(font);
    auto key = std::make_pair(path.empty() ? font : path, pt);
    auto it = atlases().find(key);
    if (it != atlases().end()) return it->second.get();
    TTF_Font* f = Fonts::open(font, size);
    std::unique_ptr<GlyphAtlas> atlas;
    if (f) {
        atlas.reset(new GlyphAtlas());
        atlas->font_ = f;
        atlas->lineSkip_ = TTF_FontLineSkip(f);
        atlas->width_ = pt < 40 ? 512 : 1024;
        atlas->penX_ = kFirstGlyphColumn;
        atlas->texture_ = TextureCache::getGenerated(
            "glyphs:" + key.first + ":" + std::to_string(pt), atlas->width_, 1);
        // Held for the atlas' lifetime; the destructor gives this reference back.
        atlas->texture_->retain();
        atlas->texture_->setWhiteColumn((kWhiteFirst + kWhiteLast + 1) / 2.0f);
        for (uint32_t c = 32; c < 127; ++c) atlas->add(c);
        atlas->texture_->setPixels(atlas->width_, atlas->height_, atlas->pixels_);
    }
    GlyphAtlas* raw = atlas.get();
    // A font that failed to open is stored as null too, so later calls return at the lookup
    // instead of trying again.
    atlases()[key] = std::move(atlas);
    return raw;
}

bool GlyphAtlas::has(const std::string& font, float size) {
    const std::string path = FileUtils::fullPath(font);
    return atlases().count({path.empty() ? font : path, static_cast<int>(std::lround(size))}) > 0;
}

// Every pointer that get or glyph returned dangles after this.
void GlyphAtlas::removeAll() {
    atlases().clear();
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) texture_->release();
}

// Rounds up to a multiple of 16 rows, so 35 becomes 48. The width never changes, so existing rows
// keep their offsets and stored glyph rectangles stay valid.
void GlyphAtlas::grow(int height) {
    if (height <= height_) return;
    height = std::min(kMaxHeight, (height + 15) / 16 * 16);
    pixels_.resize(static_cast<size_t>(width_) * height * 4);
    for (size_t i = static_cast<size_t>(width_) * height_ * 4; i < pixels_.size(); i += 4) {
        const size_t x = i / 4 % static_cast<size_t>(width_);
        // New pixels are white even where transparent, so filtering at a glyph's edge doesn't
        // darken it, and adding a glyph has to write alpha alone.
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
        pixels_[i + 3] = x >= kWhiteFirst && x <= kWhiteLast ? 255 : 0;
    }
    height_ = height;
}

// Packs one character into the buffer without uploading it; the caller sees to the texture. False
// leaves no entry in the map.
bool GlyphAtlas::add(uint32_t cp) {
    auto* f = static_cast<TTF_Font*>(font_);
    if (!TTF_GlyphIsProvided32(f, cp)) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    Glyph g;
    g.advance = advance;
    // Only the coverage is kept: read straight from the rendered glyph when
    // it is 32-bit ARGB (what the font library gives), converted otherwise.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8(cp).c_str(), {255, 255, 255, 255});
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* raw = s;
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
    }
    const auto alphaAt = [](const SDL_Surface* surface, int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    if (s) {
        // The glyph's own pixels: the covered part of its one-character text.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x)
                if (alphaAt(s, x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        }
        // With no covered pixel x1 is still -1: a space takes no room in the atlas and is stored
        // with its advance and an empty rectangle.
        if (x1 >= 0) {
            const int w = x1 - x0 + 1 + 2 * kMargin, h = y1 - y0 + 1 + 2 * kMargin;
            // Starts a new row when the glyph and its one-pixel gap don't fit: at width 512 and
            // pen 490, a width of 21 still fits (512) but 22 does not (513).
            if (penX_ + w + 1 > width_) {
                penX_ = kFirstGlyphColumn;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            if (w + 2 > width_ || penY_ + h + 1 > kMaxHeight) {
                if (!full_)
                    log("Glyph atlas of %d-point text is full; some characters are left out",
                        TTF_FontHeight(f));
                // Final for this atlas: glyph stops trying new characters, even smaller ones that
                // might fit.
                full_ = true;
                SDL_FreeSurface(s);
                return false;
            }
            grow(penY_ + h + 1);
            g.x = penX_;
            g.y = penY_;
            g.width = w;
            g.height = h;
            // The pen sits where the text would start: right of any part of
            // the glyph that reaches left of it.
            const int originX = std::max(0, -minx);
            // With minx -2 and coverage starting at column 0, left is 0 - 1 - 2 = -3.
            g.left = x0 - kMargin - originX;
            g.top = y0 - kMargin;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    pixels_[(static_cast<size_t>(g.y + kMargin + y - y0) * width_ + g.x + kMargin +
                             x - x0) *
                                4 +
                            3] = alphaAt(s, x, y);
            penX_ += w + 1;
            rowHeight_ = std::max(rowHeight_, h);
        }
        SDL_FreeSurface(s);
    }
    glyphs_[cp] = g;
    return true;
}

// Call this after looking up the glyphs to be drawn, or those added since the last upload are not
// in the texture yet.
Texture* GlyphAtlas::texture() {
    if (textureBehind_) {
        texture_->setPixels(width_, height_, pixels_);
        textureBehind_ = false;
    }
    return texture_;
}

const Glyph* GlyphAtlas::glyph(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return &it->second;
    if (full_ || !add(cp)) return nullptr;
    // A label's text adds its glyphs one by one: the texture takes the
    // pixels once, when it is drawn.
    textureBehind_ = true;
    // The map keeps its elements in place when it grows, so this pointer outlives later additions.
    return &glyphs_[cp];
}

int GlyphAtlas::kerning(uint32_t previous, uint32_t next) const {
    return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(font_), previous, next);
}

}  // namespace engine
