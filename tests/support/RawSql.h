#pragma once
// Writes straight into a store file with SQLite, as another program or a damaged copy would,
// under the store's feet (`ASSERT_TRUE(rawSql(path, "..."))`).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace testsupport {

inline ::testing::AssertionResult rawSql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return ::testing::AssertionFailure() << path << " does not open: " << why;
    }
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &msg);
    std::string why = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    if (rc != SQLITE_OK) return ::testing::AssertionFailure() << statements << ": " << why;
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
