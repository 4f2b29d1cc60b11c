// Every file in the asset catalogue opens with the engine's own loaders:
// pictures with the size the catalogue promises, sounds that decode, fonts
// that load, skeletons with the animations the scenes play. The pictures
// packed into atlas pages ship only as their pages: their originals are in
// the generator's work folder beside the asset folder, and are read from
// there to check the pages.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/CustomVar.h"
#include "engine/base/Log.h"
#include "engine/gl/GLTextures.h"
#include "engine/platform/AtlasMap.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace fs = std::filesystem;

namespace {

// One row of the catalogue. Width and height stay 0 for a row that gives no numbers.
struct Entry {
    std::string path, kind;
    int width = 0, height = 0;
};

// Reads the list from the source tree, not the copy in the asset folder, so generated files are
// held against the source list. A file that cannot be opened gives an empty list, which the count
// check in SetUp turns into a failure.
std::vector<Entry> readCatalogue() {
    std::vector<Entry> entries;
    std::ifstream in(fs::path(TOVRIKA_SOURCE_DIR) / "tools" / "catalogue.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        Entry e;
        // Columns split at any whitespace, so a path cannot contain a space, and whatever follows
        // the height is ignored.
        f >> e.path >> e.kind >> e.width >> e.height;
        entries.push_back(e);
    }
    return entries;
}

class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(fs::path(TOVRIKA_ASSET_DIR) / "catalogue.tsv"))
            GTEST_SKIP() << "assets were not generated in this build";
        engine::FileUtils::setAssetRoot(TOVRIKA_ASSET_DIR);
        entries = readCatalogue();
        ASSERT_GT(entries.size(), 600u);
    }
    // Where the generator made a catalogued file: the work folder for a
    // picture packed into a page, else the asset folder.
    static std::string madeAt(const std::string& path) {
        if (!engine::AtlasMap::find(path)) return engine::FileUtils::fullPath(path);
        return (fs::path(TOVRIKA_ASSET_WORK_DIR) / path).string();
    }
    std::vector<Entry> entries;
};

}  // namespace

TEST_F(CatalogueTest, PicturesHaveTheSizesTheCataloguePromises) {
    int pictures = 0;
    for (const Entry& e : entries) {
        if (e.kind != "png" && e.kind != "jpg") continue;
        ++pictures;
        engine::ImageInfo info;
        ASSERT_TRUE(engine::readImageInfo(madeAt(e.path), info)) << e.path;
        EXPECT_EQ(info.width, e.width) << e.path;
        EXPECT_EQ(info.height, e.height) << e.path;
    }
    EXPECT_GT(pictures, 500);
}

