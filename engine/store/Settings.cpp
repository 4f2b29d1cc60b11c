/*
 * Keeps named booleans and whole numbers in a one-table SQLite file, or in a plain list in memory
 * when no file could be opened. Opening tries the file for writing, then for reading only, then
 * moves it aside and starts a new one. It may run on its own thread, so reads, writes and batches
 * first pass through settled(), which waits for that thread. A write commits by itself or joins
 * the transaction of the outermost open batch. Failures are first noted with a reason in shared
 * fields, and the log line is built from those once the write or batch is known to be lost.
 */
#include "engine/store/Settings.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Settings& Settings::instance() {
    static Settings s;
    return s;
}

Settings::~Settings() {
    settled();
}

// After the first join the thread is no longer joinable, so later calls cost only this check. The
// join also makes everything the opening thread wrote visible to the caller. Code that runs on
// that thread, such as openNow and closeNow, must not call this, because a thread cannot join
// itself.
const Settings& Settings::settled() const {
    if (opening_.joinable()) opening_.join();
    return *this;
}

Settings& Settings::settled() {
    std::as_const(*this).settled();
    return *this;
}

// The wait comes first because assigning to a std::thread that is still joinable ends the process.
// The folder name is captured by copy, as the caller's string may be gone before the thread reads
// it. The result of openNow is dropped here; a failure shows in the log and in the store working
// from memory.
void Settings::openAhead(const std::string& dataDir) {
    settled();
    opening_ = std::thread([this, dataDir] { openNow(dataDir); });
}

namespace {
// Creates each missing folder of the path from the top down. For "/data/app" the prefix is empty
// at the first slash and skipped, then "/data" and "/data/app" are made. EEXIST counts as success,
// since someone else may create the folder between the check and mkdir.
bool makeDirs(const std::string& dir) {
    std::string partial;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!partial.empty() && !FileUtils::isDirectory(partial) &&
                mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
        if (i < dir.size()) partial += dir[i];
    }
    return true;
}
}  // namespace

bool Settings::open(const std::string& dataDir) {
    settled();
    return openNow(dataDir);
}

// Returns true for a store that can at least be read, so true does not promise that writes will be
// saved. After false, db_ is null and reads and writes use memory_, which was emptied at the
// start.
bool Settings::openNow(const std::string& dataDir) {
    closeNow();
    memory_.clear();
    lastFailure_ = Failure::None;
    lastFailureText_.clear();
    if (!makeDirs(dataDir)) {
        log("Settings: cannot create data folder %s; progress is kept in memory only",
            dataDir.c_str());
        return false;
    }
    path_ = dataDir + "/settings.db";
    const Opened opened = openFile();
    if (opened == Opened::Ok) return true;
    closeNow();
    // A store we may read but not write is kept as it is, not taken for damaged.
    if (opened == Opened::Failed && openReadOnly()) {
        // The text still gives the reason the writable open failed, because read-only attempts
        // record no failure of their own.
        log("Settings: %s cannot be written (%s); progress is read from it but will not be saved",
            path_.c_str(), lastFailureText_.c_str());
        return true;
    }
    quarantine(opened == Opened::Unrebuildable
                   ? "its table has no key on the key column and could not be rebuilt"
                   : "it could not be read");
    // With the old file moved away, this second try creates an empty store.
    if (openFile() == Opened::Ok) return true;
    log("Settings: cannot open %s; progress is kept in memory only", path_.c_str());
    closeNow();
    return false;
}

