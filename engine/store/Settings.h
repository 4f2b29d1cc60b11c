#pragma once
// The persistent key–value store for the player's progress: bool and integer
// values with defaults, kept in an SQLite file in the data folder. Every write
// is its own transaction in WAL mode with full sync, so a write that returned
// survives a crash or a killed process. Writes that belong to one event are
// grouped in a Settings::Batch and committed together: all of them or none.
// A store file that cannot be read is moved aside (never deleted) with a log
// line, and the game starts from the defaults. A healthy store that cannot be
// written (a read-only file or folder) is opened read-only: reads work, and
// every write fails with a log line. A window run opens it on a worker
// thread while the window opens (openAhead); every call then waits until it
// is open.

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
    // when the outermost batch ends. If any write in it fails, none is kept
    // (the writes after the failed one are not attempted).
    //     { Settings::Batch batch; s.setInteger("_jumlahKoin", 5); s.setBool("Alat-2", true); }
    class Batch {
      public:
        explicit Batch(Settings& store = Settings::instance());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Settings& store_;
    };

    // Called after every commit that reached the file (a single write or a
    // whole batch), with the count of such commits since the store opened.
    // Tests use it to stop the process right after a chosen commit.
    using CommitHook = std::function<void(int commitNumber)>;
    void setCommitHook(CommitHook hook) { settled().commitHook_ = std::move(hook); }

  private:
    bool openNow(const std::string& dataDir);
    void closeNow();
    // Waits for a store being opened ahead. The opening thread never calls
    // it: it runs openNow, which uses only the private steps below.
    const Settings& settled() const;
    Settings& settled();
    bool openFile();
    bool openReadOnly();
    bool openConnection(const std::string& name, int flags, bool readOnly);
    bool isHealthy();
    void quarantine(const char* reason);
    bool write(const std::string& key, bool isBool, int64_t value);
    // Sets `notWhole` (when given) to the quoted value if it is stored as
    // something other than a whole number.
    bool read(const std::string& key, Entry& out, std::string* notWhole = nullptr);
    // The stored whole number of `key`; nothing when absent or not a whole
    // number (logged, naming `defaultValue` as the one used).
    bool readWhole(const std::string& key, int64_t defaultValue, int64_t& out);
    bool exec(const char* sql);
    void beginBatch();
    void endBatch();
    void committed();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    std::string path_;
    bool readOnly_ = false;
    // In-memory fallback when no file can be used.
    std::vector<Entry> memory_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    bool batchWrote_ = false;
    int commits_ = 0;
    CommitHook commitHook_;
    mutable std::thread opening_;
};

}  // namespace engine
