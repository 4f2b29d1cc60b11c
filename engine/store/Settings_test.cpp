/*
 * Checks the key–value store against real files: the tests drive the one Settings instance in a
 * folder made for the running test, then look at the result through a second SQLite connection,
 * through the captured log lines or by opening the store again. The fixture collects the log, and
 * it closes the store after each test because the instance outlives them all. The helpers plant
 * rows and triggers as another writer would, read back what was committed, and run a body in a
 * child process without root's rights. Tests that need a killed process or an unwritable folder
 * fork, and what the child saw comes back through a pipe or from the files it leaves.
 */
#include "engine/store/Settings.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/base/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs SQL on a store file through a connection of its own (another writer).
void runSql(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    // ASSERT_EQ returns only from this helper, so the calling test goes on with the failure
    // recorded. It also needs a function that returns void, so a result cannot be handed back from
    // here.
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs statements separated by semicolons in turn and stops at the first error,
    // so callers may pass a whole script. The message is allocated by SQLite and belongs to
    // sqlite3_free, which also takes null.
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
}

// A key's value as another connection sees it in the file: what was committed.
std::optional<int64_t> committedValue(const fs::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    std::optional<int64_t> value;
    // Opened read-only, so that looking never creates a missing file. An empty result covers an
    // absent key, but also a file that cannot be opened or has no settings table; a test that
    // expects nullopt should have another check showing that the file is readable.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM settings WHERE key = ?1", -1, &q, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int64(q, 0);
        }
        // Finalizing comes before closing, because sqlite3_close refuses to close a connection
        // that still has statements. It does nothing for null, which is what q is after a failed
        // prepare.
        sqlite3_finalize(q);
    }
    sqlite3_close(h);
    return value;
}

// Makes the write of `key` fail inside SQLite. RAISE(ABORT) fails the
// statement; RAISE(ROLLBACK) also rolls back the whole transaction.
std::string refuse(const std::string& key, const std::string& how) {
    // The key is pasted into the SQL as it is, so it must not contain a quote. The trigger becomes
    // part of the file's schema: it outlives a close and reopen, goes only when the file does, and
    // its fixed name allows one per file.
    return "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = '" + key +
           "' BEGIN SELECT RAISE(" + how + ", 'refused'); END;";
}

// A marker rather than a failure: it travels through the pipe as bytes and the caller compares the
// text, to skip the test instead of failing it.
constexpr const char* kCannotDropRoot = "this root may not become nobody";

