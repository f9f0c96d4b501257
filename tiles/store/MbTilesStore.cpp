#include "MbTilesStore.h"

#include "EMbTilesError.h"
#include "KxError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <array>

namespace {

// Concurrent writers on the same file (a second layer or program with the same cache)
// wait for each other instead of failing.
constexpr int BusyTimeoutMs = 5000;

constexpr std::array<const char *, 5> SchemaStatements = {
    "CREATE TABLE metadata (name text, value text);",
    "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob, "
    "modified datetime, PRIMARY KEY(zoom_level, tile_column, tile_row));",
    "CREATE TABLE grids (zoom_level integer, tile_column integer, tile_row integer, grid blob);",
    "CREATE TABLE grid_data (zoom_level integer, tile_column integer, tile_row integer, key_name text, "
    "key_json text);",
    "CREATE INDEX idxTilesModified ON tiles(modified);",
};

// A refreshed tile replaces its old row; two tasks storing the same tile both succeed.
constexpr const char *InsertSql =
    "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data, modified) "
    "VALUES (?1, ?2, ?3, ?4, CURRENT_TIMESTAMP)";

const char *LookupSql(TMbTilesStore::TLayout layout)
{
    switch (layout) {
    case TMbTilesStore::TLayout::Cache:
        return "SELECT tile_data, julianday() - julianday(modified) FROM tiles "
               "WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3";
    case TMbTilesStore::TLayout::Normalised:
        // One join keeps the tile_id, which comes from the user's file, out of any SQL text.
        return "SELECT images.tile_data FROM map JOIN images ON images.tile_id = map.tile_id "
               "WHERE map.zoom_level = ?1 AND map.tile_column = ?2 AND map.tile_row = ?3 "
               "AND map.tile_id <> ''";
    case TMbTilesStore::TLayout::PlainTiles:
        break;
    }
    return "SELECT tile_data FROM tiles WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3";
}

[[noreturn]] void ThrowOpenFailure(const QString &path)
{
    throw EKxError(TMbTilesStore::OpenFailedMessage(path));
}

TSqliteConnection Connect(const QString &path, int flags)
{
    if (path.isEmpty())
        return {}; // SQLite would open a private temporary database
    sqlite3 *raw = nullptr;
    // sqlite3_open_v2 takes UTF-8 names and creates UTF-8 databases.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    TSqliteConnection db(raw);
    if (rc != SQLITE_OK)
        return {};
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    return db;
}

// The cache may lose its newest tiles on a power cut but never its integrity, and an
// insert no longer waits for a sync of its own. Where the file system cannot do WAL the
// cache still works in the default journal, so a failure here is not fatal.
void UseWriteAheadLog(sqlite3 *db)
{
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

bool CreateSchema(sqlite3 *db)
{
    for (const char *statement : SchemaStatements)
        if (sqlite3_exec(db, statement, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

// Only for a file this open created: a half-made cache would otherwise be taken as an
// existing one on the next attempt and never get its tables.
void RemoveNewFile(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = path + QLatin1String(suffix);
        if (QFileInfo(file).isFile())
            QFile::remove(file);
    }
}

} // namespace

QString TMbTilesStore::CachePath(const QString &CacheFolder, const QString &CacheName)
{
    QString name = CacheName;
    for (QChar &c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            c = u'_';
    return CacheFolder + u'/' + name + QStringLiteral(".mbtiles");
}

QString TMbTilesStore::OpenFailedMessage(const QString &Path)
{
    return QStringLiteral("Critical error. Can not open or create cache file.\r\nPath: %1").arg(Path);
}

std::optional<std::int64_t> TMbTilesStore::TileRow(int Z, int Y)
{
    if (Z < 0 || Z > 62)
        return std::nullopt;
    return (std::int64_t{1} << Z) - 1 - Y;
}

std::shared_ptr<TMbTilesStore> TMbTilesStore::OpenCache(const QString &Path)
{
    const bool existed = QFileInfo::exists(Path);
    TSqliteConnection db = Connect(Path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db)
        ThrowOpenFailure(Path);
    // The tables are made durable before the write-ahead log takes over: with
    // synchronous=NORMAL a power cut before the first checkpoint could otherwise leave a
    // file without tables, which later opens would take for an existing cache.
    if (!existed && !CreateSchema(db.get())) {
        db.reset();
        RemoveNewFile(Path);
        ThrowOpenFailure(Path);
    }
    UseWriteAheadLog(db.get());
    TSqliteStatement lookup = PrepareStatement(db.get(), LookupSql(TLayout::Cache));
    TSqliteStatement insert = PrepareStatement(db.get(), InsertSql);
    if (!lookup || !insert)
        ThrowOpenFailure(Path);
    return std::make_shared<TMbTilesStore>(TPassKey(), Path, TLayout::Cache, std::move(db), std::move(lookup),
                                           std::move(insert));
}

std::shared_ptr<TMbTilesStore> TMbTilesStore::OpenFile(const QString &Path)
{
    TSqliteConnection db = Connect(Path, SQLITE_OPEN_READONLY);
    if (!db)
        ThrowOpenFailure(Path);
    // The normalised layout first: such files usually also define a tiles view over it.
    for (const TLayout layout : {TLayout::Normalised, TLayout::PlainTiles})
        if (TSqliteStatement lookup = PrepareStatement(db.get(), LookupSql(layout)))
            return std::make_shared<TMbTilesStore>(TPassKey(), Path, layout, std::move(db), std::move(lookup),
                                                   TSqliteStatement());
    ThrowOpenFailure(Path);
}

TMbTilesStore::TMbTilesStore(TPassKey, QString Path, TLayout Layout, TSqliteConnection Db, TSqliteStatement Lookup,
                             TSqliteStatement Insert)
    : FPath(std::move(Path)), FLayout(Layout), FDb(std::move(Db)),
      FLookups(FDb.get(), LookupSql(Layout), std::move(Lookup))
{
    if (Insert)
        FInserts = std::make_unique<TStatementPool>(FDb.get(), InsertSql, std::move(Insert));
}

TMbTilesStore::~TMbTilesStore() = default;

std::optional<TMbTilesStore::THit> TMbTilesStore::LoadTile(int Z, int X, int Y) const
{
    const std::optional<std::int64_t> row = TileRow(Z, Y);
    if (!row)
        return std::nullopt;
    const TStatementPool::TLease lease = FLookups.Acquire();
    sqlite3_stmt *statement = lease.Get();
    sqlite3_bind_int(statement, 1, Z);
    sqlite3_bind_int(statement, 2, X);
    sqlite3_bind_int64(statement, 3, *row);
    if (Step(statement, "look-up") == SQLITE_DONE)
        return std::nullopt;
    // The bytes belong to this leased statement until it is reset, whatever other
    // threads do on the connection meanwhile.
    const void *bytes = sqlite3_column_blob(statement, 0);
    const int size = sqlite3_column_bytes(statement, 0);
    if (!bytes || size <= 0)
        return std::nullopt;
    THit hit{QByteArray(static_cast<const char *>(bytes), size), std::nullopt};
    if (FLayout == TLayout::Cache && sqlite3_column_type(statement, 1) != SQLITE_NULL)
        hit.DaysOld = sqlite3_column_double(statement, 1);
    return hit;
}

void TMbTilesStore::SaveTile(int Z, int X, int Y, const QByteArray &Data)
{
    if (!FInserts)
        throw EMbTilesError("MBTiles insert refused: " + FPath.toStdString() + " is opened read only");
    const std::optional<std::int64_t> row = TileRow(Z, Y);
    if (!row)
        throw EMbTilesError("MBTiles insert refused: zoom " + std::to_string(Z) + " has no tile rows");
    const TStatementPool::TLease lease = FInserts->Acquire();
    sqlite3_stmt *statement = lease.Get();
    sqlite3_bind_int(statement, 1, Z);
    sqlite3_bind_int(statement, 2, X);
    sqlite3_bind_int64(statement, 3, *row);
    // A blob over SQLite's length limit fails to bind; stepping then would store NULL.
    if (sqlite3_bind_blob64(statement, 4, Data.constData(), static_cast<sqlite3_uint64>(Data.size()), SQLITE_STATIC)
        != SQLITE_OK)
        throw EMbTilesError("MBTiles insert refused: " + std::to_string(Data.size()) + " bytes are too many");
    Step(statement, "insert");
}

int TMbTilesStore::Step(sqlite3_stmt *statement, const char *operation) const
{
    // Under the connection's mutex the error text is this step's own, not another thread's.
    const TSqliteConnectionLock lock(FDb.get());
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw EMbTilesError(std::string("MBTiles ") + operation + " failed in " + FPath.toStdString() + ": " +
                            sqlite3_errmsg(FDb.get()));
    return rc;
}
