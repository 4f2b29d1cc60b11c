/*
 * Checks how coins, stocks, pets, tools and the daily-bonus date are seeded, read back, bounded
 * and logged. The fixture tests call start(), act through CustomVar, and then look at the same
 * keys through the settings store, the log lines or a second SQLite connection to the same file.
 * That second connection plants values of the wrong type or range and shows what is on disk
 * without passing through the game's reading code. The last test takes the long way round: it
 * plants a balance, tears the game down, runs a tap script in a scene and compares label, dump and
 * database.
 */
#include "core/CustomVar.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "engine/host/HostCalls.h"
#include "engine/platform/Clock.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using testing_support::GameTest;

class CustomVarTest : public GameTest {};

TEST_F(CustomVarTest, FreshInstallAfterFirstRunSeeding) {
    start();
    EXPECT_TRUE(CustomVar::isDailyBonus());
    CustomVar::seedFirstRun();
    EXPECT_EQ(CustomVar::getKoin(), 150);
    // The zeros matter as much as the fives: an absent stock key reads as 150, so seeding has to
    // write all nine entries.
    const int stock[] = {5, 0, 0, 5, 0, 0, 5, 5, 0};
    for (int i = 0; i < CustomVar::kBahanCount; ++i)
        EXPECT_EQ(CustomVar::getJumlahBahan(i), stock[i]) << CustomVar::gfxBahan[i];
    for (int p = 0; p < CustomVar::kPetCount; ++p)
        EXPECT_EQ(CustomVar::getStatusBeliPet(p), p < 2) << CustomVar::namaPet[p];
    EXPECT_FALSE(engine::Settings::instance().has("_jumlahKoin"));  // coins are not written

    // Seeding happens once: later stock changes are kept.
    CustomVar::setJumlahBahan(0, 1);
    CustomVar::seedFirstRun();
    EXPECT_EQ(CustomVar::getJumlahBahan(0), 1);
}