// Runs `body` in a child process that has no right to write what root could
// (root ignores permission bits, so the child becomes nobody). Returns what
// the body returned; empty means every check in it held.
std::string inChildWithoutRoot(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(out[0]);
        std::string report;
        // The order matters: dropping the groups and changing the group id both need root, so the
        // user id goes last. A process that is not root to begin with skips the change and runs
        // the body as it is.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            report = kCannotDropRoot;
        else
            report = body();
        // _exit ends the child without running exit handlers or static destructors, which belong
        // to the test process it was copied from.
        if (write(out[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    // The parent has to give up its own copy of the write end, or the loop below would never see
    // the end of the pipe and would wait for ever.
    close(out[1]);
    std::string report;
    char buffer[512];
    // The pipe is drained before waitpid: a child with a report larger than the pipe's buffer
    // would block in write, and a parent already waiting for it would never read.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed before reporting leaves an empty string, which would read as success.
    // The added text makes it a failure, and also keeps a broken child from matching
    // kCannotDropRoot.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child did not end well)";
    return report;
}

}  // namespace

// Gives each test an empty place on the disk and its own log. The folder is only removed here, not
// created: open makes it, and tests that plant a file first call create_directories themselves.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folder.
        dir = fs::temp_directory_path() /
              ("tovrika-settings-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The lambda holds `this`, so the earlier sink is kept and put back in TearDown before the
        // fixture goes away.
        sink = setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        // The hook goes first: tests install hooks that refer to their own local vectors, which
        // are gone by now, also when an ASSERT left the test early. The store is then closed
        // before its folder is removed.
        Settings::instance().setCommitHook(nullptr);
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
    // Three keys, one for each write: the two reads that fell back to their defaults stored
    // nothing. In byte order 'A' (65) comes before 'F' (70) and '_' (95), so Alat-2 is first.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "Alat-2");
    EXPECT_TRUE(all[0].isBool);
}

TEST_F(SettingsTest, AWriteSurvivesAProcessKilledRightAfterIt) {
    // The child writes 1, 2, 3 … and reports each write that returned; it is
    // killed in the middle of the run.
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    // The store is closed at this point and the parent opens it only after the child is gone,
    // because an SQLite connection must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        Settings& s = Settings::instance();
        if (!s.open(dir.string())) _exit(2);
        for (int i = 1; i < 1000000; ++i) {
            s.setInteger("_jumlahKoin", i);
            // The number is sent only after setInteger returned, so each one found in the pipe
            // stands for a write that must survive. Writes this small go into a pipe whole, so the
            // kill cannot leave half a number.
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(4);  // never reached: the parent kills it first
    }
    // Without this the second read loop would never end: the pipe reports its end only when no
    // process holds the write side.
    close(reports[1]);
    int last = 0, value = 0;
    while (last < 200 && read(reports[0], &value, sizeof value) == sizeof value) last = value;
    // Waiting for 200 reports puts the kill well inside the run, far from the millionth write. A
    // smaller number means that the child stopped by itself, for instance because it could not
    // open the store.
    ASSERT_EQ(last, 200);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Reports already in the pipe were written before the kill.
    while (read(reports[0], &value, sizeof value) == sizeof value) last = value;
    close(reports[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_FALSE(s.isReadOnly());
    // If the last report was 203, the child may have been killed before, during or after write
    // 204, so the file may hold 203 or 204. A smaller value would be a lost write.
    const int stored = s.getInteger("_jumlahKoin", 150);
    EXPECT_GE(stored, last);      // every reported write survived
    EXPECT_LE(stored, last + 1);  // at most the one it had no time to report
    // Healthy: nothing was moved aside and the store takes new writes.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    for (const auto& l : lines) EXPECT_EQ(l.find("moved to"), std::string::npos) << l;
    s.setInteger("_jumlahKoin", 5);
    s.close();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 5);
}

TEST_F(SettingsTest, ADamagedStoreIsMovedAsideAndTheGameStartsFromDefaults) {
    fs::create_directories(dir);
    {
        // The inner block closes the stream, so the bytes are in the file before the store opens
        // it.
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
    runSql(dir / "settings.db", "INSERT INTO settings VALUES('_jumlahKoin', 0, 99999999999)");
    ASSERT_TRUE(s.open(dir.string()));
    // The stored number is beyond the int maximum of 2147483647. Cutting it to 32 bits would give
    // 1215752191, a believable number of coins, so the check would notice a plain cast.
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 150);
}

TEST_F(SettingsTest, WithoutAUsableFolderValuesLiveInMemory) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    Settings& s = Settings::instance();
    // A folder cannot be made below a regular file, and that holds for root as well, so this
    // opening fails whoever runs the test.
    EXPECT_FALSE(s.open((dir / "file" / "sub").string()));
    s.setInteger("a", 3);
    EXPECT_EQ(s.getInteger("a", 0), 3);
}

TEST_F(SettingsTest, ABatchCommitsAllItsWritesTogetherAtItsEnd) {
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    const fs::path db = dir / "settings.db";
    s.setInteger("_jumlahKoin", 150);
    {
        // There is no commit() call here: the end of the block destroys the batch, and that alone
        // has to commit the three writes.
        Settings::Batch batch;
        s.setInteger("_jumlahKoin", 140);
        s.setBool("Alat-2", true);
        s.setInteger("_jumlahBahan-3", 15);
        // The game sees its own writes at once; the file has none of them yet.
        EXPECT_EQ(s.getInteger("_jumlahKoin", 0), 140);
        EXPECT_EQ(committedValue(db, "_jumlahKoin"), 150);
        EXPECT_EQ(committedValue(db, "Alat-2"), std::nullopt);
    }
    EXPECT_EQ(committedValue(db, "_jumlahKoin"), 140);
    EXPECT_EQ(committedValue(db, "Alat-2"), 1);
    EXPECT_EQ(committedValue(db, "_jumlahBahan-3"), 15);
    s.close();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getInteger("_jumlahKoin", 0), 140);
    EXPECT_TRUE(s.getBool("Alat-2", false));
    EXPECT_EQ(s.getInteger("_jumlahBahan-3", 0), 15);
}

TEST_F(SettingsTest, ABatchWhereOneWriteFailsKeepsNone) {
    // The refused write comes first, in the middle or last; SQLite either
    // fails only that statement or rolls the whole transaction back itself.
    struct Case {
        // The word placed inside RAISE, which decides whether SQLite undoes only the statement or
        // the whole transaction.
        const char* how;
        // Position of the refused write among the three of the batch, counted from 0.
        int refusedAt;
    } cases[] = {{"ABORT", 0},    {"ABORT", 1},    {"ABORT", 2},
                 {"ROLLBACK", 0}, {"ROLLBACK", 1}, {"ROLLBACK", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " at write " + std::to_string(c.refusedAt));
        fs::remove_all(dir);
        lines.clear();
        Settings& s = Settings::instance();
        ASSERT_TRUE(s.open(dir.string()));
        // Written before the trigger exists, so there is an older committed value to fall back to
        // when the batch fails.
        s.setInteger("_jumlahKoin", 150);
        runSql(dir / "settings.db", refuse("Pet-4", c.how));
        std::vector<int> commits;
        s.setCommitHook([&](int n) { commits.push_back(n); });
        {
            Settings::Batch batch;
            // With refusedAt 1 the writes are _jumlahKoin = 99, the refused Pet-4, then
            // _jumlahBahan-2 = 99. After ROLLBACK SQLite has already ended the transaction at the
            // second write, so a third one, if it were still attempted, would commit on its own.
            // The checks below on each key would find it.
            for (int i = 0; i < 3; ++i) {
                if (i == c.refusedAt)
                    s.setBool("Pet-4", true);
                else
                    s.setInteger(i == 0 ? "_jumlahKoin" : "_jumlahBahan-" + std::to_string(i), 99);
            }
        }
        EXPECT_TRUE(commits.empty());
        // The hook refers to this round's `commits`, which ends with the loop body, so it is taken
        // out before then.
        s.setCommitHook(nullptr);
        for (const char* key : {"_jumlahBahan-1", "_jumlahBahan-2", "Pet-4"})
            EXPECT_FALSE(s.has(key)) << key;
        EXPECT_EQ(s.getInteger("_jumlahKoin", 0), 150);
        bool saidSo = false;
        for (const auto& l : lines) saidSo |= l.find("none of it was saved") != std::string::npos;
        EXPECT_TRUE(saidSo);
        s.close();
        ASSERT_TRUE(s.open(dir.string()));
        EXPECT_EQ(s.getInteger("_jumlahKoin", 0), 150);
        EXPECT_EQ(s.all().size(), 1u);
        // The store still works once the batch is over.
        s.setInteger("_jumlahBahan-1", 7);
        // The trigger is still in the file but names only Pet-4, so this key can be written. The
        // value is read from the file to show that no failed batch is left open.
        EXPECT_EQ(committedValue(dir / "settings.db", "_jumlahBahan-1"), 7);
        s.close();
    }
}

TEST_F(SettingsTest, NestedBatchesCommitOnceAtTheOutermost) {
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    const fs::path db = dir / "settings.db";
    std::vector<int> commits;
    s.setCommitHook([&](int n) { commits.push_back(n); });
    {
        Settings::Batch outer;
        s.setInteger("_jumlahKoin", 10);
        {
            Settings::Batch inner;
            s.setBool("Pet-2", true);
        }
        // The inner batch has ended, yet neither the hook nor the file shows anything: only the
        // end of `outer` commits.
        EXPECT_TRUE(commits.empty());
        EXPECT_EQ(committedValue(db, "Pet-2"), std::nullopt);
        s.setInteger("randomHadiah", 3);
    }
    // Three writes, one of them in the inner batch, make a single commit with number 1.
    EXPECT_EQ(commits, std::vector<int>{1});
    EXPECT_EQ(committedValue(db, "_jumlahKoin"), 10);
    EXPECT_EQ(committedValue(db, "Pet-2"), 1);
    EXPECT_EQ(committedValue(db, "randomHadiah"), 3);

    // A failure in an inner batch takes the outer one's writes with it.
    runSql(db, refuse("Pet-5", "ABORT"));
    {
        Settings::Batch outer;
        s.setInteger("_jumlahKoin", 20);
        {
            Settings::Batch inner;
            s.setBool("Pet-5", true);
        }
    }
    // No second commit was counted, and the 20 written before the inner failure is gone too, so
    // the value of the first batch, 10, is back.
    EXPECT_EQ(commits, std::vector<int>{1});
    EXPECT_EQ(s.getInteger("_jumlahKoin", 0), 10);
}

TEST_F(SettingsTest, TheCommitHookCountsSingleWritesAndBatchesThatReachedTheFile) {
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    std::vector<int> commits;
    s.setCommitHook([&](int n) { commits.push_back(n); });
    s.setInteger("_jumlahKoin", 1);
    s.setBool("FirstLoad", false);
    {
        Settings::Batch batch;
        s.setInteger("Y", 2026);
        s.setInteger("M", 12);
        s.setInteger("D", 23);
    }
    { Settings::Batch nothingWritten; }
    // The two single writes are commits 1 and 2, and the batch of three writes is commit 3. The
    // batch without writes is not counted.
    EXPECT_EQ(commits, (std::vector<int>{1, 2, 3}));
    // The count starts again with each opening of the store.
    s.close();
    ASSERT_TRUE(s.open(dir.string()));
    s.setInteger("_jumlahKoin", 2);
    // The hook itself stays in place across close and open; only its count restarts, so the fourth
    // entry is 1.
    EXPECT_EQ(commits, (std::vector<int>{1, 2, 3, 1}));
    // Values kept in memory reach no file: no commit.
    s.close();
    fs::create_directories(dir / "x");
    std::ofstream(dir / "x" / "file") << "x";
    EXPECT_FALSE(s.open((dir / "x" / "file").string()));
    s.setInteger("_jumlahKoin", 3);
    EXPECT_EQ(commits.size(), 4u);
    s.setCommitHook(nullptr);
}

TEST_F(SettingsTest, AHealthyStoreThatCannotBeWrittenIsReadButNotTakenForDamaged) {
    const fs::path db = dir / "settings.db";
    enum class Left { Closed, KilledWithItsLog };
    struct Case {
        const char* name;
        Left left;
        // Permissions of the folder; the files in it become 0444 in all three cases. With 0555 the
        // folder can be listed and entered, but no file can be created in it, so SQLite cannot add
        // its log beside the store.
        fs::perms folder;
    } cases[] = {
        {"file and folder read-only", Left::Closed, fs::perms(0555)},
        {"only the file read-only", Left::Closed, fs::perms(0777)},
        {"folder read-only, log of a killed run beside the file", Left::KilledWithItsLog,
         fs::perms(0555)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        Settings& s = Settings::instance();
        if (c.left == Left::Closed) {
            ASSERT_TRUE(s.open(dir.string()));
            s.setInteger("_jumlahKoin", 42);
            s.setBool("Pet-3", true);
            s.close();
        } else {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Settings::instance().open(dir.string());
                Settings::instance().setInteger("_jumlahKoin", 42);
                Settings::instance().setBool("Pet-3", true);
                _exit(0);  // no close: the values are still in the log
            }
            int status = 0;
            waitpid(child, &status, 0);
            // Makes sure the case is what its name says. SQLite normally folds the log into the
            // main file and removes it when the last connection closes, so a log on the disk means
            // that the child ended without that.
            ASSERT_TRUE(fs::exists(dir / "settings.db-wal"));
        }
        for (const auto& e : fs::directory_iterator(dir))
            fs::permissions(e.path(), fs::perms(0444));
        fs::permissions(dir, c.folder);

        // The body runs in the forked child, where a failed EXPECT would be recorded in the
        // child's copy of the test and lost. The checks therefore gather their messages in a
        // string, the one thing that comes back.
        const std::string report = inChildWithoutRoot([&] {
            std::string failed;
            auto check = [&](bool ok, const char* what) {
                if (!ok) failed += std::string(what) + "; ";
            };
            std::vector<std::string> seen;
            // The fixture's sink would fill the child's copy of `lines`, so the child collects its
            // log in a list of its own.
            setLogSink([&](const std::string& l) { seen.push_back(l); });
            auto said = [&](const char* part) {
                for (const auto& l : seen)
                    if (l.find(part) != std::string::npos) return true;
                return false;
            };
            Settings& ro = Settings::instance();
            // This is the same instance as `s`, closed in the parent before the fork, so the file
            // is opened only after the rights were dropped.
            check(ro.open(dir.string()), "open failed");
            check(ro.isReadOnly(), "not read-only");
            check(said("will not be saved"), "no log line that progress will not be saved");
            check(ro.getInteger("_jumlahKoin", 150) == 42, "coins not read");
            check(ro.getBool("Pet-3", false), "pet not read");
            ro.setInteger("_jumlahKoin", 7);
            check(said("_jumlahKoin was not saved"), "no log line for the refused write");
            {
                Settings::Batch batch;
                ro.setBool("Pet-4", true);
            }
            check(said("none of it was saved"), "no log line for the refused batch");
            check(ro.lastFailure() == Settings::Failure::ReadOnly && said("is read-only"),
                  "the refusal is not told as read-only");
            check(ro.getInteger("_jumlahKoin", 150) == 42, "coins changed");
            check(!ro.has("Pet-4"), "a write of a refused batch is visible");
            check(ro.all().size() == 2, "not every key listed");
            check(!said("moved to") && !said("in memory"), "taken for damaged");
            ro.close();
            return failed;
        });
        if (report == kCannotDropRoot) {
            // GTEST_SKIP leaves the test at once, so the folder is made writable first; otherwise
            // TearDown could not empty it.
            fs::permissions(dir, fs::perms(0755));
            GTEST_SKIP() << "permission bits cannot be tried: " << report;
        }
        EXPECT_EQ(report, "");

        // Write access is given back to the folder and to each file, so that the reopening below
        // can be read-write even when the tests do not run as root. It must find 42 and not the
        // refused 7.
        fs::permissions(dir, fs::perms(0755));
        for (const auto& e : fs::directory_iterator(dir)) {
            EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos)
                << e.path();
            fs::permissions(e.path(), fs::perms(0644));
        }
        ASSERT_TRUE(s.open(dir.string()));
        EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 42);
        EXPECT_FALSE(s.isReadOnly());
        s.close();
    }
}

