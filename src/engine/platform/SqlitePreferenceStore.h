#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store in one SQLite file. The file runs in WAL mode (a rollback journal where the
// folder does not allow WAL) with synchronous FULL; every write outside a transaction is its own
// committed transaction, and a transaction is one SQLite transaction, so neither a crash nor a
// power loss leaves a half-written or lost value or half of an action. One copy of the game
// writes a store: opening locks the file (see StoreLock.h), and a second copy is refused before it
// changes anything. Opening proves the file writable with a committed write. A file that is not a
// store (not a regular file, unreadable, not SQLite, or a database holding anything but a store's
// tables) is reported and never touched: it is inspected read-only before it is opened for
// writing. The path is a file's path, never an SQLite URI or ":memory:".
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

  protected:
    bool startWrites() override;
    bool finishWrites(bool keep) override;

  private:
    SqlitePreferenceStore() = default;
    bool prepare(std::string* error);
    bool writable(const std::string& key);
    bool writeDone(sqlite3_stmt* st, const std::string& key);
    void noteFailure(std::string what);
    void noteSuccess();

    std::string path_;
    int fd_ = -1;  // the file as opened for the lock, held open for as long as the store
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
