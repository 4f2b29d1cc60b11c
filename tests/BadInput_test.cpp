// The real game on bad input. Stores: damaged, truncated, empty, locked by
// another program, read-only. Assets: for every scene, a picture, a sound, a
// font and a skeleton that scene opens, each missing, cut short or garbage,
// in a copy of the asset folder. Each row: a log line that names what is
// wrong, the game running on (the scene on screen, the process ending well)
// and the saved progress still there.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameProcess.h"

using nlohmann::json;
namespace fs = std::filesystem;
using testing_support::GameLaunch;
using testing_support::GameProcess;
using testing_support::runGame;
using testing_support::slurp;

namespace {

// A child's progress, saved on the day the game sees (so the wheel does not
// open and the menu writes nothing).
const json kProgress = {{"FirstLoad", false},
                        {"Pet-0", true},
                        {"Pet-1", true},
                        {"Pet-3", true},
                        {"Alat-4", true},
                        {"_jumlahKoin", 321},
                        {"_jumlahBahan-0", 7},
                        {"_jumlahBahan-4", 2},
                        {"_selectedPet", 3},
                        {"Y", 2026},
                        {"M", 12},
                        {"D", 23},
                        {"randomHadiah", 5}};

void saveProgress(const fs::path& data) {
    auto& s = engine::Settings::instance();
    ASSERT_TRUE(s.open(data.string()));
    {
        engine::Settings::Batch batch(s);
        for (const auto& [key, value] : kProgress.items()) {
            if (value.is_boolean())
                s.setBool(key, value.get<bool>());
            else
                s.setInteger(key, value.get<int>());
        }
    }
    s.close();
}

// The store's keys and values, read in this process.
json readStore(const fs::path& data) {
    auto& s = engine::Settings::instance();
    json store = json::object();
    if (!s.open(data.string())) return store;
    for (const auto& e : s.all()) {
        if (e.isBool)
            store[e.key] = e.value != 0;
        else
            store[e.key] = e.value;
    }
    s.close();
    return store;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

bool logHas(const std::string& log, const std::string& part) {
    return log.find(part) != std::string::npos;
}

class BadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        work = fs::temp_directory_path() /
               ("tovrika-bad-input-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
        // Nobody must be able to read the script and write the answers.
        fs::permissions(work, fs::perms::all);
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& e : fs::recursive_directory_iterator(work, ignored))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(work, ignored);
    }
    GameLaunch launch(const fs::path& data) const {
        GameLaunch l;
        l.work = work;
        l.data = data;
        return l;
    }
    fs::path work;
};

// ---------------------------------------------------------------- stores

enum class Expect {
    Kept,        // the progress is read and shown, and still there afterwards
    MovedAside,  // the unreadable file is kept aside, byte for byte; the game starts anew
    Fresh,       // nothing was saved: the game starts anew, no file set aside
};

struct StoreRow {
    const char* name;
    // Damages the store in `data` (holding kProgress, unless the row writes
    // its own file); returns what to undo once the game has run.
    std::function<std::function<void()>(const fs::path& data)> damage;
    bool withoutRoot;
    const char* logged;  // a part of the log line that says what is wrong
    Expect expect;
};

}  // namespace

