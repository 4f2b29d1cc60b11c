/*
 * Exercises the saved progress and the catalogue against a settings store kept in a SQLite file.
 * The fixture tests call start() first, act through CustomVar, then read the result through its
 * getters or straight from the store's keys. Reading both sides separates a value that was written
 * from one that is only a getter's default. The bonus tests pin the calendar date, so their
 * results do not depend on the day they run.
 */
#include "core/CustomVar.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/Clock.h"
#include "engine/store/Settings.h"
#include "tests/GameTest.h"

using testing_support::GameTest;

class CustomVarTest : public GameTest {};

TEST_F(CustomVarTest, FreshInstallAfterFirstRunSeeding) {
    start();
    EXPECT_TRUE(CustomVar::isDailyBonus());
    CustomVar::seedFirstRun();
    // No coin key exists at this point, so 150 is the getter's default.
    EXPECT_EQ(CustomVar::getKoin(), 150);
    // Spelled out instead of read from stokAwalBahan, so an edit to that table fails here.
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
    // A second connection to the same database file. A trigger is part of the file's schema, so it
    // also fires for the store's own writes.
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    auto sql = [&](const char* statement) {
        EXPECT_EQ(sqlite3_exec(other, statement, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);
    };
    // RAISE(ABORT) undoes only the failing insert. The rows written before it disappear only if
    // the whole transaction is rolled back, which the empty store below proves.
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
    // The vector still covers the failed attempt, so one entry means no commit then and exactly
    // one now.
    EXPECT_EQ(commits, std::vector<int>{1});
    // The hook refers to the local vector and must be removed before that goes out of scope.
    store.setCommitHook(nullptr);
    // With true as the default, a missing key would fail here too.
    EXPECT_FALSE(store.getBool("FirstLoad", true));
    // Stocks of 0 are written as well; left out, they would read as the default of 150.
    EXPECT_EQ(store.all().size(), 12u);  // FirstLoad, 9 stocks, 2 pets
    EXPECT_TRUE(CustomVar::getStatusBeliPet(1));
    EXPECT_EQ(CustomVar::getJumlahBahan(6), 5);
}

TEST_F(CustomVarTest, AbsentKeysReadAsTheirDefaults) {
    start();
    EXPECT_EQ(CustomVar::getJumlahBahan(4), 150);
    EXPECT_FALSE(CustomVar::getStatusBeliAlat(3));
    EXPECT_EQ(CustomVar::getSelectedPet(), 0);
    CustomVar::setStatusBeliAlat(3);
    // A second purchase must leave the flag set, not toggle it.
    CustomVar::setStatusBeliAlat(3);
    EXPECT_TRUE(CustomVar::getStatusBeliAlat(3));
    EXPECT_TRUE(engine::Settings::instance().has("Alat-3"));
}

TEST_F(CustomVarTest, ASavedPetOutsideTheTableFallsBackToTheFirstPet) {
    start();
    // 8 is the first index past the table, whose last pet is 7.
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
    // Due means different from the stored date, not later: the day before it counts too, and so
    // does a stored date with a zero part.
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
    EXPECT_EQ(store.getInteger("Y", 0), 2026);
    EXPECT_EQ(store.getInteger("M", 0), 12);
    EXPECT_EQ(store.getInteger("D", 0), 31);
    // Day and month both drop from 31 and 12 to 1, so an "is it greater" test on either would miss
    // the new day.
    engine::Clock::setFixedDate(2027, 1, 1);
    EXPECT_TRUE(CustomVar::isDailyBonus());
}

TEST(CustomVarCatalogue, PetsAlternateDogsAndCatsAndFoodRowsMirror) {
    for (int p = 0; p < CustomVar::kPetCount; ++p) EXPECT_EQ(CustomVar::jenisOf(p), p % 2 == 0);
    // The rows must match position by position, so reordering one table alone fails.
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(CustomVar::daftarKesukaan[0][j], CustomVar::daftarTidakSuka[1][j]);
        EXPECT_EQ(CustomVar::daftarKesukaan[1][j], CustomVar::daftarTidakSuka[0][j]);
    }
    EXPECT_EQ(CustomVar::urutanPet[0], 3);
    EXPECT_STREQ(CustomVar::gfxBahan[8], "Biskuit");
}