namespace {
// The schema of the settings table and its indexes as the file holds it.
std::string schemaOf(const fs::path& db) {
    sqlite3* h = nullptr;
    std::string schema;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        // tbl_name picks up the table together with its indexes and triggers. Indexes that SQLite
        // makes for a key or UNIQUE clause have no SQL text, and ifnull turns that null into an
        // empty string, since a std::string cannot be built from null. The fixed order makes two
        // results comparable as text.
        if (sqlite3_prepare_v2(h,
                               "SELECT type, name, ifnull(sql, '') FROM sqlite_master "
                               "WHERE tbl_name = 'settings' ORDER BY type, name",
                               -1, &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW)
                for (int c = 0; c < 3; ++c)
                    schema +=
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, c))) +
                        (c < 2 ? " " : "\n");
        sqlite3_finalize(q);
    }
    sqlite3_close(h);
    return schema;
}

// Counts lines and not occurrences: a line that has the part twice adds 1.
int linesWith(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}
}  // namespace

TEST_F(SettingsTest, ATableWithoutItsKeyIsRebuiltKeepingTheNewestValueOfEachKey) {
    struct Case {
        const char* name;
        // None of these tables limits a key to one row. UNIQUE (key, value) accepts the same key
        // with another value, and a plain index only speeds up the search.
        const char* table;
    } cases[] = {
        {"no key at all", "CREATE TABLE settings (key TEXT, is_bool INTEGER, value INTEGER)"},
        {"no key, not-null columns",
         "CREATE TABLE settings (key TEXT NOT NULL, is_bool INTEGER NOT NULL, value INTEGER NOT "
         "NULL)"},
        {"unique only with the value",
         "CREATE TABLE settings (key TEXT, is_bool INTEGER, value INTEGER, UNIQUE (key, value))"},
        {"a plain index on the key",
         "CREATE TABLE settings (key TEXT, is_bool INTEGER, value INTEGER);"
         "CREATE INDEX by_key ON settings (key)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        lines.clear();
        const fs::path db = dir / "settings.db";
        // Four rows for three keys: _jumlahKoin is there twice, first 100 and then 321. The
        // rebuilt table must hold 3 values, with the row inserted later winning.
        runSql(db, std::string(c.table) +
                       ";INSERT INTO settings VALUES ('_jumlahKoin', 0, 100);"
                       "INSERT INTO settings VALUES ('Pet-2', 1, 1);"
                       "INSERT INTO settings VALUES ('_jumlahKoin', 0, 321);"
                       "INSERT INTO settings VALUES ('FirstLoad', 1, 0);");
        Settings& s = Settings::instance();
        ASSERT_TRUE(s.open(dir.string()));
        EXPECT_FALSE(s.isReadOnly());
        EXPECT_EQ(linesWith(lines, "was rebuilt with its 3 values"), 1);
        EXPECT_EQ(linesWith(lines, "cannot be written"), 0);
        EXPECT_EQ(linesWith(lines, "moved to"), 0);
        EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 321);
        EXPECT_TRUE(s.getBool("Pet-2", false));
        EXPECT_FALSE(s.getBool("FirstLoad", true));
        // Writes land again: a change of a kept key and a new key.
        Settings::Batch batch;
        s.setInteger("_jumlahKoin", 331);
        s.setBool("Pet-3", true);
        // The batch object lives until the end of the loop body, beyond the close below, so it is
        // ended here by hand; its destructor then finds it already ended.
        EXPECT_TRUE(batch.commit());
        s.close();
        EXPECT_EQ(committedValue(db, "_jumlahKoin"), 331);
        EXPECT_EQ(committedValue(db, "Pet-3"), 1);
        // Once rebuilt the file is like any other: the next opening leaves it be.
        const std::string rebuilt = schemaOf(db);
        EXPECT_NE(rebuilt.find("key TEXT PRIMARY KEY NOT NULL"), std::string::npos) << rebuilt;
        lines.clear();
        ASSERT_TRUE(s.open(dir.string()));
        // The three kept keys and Pet-3.
        EXPECT_EQ(s.all().size(), 4u);
        s.close();
        EXPECT_EQ(schemaOf(db), rebuilt);
        EXPECT_EQ(linesWith(lines, "rebuilt"), 0);
    }
}

