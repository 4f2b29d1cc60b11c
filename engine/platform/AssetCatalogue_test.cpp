#include "engine/platform/AssetCatalogue.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/AtlasMap.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;
using engine::AssetCatalogue;
using engine::FileUtils;

class AssetCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tovrika-catalogue-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
    }
    void TearDown() override {
        FileUtils::setAssetRoot(oldRoot);
        engine::AtlasMap::reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    fs::path dir;
    std::string oldRoot;
};

// A packed picture ships only inside its atlas page, so the catalogue knows
// it where the asset folder has no file of it; a shipped picture is a file;
// a missing one is neither.
TEST_F(AssetCatalogueTest, KnowsPackedAndShippedPicturesButNotMissingOnes) {
    write("atlas/Pack-1.png", "page");
    write(engine::AtlasMap::kPath, "gfx/Pack/Packed.png\tatlas/Pack-1.png\t0\t0\t10\t10\n");
    write("gfx/BG.jpg", "shipped");
    engine::AtlasMap::reset();
    struct Case {
        const char* picture;
        bool drawable;  // the catalogue has it
        bool isFile;    // the asset folder holds a file of it
    } cases[] = {
        {"gfx/Pack/Packed.png", true, false},
        {"gfx/BG.jpg", true, true},
        {"gfx/Pack/Missing.png", false, false},
        {"gfx/NeverMade.png", false, false},
        // a name that climbs out of the asset root is never there
        {"../gfx/BG.jpg", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(AssetCatalogue::has(c.picture), c.drawable);
        EXPECT_EQ(FileUtils::assetExists(c.picture), c.isFile);
    }
}