TEST_F(CustomVarTest, FirstRunSeedingIsOneCommitAndAFailedWriteInItKeepsNone) {
    start();
    auto& store = engine::Settings::instance();
    // Another writer makes the store refuse the last key that seeding writes.
    sqlite3* other = nullptr;
    // The trigger below becomes part of the database file, so it also fires for inserts made by
    // the game's own connection.
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    auto sql = [&](const char* statement) {
        EXPECT_EQ(sqlite3_exec(other, statement, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);
    };
    // RAISE(ABORT) fails only the one statement and leaves earlier writes of the transaction
    // pending. An empty store afterwards therefore shows that the whole batch was rolled back, not
    // just the refused key.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'Pet-1' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    std::vector<int> commits;
    store.setCommitHook([&](int n) { commits.push_back(n); });
    CustomVar::seedFirstRun();
    EXPECT_TRUE(commits.empty());
    EXPECT_TRUE(store.all().empty());  // not even "FirstLoad"
    EXPECT_TRUE(logged("none of it was saved"));

    // The next start seeds again, whole, in one commit.
    sql("DROP TRIGGER refuse;");
    sqlite3_close(other);
    CustomVar::seedFirstRun();
    // One hook call carrying 1: all the keys of the second seeding arrived in a single commit, and
    // the failed attempt added nothing to the list.
    EXPECT_EQ(commits, std::vector<int>{1});
    // The hook holds a reference to the local vector, so it is removed before that vector goes out
    // of scope.
    store.setCommitHook(nullptr);
    EXPECT_FALSE(store.getBool("FirstLoad", true));
    EXPECT_EQ(store.all().size(), 12u);  // FirstLoad, 9 stocks, 2 pets
    EXPECT_TRUE(CustomVar::getStatusBeliPet(1));
    EXPECT_EQ(CustomVar::getJumlahBahan(6), 5);
}

TEST_F(CustomVarTest, AbsentKeysReadAsTheirDefaults) {
    start();
    // Nothing was seeded here, so stock 4 shows the default 150 and not the 0 that seeding would
    // store.
    EXPECT_EQ(CustomVar::getJumlahBahan(4), 150);
    EXPECT_FALSE(CustomVar::getStatusBeliAlat(3));
    EXPECT_EQ(CustomVar::getSelectedPet(), 0);
    // Setting the same tool twice shows that the call marks it as bought and does not toggle it.
    CustomVar::setStatusBeliAlat(3);
    CustomVar::setStatusBeliAlat(3);
    EXPECT_TRUE(CustomVar::getStatusBeliAlat(3));
    EXPECT_TRUE(engine::Settings::instance().has("Alat-3"));
}

TEST_F(CustomVarTest, ASavedPetOutsideTheTableFallsBackToTheFirstPet) {
    start();
    // With 8 pets the valid indexes are 0 to 7, so 8 and -1 are the nearest misses on either side.
    for (int bad : {8, -1, 1000}) {
        CustomVar::setSelectedPet(bad);
        EXPECT_EQ(CustomVar::getSelectedPet(), 0);
    }
    EXPECT_TRUE(logged("is not one of the 8 pets"));
    CustomVar::setSelectedPet(5);
    EXPECT_EQ(CustomVar::getSelectedPet(), 5);
}

TEST_F(CustomVarTest, DailyBonusIsDueOnEveryDayButTheStoredOne) {
    start();
    auto& store = engine::Settings::instance();
    // The rows change one date part at a time. Stored 2024-3-10 against today 2024-3-9 is due, so
    // the dates are compared for equality, not order: a clock set back also earns the bonus. A
    // zero in a stored part never equals a real date, so it counts as due.
    struct Case {
        int y, m, d;     // stored
        int ty, tm, td;  // today
        bool due;
    } cases[] = {
        {2024, 3, 10, 2024, 3, 10, false}, {2024, 3, 10, 2024, 3, 9, true},
        {2024, 3, 10, 2024, 3, 11, true},  {2024, 3, 10, 2024, 4, 10, true},
        {2024, 3, 10, 2025, 3, 10, true},  {0, 3, 10, 2024, 3, 10, true},
        {2024, 0, 10, 2024, 3, 10, true},  {2024, 3, 0, 2024, 3, 10, true},
    };
    for (const Case& c : cases) {
        store.setInteger("Y", c.y);
        store.setInteger("M", c.m);
        store.setInteger("D", c.d);
        engine::Clock::setFixedDate(c.ty, c.tm, c.td);
        EXPECT_EQ(CustomVar::isDailyBonus(), c.due)
            << c.y << "-" << c.m << "-" << c.d << " vs " << c.ty << "-" << c.tm << "-" << c.td;
    }
}

TEST_F(CustomVarTest, TakingTheBonusRecordsTodayUntilMidnight) {
    start();
    engine::Clock::setFixedDate(2026, 12, 31);
    CustomVar::takeDailyBonus();
    EXPECT_FALSE(CustomVar::isDailyBonus());
    auto& store = engine::Settings::instance();
    // The default 0 matches none of the expected parts, so a key that was not written fails here.
    EXPECT_EQ(store.getInteger("Y", 0), 2026);
    EXPECT_EQ(store.getInteger("M", 0), 12);
    EXPECT_EQ(store.getInteger("D", 0), 31);
    // One day later, yet year, month and day all differ from the stored parts.
    engine::Clock::setFixedDate(2027, 1, 1);
    EXPECT_TRUE(CustomVar::isDailyBonus());
}

TEST(CustomVarCatalogue, PetsAlternateDogsAndCatsAndFoodRowsMirror) {
    for (int p = 0; p < CustomVar::kPetCount; ++p) EXPECT_EQ(CustomVar::jenisOf(p), p % 2 == 0);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(CustomVar::daftarKesukaan[0][j], CustomVar::daftarTidakSuka[1][j]);
        EXPECT_EQ(CustomVar::daftarKesukaan[1][j], CustomVar::daftarTidakSuka[0][j]);
    }
    EXPECT_EQ(CustomVar::urutanPet[0], 3);
    EXPECT_STREQ(CustomVar::gfxBahan[8], "Biskuit");
}

