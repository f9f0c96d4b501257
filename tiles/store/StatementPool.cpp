#include "StatementPool.h"

#include "EMbTilesError.h"

#include <sqlite3.h>

#include <string>

namespace {
// The tile pool's worker count; more only costs a reallocation.
constexpr std::size_t ExpectedUsers = 8;
} // namespace

TStatementPool::TLease::TLease(TStatementPool &pool, TSqliteStatement statement)
    : FPool(pool), FStatement(std::move(statement))
{
}

TStatementPool::TLease::~TLease()
{
    // Reset returns the statement idle and ends its read; bound blobs point into the
    // caller's buffer, which is about to go.
    sqlite3_reset(FStatement.get());
    sqlite3_clear_bindings(FStatement.get());
    FPool.Return(std::move(FStatement));
}

TStatementPool::TStatementPool(sqlite3 *db, const char *sql, TSqliteStatement first) : FDb(db), FSql(sql)
{
    FIdle.reserve(ExpectedUsers);
    FIdle.push_back(std::move(first));
}

TStatementPool::TLease TStatementPool::Acquire()
{
    {
        const std::lock_guard guard(FMutex);
        if (!FIdle.empty()) {
            TSqliteStatement statement = std::move(FIdle.back());
            FIdle.pop_back();
            return TLease(*this, std::move(statement));
        }
    }
    TSqliteStatement statement = PrepareStatement(FDb, FSql);
    if (!statement)
        throw EMbTilesError(std::string("MBTiles statement cannot be prepared: ") + FSql);
    return TLease(*this, std::move(statement));
}

void TStatementPool::Return(TSqliteStatement statement)
{
    const std::lock_guard guard(FMutex);
    FIdle.push_back(std::move(statement));
}