Settings::Opened Settings::openFile() {
    return openConnection(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
}

namespace {
// "file:" URI of a path, for opening with URI parameters.
std::string fileUri(const std::string& path) {
    // In a URI '?' starts the parameters, '#' a fragment and '%' an escape, so these three are
    // written as hex: "a#1" becomes "file:a%231". The buffer holds the percent sign, two digits
    // and the closing zero.
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool hasContent(const std::string& file) {
    struct stat st;
    return stat(file.c_str(), &st) == 0 && st.st_size > 0;
}
}  // namespace

// Tries an ordinary read-only connection, then an immutable one. The health check is done here
// because openConnection runs it only for writable connections.
bool Settings::openReadOnly() {
    if (!FileUtils::isFile(path_)) return false;
    if (openConnection(path_, SQLITE_OPEN_READONLY, true) == Opened::Ok && isHealthy()) return true;
    closeNow();
    // In a read-only folder SQLite cannot make the shared index its log needs.
    // Without a log beside it the file holds every saved value and is read as
    // it stands.
    if (hasContent(path_ + "-wal")) return false;
    // With immutable=1 SQLite takes no locks and ignores the write-ahead log. Values still waiting
    // in a "-wal" file would be missed, hence the check above.
    if (openConnection(fileUri(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                       true) == Opened::Ok &&
        isHealthy())
        return true;
    closeNow();
    return false;
}

// Leaves db_ and its statements ready, or everything closed. A writable connection also gets its
// table created, checked and, if need be, rebuilt; a read-only one skips these steps and has no
// put_ statement.
Settings::Opened Settings::openConnection(const std::string& name, int flags, bool readOnly) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The failure is noted before closing because its text may come from the connection. The
        // close is needed even now: SQLite usually hands out a handle when opening fails.
        if (!readOnly) noteFailure(rc);
        closeNow();
        return Opened::Failed;
    }
    // SQLite opens a file it may not write read-only without a word.
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        noteFailure(SQLITE_READONLY);
        closeNow();
        return Opened::Failed;
    }
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // In WAL mode, synchronous=FULL syncs the log at each commit, so a finished commit outlasts a
    // power cut. CREATE TABLE IF NOT EXISTS leaves an existing table as it is, whatever its
    // columns, which is why isKeyed looks at it afterwards.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " is_bool INTEGER NOT NULL,"
        " value INTEGER NOT NULL);";
    auto failed = [this, readOnly] {
        if (!readOnly) noteFailure(sqlite3_extended_errcode(db_));
        closeNow();
        return Opened::Failed;
    };
    if (!readOnly) {
        if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
        if (!isHealthy()) {
            // The check reports damage as a result row and not as an error, so the code is
            // supplied here.
            noteFailure(SQLITE_CORRUPT);
            closeNow();
            return Opened::Failed;
        }
        // This must come before the statements are prepared: SQLite refuses ON CONFLICT(key) when
        // no unique key matches it.
        if (!isKeyed()) {
            const Opened rebuilt = rebuildKey();
            if (rebuilt != Opened::Ok) {
                closeNow();
                return rebuilt;
            }
        }
    }
    if (sqlite3_prepare_v2(db_, "SELECT is_bool, value FROM settings WHERE key = ?1", -1, &get_,
                           nullptr) != SQLITE_OK ||
        (!readOnly &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO settings (key, is_bool, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET is_bool = ?2, value = ?3",
                            -1, &put_, nullptr) != SQLITE_OK))
        return failed();
    readOnly_ = readOnly;
    return Opened::Ok;
}

namespace {
// The first column of the first row of `sql`, or `otherwise`.
int64_t scalar(sqlite3* db, const char* sql, int64_t otherwise) {
    // The pointer stays null when preparing fails, and finalizing null does nothing, so one exit
    // serves every case.
    sqlite3_stmt* q = nullptr;
    int64_t v = otherwise;
    if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        v = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    return v;
}
}  // namespace

// A primary key over (key, is_bool) counts two columns and does not pass, nor does a unique index
// listing "key,is_bool". Partial indexes are left out because a plain ON CONFLICT(key) cannot use
// them. A query that fails counts as not keyed.
bool Settings::isKeyed() {
    // The key alone is the primary key, or a whole unique index covers it alone:
    // what the upsert of a write needs.
    return scalar(db_,
                  "SELECT (SELECT count(*) = 1 AND max(name) = 'key'"
                  "        FROM pragma_table_info('settings') WHERE pk > 0)"
                  " OR EXISTS (SELECT 1 FROM pragma_index_list('settings') AS l"
                  "            WHERE l.\"unique\" AND NOT l.partial AND"
                  "            (SELECT group_concat(name) FROM pragma_index_info(l.name)) = 'key')",
                  0) == 1;
}

