#pragma once
// Where the asset generator packed each picture: atlas/atlas.tsv under the
// asset root maps a picture's path to its atlas page and its rectangle there
// (x, y of its top-left corner, width, height, in pixels) and, for a picture
// whose pixels are all one colour, that colour (RRGGBBAA), and for a big
// picture with much transparent area the parts to fill (rectangles in its
// pixels, top-left origin, outside which nothing shows). Read once per
// asset root; pictures it does not name stay textures of their own. The
// pictures it names ship only as their pages: their sizes come from here.

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

struct AtlasRegion {
    std::string page;  // asset path of the page picture
    int x = 0, y = 0, width = 0, height = 0;
    // Every pixel is `colour` (unpremultiplied).
    bool flat = false;
    Color4B colour;
    // Empty: the whole picture is filled.
    std::vector<Rect> parts;
};

class AtlasMap {
  public:
    static constexpr const char* kPath = "atlas/atlas.tsv";
    // The region of a picture, or null when it is not packed.
    static const AtlasRegion* find(const std::string& picture);
    // Number of pictures the map knows under the current asset root.
    static size_t size();
    // Every picture the map knows, sorted.
    static std::vector<std::string> pictures();
    // Forgets the map (read again on the next find).
    static void reset();
};

}  // namespace engine
