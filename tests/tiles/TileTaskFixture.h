#pragma once

#include "CacheClock.h"
#include "MbTilesStore.h"
#include "PoolManager.h"
#include "TileLoading.h"
#include "TileManager.h"
#include "TileTestServer.h"
#include "TilePoolTask.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <list>
#include <memory>

// What a tile task handed to its tile on the main thread.
// A stale cached tile reaches its tile twice: at once, then when the server answered.
struct TileOutcome {
    int calls = 0;
    bool finished = false;
    TMapTileLoadedState state = TMapTileLoadedState::mtlsCacheBlank;
    QByteArray bytes;
    QImage image;
    TMapTileLoadedState firstState = TMapTileLoadedState::mtlsCacheBlank;
    QByteArray firstBytes;
    bool done() const { return finished; }
};

inline QByteArray PngTile(QRgb colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A cache in a temporary folder and a way to run tile tasks on the tile pool.
class TileTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = TMbTilesStore::OpenCache(dir.filePath(QStringLiteral("layer.mbtiles")));
        OnlineMode = true;
        TileLoadingShuttingDown = false;
    }
    void TearDown() override
    {
        TPoolManager::TerminateSingletonInstances(true);
        OnlineMode = true;
        MaxConnectionsPerHost = 2;
        TileFetchLimits().TotalTimeMs = 90'000;
        TileFetchLimits().MaxBodyBytes = 16 << 20;
        TileFetchLimits().FirstRetryMs = 30'000;
        TileFetchLimits().LongestRetryMs = 600'000;
        CacheClockShiftSeconds = 0;
    }

    void Load(TileOutcome &outcome, const std::string &url, int x, int y, int z,
              const std::shared_ptr<TMbTilesStore> &db, const void *owner = nullptr, int refreshDays = 3)
    {
        auto task = std::make_unique<TTilePoolTask>(owner ? owner : this);
        task->SetPriority(2);
        task->FURL = QString::fromStdString(url);
        task->X = x;
        task->Y = y;
        task->Z = z;
        task->MbTilesDatabase = db;
        task->CacheRefreshAfterDays = refreshDays;
        task->SetOnDone([&outcome](TPoolTask &done) {
            auto &t = static_cast<TTilePoolTask &>(done);
            if (++outcome.calls == 1) {
                outcome.firstState = t.LoadedState;
                outcome.firstBytes = t.ResponseData;
            }
            outcome.finished = done.State() == TTaskState::tsSuccess || done.State() == TTaskState::tsError;
            outcome.state = t.LoadedState;
            outcome.bytes = t.ResponseData;
            outcome.image = t.Image;
        });
        TilePool().AddTask(std::move(task));
    }

    // A server that lives until after the pool has ended, so no kept-alive connection
    // makes its shutdown wait.
    TileTestServer &Serve(TileTestServer::Chooser choose) { return servers.emplace_back(std::move(choose)); }

    std::list<TileTestServer> servers;
    QTemporaryDir dir;
    std::shared_ptr<TMbTilesStore> store;
};
