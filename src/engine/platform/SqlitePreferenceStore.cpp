#include "engine/platform/SqlitePreferenceStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/StoreLock.h"

namespace engine {

namespace {

// Declared before the first bind, so that each return path rewinds the statement: SQLite refuses
// to bind to one that was stepped and not reset, and a SELECT left on its row would hold its read
// open. It runs after the return value is built, so text is copied out by then.
struct Reset {
    sqlite3_stmt* st;
    ~Reset() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

// All five statements take their first or only key as ?1. The explicit length keeps zero bytes
// inside a key, and SQLITE_TRANSIENT makes SQLite take its own copy.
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

std::string errnoText(int e) {
    if (e == EACCES || e == EPERM) return "permission denied";
    return std::strerror(e);
}

// The store's own file, opened as a plain file before SQLite sees it: it must be a regular file
// (a device, a pipe or a folder is never handed to SQLite, which would make journals beside it or
// block on it), readable, and ours alone (the lock). A path where nothing is yet becomes a new,
// empty file. Returns the open descriptor, or -1 with `error` set.
int openStoreFile(const std::string& file, std::string* error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                *error = "cannot be read (" + errnoText(errno) + ")";
                return -1;
            }
            int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
            if (fd >= 0) return fd;
            if (errno == EEXIST) continue;  // another copy made it just now
            *error = "cannot be created (" + errnoText(errno) + ")";
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            *error = "is not a regular file; it is left as it is";
            return -1;
        }
        // Non-blocking, so that something swapped in for the file since cannot hold the game.
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            *error = "cannot be read (" + errnoText(errno) + ")";
            return -1;
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            *error = "is not a regular file; it is left as it is";
            return -1;
        }
        return fd;
    }
    *error = "cannot be created (it keeps changing)";
    return -1;
}

// What a non-empty file must start with to be a store: anything else is someone else's file (or
// what is left of ours) and is never opened for writing.
bool startsLikeAStore(int fd, std::string* error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;  // empty: a new store
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                     'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    ssize_t got = ::pread(fd, head, sizeof head, 0);
    if (got < 0) {
        *error = "cannot be read (" + errnoText(errno) + ")";
        return false;
    }
    if (got == ssize_t(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0) return true;
    *error = "is not a preference store (" + std::to_string(st.st_size) +
             " bytes that do not start as one); it is left as it is";
    return false;
}

// The result code is dropped, so a failed statement gives "" and callers must treat that as
// failure.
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

// Rows of a query, each as its columns' texts ("" for NULL).
std::vector<std::vector<std::string>> rowsOf(sqlite3* db, const char* sql, int* rc) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* st = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (*rc != SQLITE_OK) return rows;
    while ((*rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            row.emplace_back(t ? t : "");
        }
        rows.push_back(std::move(row));
    }
    if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
    sqlite3_finalize(st);
    return rows;
}

// Whether table `name` has exactly the columns `columns`, the first of them its one primary key.
bool hasShape(sqlite3* db, const char* name, std::initializer_list<const char*> columns) {
    int rc = SQLITE_OK;
    const std::string sql =
        std::string("SELECT name, pk FROM pragma_table_info('") + name + "') ORDER BY cid";
    auto rows = rowsOf(db, sql.c_str(), &rc);
    if (rc != SQLITE_OK || rows.size() != columns.size()) return false;
    size_t i = 0;
    for (const char* c : columns) {
        if (rows[i][0] != c || rows[i][1] != (i == 0 ? "1" : "0")) return false;
        ++i;
    }
    return true;
}

