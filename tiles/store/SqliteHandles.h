#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_mutex;
struct sqlite3_stmt;

// Owning handles of the SQLite C API. A statement must be finalised before its
// connection closes, so an owner declares its statements after its connection.
struct TSqliteCloser {
    void operator()(sqlite3 *db) const;
};
struct TSqliteFinalizer {
    void operator()(sqlite3_stmt *statement) const;
};
using TSqliteConnection = std::unique_ptr<sqlite3, TSqliteCloser>;
using TSqliteStatement = std::unique_ptr<sqlite3_stmt, TSqliteFinalizer>;

// Holds a serialized connection's own mutex across several calls. SQLite serialises
// single calls only: between a failed step and sqlite3_errmsg another thread could
// replace the error text.
class TSqliteConnectionLock {
public:
    explicit TSqliteConnectionLock(sqlite3 *db);
    ~TSqliteConnectionLock();
    TSqliteConnectionLock(const TSqliteConnectionLock &) = delete;
    TSqliteConnectionLock &operator=(const TSqliteConnectionLock &) = delete;

private:
    sqlite3_mutex *FMutex;
};

// A persistent prepared statement, or none when the SQL does not compile on this database
// (a missing table, a file that is not a database).
TSqliteStatement PrepareStatement(sqlite3 *db, const char *sql);
