#pragma once

#include "MapRecords.h"
#include "MbTilesStore.h"
#include "PoolTask.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// What came of asking the tile server, when it was asked.
enum class TTileServerContact : std::uint8_t {
    NotAsked,    // the cache served, the program is offline, or the tile waits after a failure
    Answered,    // the server answered, whatever it said
    Unreachable, // no answer at all: no such host, connection refused, timed out
};

// Loads the bytes of one map tile: from the layer's MBTiles store, and for network layers
// while online from the tile server, storing what it fetched.
class TTilePoolTask : public TPoolTask {
public:
    explicit TTilePoolTask(const void *Owner) : TPoolTask(Owner) {}

    void Assign(const TPoolTask &Source) override;
    // The same URL (exact), tag and store: one fetch serves every tile of a layer that
    // asked for it, and two opened files with the same tile address each get their own.
    bool IsSame(const TPoolTask &Other) const override;

    // Looks the tile up in the store; true on a hit, with the bytes in ResponseData.
    // An "mbtiles:<table>:Z/X/Y" URL names a tile of an opened file.
    bool LoadFromCache();
    // Inserts ResponseData as the tile's row, replacing an older one, with what the server
    // said about it.
    void SaveToCache(const TTileValidators &Validators = {});
    // Age in days of the row the last LoadFromCache found; none for opened files.
    std::optional<double> CachedDaysOld() const { return FCached.DaysOld; }
    // The time, expiry and validators of that row; its bytes are in ResponseData.
    const TMbTilesStore::THit &CachedRow() const { return FCached; }
    bool IsOpenedFileTile() const { return FURL.startsWith(QStringLiteral("mbtiles:")); }

    QString FURL;
    std::int32_t FTag = 0;
    QByteArray ResponseData; // empty = none
    // ResponseData decoded on the worker, so the main thread only shows it. Null when
    // ResponseData is empty.
    QImage Image;
    TMapTileLoadedState LoadedState = TMapTileLoadedState::mtlsNotLoaded;
    TTileServerContact ServerContact = TTileServerContact::NotAsked;
    std::shared_ptr<TMbTilesStore> MbTilesDatabase;
    std::int32_t X = 0;
    std::int32_t Y = 0; // counted from the north
    std::int32_t Z = 0;
    std::int32_t CacheRefreshAfterDays = 0;
    // A download for offline use: a fresh cached tile is not fetched, a stale one is asked
    // about with its validators, nothing goes on screen and no image is handed back.
    // SeedBytes tells how many bytes a new tile had.
    bool Seeding = false;
    std::int64_t SeedBytes = 0;

protected:
    std::unique_ptr<TPoolTask> CreateInstance(const void *Owner) const override
    {
        return std::make_unique<TTilePoolTask>(Owner);
    }

private:
    TMbTilesStore::THit FCached;
};
