/*
 * Reads a tile cache's size, empties it, and counts which tiles of a list are still fresh; the
 * first two open their own SQLite connection through Connect, the last reads through a store
 * passed in.
 */
#include "CacheStats.h"

#include "CacheClock.h"
#include "MbTilesStore.h"
#include "TileCachePolicy.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sqlite3.h>

namespace {
constexpr int BusyTimeoutMs = 10'000;

TSqliteConnection Connect(const QString &Path, int Flags)
{
    sqlite3 *raw = nullptr;
    // Each connection here stays within the call that opened it, so SQLite's per-connection mutex
    // is left off.
    const int rc = sqlite3_open_v2(Path.toUtf8().constData(), &raw, Flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // Wrapped before the check, as SQLite may hand back a handle even when opening fails.
    TSqliteConnection db(raw);
    if (rc != SQLITE_OK)
        return {};
    // Other connections writing to the cache are waited for up to ten seconds instead of failing
    // at once.
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    return db;
}
} // namespace

std::optional<TCacheStats> ReadCacheStats(const QString &Path)
{
    if (!QFileInfo::exists(Path))
        return std::nullopt;
    TSqliteConnection db = Connect(Path, SQLITE_OPEN_READONLY);
    if (!db)
        return std::nullopt;
    // length() reads a blob's size from its record header, not the blob itself.
    TSqliteStatement count = PrepareStatement(db.get(), "SELECT COUNT(*), TOTAL(LENGTH(tile_data)) FROM tiles");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW)
        return std::nullopt;
    TCacheStats stats;
    stats.Tiles = sqlite3_column_int64(count.get(), 0);
    // TOTAL gives 0.0 rather than NULL on an empty table, so an empty cache reads 0 tiles and 0
    // bytes.
    stats.TileBytes = static_cast<std::int64_t>(sqlite3_column_double(count.get(), 1));
    // A missing -wal file counts as 0 bytes.
    stats.FileBytes = QFileInfo(Path).size() + QFileInfo(Path + QStringLiteral("-wal")).size();
    return stats;
}

bool EmptyCache(const QString &Path, QString *Why)
{
    const auto fail = [Why](const QString &text) {
        if (Why)
            *Why = text;
        return false;
    };
    TSqliteConnection db = Connect(Path, SQLITE_OPEN_READWRITE);
    if (!db)
        return fail(QCoreApplication::translate("OfflineDownload", "The cache cannot be opened."));
    // BEGIN IMMEDIATE takes the write lock before deleting, so the busy timeout covers the wait
    // for other writers.
    const char *empty = "BEGIN IMMEDIATE; DELETE FROM tiles; DELETE FROM tile_validators; COMMIT;";
    if (sqlite3_exec(db.get(), empty, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Kept before ROLLBACK, which would replace the message.
        const QString error = QString::fromUtf8(sqlite3_errmsg(db.get()));
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        // An older cache has no validators' table; its tiles alone are emptied then.
        if (sqlite3_exec(db.get(), "DELETE FROM tiles", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(QCoreApplication::translate("OfflineDownload", "The cache could not be emptied: %1").arg(error));
    }
    // Gives the space back; a cache in use at this moment keeps its size until later.
    sqlite3_busy_timeout(db.get(), 0);
    // Failure here is ignored: the emptying has already been committed.
    sqlite3_exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE); VACUUM;", nullptr, nullptr, nullptr);
    return true;
}

std::int64_t CountFreshTiles(const TMbTilesStore &Store, const std::vector<TSeedTile> &Tiles, int RefreshAfterDays,
                             const std::atomic<bool> &Stop)
{
    std::int64_t fresh = 0;
    // Read once, so every tile is judged against the same moment.
    const std::int64_t now = CacheNowUnix();
    for (const TSeedTile &tile : Tiles) {
        if (Stop.load())
            break;
        try {
            const auto hit = Store.LoadTile(tile.Z, tile.X, tile.Y);
            // A missing tile adds 0; a present and fresh one adds 1.
            fresh += hit && TileCachePolicy::IsFresh(*hit, RefreshAfterDays, now);
        } catch (...) {
            break; // a damaged or locked cache: what was counted stands
        }
    }
    return fresh;
}