TEST_F(SettingsTest, AGoodTableKeepsItsSchemaAsItIs) {
    struct Case {
        const char* name;
        const char* table;  // empty: the one the store makes
    } cases[] = {
        {"made by the store", ""},
        {"the key unique by an index of its own",
         "CREATE TABLE settings (key TEXT NOT NULL, is_bool INTEGER NOT NULL, value INTEGER NOT "
         "NULL);"
         "CREATE UNIQUE INDEX one_per_key ON settings (key)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        lines.clear();
        const fs::path db = dir / "settings.db";
        Settings& s = Settings::instance();
        // The empty string means that no file is planted, so the opening below creates the table
        // itself.
        if (*c.table) runSql(db, c.table);
        ASSERT_TRUE(s.open(dir.string()));
        s.setInteger("_jumlahKoin", 5);
        s.close();
        // Taken after the first opening and write, so the comparison covers a second opening and
        // write. A rebuild during the first opening would show in the log, which is checked at the
        // end.
        const std::string before = schemaOf(db);
        ASSERT_TRUE(s.open(dir.string()));
        s.setInteger("_jumlahKoin", 6);
        EXPECT_EQ(s.lastFailure(), Settings::Failure::None);
        s.close();
        EXPECT_EQ(schemaOf(db), before);
        EXPECT_EQ(committedValue(db, "_jumlahKoin"), 6);
        EXPECT_EQ(linesWith(lines, "rebuilt"), 0);
    }
}

TEST_F(SettingsTest, ATableWithoutItsKeyThatCannotBeRebuiltIsMovedAside) {
    fs::create_directories(dir);
    const fs::path db = dir / "settings.db";
    // No column for the kind of a value: nothing the store could write to.
    runSql(db,
           "CREATE TABLE settings (key TEXT, value INTEGER);"
           "INSERT INTO settings VALUES ('_jumlahKoin', 321);");
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_FALSE(s.isReadOnly());
    // One line has to tell both that the rebuild failed and where the file went.
    EXPECT_EQ(linesWith(lines, "could not be rebuilt; it was moved to"), 1);
    EXPECT_EQ(linesWith(lines, "cannot be written"), 0);
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 150);
    s.setInteger("_jumlahKoin", 5);
    // The name settings.db now belongs to a fresh store, and the new value is read from that file,
    // so the game is not running on values in memory.
    EXPECT_EQ(committedValue(db, "_jumlahKoin"), 5);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("settings.db.damaged-") == 0) {
            ++aside;
            // set aside whole, with its value
            EXPECT_EQ(committedValue(e.path(), "_jumlahKoin"), 321);
        }
    EXPECT_EQ(aside, 1);
}