TEST_F(BadInput, EveryBadStoreIsLoggedTheGameRunsAndNothingSavedIsLost) {
    const std::vector<StoreRow> rows = {
        {"damaged: a file of garbage",
         [](const fs::path& data) {
             fs::remove_all(data);
             fs::create_directories(data);
             writeBytes(data / "settings.db", garbage(8192, 1));
             return std::function<void()>{};
         },
         false, "moved to", Expect::MovedAside},
        {"damaged: a store with its pages overwritten",
         [](const fs::path& data) {
             std::string bytes = bytesOf(data / "settings.db");
             const std::string noise = garbage(bytes.size() - 100, 2);
             bytes.replace(100, noise.size(), noise);
             writeBytes(data / "settings.db", bytes);
             return std::function<void()>{};
         },
         false, "moved to", Expect::MovedAside},
        {"truncated to its first half",
         [](const fs::path& data) {
             const std::string bytes = bytesOf(data / "settings.db");
             writeBytes(data / "settings.db", bytes.substr(0, bytes.size() / 2));
             return std::function<void()>{};
         },
         false, "moved to", Expect::MovedAside},
        {"truncated to a few bytes",
         [](const fs::path& data) {
             writeBytes(data / "settings.db", bytesOf(data / "settings.db").substr(0, 10));
             return std::function<void()>{};
         },
         false, "moved to", Expect::MovedAside},
        // An empty file holds no progress: the game starts as on a first day.
        {"empty",
         [](const fs::path& data) {
             fs::remove_all(data);
             fs::create_directories(data);
             writeBytes(data / "settings.db", "");
             return std::function<void()>{};
         },
         false, "", Expect::Fresh},
        {"locked by another program for the whole run",
         [](const fs::path& data) {
             sqlite3* db = nullptr;
             sqlite3_open((data / "settings.db").c_str(), &db);
             sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE settings SET value = value;", nullptr,
                          nullptr, nullptr);
             return std::function<void()>([db] {
                 sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
                 sqlite3_close(db);
             });
         },
         false, "database is locked", Expect::Kept},
        {"read-only file and folder",
         [](const fs::path& data) {
             fs::permissions(data / "settings.db", fs::perms(0444));
             fs::permissions(data, fs::perms(0555));
             return std::function<void()>([data] {
                 fs::permissions(data, fs::perms(0755));
                 fs::permissions(data / "settings.db", fs::perms(0644));
             });
         },
         true, "is read-only", Expect::Kept},
    };
    int n = 0;
    for (const StoreRow& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path data = work / ("store-" + std::to_string(++n));
        saveProgress(data);
        const std::function<void()> undo = row.damage(data);
        const std::string before = bytesOf(data / "settings.db");
        GameLaunch l = launch(data);
        l.withoutRoot = row.withoutRoot;
        // The menu; then a saving event: a pet chosen where the progress is
        // kept, the wheel's free spin where the game starts anew.
        const bool kept = row.expect == Expect::Kept;
        const GameProcess run =
            runGame(l, std::string("wait 8\ndump\nnode coinLabel\n") +
                           (kept ? "tap 483 537\nwait 2\ntap 320 667\nwait 3\ndump\n"
                                 : "tap 321 505\nwait 12\ndump\n"));
        if (undo) undo();
        EXPECT_TRUE(run.ended()) << "status " << run.status << "\n" << run.log;
        ASSERT_EQ(run.answers.size(), 3u) << run.log;
        EXPECT_EQ(run.answers[0]["scene"], "SceneMenu") << run.log;
        EXPECT_EQ(run.answers[2]["scene"], kept ? "SceneMasakWajan" : "SceneMenu") << run.log;
        if (*row.logged) {
            EXPECT_TRUE(logHas(run.log, row.logged)) << run.log;
        }

        const json after = readStore(data);
        switch (row.expect) {
            case Expect::Kept:
                EXPECT_EQ(run.answers[1]["text"], "321") << "the saved balance is not shown";
                EXPECT_EQ(after, kProgress) << after.dump();
                break;
            case Expect::MovedAside: {
                // The file it could not read is still there, set aside whole.
                bool setAside = false;
                for (const auto& e : fs::directory_iterator(data))
                    setAside |= e.path().filename() != "settings.db" && bytesOf(e.path()) == before;
                EXPECT_TRUE(setAside) << "the unreadable store was not kept aside";
                EXPECT_EQ(run.answers[1]["text"], "150");
                // and the new store saves: seeding and the spin.
                EXPECT_EQ(after.value("FirstLoad", true), false) << after.dump();
                EXPECT_TRUE(after.contains("randomHadiah")) << after.dump();
                break;
            }
            case Expect::Fresh:
                EXPECT_FALSE(logHas(run.log, "moved to")) << run.log;
                EXPECT_EQ(run.answers[1]["text"], "150");
                EXPECT_EQ(after.value("FirstLoad", true), false) << after.dump();
                EXPECT_TRUE(after.contains("randomHadiah")) << after.dump();
                break;
        }
    }
}

// ---------------------------------------------------------------- assets

namespace {

enum class Damage { Missing, CutShort, Garbage };
const char* nameOf(Damage d) {
    return d == Damage::Missing ? "missing" : d == Damage::CutShort ? "cut short" : "garbage";
}

// The kinds of file a scene opens, by the ending of their names.
struct Kind {
    const char* name;
    std::vector<std::string> endings;
    bool decodedHeadless;  // false: a headless run only checks that the file is there
};
const Kind kKinds[] = {{"picture", {".png", ".jpg"}, true},
                       {"sound", {".ogg"}, false},
                       {"font", {".ttf"}, true},
                       {"skeleton", {".json"}, true}};

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The files a scene opens in its first seconds, in order: run on an asset
// folder holding only the atlas map, each one is logged as missing. With the
// map the game opens the atlas pages of packed pictures, as it does from the
// real folder; the packed pictures' own files, which it then falls back to,
// are not shipped and so not counted.
std::vector<std::string> filesOpenedBy(const GameLaunch& base, const std::string& scene) {
    GameLaunch l = base;
    l.assets = (base.work / "no-assets").string();
    const fs::path map = fs::path(TOVRIKA_ASSET_DIR) / "atlas" / "atlas.tsv";
    fs::create_directories(fs::path(l.assets) / "atlas");
    if (fs::exists(map))
        fs::copy_file(map, fs::path(l.assets) / "atlas" / "atlas.tsv",
                      fs::copy_options::overwrite_existing);
    l.startScene = scene;
    const GameProcess run = runGame(l, "wait 3\n");
    std::vector<std::string> files;
    std::istringstream lines(run.log);
    const std::string mark = "Missing asset: ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(mark, 0) != 0) continue;
        const std::string file = line.substr(mark.size());
        if (fs::exists(fs::path(TOVRIKA_ASSET_DIR) / file)) files.push_back(file);
    }
    return files;
}

