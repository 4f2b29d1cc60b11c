#pragma once
// A texture atlas in the libgdx text format that skeleton exporters write
// next to the skeleton: one or more pages (a picture each), every page
// followed by its regions.
//
//   Pet3.png
//   size: 512,256
//   format: RGBA8888
//   filter: Linear,Linear
//   repeat: none
//   head
//     rotate: false
//     xy: 2, 2
//     size: 272, 214
//     orig: 272, 214
//     offset: 0, 0
//     index: -1
//
// Pixel positions are measured from the page's top-left corner. A region
// with `rotate: true` is stored turned 90° counter-clockwise in the page;
// its size, orig and offset are those of the upright picture. The newer
// `bounds:` / `offsets:` lines are read as well.

#include <string>
#include <vector>

namespace engine {

class Texture;

namespace skeleton {

struct AtlasPage {
    std::string name;     // picture file name as written in the atlas
    std::string picture;  // asset name of the picture (next to the atlas)
    int width = 0;        // from `size:`, else the picture's own size
    int height = 0;
    Texture* texture = nullptr;  // retained while the atlas lives
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0;           // top-left in the page, pixels
    int width = 0, height = 0;  // packed (upright) size
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;  // packed picture inside the original, from bottom-left
    bool rotate = false;
    int index = -1;
    // Texture coordinates of the region's page rectangle (v = 0 at the top).
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

class Atlas {
  public:
    Atlas() = default;
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    Atlas(Atlas&& other) noexcept;
    Atlas& operator=(Atlas&& other) noexcept;
    ~Atlas();

    // Parses atlas text. `directory` is the asset folder of the atlas file
    // ("spine"); page pictures are looked up there. With `loadTextures`
    // each page picture is fetched from the texture cache. Returns false and
    // sets `error` on text that is not an atlas.
    bool parse(const std::string& text, const std::string& directory, bool loadTextures,
               std::string& error);
    // Reads and parses an atlas asset. On failure `error` says why
    // ("missing", "malformed (line 3: ...)"); a missing file is also
    // reported through FileUtils::reportMissing.
    bool load(const std::string& assetName, std::string& error);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    const AtlasRegion* findRegion(const std::string& name) const;

  private:
    void releaseTextures();
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace skeleton
}  // namespace engine