// Copies the rows into a keyed table and swaps it in within one transaction, so a failure leaves
// the old table in place. Rows a=1, b=2, a=3 end as a=3 and b=2, logged as 2 values with 1
// dropped. A row count of -1 means the table could not even be counted, and the rebuild is not
// tried.
Settings::Opened Settings::rebuildKey() {
    const int64_t rows = scalar(db_, "SELECT count(*) FROM settings", -1);
    // Rows in the order they were written: a later value of a key replaces an
    // earlier one. A row without a key or a value holds nothing to keep.
    const char* rebuild =
        "BEGIN IMMEDIATE;"
        "DROP TABLE IF EXISTS settings_keyed;"
        "CREATE TABLE settings_keyed ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " is_bool INTEGER NOT NULL,"
        " value INTEGER NOT NULL);"
        "INSERT OR REPLACE INTO settings_keyed (key, is_bool, value)"
        " SELECT key, is_bool, value FROM settings"
        " WHERE key IS NOT NULL AND is_bool IS NOT NULL AND value IS NOT NULL ORDER BY rowid;"
        "DROP TABLE settings;"
        "ALTER TABLE settings_keyed RENAME TO settings;"
        "COMMIT;";
    if (rows >= 0 && sqlite3_exec(db_, rebuild, nullptr, nullptr, nullptr) == SQLITE_OK) {
        const int64_t kept = scalar(db_, "SELECT count(*) FROM settings", -1);
        log("Settings: the table of %s had no key on its key column; it was rebuilt with its %lld "
            "values (%lld older or empty rows dropped)",
            path_.c_str(), static_cast<long long>(kept), static_cast<long long>(rows - kept));
        return Opened::Ok;
    }
    // Noted before the rollback, which would replace the connection's error code. Some errors make
    // SQLite roll back by itself; autocommit is then on again and a ROLLBACK would only fail.
    noteFailure(sqlite3_extended_errcode(db_));
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A disk that is full or a file that turned read-only may let it be done
    // later: the file is read as it is meanwhile.
    return lastFailure_ == Failure::Other ? Opened::Unrebuildable : Opened::Failed;
}

// Turns an SQLite code into the reason that callers log and rebuildKey decides by. Extended codes
// carry the primary code in their low byte: 1032, a kind of SQLITE_READONLY, gives 1032 & 0xff =
// 8, which is SQLITE_READONLY.
void Settings::noteFailure(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            lastFailure_ = Failure::ReadOnly;
            lastFailureText_ = "the file or its folder is read-only";
            break;
        case SQLITE_FULL:
            lastFailure_ = Failure::DiskFull;
            lastFailureText_ = "the disk is full";
            break;
        default:
            lastFailure_ = Failure::Other;
            // The connection's own words when it has them for this code.
            lastFailureText_ = db_ && sqlite3_extended_errcode(db_) == code ? sqlite3_errmsg(db_)
                                                                            : sqlite3_errstr(code);
            break;
    }
}

// quick_check gives a single row "ok" for a sound file and descriptions of the trouble otherwise.
// A file that is no database fails at one of the calls and also counts as unhealthy.
bool Settings::isHealthy() {
    if (!db_) return false;
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    return ok;
}

// Renames the store so that its contents are kept for inspection. If "settings.db.damaged-1000" is
// taken, "-1", "-2" and so on are added until a name is free, so an earlier copy is not
// overwritten.
void Settings::quarantine(const char* reason) {
    closeNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%ld", static_cast<long>(std::time(nullptr)));
    std::string aside = path_ + ".damaged-" + stamp;
    for (int n = 1; FileUtils::isFile(aside); ++n)
        aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    if (FileUtils::isFile(path_)) {
        if (std::rename(path_.c_str(), aside.c_str()) == 0)
            log("Settings: %s because %s; it was moved to %s and the game starts from defaults",
                path_.c_str(), reason, aside.c_str());
        else
            log("Settings: %s because %s, and it could not be moved aside", path_.c_str(), reason);
    }
    // The side files move under the matching name, so the old log stays with its database and does
    // not lie beside the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path_ + suffix;
        if (FileUtils::isFile(side)) std::rename(side.c_str(), (aside + suffix).c_str());
    }
}

void Settings::close() {
    settled();
    closeNow();
}

