#pragma once
// Where a picture actually shows on screen: the box of its pixels that are
// not (almost) transparent, read from the atlas page the generator packed it
// into, taken to the screen through the box the script driver gives for its
// node (`node NAME` answers "picture", "box" and "rotation"; a node turned
// by quarter turns is followed). For checks such as "the door is drawn
// inside the fridge" that a node's box alone cannot make.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gl/PngRowReader.h"

namespace testing_support {

// A box in screen units, origin bottom-left.
struct InkBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty = true;
    bool inside(const InkBox& o, float slack = 0) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
    bool overlaps(const InkBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

inline std::string describe(const InkBox& b) {
    char s[96];
    std::snprintf(s, sizeof s, "[%.1f..%.1f] x [%.1f..%.1f]", b.left, b.right, b.bottom, b.top);
    return s;
}

class PictureInk {
  public:
    explicit PictureInk(std::string assetDir) : root_(std::move(assetDir)) {}

    // The inked box of `picture` in its own pixels (top-left origin), as
    // fractions of its size: {left, top, right, bottom}. Empty when the
    // picture is not packed or shows nothing.
    std::vector<float> fractions(const std::string& picture) {
        auto it = cache_.find(picture);
        if (it != cache_.end()) return it->second;
        std::vector<float> f = measure(picture);
        cache_[picture] = f;
        return f;
    }

    // The inked box of a node as the driver described it; `turnedBy` is the
    // rotation of its parents (the driver gives the node's own).
    InkBox onScreen(const nlohmann::json& node, double turnedBy = 0) {
        InkBox b;
        if (!node.value("found", false)) return b;
        const std::vector<float> f = fractions(node["picture"].get<std::string>());
        if (f.empty()) return b;
        const float x = node["box"][0], y = node["box"][1], w = node["box"][2], h = node["box"][3];
        // Quarter turns only (positive turns clockwise); f is {left, top, right, bottom}.
        const int quarter =
            ((int(std::lround((node.value("rotation", 0.0) + turnedBy) / 90)) % 4) + 4) % 4;
        switch (quarter) {
            case 0:
                b = {x + f[0] * w, y + h - f[3] * h, x + f[2] * w, y + h - f[1] * h, false};
                break;
            case 1:  // the picture's top to the right, its right side down
                b = {x + (1 - f[3]) * w, y + (1 - f[2]) * h, x + (1 - f[1]) * w, y + (1 - f[0]) * h,
                     false};
                break;
            case 2:
                b = {x + (1 - f[2]) * w, y + f[1] * h, x + (1 - f[0]) * w, y + f[3] * h, false};
                break;
            default:  // the picture's top to the left, its right side up
                b = {x + f[1] * w, y + f[0] * h, x + f[3] * w, y + f[2] * h, false};
                break;
        }
        return b;
    }

  private:
    std::vector<float> measure(const std::string& picture) {
        std::ifstream map(root_ + "/atlas/atlas.tsv");
        for (std::string line; std::getline(map, line);) {
            std::istringstream in(line);
            std::string name, page;
            int x = 0, y = 0, w = 0, h = 0;
            if (!(in >> name >> page >> x >> y >> w >> h) || name != picture) continue;
            const std::vector<unsigned char>& rgba = page_(page);
            if (rgba.empty()) return {};
            int l = w, t = h, r = -1, btm = -1;
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px) {
                    const size_t i = (size_t(y + py) * pageWidth_[page] + size_t(x + px)) * 4;
                    if (rgba[i + 3] < 24) continue;
                    l = std::min(l, px), r = std::max(r, px);
                    t = std::min(t, py), btm = std::max(btm, py);
                }
            if (r < 0) return {};
            return {float(l) / w, float(t) / h, float(r + 1) / w, float(btm + 1) / h};
        }
        return {};
    }
    const std::vector<unsigned char>& page_(const std::string& page) {
        auto it = pages_.find(page);
        if (it != pages_.end()) return it->second;
        std::vector<unsigned char>& rgba = pages_[page];
        engine::gl::PngRowReader reader;
        std::string error;
        if (reader.open(root_ + "/" + page, error)) {
            rgba.resize(size_t(reader.width()) * reader.height() * 4);
            pageWidth_[page] = reader.width();
            while (!reader.done())
                if (!reader.readRows(rgba, 256, error)) {
                    rgba.clear();
                    break;
                }
        }
        return rgba;
    }

    std::string root_;
    std::map<std::string, std::vector<float>> cache_;
    std::map<std::string, std::vector<unsigned char>> pages_;
    std::map<std::string, int> pageWidth_;
};

}  // namespace testing_support
