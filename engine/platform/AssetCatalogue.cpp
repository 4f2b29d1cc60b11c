/*
 * The atlas map is asked first, so a packed picture needs no file.
 */
#include "engine/platform/AssetCatalogue.h"

#include "engine/platform/AtlasMap.h"
#include "engine/platform/FileUtils.h"

namespace engine {

bool AssetCatalogue::has(const std::string& picture) {
    return AtlasMap::find(picture) || FileUtils::assetExists(picture);
}

}  // namespace engine
