/*
 * Turns atlas text into pages and regions with texture coordinates, and holds a reference to each
 * loaded page texture. parse() first reads line by line: a line without a colon names a page or a
 * region, and one with a colon sets a property of the latest of them. A second pass then fetches
 * textures, fills in absent sizes and computes coordinates, which need the final page sizes.
 * load() reads the file and passes its folder on to parse(). Each retain in parse() is paired with
 * a release in releaseTextures(), so code that drops or replaces pages_ must call that first.
 */
#include "engine/skeleton/Atlas.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine::skeleton {
namespace {

// Stripping '\r' lets files with Windows line ends parse alike. A blank string ends with b == e
// and gives an empty one.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// No page picture is larger than this, so no position or size in an atlas is
// either; the limit keeps every sum of two of them inside an int.
constexpr long kLargestNumber = 1 << 16;

// "2, 4" -> {2, 4}; false when a field is not a whole number within
// ±kLargestNumber.
bool parseInts(const std::string& value, std::vector<int>& out) {
    out.clear();
    std::stringstream ss(value);
    std::string field;
    while (std::getline(ss, field, ',')) {
        field = trim(field);
        if (field.empty()) return false;
        char* end = nullptr;
        // strtol sets errno on overflow but does not reset it, so an older ERANGE would make a
        // good number fail.
        errno = 0;
        // The whole field must be used up: for "12px" end stops at 'p' and the value is refused.
        long n = std::strtol(field.c_str(), &end, 10);
        if (*end != '\0' || errno == ERANGE || n < -kLargestNumber || n > kLargestNumber)
            return false;
        out.push_back(static_cast<int>(n));
    }
    // An empty value yields no field, so the loop has nothing to refuse and this check does it.
    return !out.empty();
}

}  // namespace

Atlas::Atlas(Atlas&& other) noexcept
    : pages_(std::move(other.pages_)), regions_(std::move(other.regions_)) {
    // The texture references now belong to this atlas; a page left in the other one would be
    // released a second time by its destructor.
    other.pages_.clear();
    other.regions_.clear();
}

Atlas& Atlas::operator=(Atlas&& other) noexcept {
    if (this != &other) {
        releaseTextures();
        pages_ = std::move(other.pages_);
        regions_ = std::move(other.regions_);
        other.pages_.clear();
        other.regions_.clear();
    }
    return *this;
}

Atlas::~Atlas() {
    releaseTextures();
}

void Atlas::releaseTextures() {
    for (AtlasPage& p : pages_) {
        // Null when the page was parsed without textures, or when parsing failed before the second
        // pass. Nulling it below makes a repeated call harmless.
        if (p.texture) p.texture->release();
        p.texture = nullptr;
    }
}

