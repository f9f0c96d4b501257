#include "MbTilesStore.h"

#include "CacheClock.h"
#include "EMbTilesError.h"
#include "KxError.h"
#include "UserMessages.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Concurrent writers on the same file (a second layer or program with the same cache)
// wait for each other instead of failing.
constexpr int BusyTimeoutMs = 5000;

// Beside the MBTiles tables, the program's own: what the server said about each tile.
// Expiry in seconds since 1970 UTC. Added to older cache files when they are opened.
constexpr const char *ValidatorsTable =
    "CREATE TABLE IF NOT EXISTS tile_validators (zoom_level integer, tile_column integer, tile_row integer, "
    "expires integer, etag text, last_modified text, PRIMARY KEY(zoom_level, tile_column, tile_row));";

constexpr std::array<const char *, 6> SchemaStatements = {
    "CREATE TABLE metadata (name text, value text);",
    "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob, "
    "modified datetime, PRIMARY KEY(zoom_level, tile_column, tile_row));",
    "CREATE TABLE grids (zoom_level integer, tile_column integer, tile_row integer, grid blob);",
    "CREATE TABLE grid_data (zoom_level integer, tile_column integer, tile_row integer, key_name text, "
    "key_json text);",
    "CREATE INDEX idxTilesModified ON tiles(modified);",
    ValidatorsTable,
};

// A refreshed tile replaces its old row; two tasks storing the same tile both succeed.
// The time is the program's (CacheNowUnix), written in the form CURRENT_TIMESTAMP has.
constexpr const char *InsertSql =
    "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data, modified) "
    "VALUES (?1, ?2, ?3, ?4, datetime(?5, 'unixepoch'))";
constexpr const char *SaveValidatorsSql =
    "INSERT OR REPLACE INTO tile_validators (zoom_level, tile_column, tile_row, expires, etag, last_modified) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr const char *DropValidatorsSql =
    "DELETE FROM tile_validators WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3";

// Columns: image bytes, time written (seconds since 1970), expiry, ETag, Last-Modified.
constexpr const char *CacheLookupSql =
    "SELECT t.tile_data, CAST(strftime('%s', t.modified) AS INTEGER), v.expires, v.etag, v.last_modified "
    "FROM tiles t LEFT JOIN tile_validators v ON v.zoom_level = t.zoom_level "
    "AND v.tile_column = t.tile_column AND v.tile_row = t.tile_row "
    "WHERE t.zoom_level = ?1 AND t.tile_column = ?2 AND t.tile_row = ?3";

const char *LookupSql(TMbTilesStore::TLayout layout)
{
    switch (layout) {
    case TMbTilesStore::TLayout::Cache:
        return "SELECT tile_data, CAST(strftime('%s', modified) AS INTEGER) FROM tiles "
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
    // Map tiles are tens of kilobytes: larger pages keep each one in fewer overflow pages.
    sqlite3_exec(db, "PRAGMA page_size=16384", nullptr, nullptr, nullptr);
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

std::optional<int> ZoomValue(const QString &Text)
{
    bool ok = false;
    const int zoom = Text.trimmed().toInt(&ok);
    return ok && zoom >= 0 && zoom <= 30 ? std::optional<int>(zoom) : std::nullopt;
}

// "west,south,east,north" of a rectangle on the map; latitudes beyond what the map shows
// (the poles, for instance) are taken to its edge.
std::optional<std::array<double, 4>> BoundsValue(const QString &Text)
{
    const QStringList parts = Text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    std::array<double, 4> bounds{};
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        bool ok = false;
        bounds[i] = parts[static_cast<qsizetype>(i)].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(bounds[i]))
            return std::nullopt;
    }
    constexpr double MapEdgeLat = 85.0511287798;
    bounds[1] = std::max(bounds[1], -MapEdgeLat);
    bounds[3] = std::min(bounds[3], MapEdgeLat);
    const bool onMap = -180 <= bounds[0] && bounds[0] <= bounds[2] && bounds[2] <= 180 && bounds[1] <= bounds[3];
    return onMap ? std::optional(bounds) : std::nullopt;
}

