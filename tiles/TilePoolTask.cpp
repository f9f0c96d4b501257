/*
 * Copies, compares and caches tile tasks: Assign and IsSame let the pool copy a task and tell one
 * request from another, while LoadFromCache and SaveToCache read and write the tile's row in the
 * layer's store by its Z/X/Y address.
 */
#include "TilePoolTask.h"

#include "MbTilesStore.h"
#include "TextFields.h"
#include "TileLoading.h"

void TTilePoolTask::Assign(const TPoolTask &Source)
{
    TPoolTask::Assign(Source);
    // A source of another task type keeps only the base part copied; the tile fields stay as they
    // were.
    const auto *source = dynamic_cast<const TTilePoolTask *>(&Source);
    if (!source)
        return;
    FURL = source->FURL;
    X = source->X;
    Y = source->Y;
    Z = source->Z;
    MbTilesDatabase = source->MbTilesDatabase;
    CacheRefreshAfterDays = source->CacheRefreshAfterDays;
    Seeding = source->Seeding;
    ResponseData = source->ResponseData;
    Image = source->Image;
}

bool TTilePoolTask::IsSame(const TPoolTask &Other) const
{
    const auto *other = dynamic_cast<const TTilePoolTask *>(&Other);
    return other && other->FURL == FURL && other->FTag == FTag && other->MbTilesDatabase == MbTilesDatabase;
}

bool TTilePoolTask::LoadFromCache()
{
    // Cleared first so that a miss or an early return never leaves an earlier lookup's row in
    // CachedRow.
    FCached = {};
    if (TileLoadingShuttingDown || !MbTilesDatabase)
        return false;
    if (IsOpenedFileTile()) {
        // "mbtiles:map:Z/X/Y": the address comes from the URL, not from the task.
        const QString address = ExtractField(3, FURL, u":");
        Z = ExtractField(1, address, u"/").toInt();
        X = ExtractField(2, address, u"/").toInt();
        Y = ExtractField(3, address, u"/").toInt();
    }
    auto hit = MbTilesDatabase->LoadTile(Z, X, Y);
    if (!hit)
        return false;
    // The bytes move out before the hit moves into FCached, so the stored row keeps time and
    // validators but not the bytes.
    ResponseData = std::move(hit->Data);
    FCached = std::move(*hit);
    return true;
}

void TTilePoolTask::SaveToCache(const TTileValidators &Validators)
{
    if (TileLoadingShuttingDown || !MbTilesDatabase)
        return;
    MbTilesDatabase->SaveTile(Z, X, Y, ResponseData, Validators);
}