bool Atlas::parse(const std::string& text, const std::string& directory, bool loadTextures,
                  std::string& error) {
    // The old contents go first, even if the new text turns out to be bad. After a failure the
    // entries read so far remain, without textures or coordinates.
    releaseTextures();
    pages_.clear();
    regions_.clear();
    std::stringstream in(text);
    std::string raw;
    bool expectPage = true;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    std::vector<int> v;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty()) {
            // A blank line ends the page's block, so the next name starts a new page: "a.png",
            // "leaf", blank, "b.png" gives page 0, a region on it, then page 1.
            expectPage = true;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                AtlasPage page;
                page.name = line;
                page.picture = directory.empty() ? line : directory + "/" + line;
                pages_.push_back(std::move(page));
                expectPage = false;
            } else {
                AtlasRegion region;
                region.name = line;
                // An index, not a pointer, since pages_ may move its elements as it grows.
                region.page = static_cast<int>(pages_.size()) - 1;
                regions_.push_back(std::move(region));
            }
            continue;
        }
        if (pages_.empty()) return fail("a property before the first page name");
        expectPage = false;
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        // Properties go to the page until its first region is named. Just after "b.png" the last
        // region still has page 0 while the newest page is 1, so "size:" sets the page and not
        // that region.
        const bool onPage =
            regions_.empty() || regions_.back().page != static_cast<int>(pages_.size()) - 1;
        if (onPage) {
            AtlasPage& page = pages_.back();
            if (key == "size") {
                if (!parseInts(value, v) || v.size() != 2 || v[0] <= 0 || v[1] <= 0)
                    return fail("bad page size '" + value + "'");
                page.width = v[0];
                page.height = v[1];
            }
            // format, filter, repeat, pma, scale: nothing to do for drawing.
            continue;
        }
        AtlasRegion& r = regions_.back();
        if (key == "rotate") {
            if (value == "true" || value == "90") {
                r.rotate = true;
            } else if (value == "false" || value == "0") {
                r.rotate = false;
            } else {
                return fail("unsupported rotate '" + value + "'");
            }
            continue;
        }
        if (key == "xy" || key == "size" || key == "orig" || key == "offset" || key == "index" ||
            key == "bounds" || key == "offsets") {
            if (!parseInts(value, v)) return fail("bad " + key + " '" + value + "'");
            // The count is checked before v is indexed below: one number for index, four for
            // bounds and offsets, two for the rest.
            const size_t want = key == "index" ? 1 : (key == "bounds" || key == "offsets") ? 4 : 2;
            if (v.size() != want) return fail("bad " + key + " '" + value + "'");
            // Positions and sizes in the page are never negative.
            const bool inPage = key == "xy" || key == "size" || key == "orig" || key == "bounds";
            for (size_t i = 0; inPage && i < v.size(); ++i)
                if (v[i] < 0) return fail("bad " + key + " '" + value + "'");
            if (key == "xy") {
                r.x = v[0], r.y = v[1];
            } else if (key == "size") {
                r.width = v[0], r.height = v[1];
            } else if (key == "orig") {
                r.originalWidth = v[0], r.originalHeight = v[1];
            } else if (key == "offset") {
                r.offsetX = v[0], r.offsetY = v[1];
            } else if (key == "index") {
                r.index = v[0];
            } else if (key == "bounds") {
                r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
            } else {
                r.offsetX = v[0], r.offsetY = v[1], r.originalWidth = v[2], r.originalHeight = v[3];
            }
        }
        // Other keys (split, pad) are not needed for region attachments.
    }
    if (pages_.empty()) return fail("no page");

    for (AtlasPage& page : pages_) {
        if (loadTextures) {
            page.texture = TextureCache::get(page.picture);
            page.texture->retain();
            // A size given in the atlas wins over the picture's own, as the region positions are
            // measured in the atlas's units.
            if (page.width <= 0 || page.height <= 0) {
                page.width = page.texture->width();
                page.height = page.texture->height();
            }
        }
        // Without a size line or a usable picture size, 1 keeps the divisions below from dividing
        // by zero.
        if (page.width <= 0 || page.height <= 0) page.width = page.height = 1;
    }
    for (AtlasRegion& r : regions_) {
        // No original size was given, so the region counts as untrimmed.
        if (r.originalWidth == 0 && r.originalHeight == 0) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        const AtlasPage& page = pages_[static_cast<size_t>(r.page)];
        // The size is that of the upright picture, so a turned region swaps its sides in the page.
        // One of 16 by 8 at (20, 10) on a 64 by 64 page covers 8 across and 16 down: u2 = 28/64,
        // v2 = 26/64.
        const int pw = r.rotate ? r.height : r.width;
        const int ph = r.rotate ? r.width : r.height;
        r.u = static_cast<float>(r.x) / static_cast<float>(page.width);
        r.v = static_cast<float>(r.y) / static_cast<float>(page.height);
        r.u2 = static_cast<float>(r.x + pw) / static_cast<float>(page.width);
        r.v2 = static_cast<float>(r.y + ph) / static_cast<float>(page.height);
    }
    return true;
}

bool Atlas::load(const std::string& assetName, std::string& error) {
    std::vector<unsigned char> bytes;
    const std::string path = FileUtils::fullPath(assetName);
    if (path.empty() || !FileUtils::readFile(path, bytes)) {
        FileUtils::reportMissing(assetName);
        error = "missing";
        return false;
    }
    // "skeleton/rig.atlas" gives "skeleton", so the page "rig.png" becomes "skeleton/rig.png". A
    // name without a slash leaves page names unprefixed.
    const size_t slash = assetName.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : assetName.substr(0, slash);
    std::string why;
    if (!parse(std::string(bytes.begin(), bytes.end()), dir, true, why)) {
        error = "malformed (" + why + ")";
        return false;
    }
    return true;
}

// The first region wins when a name occurs twice. The pointer leads into regions_, so parsing
// again or assigning to this atlas invalidates it.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine::skeleton
