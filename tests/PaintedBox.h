#pragma once
// Where on the screen a sprite's picture is painted: the box of its pixels
// that are not see-through, from the asset generator's original of the
// picture (its work folder) and the sprite's screen box as the script
// driver's `node` reports it. For rules such as "a station's rim shows whole
// on the screen" or "no food is painted under its plate", which the sprite's
// own box (its whole picture, see-through margins and all) cannot tell.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/gl/PictureDecoder.h"

namespace testing_support {

struct ScreenBox {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// The generator's original of a packed or shipped picture; empty when this
// build has none (prebuilt assets).
inline std::string originalOf(const std::string& picture) {
    namespace fs = std::filesystem;
    for (const fs::path& dir : {fs::path(TOVRIKA_ASSET_WORK_DIR), fs::path(TOVRIKA_ASSET_DIR)})
        if (fs::exists(dir / picture)) return (dir / picture).string();
    return "";
}

// The painted box of an unrotated sprite `node` (a driver `node` answer), or
// nothing when its picture's original is not in this build.
inline std::optional<ScreenBox> paintedBox(const nlohmann::json& node, int alphaAbove = 40) {
    const std::string file = originalOf(node.at("picture").get<std::string>());
    if (file.empty()) return std::nullopt;
    engine::gl::PictureDecoder decoder(0);
    decoder.request(file);
    const engine::gl::DecodedPicture d = decoder.take(file);
    if (!d.ok || d.width <= 0 || d.height <= 0) return std::nullopt;
    int x0 = d.width, y0 = d.height, x1 = -1, y1 = -1;  // pixel rows run down
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (d.rgba[(static_cast<size_t>(y) * d.width + x) * 4 + 3] > alphaAbove) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    const auto& b = node.at("box");
    const float bx = b[0], by = b[1], bw = b[2], bh = b[3];
    if (x1 < 0) return ScreenBox{bx, by, bx, by};
    const float sx = bw / static_cast<float>(d.width), sy = bh / static_cast<float>(d.height);
    return ScreenBox{
        bx + static_cast<float>(x0) * sx, by + static_cast<float>(d.height - 1 - y1) * sy,
        bx + static_cast<float>(x1 + 1) * sx, by + static_cast<float>(d.height - y0) * sy};
}

}  // namespace testing_support
