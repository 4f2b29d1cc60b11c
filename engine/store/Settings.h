#pragma once
// The persistent key–value store for the player's progress: bool and integer
// values with defaults, kept in an SQLite file in the data folder. Every write
// is its own transaction in WAL mode with full sync, so a write that returned
// survives a crash or a killed process. Writes that belong to one event are
// grouped in a Settings::Batch and committed together: all of them or none.
// A store file that cannot be read is moved aside (never deleted) with a log
// line, and the game starts from the defaults. A store whose table lost the
// key on its key column (an old or damaged file) is rebuilt with its values
// when it opens, or moved aside if that cannot be done. A healthy store that
// cannot be written (a read-only file or folder, a full disk) is opened
// read-only: reads work, and every write fails with a log line that says why.
// A window run opens it on a worker thread while the window opens
// (openAhead); every call then waits until it is open.

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Settings {
  public:
    static Settings& instance();
    ~Settings();

    // Opens (or creates) DIR/settings.db. Returns false only if no store could
    // be opened at all; the game then keeps values in memory for this run.
    bool open(const std::string& dataDir);
    // Opens it as open does, on a worker thread: creating a fresh store
    // waits for the disk several times (each commit is synced), and the
    // window can open meanwhile. Every other call waits for it first.
    void openAhead(const std::string& dataDir);
    void close();
    bool isOpen() const { return settled().db_ != nullptr; }
    // True when the store was opened read-only: nothing written is kept.
    bool isReadOnly() const { return settled().readOnly_; }

    // Why the last write that did not reach the file failed, from SQLite's code.
    enum class Failure { None, ReadOnly, DiskFull, Other };
    Failure lastFailure() const { return settled().lastFailure_; }
    // "the file or its folder is read-only", "the disk is full", or SQLite's message.
    const std::string& lastFailureText() const { return settled().lastFailureText_; }
    const std::string& path() const { return settled().path_; }

    // A stored value that is not a whole number (text or a fraction another
    // writer left) is logged with its key and read as the default.
    bool getBool(const std::string& key, bool defaultValue);
    void setBool(const std::string& key, bool value);
    // A stored value outside the int range is logged and read as the default.
    int getInteger(const std::string& key, int defaultValue);
    void setInteger(const std::string& key, int value);
    // The whole number as stored, for callers that bound it themselves.
    int64_t getWholeNumber(const std::string& key, int64_t defaultValue);
    bool has(const std::string& key);

    struct Entry {
        std::string key;
        bool isBool;
        int64_t value;
    };
    // Every stored key in key order.
    std::vector<Entry> all();

    // Groups the writes made while it lives into one transaction, committed
    // when the outermost batch ends (at commit() or at its end). If any write
    // in it fails, none is kept (the writes after the failed one are not
    // attempted), with one log line for the batch; `event` names what the
    // child did, for that line.
    //     Settings::Batch batch("buying the knife");
    //     s.setInteger("_jumlahKoin", 5); s.setBool("Alat-2", true);
    //     if (!batch.commit()) ... put back what the screen showed
    class Batch {
      public:
        explicit Batch(Settings& store = Settings::instance());
        explicit Batch(const std::string& event, Settings& store = Settings::instance());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Ends the batch now. The outermost batch returns whether its writes
        // reached the file; an inner one whether they are still part of the
        // outer transaction (the outermost commit tells whether they land).
        // Later calls return the first answer.
        bool commit();

      private:
        Settings& store_;
        bool ended_ = false;
        bool landed_ = false;
    };

    // Called after every commit that reached the file (a single write or a
    // whole batch), with the count of such commits since the store opened.
    // Tests use it to stop the process right after a chosen commit.
    using CommitHook = std::function<void(int commitNumber)>;
    void setCommitHook(CommitHook hook) { settled().commitHook_ = std::move(hook); }

    // Test hook for a full disk: while it is set, every commit (a single
    // write or a batch) fails as if SQLite had answered `sqliteCode`
    // (SQLITE_FULL) and nothing reaches the file; 0 ends it. A test cannot
    // fill a real disk, nor take away root's right to write.
    void failCommits(int sqliteCode) { settled().failCommits_ = sqliteCode; }

  private:
    bool openNow(const std::string& dataDir);
    void closeNow();
    // Waits for a store being opened ahead. The opening thread never calls
    // it: it runs openNow, which uses only the private steps below.
    const Settings& settled() const;
    Settings& settled();
    // How a read-write opening went.
    enum class Opened { Ok, Failed, Unrebuildable };
    Opened openFile();
    bool openReadOnly();
    Opened openConnection(const std::string& name, int flags, bool readOnly);
    bool isHealthy();
    // The key column of the table is its primary key or has a unique index.
    bool isKeyed();
    // Rebuilds a table without its key in one transaction, the newest value
    // of each key kept; logs what happened.
    Opened rebuildKey();
    // Records why SQLite refused, from its result `code`.
    void noteFailure(int code);
    void quarantine(const char* reason);
    bool write(const std::string& key, bool isBool, int64_t value);
    // Sets `notWhole` (when given) to the quoted value if it is stored as
    // something other than a whole number.
    bool read(const std::string& key, Entry& out, std::string* notWhole = nullptr);
    // The stored whole number of `key`; nothing when absent or not a whole
    // number (logged, naming `defaultValue` as the one used).
    bool readWhole(const std::string& key, int64_t defaultValue, int64_t& out);
    bool exec(const char* sql);
    void beginBatch(const std::string& event);
    // Returns whether the batch's writes landed (see Batch::commit).
    bool endBatch();
    void committed();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    std::string path_;
    bool readOnly_ = false;
    Failure lastFailure_ = Failure::None;
    std::string lastFailureText_;
    // In-memory fallback when no file can be used.
    std::vector<Entry> memory_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    bool batchWrote_ = false;
    // What the open batch is for, and what in it failed first ("writing
    // Pet-2"), for its one log line.
    std::string batchEvent_;
    std::string batchFailedStep_;
    int failCommits_ = 0;
    int commits_ = 0;
    CommitHook commitHook_;
    mutable std::thread opening_;
};

}  // namespace engine