// A copy of the asset folder made of links to its files, so that one file
// can be broken without touching the others.
void linkAssets(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(e.path(), target);
    }
}

}  // namespace

TEST_F(BadInput, ABrokenPictureSoundFontOrSkeletonOfEveryScene) {
    // One row per scene and kind of file: the first such file the scene
    // opens, broken in turn in each of the three ways. The headless game never
    // decodes sounds (the mixer's own test covers a sound it cannot decode),
    // so its sound rows are missing files.
    const fs::path assets = work / "assets";
    linkAssets(TOVRIKA_ASSET_DIR, assets);
    const fs::path data = work / "data";
    int rows = 0, scenesRun = 0;
    std::map<std::string, int> rowsOf;
    for (const std::string& scene : scenes::registered()) {
        ++scenesRun;
        GameLaunch l = launch(data);
        const std::vector<std::string> opened = filesOpenedBy(l, scene);
        EXPECT_FALSE(opened.empty()) << scene << " opens no file";
        for (const Kind& kind : kKinds) {
            std::string file;
            for (const auto& f : opened)
                for (const auto& end : kind.endings)
                    if (file.empty() && endsWith(f, end)) file = f;
            if (file.empty()) continue;
            const Damage damage =
                kind.decodedHeadless ? static_cast<Damage>(rows % 3) : Damage::Missing;
            ++rows;
            ++rowsOf[kind.name];
            SCOPED_TRACE(std::string(scene) + ": " + kind.name + " " + file + " " + nameOf(damage));

            const fs::path broken = assets / file;
            const std::string good = bytesOf(broken);
            fs::remove(broken);
            // Cut right after its header. (Cut later, a JPEG decodes with its
            // lower part grey and a TrueType font opens, both without a word.)
            if (damage == Damage::CutShort) writeBytes(broken, good.substr(0, 64));
            if (damage == Damage::Garbage) writeBytes(broken, garbage(good.size(), rows));

            fs::remove_all(data);
            saveProgress(data);
            l.assets = assets.string();
            l.startScene = scene;
            const GameProcess run = runGame(l, "frames 30\ndump\nwait 3\ndump\n");
            fs::remove(broken);
            fs::create_symlink(fs::path(TOVRIKA_ASSET_DIR) / file, broken);

            EXPECT_TRUE(run.ended()) << "status " << run.status << "\n" << run.log;
            ASSERT_EQ(run.answers.size(), 2u) << run.log;
            EXPECT_EQ(run.answers[0]["scene"], scene) << run.log;
            EXPECT_TRUE(logHas(run.log, file)) << "no log line names " << file << ":\n" << run.log;
            EXPECT_EQ(readStore(data), kProgress);
        }
    }
    // A picture of every scene; sounds, fonts and skeletons where it opens them.
    EXPECT_EQ(rowsOf["picture"], scenesRun);
    for (const Kind& kind : kKinds) EXPECT_GT(rowsOf[kind.name], 0) << kind.name;
    EXPECT_GT(rows, scenesRun);
}

// ---------------------------------------------------------------- host callbacks

// On every scene, the host's callbacks out of order (a finished video nobody
// asked for, before any offer), repeated, with junk tokens, banner changes,
// and finished videos again in the middle of the fade that the back key
// starts. Each row: the calls are logged and ignored, nothing is credited or
// marked, and the game runs on.
TEST_F(BadInput, HostCallbacksOutOfOrderRepeatedAndDuringFadesOnEveryScene) {
    const fs::path data = work / "data";
    int scenesRun = 0;
    for (const std::string& scene : scenes::registered()) {
        ++scenesRun;
        SCOPED_TRACE(scene);
        fs::remove_all(data);
        saveProgress(data);
        GameLaunch l = launch(data);
        l.startScene = scene;
        const GameProcess run =
            runGame(l,
                    "frames 30\n"
                    "video-finished 1-1\nvideo-finished 1-1\nvideo-finished 9-9\n"
                    "video-finished not a token\nbanner failed\nvideo-available no\n"
                    "frames 2\nbanner loaded\nvideo-finished 1-1\n"
                    "wait 2\nkey back\nframes 10\n"
                    "video-finished 1-1\nvideo-finished 1-1\nbanner failed\n"
                    "wait 3\ndump\n");
        EXPECT_TRUE(run.ended()) << "status " << run.status << "\n" << run.log;
        ASSERT_EQ(run.answers.size(), 1u) << run.log;
        EXPECT_TRUE(logHas(run.log, "Ignored a finished video")) << run.log;
        // Nothing credited, no unlock mark: the store is the child's progress.
        EXPECT_EQ(readStore(data), kProgress) << run.log;
        EXPECT_EQ(run.answers[0]["gate"], nullptr);
    }
    EXPECT_GE(scenesRun, 20);
}
