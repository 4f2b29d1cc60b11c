/*
 * Writes small atlas maps into a temporary asset root, has AtlasMap read them, and checks both the
 * number of regions kept and the captured log lines. The map is read lazily, so a test must finish
 * writing the file and then call size() before it looks at the log.
 */
#include "engine/platform/AtlasMap.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/EngineTest.h"

namespace fs = std::filesystem;
using engine::AtlasMap;
using engine::FileUtils;

class AtlasMapTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A writable array, because mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/tovrika-atlasmap-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
        fs::create_directories(dir / "atlas");
        AtlasMap::reset();
    }
    void TearDown() override {
        // The table is static and outlives the test, so it is dropped here before the old root
        // returns.
        AtlasMap::reset();
        FileUtils::setAssetRoot(oldRoot);
        // With an error code, remove_all reports a failed removal there instead of throwing a
        // filesystem error during teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    // Log lines that speak of the map file.
    std::vector<std::string> linesAboutTheMap() const {
        std::vector<std::string> out;
        for (const auto& l : logLines)
            if (l.find("atlas.tsv") != std::string::npos) out.push_back(l);
        return out;
    }
    fs::path dir;
    std::string oldRoot;
};

// However many lines of a damaged map are bad, one log line tells how many
// and shows the first; the good lines are still read.
TEST_F(AtlasMapTest, BadLinesOfADamagedMapAreToldInOneLine) {
    struct Case {
        int good, malformed, badColour, badParts;
        std::string first;
    } cases[] = {
        {3, 417, 0, 0, "broken 0"}, {2, 0, 5, 0, "gfx/colour0.png"}, {1, 0, 0, 4, "gfx/parts0.png"},
        {4, 2, 2, 2, "broken 0"},   {5, 1, 0, 0, "broken 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " of " + std::to_string(c.malformed + c.badColour + c.badParts));
        logLines.clear();
        // The root stays the same from case to case, so without a reset the previous case's table
        // would be used again.
        AtlasMap::reset();
        {
            // The inner block closes the stream, which flushes the map before size() reads it.
            std::ofstream map(dir / "atlas" / "atlas.tsv");
            for (int i = 0; i < c.good; ++i)
                map << "gfx/good" << i << ".png\tatlas/P-1.png\t0\t0\t8\t8\n";
            // Bad lines directly follow the good ones, malformed first, so the first bad line is
            // number good + 1.
            for (int i = 0; i < c.malformed; ++i) map << "broken " << i << "\n";
            for (int i = 0; i < c.badColour; ++i)
                map << "gfx/colour" << i << ".png\tatlas/P-1.png\t0\t0\t8\t8\tpink\n";
            // The part is 9 × 9 in a picture of 8 × 8, and the "-" fills the colour field so that
            // the parts are reached.
            for (int i = 0; i < c.badParts; ++i)
                map << "gfx/parts" << i << ".png\tatlas/P-1.png\t0\t0\t8\t8\t-\t0,0,9,9\n";
        }
        const int bad = c.malformed + c.badColour + c.badParts;
        // Only malformed lines lose their picture. The case {4, 2, 2, 2} has 6 bad lines but keeps
        // 4 + 2 + 2 = 8 regions.
        EXPECT_EQ(AtlasMap::size(), static_cast<size_t>(c.good + c.badColour + c.badParts));
        const auto lines = linesAboutTheMap();
        ASSERT_EQ(lines.size(), 1u);
        // The spaces around the number keep it from matching inside a longer one.
        EXPECT_NE(lines[0].find(" " + std::to_string(bad) + " "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("line " + std::to_string(c.good + 1)), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(c.first), std::string::npos) << lines[0];
    }
}

TEST_F(AtlasMapTest, AHealthyMapLogsNothing) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "atlas" / "atlas.tsv")
        << "gfx/a.png\tatlas/P-1.png\t0\t0\t8\t8\tff0000ff\t0,0,4,4\n";
    EXPECT_EQ(AtlasMap::size(), 1u);
    EXPECT_TRUE(linesAboutTheMap().empty());
}