TEST_F(SettingsTest, AFailedCommitTellsItsCallerAndTheLogSaysWhy) {
    // A full disk and a read-only file come from the store's hook (a test runs
    // as root on a roomy disk); a refusal of the table is SQLite's own.
    struct Case {
        const char* name;
        // A result code is handed to failCommits, so the statements run and the commit fails. With
        // 0 the trigger makes the insert itself fail.
        int code;  // 0: a trigger refuses the write
        Settings::Failure failure;
        const char* said;
    } cases[] = {
        {"full disk", SQLITE_FULL, Settings::Failure::DiskFull, "the disk is full"},
        {"read-only file", SQLITE_READONLY, Settings::Failure::ReadOnly, "is read-only"},
        {"the table refuses", 0, Settings::Failure::Other, "refused"},
        {"an I/O error", SQLITE_IOERR, Settings::Failure::Other, "disk I/O error"},
    };
    for (const Case& c : cases) {
        for (const bool inBatch : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inBatch ? ", a batch" : ", a single write"));
            fs::remove_all(dir);
            lines.clear();
            Settings& s = Settings::instance();
            ASSERT_TRUE(s.open(dir.string()));
            const fs::path db = dir / "settings.db";
            // Lands before anything is made to fail, so every case has 321 to return to.
            s.setInteger("_jumlahKoin", 321);
            std::vector<int> commits;
            s.setCommitHook([&](int n) { commits.push_back(n); });
            if (c.code)
                s.failCommits(c.code);
            else
                runSql(db,
                       "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END;");
            if (inBatch) {
                Settings::Batch batch;
                s.setInteger("_jumlahKoin", 331);
                {
                    Settings::Batch inner;
                    s.setBool("Pet-2", true);
                    // Still part of the outer one: whether it lands is told there.
                    EXPECT_EQ(inner.commit(), c.code != 0);
                }
                EXPECT_FALSE(batch.commit());
                EXPECT_FALSE(batch.commit());  // asked again, the same answer
            } else {
                s.setInteger("_jumlahKoin", 331);
            }
            EXPECT_TRUE(commits.empty());
            EXPECT_EQ(s.lastFailure(), c.failure);
            // The reason is logged once, also for a batch with two writes and an inner batch: the
            // line is for the event and not for each write.
            EXPECT_EQ(linesWith(lines, c.said), 1);
            EXPECT_EQ(linesWith(lines, "Settings:"), 1);  // one line for the event
            if (c.failure != Settings::Failure::ReadOnly) {
                EXPECT_EQ(linesWith(lines, "read-only"), 0);
            }
            EXPECT_EQ(s.getInteger("_jumlahKoin", 0), 321);
            EXPECT_FALSE(s.has("Pet-2"));
            EXPECT_EQ(committedValue(db, "_jumlahKoin"), 321);
            if (c.code) {
                // Room on the disk again: the next batch lands.
                s.failCommits(0);
                Settings::Batch again;
                s.setInteger("_jumlahKoin", 331);
                EXPECT_TRUE(again.commit());
                EXPECT_EQ(committedValue(db, "_jumlahKoin"), 331);
            }
            s.setCommitHook(nullptr);
            s.close();
        }
    }
}
// Opened ahead (on a worker while the window opens), the store is the one
// open gives: whichever call comes first waits for it, and sees the values
// the file holds.
TEST_F(SettingsTest, OpenedAheadEveryFirstCallFindsTheStoreOpen) {
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    s.setInteger("_jumlahKoin", 42);
    s.close();
    const fs::path db = dir / "settings.db";
    // The order of the cases matters: "all" expects one row and so has to run before the batch and
    // the commit hook cases, which add Alat-2 and Pet-1 to the same file. The file is not cleared
    // between cases.
    const struct {
        const char* first;
        std::function<void(Settings&)> check;
    } cases[] = {
        {"a read", [](Settings& st) { EXPECT_EQ(st.getInteger("_jumlahKoin", 150), 42); }},
        {"has", [](Settings& st) { EXPECT_TRUE(st.has("_jumlahKoin")); }},
        {"all", [](Settings& st) { EXPECT_EQ(st.all().size(), 1u); }},
        {"isOpen", [](Settings& st) { EXPECT_TRUE(st.isOpen()); }},
        {"path", [&](Settings& st) { EXPECT_EQ(st.path(), db.string()); }},
        {"a write",
         [&](Settings& st) {
             st.setInteger("_jumlahKoin", 7);
             EXPECT_EQ(committedValue(db, "_jumlahKoin"), 7);
         }},
        {"a batch",
         [&](Settings& st) {
             {
                 Settings::Batch batch(st);
                 st.setBool("Alat-2", true);
             }
             EXPECT_EQ(committedValue(db, "Alat-2"), 1);
             EXPECT_EQ(st.getInteger("_jumlahKoin", 150), 42);
         }},
        {"the commit hook",
         [](Settings& st) {
             int commits = 0;
             st.setCommitHook([&commits](int n) { commits = n; });
             st.setBool("Pet-1", true);
             st.setCommitHook(nullptr);
             EXPECT_EQ(commits, 1);  // counted from this opening
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Puts back the 42 that the write case changes to 7. It runs while the store is closed, so
        // the next opening finds the value in the file.
        runSql(db, "UPDATE settings SET value = 42 WHERE key = '_jumlahKoin'");
        s.openAhead(dir.string());
        c.check(s);
        s.close();
    }
}

TEST_F(SettingsTest, ADamagedStoreOpenedAheadIsMovedAsideAsWhenOpened) {
    fs::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, so the bytes are on file
    // before the worker starts.
    std::ofstream(dir / "settings.db", std::ios::binary) << "scrambled bytes, not a store";
    Settings& s = Settings::instance();
    s.openAhead(dir.string());
    // This first call waits for the worker. Only after it may the test look at the folder and at
    // `lines`, which the opening thread fills through the sink without a lock.
    EXPECT_EQ(s.getInteger("_jumlahKoin", 150), 150);
    EXPECT_TRUE(s.isOpen());
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().rfind("settings.db.damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
    bool saidSo = false;
    for (const auto& l : lines) saidSo |= l.find("moved to") != std::string::npos;
    EXPECT_TRUE(saidSo);
}
