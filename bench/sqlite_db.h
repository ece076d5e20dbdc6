// A thin wrapper over SQLite's C API for the reference benchmarks: one
// connection, prepared statements, failures end the program (a benchmark
// that silently did nothing would report a flattering ratio).
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
        check(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr), sql);
    }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bindText(int i, const std::string& s) {
        check(sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT), "bind");
    }
    void bindDouble(int i, double v) { check(sqlite3_bind_double(stmt_, i, v), "bind"); }
    // True while a row is there.
    bool step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) check(rc, "step");
        return false;
    }
    void reset() { sqlite3_reset(stmt_); }
    double columnDouble(int i) { return sqlite3_column_double(stmt_, i); }
    const unsigned char* columnText(int i) { return sqlite3_column_text(stmt_, i); }
    sqlite3_int64 columnInt64(int i) { return sqlite3_column_int64(stmt_, i); }

private:
    void check(int rc, const char* what) {
        if (rc == SQLITE_OK) return;
        std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(db_));
        std::abort();
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Durability as the engine's (no fsync: synchronous=OFF), the file kept
// locked as the benchmarks' tables are opened EXCLUSIVE (locking_mode=
// EXCLUSIVE: no lock calls and no change check per statement) and a page
// cache large enough to hold the whole database once warm, so that the
// reference is SQLite at its best on this work.
class SqliteDb {
public:
    explicit SqliteDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: cannot open %s\n", path.c_str());
            std::abort();
        }
        exec("PRAGMA synchronous=OFF");
        exec("PRAGMA locking_mode=EXCLUSIVE");
        exec("PRAGMA cache_size=-262144");  // 256 MB
    }
    ~SqliteDb() { sqlite3_close(db_); }
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s: %s\n", sql, message ? message : "?");
            std::abort();
        }
    }
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace bench
