#pragma once
// Reads a picture's pixel size from its file header (PNG or JPEG) without
// decoding it; headless runs size their sprites this way.

#include <string>

namespace engine {

struct ImageInfo {
    int width = 0;
    int height = 0;
};

// Larger pictures than this a side are refused (no GPU we run on takes them).
constexpr int kMaxImageSide = 16384;

// False when the file is missing, is not a PNG or JPEG it understands, or its
// size is 0 or over kMaxImageSide; `why` (when given) then says which.
bool readImageInfo(const std::string& path, ImageInfo& info, std::string* why = nullptr);

}  // namespace engine
