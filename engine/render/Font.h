#pragma once
// TrueType fonts: measuring text for layout (works in headless runs) and,
// when a renderer is present, rasterising it into a texture.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Fonts {
  public:
    // Size in pixels of one line of text; a font that cannot be opened is
    // logged once and measured with an estimate.
    static Size measure(const std::string& font, float size, const std::string& text);
    static float lineHeight(const std::string& font, float size);
    // White text with alpha coverage, RGBA, `width` × `height`, rows top first.
    static bool render(const std::string& font, float size, const std::string& text, int& width,
                       int& height, std::vector<uint8_t>& rgba);
    static void closeAll();
};

}  // namespace engine
