// Every file in the asset catalogue opens with the engine's own loaders:
// pictures with the size the catalogue promises, sounds that decode, fonts
// that load, skeletons with the animations the scenes play.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/CustomVar.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageInfo.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string path, kind;
    int width = 0, height = 0;
};

std::vector<Entry> readCatalogue() {
    std::vector<Entry> entries;
    std::ifstream in(fs::path(TOVRIKA_SOURCE_DIR) / "tools" / "catalogue.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        Entry e;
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
    std::vector<Entry> entries;
};

}  // namespace

TEST_F(CatalogueTest, PicturesHaveTheSizesTheCataloguePromises) {
    int pictures = 0;
    for (const Entry& e : entries) {
        if (e.kind != "png" && e.kind != "jpg") continue;
        ++pictures;
        engine::ImageInfo info;
        ASSERT_TRUE(engine::readImageInfo(engine::FileUtils::fullPath(e.path), info)) << e.path;
        EXPECT_EQ(info.width, e.width) << e.path;
        EXPECT_EQ(info.height, e.height) << e.path;
    }
    EXPECT_GT(pictures, 500);
}

TEST_F(CatalogueTest, SoundsDecodeAndFontsLoad) {
    ASSERT_EQ(SDL_setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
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
    auto sink = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    struct Want {
        std::string name;
        std::vector<std::string> animations;
    };
    std::vector<Want> wanted{{"CharaMenu", {"CharaMenuIdle", "CharaMenuAuto", "CharaMenuKlik"}}};
    for (int pet = 0; pet < CustomVar::kPetCount; ++pet) {
        const std::string n = "Pet" + std::to_string(CustomVar::urutanPet[pet]);
        wanted.push_back({n, {n + "Idle", n + "Makan", n + "Senang", n + "Marah"}});
    }
    for (const Want& w : wanted) {
        auto* s = engine::SkeletonAnimation::createWithJsonFile("spine/" + w.name + ".json",
                                                                "spine/" + w.name + ".atlas", 1);
        s->retain();
        EXPECT_FALSE(s->isEmpty()) << w.name;
        for (const std::string& a : w.animations) EXPECT_TRUE(s->hasAnimation(a)) << a;
        s->release();
    }
    engine::setLogSink(std::move(sink));
    for (const auto& l : lines) ADD_FAILURE() << l;
}

TEST_F(CatalogueTest, EveryFileTheGeneratorMadeIsInTheCatalogue) {
    std::set<std::string> listed;
    for (const Entry& e : entries) listed.insert(e.path);
    for (const auto& f : fs::recursive_directory_iterator(TOVRIKA_ASSET_DIR)) {
        if (!f.is_regular_file()) continue;
        const std::string rel = fs::relative(f.path(), TOVRIKA_ASSET_DIR).string();
        // The catalogue itself, the generator's cache and the fonts' licences.
        if (rel == "catalogue.tsv" || rel == ".asset-cache.json" ||
            (rel.rfind("fonts/", 0) == 0 && rel.find("-LICENSE.txt") != std::string::npos))
            continue;
        EXPECT_TRUE(listed.count(rel)) << rel << " is generated but not catalogued";
    }
}