// A user's file may say anything in its metadata, or nothing: only values that make sense
// are kept. The tiles' zooms come from the index MBTiles files carry on their tiles.
TMbTilesStore::TCoverage ReadCoverage(sqlite3 *Db, TMbTilesStore::TLayout Layout)
{
    TMbTilesStore::TCoverage coverage;
    if (TSqliteStatement metadata = PrepareStatement(Db, "SELECT name, value FROM metadata")) {
        while (sqlite3_step(metadata.get()) == SQLITE_ROW) {
            const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(metadata.get(), 0));
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(metadata.get(), 1));
            if (name == nullptr || text == nullptr)
                continue;
            const QString value = QString::fromUtf8(text);
            if (qstrcmp(name, "bounds") == 0)
                coverage.Bounds = BoundsValue(value);
            else if (qstrcmp(name, "minzoom") == 0)
                coverage.MinZoom = ZoomValue(value);
            else if (qstrcmp(name, "maxzoom") == 0)
                coverage.MaxZoom = ZoomValue(value);
        }
    }
    if (coverage.MinZoom && coverage.MaxZoom && *coverage.MinZoom <= *coverage.MaxZoom)
        return coverage;
    const char *zooms = Layout == TMbTilesStore::TLayout::Normalised
                            ? "SELECT MIN(zoom_level), MAX(zoom_level) FROM map"
                            : "SELECT MIN(zoom_level), MAX(zoom_level) FROM tiles";
    coverage.MinZoom.reset();
    coverage.MaxZoom.reset();
    TSqliteStatement range = PrepareStatement(Db, zooms);
    if (range && sqlite3_step(range.get()) == SQLITE_ROW && sqlite3_column_type(range.get(), 0) == SQLITE_INTEGER) {
        coverage.MinZoom = ZoomValue(QString::number(sqlite3_column_int64(range.get(), 0)));
        coverage.MaxZoom = ZoomValue(QString::number(sqlite3_column_int64(range.get(), 1)));
    }
    return coverage;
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
    // A cache of an older version gets the validators' table now; where that fails (a
    // file that cannot be written) its tiles are still shown.
    if (existed)
        sqlite3_exec(db.get(), ValidatorsTable, nullptr, nullptr, nullptr);
    const char *lookupText = CacheLookupSql;
    TSqliteStatement lookup = PrepareStatement(db.get(), lookupText);
    if (!lookup) {
        lookupText = LookupSql(TLayout::Cache);
        lookup = PrepareStatement(db.get(), lookupText);
    }
    // Tiles are written through a connection of their own, by one thread: with the
    // write-ahead log the look-ups of the workers never wait for a write or a checkpoint.
    TSqliteConnection writeDb = Connect(Path, SQLITE_OPEN_READWRITE);
    if (writeDb) {
        UseWriteAheadLog(writeDb.get());
        // Checkpoints copy the log into the file and sync it; during a burst of new tiles a
        // larger log means fewer of them.
        sqlite3_exec(writeDb.get(), "PRAGMA wal_autocheckpoint=4096", nullptr, nullptr, nullptr);
        sqlite3_exec(writeDb.get(), "PRAGMA journal_size_limit=16777216", nullptr, nullptr, nullptr);
    }
    TSqliteStatement insert = writeDb ? PrepareStatement(writeDb.get(), InsertSql) : TSqliteStatement();
    if (!lookup || !insert)
        ThrowOpenFailure(Path);
    auto store = std::make_shared<TMbTilesStore>(TPassKey(), Path, TLayout::Cache, std::move(db), std::move(lookup),
                                                 lookupText);
    store->FHasValidators = lookupText == CacheLookupSql;
    if (store->FHasValidators) {
        store->FSaveValidators = PrepareStatement(writeDb.get(), SaveValidatorsSql);
        store->FDropValidators = PrepareStatement(writeDb.get(), DropValidatorsSql);
    }
    store->FWriteDb = std::move(writeDb);
    store->FInsert = std::move(insert);
    store->FWrites = std::make_unique<TTileWriteQueue>(
        [raw = store.get()](const TTileWriteQueue::TBatch &batch) { raw->WriteBatch(batch); });
    return store;
}

std::shared_ptr<TMbTilesStore> TMbTilesStore::OpenFile(const QString &Path)
{
    TSqliteConnection db = Connect(Path, SQLITE_OPEN_READONLY);
    if (!db)
        ThrowOpenFailure(Path);
    // The normalised layout first: such files usually also define a tiles view over it.
    for (const TLayout layout : {TLayout::Normalised, TLayout::PlainTiles})
        if (TSqliteStatement lookup = PrepareStatement(db.get(), LookupSql(layout))) {
            TCoverage coverage = ReadCoverage(db.get(), layout);
            auto store = std::make_shared<TMbTilesStore>(TPassKey(), Path, layout, std::move(db), std::move(lookup),
                                                         LookupSql(layout));
            store->FCoverage = std::move(coverage);
            return store;
        }
    ThrowOpenFailure(Path);
}

TMbTilesStore::TMbTilesStore(TPassKey, QString Path, TLayout Layout, TSqliteConnection Db, TSqliteStatement Lookup,
                             const char *LookupText)
    : FPath(std::move(Path)), FLayout(Layout), FDb(std::move(Db)), FLookups(FDb.get(), LookupText, std::move(Lookup))
{
}

TMbTilesStore::~TMbTilesStore() = default;

