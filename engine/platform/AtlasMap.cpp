/*
 * Parses the tab-separated atlas map into one function-local static table and answers lookups from
 * it. Each query passes through current(), which reads the file when nothing has been read yet or
 * the asset root has changed; reset() forces a new read. A reload clears the table, so a pointer
 * returned by find() is good only until the next reload or reset.
 */
#include "engine/platform/AtlasMap.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {
struct Loaded {
    std::string root;
    bool read = false;
    std::unordered_map<std::string, AtlasRegion> regions;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

// "x,y,w,h;x,y,w,h..." within a width × height picture; false (and no
// parts) when any is malformed or reaches out of the picture.
bool readParts(const std::string& text, int width, int height, std::vector<Rect>& out) {
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ';');) {
        int x = 0, y = 0, w = 0, h = 0;
        char c1 = 0, c2 = 0, c3 = 0;
        std::istringstream p(part);
        // Both corners are checked by subtraction, since x + w could overflow for huge numbers. In
        // an 8 × 8 picture "0,0,9,9" is refused: 0 > 8 - 9. Only white space may follow the last
        // number.
        if (!(p >> x >> c1 >> y >> c2 >> w >> c3 >> h) || c1 != ',' || c2 != ',' || c3 != ',' ||
            !(p >> std::ws).eof() || x < 0 || y < 0 || w <= 0 || h <= 0 || x > width - w ||
            y > height - h) {
            out.clear();
            return false;
        }
        out.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h));
    }
    return !out.empty();
}

const Loaded& current() {
    Loaded& l = loaded();
    // The flag is needed besides the root: an empty asset root would otherwise match a table that
    // was never read.
    if (l.read && l.root == FileUtils::assetRoot()) return l;
    l.regions.clear();
    // Marked as read before the file is looked for, so a missing map is not sought again on each
    // query.
    l.read = true;
    l.root = FileUtils::assetRoot();
    const std::string path = FileUtils::fullPath(AtlasMap::kPath);
    if (path.empty() || !FileUtils::isFile(path)) return l;  // no atlases: single textures
    std::ifstream in(path);
    int lineNo = 0;
    // A damaged map is told in one line: how many lines are bad, and the first.
    int badLines = 0;
    std::string firstBad;
    // Counts each complaint but builds text only for the first, cut to 80 characters.
    auto bad = [&](const std::string& line, const char* what) {
        if (badLines++ > 0) return;
        constexpr size_t kShown = 80;
        firstBad = "line " + std::to_string(lineNo) + " (\"" + line.substr(0, kShown) +
                   (line.size() > kShown ? "..." : "") + "\") " + what;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream f(line);
        std::string picture;
        AtlasRegion r;
        // Page and rectangle are required. A line that fails here adds no region, while the faults
        // found further down only drop the optional field.
        if (!std::getline(f, picture, '\t') || !std::getline(f, r.page, '\t') ||
            !(f >> r.x >> r.y >> r.width >> r.height) || r.width <= 0 || r.height <= 0 || r.x < 0 ||
            r.y < 0) {
            bad(line, "is malformed; its picture stays a texture of its own");
            continue;
        }
        // Optional fields: the one colour of every pixel ("-": none), then
        // the parts to fill.
        std::string colour, parts;
        // With no colour field this read fails and leaves the stream failed, so the read of the
        // parts below is skipped too. A line that has parts but no colour therefore needs the "-".
        if (f >> colour && colour != "-") {
            if (colour.size() == 8 &&
                colour.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
                const unsigned long rgba = std::stoul(colour, nullptr, 16);
                r.flat = true;
                // Each cast keeps the low byte: ff0000ff gives red 255, green 0, blue 0, alpha
                // 255.
                r.colour = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                            static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
            } else {
                bad(line,
                    "has a colour that is not RRGGBBAA; its picture is drawn from its pixels");
            }
        }
        // The parts are read up to the next white space, so the list holds no blanks. On failure
        // readParts leaves r.parts empty, which means the whole picture.
        if (f >> parts && !readParts(parts, r.width, r.height, r.parts))
            bad(line, "has parts that do not fit its picture; it is filled whole");
        // When a picture is named twice, the later line wins.
        l.regions[picture] = std::move(r);
    }
    if (badLines > 0)
        log("Atlas map %s has %d bad line%s; the first: %s", path.c_str(), badLines,
            badLines == 1 ? "" : "s", firstBad.c_str());
    return l;
}
}  // namespace

const AtlasRegion* AtlasMap::find(const std::string& picture) {
    const Loaded& l = current();
    auto it = l.regions.find(picture);
    return it == l.regions.end() ? nullptr : &it->second;
}

size_t AtlasMap::size() {
    return current().regions.size();
}

std::vector<std::string> AtlasMap::pictures() {
    std::vector<std::string> out;
    for (const auto& [picture, r] : current().regions) out.push_back(picture);
    // The hash table has no dependable order; sorting gives the same list each time.
    std::sort(out.begin(), out.end());
    return out;
}

void AtlasMap::reset() {
    loaded() = Loaded{};
}

}  // namespace engine