TEST_F(CatalogueTest, SoundsDecodeAndFontsLoad) {
    // SDL picks its audio driver when the subsystem starts, so this must come first; the dummy
    // driver needs no sound card.
    ASSERT_EQ(SDL_setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Mix_LoadWAV converts each sound to the format of the opened device, so the device must be
    // open before the loop.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_OGG);
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    for (const Entry& e : entries) {
        const std::string full = engine::FileUtils::fullPath(e.path);
        if (e.kind == "ogg") {
            Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
            EXPECT_NE(chunk, nullptr) << e.path << ": " << Mix_GetError();
            if (chunk) {
                // alen is the length of the decoded audio in bytes; 0 would mean a file that
                // opened but held no sound.
                EXPECT_GT(chunk->alen, 0u) << e.path;
                Mix_FreeChunk(chunk);
            }
        } else if (e.kind == "ttf") {
            TTF_Font* font = TTF_OpenFont(full.c_str(), 30);
            EXPECT_NE(font, nullptr) << e.path;
            if (font) TTF_CloseFont(font);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(CatalogueTest, SkeletonsNameTheAnimationsTheScenesPlay) {
    std::vector<std::string> lines;
    // Collects what the engine logs during loading and keeps the former sink, to be put back at
    // the end.
    auto sink = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    struct Want {
        std::string name;
        std::vector<std::string> animations;
    };
    std::vector<Want> wanted{{"CharaMenu", {"CharaMenuIdle", "CharaMenuAuto", "CharaMenuKlik"}}};
    for (int pet = 0; pet < CustomVar::kPetCount; ++pet) {
        // The number comes from urutanPet, not from the loop index: a value of 3 gives the
        // skeleton Pet3 with Pet3Idle, Pet3Makan, Pet3Senang and Pet3Marah.
        const std::string n = "Pet" + std::to_string(CustomVar::urutanPet[pet]);
        wanted.push_back({n, {n + "Idle", n + "Makan", n + "Senang", n + "Marah"}});
    }
    for (const Want& w : wanted) {
        auto* s = engine::SkeletonAnimation::createWithJsonFile("spine/" + w.name + ".json",
                                                                "spine/" + w.name + ".atlas", 1);
        // Holds a reference for the length of the checks; the release below balances it.
        s->retain();
        EXPECT_FALSE(s->isEmpty()) << w.name;
        for (const std::string& a : w.animations) EXPECT_TRUE(s->hasAnimation(a)) << a;
        s->release();
    }
    // The sink refers to the local lines, so it has to be replaced before this function returns.
    // After that, each line logged while loading counts as a failure.
    engine::setLogSink(std::move(sink));
    for (const auto& l : lines) ADD_FAILURE() << l;
}

TEST_F(CatalogueTest, EveryFileTheGeneratorMadeIsInTheCatalogue) {
    std::set<std::string> listed;
    for (const Entry& e : entries) listed.insert(e.path);
    for (const auto& f : fs::recursive_directory_iterator(TOVRIKA_ASSET_DIR)) {
        if (!f.is_regular_file()) continue;
        const std::string rel = fs::relative(f.path(), TOVRIKA_ASSET_DIR).string();
        // The catalogue itself, the fonts' licences and the atlases (checked
        // against their map below).
        if (rel == "catalogue.tsv" || rel.rfind("atlas/", 0) == 0 ||
            (rel.rfind("fonts/", 0) == 0 && rel.find("-LICENSE.txt") != std::string::npos))
            continue;
        EXPECT_TRUE(listed.count(rel)) << rel << " is generated but not catalogued";
    }
}

// The asset folder is what the game ships: a packed picture is drawn from its
// page, so its original is not there (only in the work folder), and neither
// is the generator's cache.
TEST_F(CatalogueTest, NoPackedPictureShipsItsOriginal) {
    engine::AtlasMap::reset();
    ASSERT_GT(engine::AtlasMap::size(), 500u);
    int shippedPictures = 0;
    for (const auto& f : fs::recursive_directory_iterator(TOVRIKA_ASSET_DIR)) {
        if (!f.is_regular_file()) continue;
        const std::string rel = fs::relative(f.path(), TOVRIKA_ASSET_DIR).string();
        EXPECT_EQ(engine::AtlasMap::find(rel), nullptr) << rel << " is packed, yet ships";
        EXPECT_NE(f.path().filename(), ".asset-cache.json") << rel;
        shippedPictures += rel.rfind("gfx/", 0) == 0;
    }
    // The JPEG backgrounds stay files of their own.
    EXPECT_GT(shippedPictures, 0);
    for (const std::string& picture : engine::AtlasMap::pictures())
        EXPECT_TRUE(fs::is_regular_file(fs::path(TOVRIKA_ASSET_WORK_DIR) / picture))
            << picture << " is not in the work folder " TOVRIKA_ASSET_WORK_DIR;
}

// Every picture of gfx/ is packed into an atlas page: its rectangle lies on the
// page, holds exactly the picture's pixels, repeats its edge pixels outwards
// (so linear filtering never reaches a neighbour) and overlaps no other
// picture's cell; the engine draws the picture from there.
TEST_F(CatalogueTest, AtlasMapPlacesEveryPictureOnAPageWithItsOwnPixels) {
    constexpr int kExtrude = 2;
    engine::AtlasMap::reset();
    struct Page {
        int w = 0, h = 0;
        std::vector<unsigned char> px;
        std::vector<engine::Rect> cells;
    };
    std::map<std::string, Page> pages;
    int packed = 0, flat = 0, withParts = 0;
    for (const Entry& e : entries) {
        if (e.kind != "png" || e.path.rfind("gfx/", 0) != 0) continue;
        const engine::AtlasRegion* r = engine::AtlasMap::find(e.path);
        ASSERT_NE(r, nullptr) << e.path << " is not in the atlas map";
        ++packed;
        EXPECT_EQ(r->page.rfind("atlas/", 0), 0u) << r->page;
        ASSERT_EQ(r->width, e.width) << e.path;
        ASSERT_EQ(r->height, e.height) << e.path;
        Page& page = pages[r->page];
        std::string error;
        if (page.px.empty()) {
            ASSERT_TRUE(engine::gl::loadPicture(engine::FileUtils::fullPath(r->page), page.w,
                                                page.h, page.px, error))
                << r->page << ": " << error;
        }
        ASSERT_LE(page.w, 2048);
        ASSERT_LE(page.h, 2048);
        ASSERT_GE(r->x, kExtrude) << e.path;
        ASSERT_GE(r->y, kExtrude) << e.path;
        ASSERT_LE(r->x + r->width + kExtrude, page.w) << e.path;
        ASSERT_LE(r->y + r->height + kExtrude, page.h) << e.path;
        const engine::Rect cell(static_cast<float>(r->x - kExtrude),
                                static_cast<float>(r->y - kExtrude),
                                static_cast<float>(r->width + 2 * kExtrude),
                                static_cast<float>(r->height + 2 * kExtrude));
        for (const engine::Rect& o : page.cells) {
            const bool apart = cell.maxX() <= o.minX() || o.maxX() <= cell.minX() ||
                               cell.maxY() <= o.minY() || o.maxY() <= cell.minY();
            EXPECT_TRUE(apart) << e.path << " overlaps a cell of " << r->page;
        }
        page.cells.push_back(cell);

        int w = 0, h = 0;
        std::vector<unsigned char> px;
        ASSERT_TRUE(engine::gl::loadPicture(madeAt(e.path), w, h, px, error)) << e.path;
        // Page pixel (x, y) against picture pixel (x, y) clamped to the picture.
        int wrong = 0;
        for (int y = -kExtrude; y < h + kExtrude; ++y)
            for (int x = -kExtrude; x < w + kExtrude; ++x) {
                const int cx = std::clamp(x, 0, w - 1), cy = std::clamp(y, 0, h - 1);
                const unsigned char* a =
                    &page.px[(static_cast<size_t>(r->y + y) * page.w + r->x + x) * 4];
                const unsigned char* b = &px[(static_cast<size_t>(cy) * w + cx) * 4];
                // Fully transparent pixels may differ in colour only.
                if (a[3] == 0 && b[3] == 0) continue;
                wrong += std::memcmp(a, b, 4) != 0;
            }
        EXPECT_EQ(wrong, 0) << e.path << " on " << r->page;
        // A picture filled only in its parts shows nothing outside them: no
        // pixel there, and none next to one there, has any alpha.
        if (!r->parts.empty()) {
            ++withParts;
            std::vector<char> filled(static_cast<size_t>(w) * h, 0);
            for (const engine::Rect& part : r->parts)
                for (int y = static_cast<int>(part.minY()); y < static_cast<int>(part.maxY()); ++y)
                    for (int x = static_cast<int>(part.minX()); x < static_cast<int>(part.maxX());
                         ++x)
                        filled[static_cast<size_t>(y) * w + x] = 1;
            int left = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] == 0) continue;
                    for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
                            left += !filled[static_cast<size_t>(ny) * w + nx];
                }
            EXPECT_EQ(left, 0) << e.path << " shows outside its parts";
        }
        // A picture the map calls one colour is that colour everywhere.
        if (r->flat) {
            ++flat;
            const unsigned char c[4] = {r->colour.r, r->colour.g, r->colour.b, r->colour.a};
            size_t other = 0;
            for (size_t i = 0; i < px.size(); i += 4) other += std::memcmp(&px[i], c, 4) != 0;
            EXPECT_EQ(other, 0u) << e.path << " is not all of its map's colour";
        }

        engine::Texture* t = engine::TextureCache::get(e.path);
        ASSERT_NE(t->page(), nullptr) << e.path;
        EXPECT_EQ(t->page()->name(), r->page);
        EXPECT_EQ(t->pageX(), r->x);
        EXPECT_EQ(t->pageY(), r->y);
        EXPECT_EQ(t->width(), e.width);
    }
    EXPECT_GT(packed, 500);
    EXPECT_GE(flat, 1);  // the dimmer behind pop-ups
    EXPECT_GE(withParts, 50);
    // Skeleton pages stay textures of their own.
    EXPECT_EQ(engine::AtlasMap::find("spine/Pet1.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::get("spine/Pet1.png")->page(), nullptr);
    engine::TextureCache::removeAll();
}
