#pragma once

#include "SqliteHandles.h"

#include <mutex>
#include <vector>

// Prepared statements of one SQL text for threads that share a connection. A statement
// has a single cursor, so two threads must never step the same one; each caller leases
// its own, and the pool grows to the number of threads that use it at once.
class TStatementPool {
public:
    class TLease {
    public:
        TLease(TStatementPool &pool, TSqliteStatement statement);
        ~TLease();
        TLease(const TLease &) = delete;
        TLease &operator=(const TLease &) = delete;

        sqlite3_stmt *Get() const { return FStatement.get(); }

    private:
        TStatementPool &FPool;
        TSqliteStatement FStatement;
    };

    // First is the statement prepared when the store opened, which proved that the SQL
    // compiles on this database.
    TStatementPool(sqlite3 *db, const char *sql, TSqliteStatement first);

    // Throws EMbTilesError when a further statement cannot be prepared.
    TLease Acquire();

private:
    void Return(TSqliteStatement statement);

    sqlite3 *const FDb;
    const char *const FSql;
    std::mutex FMutex;
    std::vector<TSqliteStatement> FIdle;
};
