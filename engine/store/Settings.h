#pragma once
// The persistent key–value store for the player's progress: bool and integer
// values with defaults, kept in an SQLite file in the data folder. Every write
// is its own transaction in WAL mode with full sync, so a write that returned
// survives a crash or a killed process. A store file that cannot be read is
// moved aside (never deleted) with a log line, and the game starts from the
// defaults.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Settings {
  public:
    static Settings& instance();

    // Opens (or creates) DIR/settings.db. Returns false only if no store could
    // be opened at all; the game then keeps values in memory for this run.
    bool open(const std::string& dataDir);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue);
    void setBool(const std::string& key, bool value);
    int getInteger(const std::string& key, int defaultValue);
    void setInteger(const std::string& key, int value);
    bool has(const std::string& key);

    struct Entry {
        std::string key;
        bool isBool;
        int64_t value;
    };
    // Every stored key in key order.
    std::vector<Entry> all();

  private:
    bool openFile();
    bool isHealthy();
    void quarantine(const char* reason);
    bool write(const std::string& key, bool isBool, int64_t value);
    bool read(const std::string& key, Entry& out);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    std::string path_;
    // In-memory fallback when no file can be used.
    std::vector<Entry> memory_;
};

}  // namespace engine