void Settings::closeNow() {
    // Closing inside a batch ends it as its end would.
    if (db_ && batchDepth_ > 0) {
        // Setting the depth to 1 makes endBatch treat this as the outermost end and commit,
        // however deeply batches are nested.
        batchDepth_ = 1;
        endBatch();
    }
    batchDepth_ = 0;
    commits_ = 0;
    readOnly_ = false;
    // Statements are finalized before closing, since sqlite3_close refuses while one is left. All
    // pointers end null, so closing twice does no harm.
    if (get_) sqlite3_finalize(get_);
    if (put_) sqlite3_finalize(put_);
    get_ = put_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns false both for an absent key and for a failed read; only the latter is logged. When
// `notWhole` is given, it comes back empty for an integer and otherwise holds a printable form of
// what is stored. `out.value` is then just SQLite's conversion, such as 12 for the text "12abc".
bool Settings::read(const std::string& key, Entry& out, std::string* notWhole) {
    settled();
    if (!db_) {
        for (const Entry& e : memory_)
            if (e.key == key) {
                out = e;
                return true;
            }
        return false;
    }
    // A statement must be reset before new values can be bound. SQLITE_TRANSIENT makes SQLite copy
    // the key.
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        out.key = key;
        out.isBool = sqlite3_column_int(get_, 0) != 0;
        out.value = sqlite3_column_int64(get_, 1);
        if (notWhole) notWhole->clear();
        if (notWhole && sqlite3_column_type(get_, 1) != SQLITE_INTEGER) {
            // Text, a fraction or bytes: what the value says, shortly.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
            const int size = sqlite3_column_bytes(get_, 1);
            std::string shown(text ? text : "", text ? static_cast<size_t>(size) : 0);
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20) c = '?';
            // A 45-byte value is shown as its first 40 bytes followed by "...".
            constexpr size_t kShown = 40;
            *notWhole = "'" + shown.substr(0, kShown) + (shown.size() > kShown ? "..." : "") + "'";
        }
        // Ends the statement's read transaction, which would otherwise hold back the log's
        // checkpoints.
        sqlite3_reset(get_);
        return true;
    }
    if (rc != SQLITE_DONE) log("Settings: reading %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(get_);
    return false;
}

// Returns true when the value was taken, which in memory mode or inside a batch does not yet mean
// saved.
bool Settings::write(const std::string& key, bool isBool, int64_t value) {
    settled();
    if (!db_) {
        for (Entry& e : memory_)
            if (e.key == key) {
                e.isBool = isBool;
                e.value = value;
                return true;
            }
        memory_.push_back({key, isBool, value});
        return true;
    }
    // One log line for a single write; a batch logs once at its end.
    auto failed = [&] {
        if (batchDepth_ == 0) {
            log("Settings: %s was not saved: %s", key.c_str(), lastFailureText_.c_str());
        } else if (!batchFailed_) {
            // Only the first failure of a batch is kept, so its final log line names the step that
            // broke it.
            batchFailed_ = true;
            batchFailedStep_ = "writing " + key;
        }
        return false;
    };
    if (readOnly_) {
        // Why the file could not be opened for writing is the reason still.
        if (lastFailure_ == Failure::None) noteFailure(SQLITE_READONLY);
        return failed();
    }
    // Once a write of a batch failed (SQLite may have rolled the whole
    // transaction back), later writes would be committed on their own.
    if (batchDepth_ > 0 && (batchFailed_ || sqlite3_get_autocommit(db_) != 0)) {
        if (!batchFailed_) noteFailure(SQLITE_ABORT);
        return failed();
    }
    // A nonzero failCommits_ is an SQLite code with which commits are made to fail: a single write
    // here, a batch in endBatch.
    if (batchDepth_ == 0 && failCommits_ != 0) {
        noteFailure(failCommits_);
        return failed();
    }
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, isBool ? 1 : 0);
    sqlite3_bind_int64(put_, 3, value);
    int rc = sqlite3_step(put_);
    if (rc != SQLITE_DONE) noteFailure(sqlite3_extended_errcode(db_));
    sqlite3_reset(put_);
    if (rc != SQLITE_DONE) return failed();
    // Outside a batch the step above was its own transaction and is already committed; inside one,
    // endBatch counts the commit.
    if (batchDepth_ > 0)
        batchWrote_ = true;
    else
        committed();
    return true;
}

// Logs by itself and leaves lastFailure_ alone, so the reason a batch failed outlives its
// rollback.
bool Settings::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log("Settings: %s failed: %s", sql, sqlite3_errmsg(db_));
    return false;
}

// Called after SQLite has finished a commit. The hook gets the commit's number, counted from 1
// since the store was opened.
void Settings::committed() {
    ++commits_;
    if (commitHook_) commitHook_(commits_);
}

void Settings::beginBatch(const std::string& event) {
    // The depth grows even without a database, so that each endBatch finds its begin. Only the
    // outermost batch starts a transaction.
    if (batchDepth_++ > 0 || !db_) return;
    batchFailed_ = batchWrote_ = false;
    batchEvent_ = event.empty() ? "a batch of writes" : event;
    batchFailedStep_.clear();
    if (readOnly_) return;  // its writes fail one by one
    // IMMEDIATE takes the write lock now, so a competing writer is met here and not halfway
    // through. A failure is only recorded: the batch's writes are then refused and endBatch
    // reports it.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        noteFailure(sqlite3_extended_errcode(db_));
        batchFailed_ = true;
        batchFailedStep_ = "starting it";
    }
}

