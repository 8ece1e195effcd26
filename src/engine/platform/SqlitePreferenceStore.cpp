#include "engine/platform/SqlitePreferenceStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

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
        // A caller that asks for the message reports it itself: said once.
        if (error)
            *error = msg;
        else
            Log::error("{}", msg);
        return nullptr;
    }
    return store;
}

namespace {

// What a non-empty file must start with to be a store: anything else is someone else's file (or
// what is left of ours) and is never opened for writing.
bool startsLikeAStore(const std::string& path, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) return true;  // absent or empty: a new store
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    if (in.gcount() == std::streamsize(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0) return true;
    *error = "is not a preference store (" + std::to_string(size) +
             " bytes that do not start as one); it is left as it is";
    return false;
}

std::string firstValue(sqlite3* db, const char* sql) {
    std::string out;
    sqlite3_exec(
        db, sql,
        [](void* o, int, char** values, char**) {
            if (values[0]) *static_cast<std::string*>(o) = values[0];
            return 0;
        },
        &out, nullptr);
    return out;
}

}  // namespace

bool SqlitePreferenceStore::prepare(std::string* error) {
    if (path_.empty()) {
        *error = "no file name given";
        return false;
    }
    if (!startsLikeAStore(path_, error)) return false;
    // The name is a file's, never SQLite's special names (":memory:", "file:" URIs): a relative
    // name is opened as "./name".
    const std::string file = path_.front() == '/' ? path_ : "./" + path_;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    auto exec = [&](const char* sql, const char* what = "is not a usable preference store") {
        char* msg = nullptr;
        int r = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
        if (r != SQLITE_OK) {
            *error = std::string(what) + " (" + (msg ? msg : sqlite3_errstr(r)) + ")";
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

    // WAL where the folder allows it; else a rollback journal on disk. A journal kept in memory
    // or none at all would lose the file in a crash, so those are refused.
    std::string mode = firstValue(db_, "PRAGMA journal_mode=WAL");
    if (mode != "wal") {
        std::string fallback = firstValue(db_, "PRAGMA journal_mode=DELETE");
        if (fallback != "delete") {
            *error = "cannot keep a journal (journal mode \"" + (fallback.empty() ? mode : fallback) +
                     "\"); progress could not be kept safely";
            return false;
        }
    }
    if (!exec("PRAGMA synchronous=FULL")) return false;
    // A write in a transaction, committed, before anything says the store works: a folder that
    // lets the file be read but no journal be made fails here, not at the first save.
    if (!exec("BEGIN IMMEDIATE", "cannot be written")) return false;
    if (!exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
              "cannot be written") ||
        !exec("CREATE TABLE IF NOT EXISTS store_check (id INTEGER PRIMARY KEY, opened INTEGER NOT NULL)",
              "cannot be written") ||
        !exec("INSERT INTO store_check (id, opened) VALUES (1, 1) "
              "ON CONFLICT(id) DO UPDATE SET opened = opened % 1000000 + 1",
              "cannot be written") ||
        !exec("COMMIT", "cannot be written")) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        *error += "; progress could not be kept";
        return false;
    }
    if (mode != "wal")
        Log::info("Preference store {}: write-ahead log not available here (journal mode {}); writes go "
                  "through a rollback journal, checked writable",
                  path_, mode.empty() ? "unknown" : mode);

    auto prep = [&](const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            *error = std::string("is not a usable preference store (") + sqlite3_errmsg(db_) + ")";
            return false;
        }
        return true;
    };
    return prep("SELECT value, typeof(value) FROM preferences WHERE key = ?1", &get_) &&
           prep(
               "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &put_) &&
           prep("DELETE FROM preferences WHERE key = ?1", &del_) &&
           prep(
               "INSERT INTO preferences (key, value) SELECT ?2, value FROM preferences WHERE key = ?1 "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &copy_) &&
           prep(
               "SELECT count(*) FROM preferences a, preferences b WHERE a.key = ?1 AND b.key = ?2 AND "
               "typeof(a.value) = typeof(b.value) AND CAST(a.value AS BLOB) = CAST(b.value AS BLOB)",
               &same_);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    sqlite3_finalize(del_);
    sqlite3_finalize(copy_);
    sqlite3_finalize(same_);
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
        lastError_ = "Preference store " + path_ + ": cannot write " + engine::quoted(key) + " (" + sqlite3_errmsg(db_) + ")";
        // Said once while writes keep failing; the caller says what it means for the player.
        if (!failing_) Log::error("{}", lastError_);
        failing_ = true;
        return false;
    }
    if (failing_) Log::info("Preference store {}: writes succeed again", path_);
    failing_ = false;
    lastError_.clear();
    return true;
}

PreferenceStore::Kind SqlitePreferenceStore::kindOf(const std::string& key) const {
    Reset r{get_};
    if (!bindKey(get_, key) || sqlite3_step(get_) != SQLITE_ROW) return Kind::Absent;
    switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_TEXT: return Kind::Text;
        case SQLITE_INTEGER: return Kind::Integer;
        case SQLITE_FLOAT: return Kind::Real;
        default: return Kind::Bytes;
    }
}

bool SqlitePreferenceStore::copyValue(const std::string& from, const std::string& to) {
    if (!hasKey(from)) return false;
    Reset r{copy_};
    if (!bindKey(copy_, from) ||
        sqlite3_bind_text(copy_, 2, to.data(), int(to.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return writeDone(copy_, to) && sqlite3_changes(db_) == 1;
}

bool SqlitePreferenceStore::sameValue(const std::string& a, const std::string& b) const {
    Reset r{same_};
    if (!bindKey(same_, a) || sqlite3_bind_text(same_, 2, b.data(), int(b.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return sqlite3_step(same_) == SQLITE_ROW && sqlite3_column_int(same_, 0) == 1;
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

void SqlitePreferenceStore::onCommit(std::function<void()> hook) {
    onCommit_ = std::move(hook);
    if (!onCommit_) {
        sqlite3_commit_hook(db_, nullptr, nullptr);
        return;
    }
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            static_cast<SqlitePreferenceStore*>(self)->onCommit_();
            return 0;  // go on with the commit
        },
        this);
}

std::string SqlitePreferenceStore::defaultPath() {
    char* dir = SDL_GetPrefPath("bowduel", "bowduel");
    if (!dir) return {};
    std::string path = std::string(dir) + "prefs.sqlite";
    SDL_free(dir);
    return path;
}

}  // namespace engine
