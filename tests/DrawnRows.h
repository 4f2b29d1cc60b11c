#pragma once
// Where a generated picture's drawing lies inside it: the first and last
// rows and columns whose alpha reaches a threshold, read from the atlas page
// it was packed into (or its own file). Lets a test state how pictures that
// are drawn together meet (a bowl's back rim on its front rim, a bit inside
// its window) without knowing how the generator drew them.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/gl/PictureDecoder.h"
#include "engine/platform/AtlasMap.h"
#include "engine/platform/FileUtils.h"

namespace testing_support {

struct DrawnRows {
    bool found = false;
    int width = 0, height = 0;
    // Pixels, rows from the top; -1 when nothing is drawn.
    int top = -1, bottom = -1, left = -1, right = -1;
    // Rows of ink (from the top) in column x.
    int topInColumn(int x) const;
    std::vector<unsigned char> alpha;  // width × height, rows top first
};

inline int DrawnRows::topInColumn(int x) const {
    for (int y = 0; y < height; ++y)
        if (alpha[static_cast<size_t>(y * width + x)]) return y;
    return -1;
}

// The run's asset root must be set (read it after a game run).
inline DrawnRows drawnRows(const std::string& picture, int alphaAtLeast = 128) {
    DrawnRows ink;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::string file = picture;
    if (const engine::AtlasRegion* r = engine::AtlasMap::find(picture)) {
        file = r->page;
        x0 = r->x, y0 = r->y, w = r->width, h = r->height;
    }
    engine::gl::PictureDecoder decoder(0);
    const std::string path = engine::FileUtils::fullPath(file);
    decoder.request(path);
    const engine::gl::DecodedPicture p = decoder.take(path);
    if (!p.ok) return ink;
    if (w == 0) w = p.width, h = p.height;
    ink.found = true;
    ink.width = w, ink.height = h;
    ink.alpha.assign(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char a =
                p.rgba[static_cast<size_t>(((y0 + y) * p.width + x0 + x) * 4 + 3)];
            if (a < alphaAtLeast) continue;
            ink.alpha[static_cast<size_t>(y * w + x)] = 1;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
        }
    return ink;
}

// A picture's pixel row (from its top) as a screen y, and a column as x, for
// a node as `node NAME` answers it (unrotated).
inline float screenY(const nlohmann::json& node, int row) {
    const auto& b = node["box"];
    return b[1].get<float>() + b[3].get<float>() - row * node["scale_y"].get<float>();
}
inline float screenX(const nlohmann::json& node, int column) {
    return node["box"][0].get<float>() + column * node["scale_x"].get<float>();
}

// A bowl drawn in two halves (`back`: its far rim and inside, `front`: its
// near side) meets at one rim: the front half's top edge cuts through the
// back half, whose far side of the rim rises above it and whose inside goes
// down behind it, and both are as wide. Gives the two halves' ink for more
// checks; call it inside ASSERT_NO_FATAL_FAILURE.
inline void expectOneRim(const nlohmann::json& back, const nlohmann::json& front,
                         DrawnRows& backInk, DrawnRows& frontInk) {
    backInk = drawnRows(back["picture"]);
    frontInk = drawnRows(front["picture"]);
    ASSERT_TRUE(backInk.found && frontInk.found);
    ASSERT_GE(backInk.top, 0);
    ASSERT_GE(frontInk.top, 0);
    const float frontTop = screenY(front, frontInk.top);
    EXPECT_GT(screenY(back, backInk.top), frontTop + 10);
    EXPECT_LT(screenY(back, backInk.bottom), frontTop - 10);
    EXPECT_LE(std::abs(screenX(back, backInk.left) - screenX(front, frontInk.left)), 4);
    EXPECT_LE(std::abs(screenX(back, backInk.right) - screenX(front, frontInk.right)), 4);
}

}  // namespace testing_support
