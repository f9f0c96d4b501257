/*
 * Implements the SQLite handles: the deleters close a connection or finalise a statement, the lock
 * holds a connection's own mutex for its lifetime, and PrepareStatement yields an empty handle on
 * any compile failure.
 */
#include "SqliteHandles.h"

#include <sqlite3.h>

void TSqliteCloser::operator()(sqlite3 *db) const
{
    sqlite3_close_v2(db);
}

void TSqliteFinalizer::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

TSqliteConnectionLock::TSqliteConnectionLock(sqlite3 *db) : FMutex(sqlite3_db_mutex(db))
{
    sqlite3_mutex_enter(FMutex);
}

TSqliteConnectionLock::~TSqliteConnectionLock()
{
    sqlite3_mutex_leave(FMutex);
}

TSqliteStatement PrepareStatement(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        // A failed prepare may leave raw null, and finalising null does nothing.
        sqlite3_finalize(raw);
        return {};
    }
    return TSqliteStatement(raw);
}