namespace {

// Stores a value under a key through another connection, as SQL writes it
// (so text and fractions can be stored where whole numbers belong).
void storeRaw(const std::string& path, const std::string& key, bool isBool,
              const std::string& sqlValue) {
    sqlite3* other = nullptr;
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The value is pasted in as a finished SQL literal, so text must bring its own quotes: 'abc',
    // not abc. OR REPLACE lets it overwrite a key the game has already saved.
    const std::string sql = "INSERT OR REPLACE INTO settings (key, is_bool, value) VALUES ('" +
                            key + "', " + (isBool ? "1" : "0") + ", " + sqlValue + ");";
    EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
}

// The stored value of a key as SQL quotes it ("-5", "'abc'", "3.7").
std::string storedRaw(const std::string& path, const std::string& key) {
    sqlite3* other = nullptr;
    std::string out;
    if (sqlite3_open(path.c_str(), &other) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        // quote() keeps the type visible: the text '3.7' comes back with quotes, the number 3.7
        // without. A key with no row leaves the result empty.
        if (sqlite3_prepare_v2(other, "SELECT quote(value) FROM settings WHERE key = ?1", -1, &q,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        }
        sqlite3_finalize(q);
    }
    // SQLite can hand back a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(other);
    return out;
}

// One planted value and what reading it must give. The shown text is the stored one without SQL
// quotes, and is left empty in the rows that expect no log line.
struct SavedValueCase {
    std::string key;
    bool isBool;
    std::string stored;  // as SQL writes it
    std::string shown;   // how the log line shows it
    int read;            // what the game reads
    bool logs;
};

// Two rules are covered. A whole number out of range goes to the nearest limit: -5 reads as 0, and
// 1000000 as the coin ceiling. A value of the wrong type reads as the key's default: 'abc' gives
// 150 coins but pet 0. The rows 999999, 0 and 999 lie within the limits and must stay silent.
const SavedValueCase kSavedValueCases[] = {
    {"_jumlahKoin", false, "-5", "-5", 0, true},
    {"_jumlahKoin", false, "-2147483648", "-2147483648", 0, true},
    {"_jumlahKoin", false, "-9223372036854775808", "-9223372036854775808", 0, true},
    {"_jumlahKoin", false, "'abc'", "abc", 150, true},
    {"_jumlahKoin", false, "3.7", "3.7", 150, true},
    {"_jumlahKoin", false, "2147483642", "2147483642", CustomVar::kMaxKoin, true},
    {"_jumlahKoin", false, "1000000", "1000000", CustomVar::kMaxKoin, true},
    {"_jumlahKoin", false, "999999", "", 999999, false},
    {"_jumlahKoin", false, "0", "", 0, false},
    {"_jumlahBahan-4", false, "-1", "-1", 0, true},
    {"_jumlahBahan-4", false, "1000", "1000", CustomVar::kMaxBahan, true},
    {"_jumlahBahan-4", false, "'lima'", "lima", 150, true},
    {"_jumlahBahan-4", false, "2.5", "2.5", 150, true},
    {"_jumlahBahan-4", false, "999", "", 999, false},
    {"_selectedPet", false, "'abc'", "abc", 0, true},
    {"Pet-2", true, "'yes'", "yes", 0, true},
    {"Y", false, "'abc'", "abc", 0, true},
};

// Each key is read through the CustomVar getter that applies its limits. "Y" goes straight to the
// store, so its log line has to arise below CustomVar.
int readBack(const std::string& key) {
    if (key == "_jumlahKoin") return CustomVar::getKoin();
    if (key == "_jumlahBahan-4") return CustomVar::getJumlahBahan(4);
    if (key == "_selectedPet") return CustomVar::getSelectedPet();
    if (key == "Pet-2") return CustomVar::getStatusBeliPet(2);
    return engine::Settings::instance().getInteger(key, 0);
}

}  // namespace

// A saved value out of its range or of the wrong type is read as a safe value
// with one log line naming the key and the value; the store keeps what it
// holds until the game next saves that key.
TEST_F(CustomVarTest, AnOddSavedValueIsReadSafelyWithOneLineAndLeftAsItIs) {
    for (const SavedValueCase& c : kSavedValueCases) {
        SCOPED_TRACE(c.key + " = " + c.stored);
        start();
        const std::string path = engine::Settings::instance().path();
        storeRaw(path, c.key, c.isBool, c.stored);
        // Drops the lines logged during start-up, so the counts below cover the single read.
        logLines.clear();
        EXPECT_EQ(readBack(c.key), c.read);
        // Counts the lines that hold both the key and the shown value. The check on the total size
        // then rejects any extra line, whatever its text.
        int naming = 0;
        for (const auto& l : logLines)
            naming += l.find(c.key) != std::string::npos &&
                      (c.shown.empty() || l.find(c.shown) != std::string::npos);
        EXPECT_EQ(naming, c.logs ? 1 : 0);
        EXPECT_EQ(logLines.size(), c.logs ? 1u : 0u);
        EXPECT_EQ(storedRaw(path, c.key), c.stored);  // reading rewrote nothing
        game::tearDown();
    }
}

// Adds stop at the ceilings, so a balance near the top of an int never wraps.
TEST_F(CustomVarTest, AmountsStopAtTheirCeilings) {
    start();
    CustomVar::setKoin(CustomVar::kMaxKoin + 10);
    EXPECT_EQ(CustomVar::getKoin(), CustomVar::kMaxKoin);
    CustomVar::setKoin(CustomVar::getKoin() + 10);
    EXPECT_EQ(engine::Settings::instance().getInteger("_jumlahKoin", 0), CustomVar::kMaxKoin);
    CustomVar::setKoin(-3);
    // The default here is 1, not 0, so a key that was never written cannot pass for a stored 0.
    EXPECT_EQ(engine::Settings::instance().getInteger("_jumlahKoin", 1), 0);
    CustomVar::setJumlahBahan(2, CustomVar::kMaxBahan + 5);
    EXPECT_EQ(engine::Settings::instance().getInteger("_jumlahBahan-2", 0), CustomVar::kMaxBahan);
    EXPECT_TRUE(logLines.empty());  // bounded adds are no fault
    // The LL suffix makes the sum 64-bit: 2147483652 is above the int maximum of 2147483647 and
    // would overflow before the clamp saw it.
    EXPECT_EQ(CustomVar::clampKoin(2147483642LL + 10), CustomVar::kMaxKoin);
    EXPECT_EQ(CustomVar::clampBahan(-1), 0);
}

namespace {
constexpr float kJarakY = 142;
// Builds the coordinates of a tap command: at(313, 100) gives "313.000000 242.000000".
std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJarakY);
}
}  // namespace

