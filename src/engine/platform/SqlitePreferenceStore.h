#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store in one SQLite file. The file runs in WAL mode (a rollback journal where the
// folder does not allow WAL) with synchronous FULL and every write is its own committed
// transaction, so neither a crash nor a power loss leaves a half-written or lost value. Opening
// proves the file writable with a committed write. A file that is not a store is reported and
// never touched. The path is a file's path, never an SQLite URI or ":memory:".
class SqlitePreferenceStore : public PreferenceStore {
  public:
    // Opens (or creates) the store at `path`. On failure returns null and sets `error` to a
    // message naming the file and what is wrong (logged instead when no `error` is given).
    static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path, std::string* error = nullptr);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string getString(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    bool setString(const std::string& key, const std::string& value) override;
    bool setInt(const std::string& key, int value) override;
    bool hasKey(const std::string& key) const override;
    bool deleteKey(const std::string& key) override;
    Kind kindOf(const std::string& key) const override;
    bool copyValue(const std::string& from, const std::string& to) override;
    bool sameValue(const std::string& a, const std::string& b) const override;
    std::string lastError() const override { return lastError_; }

    const std::string& path() const { return path_; }

    // Called as each write transaction commits, from inside the commit: what it starts must run
    // after it returns. The browser build flushes the store's folder to the browser's storage.
    void onCommit(std::function<void()> hook);

    // The player's store file in the user's data folder ("" when the system gives none).
    static std::string defaultPath();

  private:
    SqlitePreferenceStore() = default;
    bool prepare(std::string* error);
    bool writeDone(sqlite3_stmt* st, const std::string& key);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* copy_ = nullptr;
    sqlite3_stmt* same_ = nullptr;
    std::string lastError_;
    bool failing_ = false;
    std::function<void()> onCommit_;
};

}  // namespace engine