// Only the outermost end commits. With two nested batches the inner end lowers the depth from 2 to
// 1 and tells whether anything has failed so far; the outer one lowers it to 0 and settles the
// result for both.
bool Settings::endBatch() {
    // Happens when the store was closed while a batch was open, since closing has already ended
    // it.
    if (batchDepth_ == 0) return false;
    if (--batchDepth_ > 0) return !batchFailed_;
    if (!db_) return true;
    const bool inTransaction = sqlite3_get_autocommit(db_) == 0;
    if (!batchFailed_ && inTransaction && batchWrote_ && failCommits_ != 0) {
        noteFailure(failCommits_);
        batchFailed_ = true;
        batchFailedStep_ = "its commit";
    }
    if (!batchFailed_ && inTransaction &&
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        noteFailure(sqlite3_extended_errcode(db_));
        batchFailed_ = true;
        batchFailedStep_ = "its commit";
    }
    if (batchFailed_) {
        // A failed COMMIT can leave the transaction open, and it must not stay so for later
        // writes.
        if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
        log("Settings: %s failed at %s (%s); none of it was saved", batchEvent_.c_str(),
            batchFailedStep_.c_str(), lastFailureText_.c_str());
        return false;
    }
    // A batch that wrote nothing succeeds but is not counted as a commit.
    if (batchWrote_) committed();
    return true;
}

// A batch waits, like every call, for a store being opened ahead.
Settings::Batch::Batch(Settings& store) : store_(store) {
    store_.settled().beginBatch("");
}

Settings::Batch::Batch(const std::string& event, Settings& store) : store_(store) {
    store_.settled().beginBatch(event);
}

// Ends the batch on the first call only; later calls, the destructor's included, return the
// remembered result.
bool Settings::Batch::commit() {
    if (!ended_) {
        ended_ = true;
        landed_ = store_.settled().endBatch();
    }
    return landed_;
}

// A batch left by a return or an exception is committed, not rolled back. Call commit() first to
// learn whether it was saved.
Settings::Batch::~Batch() {
    commit();
}

// On false, `out` is untouched and the caller uses its default, which is passed in only for the
// log line.
bool Settings::readWhole(const std::string& key, int64_t defaultValue, int64_t& out) {
    Entry e;
    std::string notWhole;
    if (!read(key, e, &notWhole)) return false;
    if (!notWhole.empty()) {
        log("Settings: %s holds %s, not a whole number; using %lld", key.c_str(), notWhole.c_str(),
            static_cast<long long>(defaultValue));
        return false;
    }
    out = e.value;
    return true;
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    int64_t v = 0;
    // The stored is_bool mark is not consulted: a 5 saved by setInteger reads as true.
    return readWhole(key, defaultValue ? 1 : 0, v) ? v != 0 : defaultValue;
}

void Settings::setBool(const std::string& key, bool value) {
    write(key, true, value ? 1 : 0);
}

int Settings::getInteger(const std::string& key, int defaultValue) {
    int64_t v = 0;
    if (!readWhole(key, defaultValue, v)) return defaultValue;
    // A stored 3000000000 exceeds 2147483647 and yields the default, not a wrapped negative
    // number.
    if (v < INT32_MIN || v > INT32_MAX) {
        log("Settings: %s holds %lld, outside the integer range; using %d", key.c_str(),
            static_cast<long long>(v), defaultValue);
        return defaultValue;
    }
    return static_cast<int>(v);
}

int64_t Settings::getWholeNumber(const std::string& key, int64_t defaultValue) {
    int64_t v = 0;
    return readWhole(key, defaultValue, v) ? v : defaultValue;
}

void Settings::setInteger(const std::string& key, int value) {
    write(key, false, value);
}

// True also for a value that is not a whole number, for which the getters return their default.
bool Settings::has(const std::string& key) {
    Entry e;
    return read(key, e);
}

std::vector<Settings::Entry> Settings::all() {
    settled();
    std::vector<Entry> out;
    if (!db_) {
        out = memory_;
    } else {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, is_bool, value FROM settings", -1, &q, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(q) == SQLITE_ROW)
                out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                               sqlite3_column_int(q, 1) != 0, sqlite3_column_int64(q, 2)});
        }
        sqlite3_finalize(q);
    }
    // Sorting here gives the same order whether the entries came from the file or from memory.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

}  // namespace engine
