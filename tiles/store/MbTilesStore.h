#pragma once

#include "SqliteHandles.h"
#include "TileWriteQueue.h"
#include "StatementPool.h"
#include "TileValidators.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// One tile layer's MBTiles database: either the layer's own tile cache, created when
// missing and written by the tile tasks, or an MBTiles file the user opened, read only.
//
// Held by std::shared_ptr: the layer drops its reference when it closes the store, and a
// tile task still running keeps the connection alive with its own reference. The
// connection closes with the last reference.
//
// Up to eight worker threads share one store and its look-up connection. Each look-up
// leases a prepared statement of its own from a pool, and copies the image bytes while
// other threads step theirs; bench_cache_hits measured this faster than preparing a
// statement per call or running whole calls under the connection's lock. A cache writes
// its tiles in batches through a second connection on a thread of its own
// (TTileWriteQueue), so the workers never wait for a commit or a checkpoint.
class TMbTilesStore {
    struct TPassKey {
        explicit TPassKey() = default;
    };

public:
    enum class TLayout {
        Cache,      // the program's own cache: table tiles with a modified column
        Normalised, // table map (tile_id per tile) and table images (tile_id, tile_data)
        PlainTiles, // table or view tiles holding the image bytes
    };

    // What an opened file says it covers. Bounds in degrees from the metadata's "bounds"
    // (west, south, east, north), when they are four numbers of a rectangle on the map;
    // zooms from "minzoom" and "maxzoom", else from the zooms its tiles have.
    struct TCoverage {
        std::optional<std::array<double, 4>> Bounds;
        std::optional<int> MinZoom;
        std::optional<int> MaxZoom;
    };

    struct THit {
        QByteArray Data;
        // Days since the row was written; caches only, and none when the row has no time.
        std::optional<double> DaysOld;
        // When the row was written, in seconds since 1970 UTC; as DaysOld.
        std::optional<std::int64_t> ModifiedUnix;
        // What the server said about the tile when it was stored; caches only.
        TTileValidators Validators;
    };

    // CacheFolder + "/" + CacheName + ".mbtiles". Separators and control characters in
    // the name become "_": a cache name can come from a server (a WMS title), and must
    // not lead the file out of the cache folder.
    static QString CachePath(const QString &CacheFolder, const QString &CacheName);

    // The text a layer shows the user when its store cannot be opened.
    static QString OpenFailedMessage(const QString &Path);

    // MBTiles counts rows from the south edge: 2^Z - 1 - Y for a row Y counted from the
    // north. None for a zoom whose rows do not fit 64 bits.
    static std::optional<std::int64_t> TileRow(int Z, int Y);

    // Opens the cache at Path, creating it with the MBTiles tables when the file does
    // not exist. Throws EKxError(OpenFailedMessage(Path)) on failure; a new file whose
    // tables could not be created is removed again.
    static std::shared_ptr<TMbTilesStore> OpenCache(const QString &Path);

    // Opens an MBTiles file read only, in the normalised or the plain tiles layout.
    // Throws EKxError(OpenFailedMessage(Path)) for a file that is missing, not a
    // database, or has neither layout.
    static std::shared_ptr<TMbTilesStore> OpenFile(const QString &Path);

    TMbTilesStore(TPassKey, QString Path, TLayout Layout, TSqliteConnection Db, TSqliteStatement Lookup,
                  const char *LookupText);
    ~TMbTilesStore();
    TMbTilesStore(const TMbTilesStore &) = delete;
    TMbTilesStore &operator=(const TMbTilesStore &) = delete;

    // The tile at zoom Z, column X, row Y counted from the north, or none. A row without
    // image bytes (no image, an empty tile_id, an empty blob) is a miss.
    // Throws EMbTilesError when the database fails (locked too long, damaged).
    std::optional<THit> LoadTile(int Z, int X, int Y) const;

    // Stores the bytes as the tile's row, replacing an older row of the same tile, and
    // stamps it with the current UTC time (CacheNowUnix). The server's validators are kept
    // beside it, and replace (or, when empty, remove) those of the older row. The row is
    // written shortly after, together with the other tiles saved meanwhile; lookups see the
    // tile at once. Throws EMbTilesError for a file opened read only and a zoom without rows.
    void SaveTile(int Z, int X, int Y, const QByteArray &Data, const TTileValidators &Validators = {});
    // Returns once every tile saved so far is in the file, or failed to get there.
    // A write that fails is reported to the user once per failure spell: the first
    // failure after a success (or after opening) is shown, the ones following it are not.
    void Flush();

    // The text shown when tiles cannot be written to the cache at Path.
    static QString WriteFailedMessage(const QString &Path);

    const QString &Path() const { return FPath; }
    // Read when a file is opened; a cache's is empty.
    const TCoverage &Coverage() const { return FCoverage; }
    TLayout Layout() const { return FLayout; }
    bool ReadOnly() const { return FLayout != TLayout::Cache; }

private:
    int Step(sqlite3_stmt *statement, const char *operation) const;
    void WriteBatch(const TTileWriteQueue::TBatch &Batch);
    bool WriteValidators(const TTileWriteQueue::TKey &Key, const TTileValidators &Validators);

    const QString FPath;
    const TLayout FLayout;
    TCoverage FCoverage;
    bool FHasValidators = false;
    TSqliteConnection FDb;
    // Declared after the connection: statements must be finalised before it closes.
    mutable TStatementPool FLookups;
    // Caches only: the writer thread's own connection and insert.
    TSqliteConnection FWriteDb;
    TSqliteStatement FInsert;
    // None when the validators' table could not be added to an older cache file: its
    // tiles then live by the refresh period alone.
    TSqliteStatement FSaveValidators;
    TSqliteStatement FDropValidators;
    bool FWriteFailing = false; // writer thread only
    // Declared last: it writes its remaining tiles before the statements and the
    // connections go.
    std::unique_ptr<TTileWriteQueue> FWrites;
};