// What the file holds must be a store's and nothing else: a database of another program is
// refused whole, never given our tables. True when it is (or is empty); else `error` says why.
// `rc` is SQLite's answer when the file could not be read at all.
bool holdsOnlyAStore(sqlite3* db, std::string* error, int* rc) {
    auto rows = rowsOf(db, "SELECT type, name FROM sqlite_schema ORDER BY name", rc);
    if (*rc != SQLITE_OK) return false;
    std::string foreign;
    for (auto& r : rows) {
        const std::string& type = r[0];
        const std::string& name = r[1];
        if (type == "table" && (name == "preferences" || name == "store_check")) continue;
        if (type == "index" && name == "sqlite_autoindex_preferences_1") continue;
        if (name == "preferences" || name == "store_check") {
            *error = "is not a preference store (it holds a " + type + " \"" + name +
                     "\" where a store keeps a table); it is left as it is";
            return false;
        }
        if (!foreign.empty()) foreign += ", ";
        foreign += type + " \"" + name + "\"";
    }
    if (!foreign.empty()) {
        *error = "is another program's database, not a preference store (it holds " + foreign +
                 "); it is left as it is";
        return false;
    }
    for (auto& r : rows) {
        if (r[0] != "table") continue;
        const bool prefs = r[1] == "preferences";
        if (!(prefs ? hasShape(db, "preferences", {"key", "value"})
                    : hasShape(db, "store_check", {"id", "opened"}))) {
            *error = "is not a preference store (its table \"" + r[1] + "\" is not shaped as a store's: " +
                     (prefs ? "\"key\" primary key and \"value\"" : "\"id\" primary key and \"opened\"") +
                     "); it is left as it is";
            return false;
        }
    }
    return true;
}

// SQLite's URI for `file`, every byte that is not plainly safe percent-encoded.
std::string fileUri(const std::string& file, const char* query) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Reads the file without changing it, not even beside it: with no write-ahead log present the
// file is all there is and is opened as immutable (a read-only open of a WAL database would make
// -wal and -shm files next to it). False with `error` set when it is not a store; `deferred`
// when it cannot be read this way (a journal to roll back first), for the writing open to check.
bool inspectReadOnly(const std::string& file, std::string* error, bool* deferred) {
    *deferred = false;
    struct stat st {};
    const bool livelog = ::stat((file + "-wal").c_str(), &st) == 0 && st.st_size > 0;
    const bool journal = ::stat((file + "-journal").c_str(), &st) == 0 && st.st_size > 0;
    if (journal) {
        *deferred = true;
        return true;
    }
    sqlite3* db = nullptr;
    const std::string uri = fileUri(file, livelog ? "mode=ro" : "mode=ro&immutable=1");
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        ok = holdsOnlyAStore(db, error, &rc);
        if (!ok && rc != SQLITE_OK) {
            if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
                *error = std::string("is not a usable preference store (") + sqlite3_errmsg(db) + ")";
            } else {
                *deferred = true;
                ok = true;
            }
        }
    } else {
        *deferred = true;
        ok = true;
    }
    sqlite3_close_v2(db);
    return ok;
}

}  // namespace

