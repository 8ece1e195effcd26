#include "engine/platform/SqlitePreferenceStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Reset {
    sqlite3_stmt* st;
    ~Reset() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

bool bindKey(sqlite3_stmt* st, const std::string& key) {
    return sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path,
                                                                   std::string* error) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->path_ = path;
    std::string why;
    if (!store->prepare(&why)) {
        std::string msg = "Preference store " + path + ": " + why;
        Log::error("{}", msg);
        if (error) *error = msg;
        return nullptr;
    }
    return store;
}

bool SqlitePreferenceStore::prepare(std::string* error) {
    if (path_.empty()) {
        *error = "no file name given";
        return false;
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *error = std::string("cannot be opened (") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + ")";
        return false;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *error = "is read-only; progress could not be kept";
        return false;
    }
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);

    // The first read of the file is where SQLite finds out that it is not a database.
    auto exec = [&](const char* sql) {
        char* msg = nullptr;
        int r = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
        if (r != SQLITE_OK) {
            *error =
                std::string("is not a usable preference store (") + (msg ? msg : sqlite3_errstr(r)) + ")";
            sqlite3_free(msg);
        }
        return r == SQLITE_OK;
    };
    std::string check;
    char* msg = nullptr;
    rc = sqlite3_exec(
        db_, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            auto* s = static_cast<std::string*>(out);
            if (s->empty() && values[0]) *s = values[0];
            return 0;
        },
        &check, &msg);
    if (rc != SQLITE_OK || check != "ok") {
        *error = std::string("is not a usable preference store (") +
                 (msg               ? msg
                  : rc != SQLITE_OK ? sqlite3_errstr(rc)
                                    : check.c_str()) +
                 ")";
        sqlite3_free(msg);
        return false;
    }

    std::string mode;
    sqlite3_exec(
        db_, "PRAGMA journal_mode=WAL",
        [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &mode, nullptr);
    if (mode != "wal")
        Log::info(
            "Preference store {}: WAL not available here (journal mode {}); writes stay "
            "durable with a rollback journal",
            path_, mode);
    if (!exec("PRAGMA synchronous=FULL")) return false;
    if (!exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"))
        return false;

    auto prep = [&](const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            *error = std::string("is not a usable preference store (") + sqlite3_errmsg(db_) + ")";
            return false;
        }
        return true;
    };
    return prep("SELECT value FROM preferences WHERE key = ?1", &get_) &&
           prep(
               "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &put_) &&
           prep("DELETE FROM preferences WHERE key = ?1", &del_);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    sqlite3_finalize(del_);
    if (db_) sqlite3_close_v2(db_);
}

std::string SqlitePreferenceStore::getString(const std::string& key) const {
    Reset r{get_};
    if (!bindKey(get_, key) || sqlite3_step(get_) != SQLITE_ROW) return {};
    if (sqlite3_column_type(get_, 0) != SQLITE_TEXT) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    return text ? std::string(text, size_t(sqlite3_column_bytes(get_, 0))) : std::string();
}

int SqlitePreferenceStore::getInt(const std::string& key) const {
    Reset r{get_};
    if (!bindKey(get_, key) || sqlite3_step(get_) != SQLITE_ROW) return 0;
    if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return 0;
    return int(sqlite3_column_int(get_, 0));
}

bool SqlitePreferenceStore::hasKey(const std::string& key) const {
    Reset r{get_};
    return bindKey(get_, key) && sqlite3_step(get_) == SQLITE_ROW;
}

bool SqlitePreferenceStore::writeDone(sqlite3_stmt* st, const std::string& key) {
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        Log::error("Preference store {}: cannot write \"{}\" ({})", path_, key, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    Reset r{put_};
    if (!bindKey(put_, key) ||
        sqlite3_bind_text(put_, 2, value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return writeDone(put_, key);
}

bool SqlitePreferenceStore::setInt(const std::string& key, int value) {
    Reset r{put_};
    if (!bindKey(put_, key) || sqlite3_bind_int(put_, 2, value) != SQLITE_OK) return false;
    return writeDone(put_, key);
}

bool SqlitePreferenceStore::deleteKey(const std::string& key) {
    Reset r{del_};
    if (!bindKey(del_, key)) return false;
    return writeDone(del_, key);
}

std::string SqlitePreferenceStore::defaultPath() {
    char* dir = SDL_GetPrefPath("bowduel", "bowduel");
    if (!dir) return {};
    std::string path = std::string(dir) + "prefs.sqlite";
    SDL_free(dir);
    return path;
}

}  // namespace engine
