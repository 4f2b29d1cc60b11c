#pragma once
// Reads a picture's pixel size from its file header (PNG or JPEG) without
// decoding it; headless runs size their sprites this way.

#include <string>

namespace engine {

struct ImageInfo {
    int width = 0;
    int height = 0;
};

// False when the file is missing or not a PNG/JPEG it understands.
bool readImageInfo(const std::string& path, ImageInfo& info);

}  // namespace engine
