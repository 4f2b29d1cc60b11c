#pragma once
// Which pictures the game can draw under the current asset root: one packed
// into an atlas page (the atlas map names it; its own file is not shipped)
// or one shipped as a file of its own. Scenes ask it to choose a fallback
// picture; a question about a file as such (a sound, a font) goes to
// FileUtils::assetExists.

#include <string>

namespace engine {

class AssetCatalogue {
  public:
    // True when the atlas map names the picture or the asset folder holds it.
    static bool has(const std::string& picture);
};

}  // namespace engine
