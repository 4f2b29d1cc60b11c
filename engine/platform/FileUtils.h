#pragma once
// Where the game's assets live and how their names become file paths.
// Asset names are relative ("gfx/SceneMenu/BG.jpg"); a name that is absolute
// or climbs out of the asset root with ".." is refused.

#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static void setAssetRoot(const std::string& dir);
    static const std::string& assetRoot();
    // Full path of an asset, or "" when the name is not a safe relative path.
    static std::string fullPath(const std::string& name);
    // True for a file under the asset root. A picture packed into an atlas
    // page ships no file of its own: whether a picture can be drawn is
    // AssetCatalogue::has.
    static bool assetExists(const std::string& name);
    static bool readFile(const std::string& path, std::vector<unsigned char>& out);
    // Logs "Missing asset: NAME" the first time a name cannot be opened.
    static void reportMissing(const std::string& name);
    static bool isFile(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Directory of the running executable.
    static std::string executableDir();
};

}  // namespace engine
