#include "engine/store/Settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

using namespace engine;
namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tovrika-settings-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        sink = setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        Settings::instance().close();
        setLogSink(std::move(sink));
        fs::remove_all(dir);
    }
    fs::path dir;
    std::vector<std::string> lines;
    LogSink sink;
};

TEST_F(SettingsTest, DefaultsUntilWrittenThenValuesPersistAcrossReopen) {
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 150);
    EXPECT_TRUE(s.getBool("FirstLoad", true));
    s.setInteger("_jumlahKoin", 42);
    s.setBool("FirstLoad", false);
    s.setBool("Alat-2", true);
    s.close();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 42);
    EXPECT_FALSE(s.getBool("FirstLoad", true));
    auto all = s.all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "Alat-2");
    EXPECT_TRUE(all[0].isBool);
}

TEST_F(SettingsTest, AWriteSurvivesAProcessKilledRightAfterIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings& s = Settings::instance();
        s.open(dir.string());
        s.setInteger("_jumlahKoin", 777);
        _exit(0);  // no close, no flush: as if the game were killed
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 777);
}

TEST_F(SettingsTest, ADamagedStoreIsMovedAsideAndTheGameStartsFromDefaults) {
    fs::create_directories(dir);
    {
        std::ofstream junk(dir / "settings.db", std::ios::binary);
        junk << "this is not a settings store, just bytes that got scrambled";
    }
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 150);
    s.setInteger("_jumlahKoin", 5);
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 5);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("settings.db.damaged-") == 0) ++aside;
    EXPECT_EQ(aside, 1);  // kept, never deleted
    bool saidSo = false;
    for (const auto& l : lines) saidSo |= l.find("moved to") != std::string::npos;
    EXPECT_TRUE(saidSo);
}

TEST_F(SettingsTest, AnOutOfRangeIntegerReadsAsTheDefault) {
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    s.close();
    // Another writer (an older build, a hand edit) stored a 64-bit number.
    ASSERT_EQ(std::system(("sqlite3 " + (dir / "settings.db").string() +
                           " \"INSERT INTO settings VALUES('_jumlahKoin', 0, 99999999999)\"")
                              .c_str()),
              0);
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 150);
}

TEST_F(SettingsTest, WithoutAUsableFolderValuesLiveInMemory) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    Settings& s = Settings::instance();
    EXPECT_FALSE(s.open((dir / "file" / "sub").string()));
    s.setInteger("a", 3);
    EXPECT_EQ(s.getInteger("a", 0), 3);
}