std::optional<TMbTilesStore::THit> TMbTilesStore::LoadTile(int Z, int X, int Y) const
{
    const std::optional<std::int64_t> row = TileRow(Z, Y);
    if (!row)
        return std::nullopt;
    const auto daysSince = [](std::int64_t modified) { return double(CacheNowUnix() - modified) / 86400.0; };
    if (FWrites)
        if (std::optional<TTileWriteQueue::TTile> waiting = FWrites->Find({Z, X, *row})) {
            if (waiting->Data.isEmpty())
                return std::nullopt;
            return THit{std::move(waiting->Data), daysSince(waiting->ModifiedUnix), waiting->ModifiedUnix,
                        std::move(waiting->Validators)};
        }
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
    THit hit{QByteArray(static_cast<const char *>(bytes), size), std::nullopt, std::nullopt, {}};
    if (FLayout != TLayout::Cache)
        return hit;
    if (sqlite3_column_type(statement, 1) != SQLITE_NULL) {
        hit.ModifiedUnix = sqlite3_column_int64(statement, 1);
        hit.DaysOld = daysSince(*hit.ModifiedUnix);
    }
    if (FHasValidators) {
        if (sqlite3_column_type(statement, 2) != SQLITE_NULL)
            hit.Validators.ExpiresUnix = sqlite3_column_int64(statement, 2);
        const auto text = [statement](int column) {
            const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
            return chars ? QByteArray(chars, sqlite3_column_bytes(statement, column)) : QByteArray();
        };
        hit.Validators.ETag = text(3);
        hit.Validators.LastModified = text(4);
    }
    return hit;
}

void TMbTilesStore::SaveTile(int Z, int X, int Y, const QByteArray &Data, const TTileValidators &Validators)
{
    if (!FWrites)
        throw EMbTilesError("MBTiles insert refused: " + FPath.toStdString() + " is opened read only");
    const std::optional<std::int64_t> row = TileRow(Z, Y);
    if (!row)
        throw EMbTilesError("MBTiles insert refused: zoom " + std::to_string(Z) + " has no tile rows");
    FWrites->Put({Z, X, *row}, {Data, CacheNowUnix(), Validators});
}

void TMbTilesStore::Flush()
{
    if (FWrites)
        FWrites->Flush();
}

void TMbTilesStore::WriteBatch(const TTileWriteQueue::TBatch &Batch)
{
    sqlite3 *db = FWriteDb.get();
    sqlite3_stmt *insert = FInsert.get();
    // Tiles that cannot be written are lost to the cache only: they stay on the screen and
    // are fetched again when next needed.
    bool written = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (written) {
        for (const auto &[key, tile] : Batch) {
            const QByteArray &data = tile.Data;
            sqlite3_bind_int(insert, 1, key.Z);
            sqlite3_bind_int(insert, 2, key.X);
            sqlite3_bind_int64(insert, 3, key.Row);
            sqlite3_bind_int64(insert, 5, tile.ModifiedUnix);
            // A blob over SQLite's length limit fails to bind; stepping then would store
            // NULL. One tile that cannot be stored does not cost the others their place.
            if (sqlite3_bind_blob64(insert, 4, data.constData(), static_cast<sqlite3_uint64>(data.size()),
                                    SQLITE_STATIC) != SQLITE_OK
                || sqlite3_step(insert) != SQLITE_DONE)
                written = false;
            sqlite3_reset(insert);
            sqlite3_clear_bindings(insert);
            if (!WriteValidators(key, tile.Validators))
                written = false;
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            written = false;
        }
    }
    if (!written && !FWriteFailing)
        ShowUserMessage(TUserMessageKind::Warning, WriteFailedMessage(FPath));
    FWriteFailing = !written;
}

bool TMbTilesStore::WriteValidators(const TTileWriteQueue::TKey &Key, const TTileValidators &Validators)
{
    // Validators of an older version of the tile must not outlive it.
    sqlite3_stmt *statement = Validators.Empty() ? FDropValidators.get() : FSaveValidators.get();
    if (!statement)
        return true;
    sqlite3_bind_int(statement, 1, Key.Z);
    sqlite3_bind_int(statement, 2, Key.X);
    sqlite3_bind_int64(statement, 3, Key.Row);
    if (!Validators.Empty()) {
        if (Validators.ExpiresUnix)
            sqlite3_bind_int64(statement, 4, *Validators.ExpiresUnix);
        const auto bindText = [statement](int index, const QByteArray &text) {
            if (!text.isEmpty())
                sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
        };
        bindText(5, Validators.ETag);
        bindText(6, Validators.LastModified);
    }
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

QString TMbTilesStore::WriteFailedMessage(const QString &Path)
{
    return QStringLiteral("Can not write to cache file.\r\nPath: %1").arg(Path);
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