bool SqlitePreferenceStore::prepare(std::string* error) {
    if (path_.empty()) {
        *error = "no file name given";
        return false;
    }
    // The name is a file's, never SQLite's special names (":memory:", "file:" URIs): a relative
    // name is opened as "./name".
    const std::string file = path_.front() == '/' ? path_ : "./" + path_;
    fd_ = openStoreFile(file, error);
    if (fd_ < 0) return false;
    std::string why;
    switch (lockStoreFile(fd_, &why)) {
        case StoreLockResult::Locked:
            break;
        case StoreLockResult::InUse:
            *error = "is in use by another copy of the game; this one stops and changes nothing";
            return false;
        case StoreLockResult::Failed:
            *error = "cannot be locked for this copy of the game (" + why + ")";
            return false;
    }
    if (!startsLikeAStore(fd_, error)) return false;
    bool deferred = false;
    if (!inspectReadOnly(file, error, &deferred)) return false;

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *error = std::string("cannot be opened (") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + ")";
        return false;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *error = "is read-only; progress could not be kept";
        return false;
    }
    // A tool reading the file may hold it for a moment (other copies of the game are locked out).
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
    if (deferred && !holdsOnlyAStore(db_, error, &rc)) {
        if (rc != SQLITE_OK)
            *error = std::string("is not a usable preference store (") + sqlite3_errmsg(db_) + ")";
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
        Log::info(
            "Preference store {}: write-ahead log not available here (journal mode {}); writes go "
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
    // Last: closing any descriptor of the file drops this process's SQLite locks on it, and
    // closing this one ends the lock that keeps other copies out.
    if (fd_ >= 0) ::close(fd_);
}

// An absent key and a value of another type both give "", as a stored empty string does; kindOf()
// tells them apart. getInt() does the same with 0, so the text "12" reads as 0 there.
std::string SqlitePreferenceStore::getString(const std::string& key) const {
    Reset r{get_};
    if (!bindKey(get_, key) || sqlite3_step(get_) != SQLITE_ROW) return {};
    if (sqlite3_column_type(get_, 0) != SQLITE_TEXT) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    // The byte count is asked for after the text, so that it measures the UTF-8 form just fetched.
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

void SqlitePreferenceStore::noteFailure(std::string what) {
    lastError_ = "Preference store " + path_ + ": " + what + " (" + sqlite3_errmsg(db_) + ")";
    // Said once while writes keep failing; the caller says what it means for the player.
    if (!failing_) Log::error("{}", lastError_);
    failing_ = true;
}

void SqlitePreferenceStore::noteSuccess() {
    if (failing_) Log::info("Preference store {}: writes succeed again", path_);
    failing_ = false;
    lastError_.clear();
}

bool SqlitePreferenceStore::writable(const std::string& key) {
    // Once a write of the open transaction failed, SQLite may have rolled it back already: what
    // follows must not be stored on its own.
    if (!transactionFailed()) return true;
    lastError_ = "Preference store " + path_ + ": " + engine::quoted(key) +
                 " not written, an earlier write of the same action failed";
    return false;
}

bool SqlitePreferenceStore::writeDone(sqlite3_stmt* st, const std::string& key) {
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        noteFailure("cannot write " + engine::quoted(key));
        writeFailedInTransaction();
        return false;
    }
    // Inside a transaction nothing is kept until its commit.
    if (!inTransaction()) noteSuccess();
    return true;
}

bool SqlitePreferenceStore::startWrites() {
    // IMMEDIATE: the file is taken for writing now, so the commit cannot find it busy.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteFailure("cannot start writing");
    return false;
}

bool SqlitePreferenceStore::finishWrites(bool keep) {
    if (sqlite3_get_autocommit(db_)) {
        // Nothing open: the transaction never began, or SQLite ended it at a failed write.
        return false;
    }
    if (keep) {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            noteSuccess();
            return true;
        }
        noteFailure("cannot store the action's values together; none of them is kept");
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

PreferenceStore::Kind SqlitePreferenceStore::kindOf(const std::string& key) const {
    Reset r{get_};
    if (!bindKey(get_, key) || sqlite3_step(get_) != SQLITE_ROW) return Kind::Absent;
    switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_TEXT:
            return Kind::Text;
        case SQLITE_INTEGER:
            return Kind::Integer;
        case SQLITE_FLOAT:
            return Kind::Real;
        default:
            return Kind::Bytes;
    }
}

bool SqlitePreferenceStore::copyValue(const std::string& from, const std::string& to) {
    if (!hasKey(from) || !writable(to)) return false;
    Reset r{copy_};
    if (!bindKey(copy_, from) ||
        sqlite3_bind_text(copy_, 2, to.data(), int(to.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return writeDone(copy_, to) && sqlite3_changes(db_) == 1;
}

bool SqlitePreferenceStore::sameValue(const std::string& a, const std::string& b) const {
    Reset r{same_};
    if (!bindKey(same_, a) ||
        sqlite3_bind_text(same_, 2, b.data(), int(b.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return sqlite3_step(same_) == SQLITE_ROW && sqlite3_column_int(same_, 0) == 1;
}

bool SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    if (!writable(key)) return false;
    Reset r{put_};
    if (!bindKey(put_, key) ||
        sqlite3_bind_text(put_, 2, value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return writeDone(put_, key);
}

bool SqlitePreferenceStore::setInt(const std::string& key, int value) {
    if (!writable(key)) return false;
    Reset r{put_};
    if (!bindKey(put_, key) || sqlite3_bind_int(put_, 2, value) != SQLITE_OK) return false;
    return writeDone(put_, key);
}

bool SqlitePreferenceStore::deleteKey(const std::string& key) {
    if (!writable(key)) return false;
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
    // SDL's folder name already ends in a separator, and its buffer must be released with
    // SDL_free.
    std::string path = std::string(dir) + "prefs.sqlite";
    SDL_free(dir);
    return path;
}

}  // namespace engine