// What the child sees: the coin shop's label shows the safe value of an odd
// saved balance, and a video claimed on a balance at the top of an int ends
// at the ceiling, saved and shown.
TEST_F(CustomVarTest, TheCoinShopShowsASafeBalanceAndAClaimStopsAtTheCeiling) {
    // A claim adds 10 to the balance as read, not as stored: -5 reads as 0 and ends at 10, while
    // 999995 would reach 1000005 and stops at 999999. Without a claim the odd value stays on disk
    // untouched.
    struct Case {
        std::string stored;  // as SQL writes it
        bool claim;
        std::string label;
        std::string savedAfter;  // as SQL quotes it
    } cases[] = {
        {"-5", false, "0", "-5"},
        {"-2147483648", false, "0", "-2147483648"},
        {"'abc'", false, "150", "'abc'"},
        {"3.7", false, "150", "3.7"},
        {"2147483642", false, "999999", "2147483642"},
        {"2147483642", true, "999999", "999999"},
        {"999995", true, "999999", "999999"},
        {"-5", true, "10", "10"},
    };
    const std::string getFree = at(313, 100), panelButton = at(320, 246);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + (c.claim ? " and a claim" : ""));
        // This first game exists only to create the settings file. It is torn down once the
        // balance is planted, so the run below meets that value on disk.
        start();
        auto& store = engine::Settings::instance();
        store.setBool("FirstLoad", false);
        storeRaw(store.path(), "_jumlahKoin", false, c.stored);
        game::tearDown();
        logLines.clear();
        const std::string claim = "tap " + getFree + "\nwait 0.6\ntap " + panelButton +
                                  "\nwait 0.6\nvideo-finished 1-1\nwait 0.6\ntap " + panelButton +
                                  "\nwait 3\n";
        auto out =
            run("wait 1.6\n" + (c.claim ? claim : std::string()) + "node coinLabel\ndump\n", [] {
                CustomVar::CALLER_SCENE = 0;
                // Only the recording host can be given prepared answers; with any other host the
                // cast yields null and the step is skipped.
                if (auto* host =
                        dynamic_cast<engine::RecordingHostCalls*>(&engine::HostCalls::get()))
                    host->setAnswer("isVideoAvailable", true);
                return scenes::create("ScenePurchaseCoin");
            });
        // The node and dump commands give one result each, and the lines below index both, so a
        // wrong count has to end the test here.
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0]["text"], c.label);
        EXPECT_EQ(out[1]["ticket"]["Koin"], std::stoi(c.label));
        EXPECT_EQ(storedRaw((dataDir / "settings.db").string(), "_jumlahKoin"), c.savedAfter);
        // 999995 is the one stored value that is a whole number within range, so it alone is read
        // without a log line.
        EXPECT_EQ(logged("_jumlahKoin"), c.stored != "999995");
        game::tearDown();
    }
}
