#pragma once

#include "HTTPTask.h"
#include "NetAccessConfig.h"
#include "PoolManager.h"

#include <mutex>

// Lanes of the request pool. Short requests a user waits for (a search, a route, a WMS
// server's capabilities, the update check) and long downloads (an OSM area, a file) have
// workers of their own, so a download or a server that keeps a connection open without
// answering cannot hold up the next search. Each lane keeps its own order of priority.
enum THttpLane : int {
    HttpLaneInteractive = 0, // the lane of a task that names none
    HttpLaneDownload = 1,
};

// The HTTP request pool: single transfers with progress events, in priority order within
// each lane.
class THTTPManager : public TPoolManager {
public:
    // Two interactive workers: a silent server holds one until its request is given up,
    // and the other still serves the next request. Downloads go one at a time, which also
    // keeps the OpenStreetMap API to one connection from us.
    static constexpr int InteractiveWorkers = 2;
    static constexpr int DownloadWorkers = 1;
    static constexpr int LaneWorkers = InteractiveWorkers + DownloadWorkers;

    THTTPManager()
    {
        SetSortTasks(true);
        SetLaneWorkersCount(HttpLaneInteractive, InteractiveWorkers);
        SetLaneWorkersCount(HttpLaneDownload, DownloadWorkers);
    }

    static bool HasSingleton() { return TPoolManager::HasSingleton<THTTPManager>(); }

    TNetAccessConfig NetAccessConfig() const;
    void SetNetAccessConfig(const TNetAccessConfig &Config);

    // Queues a GET, or a POST of PostData, in the interactive lane; the task takes the
    // data over.
    void AddRequest(const void *Owner, const QString &URL, std::optional<QByteArray> PostData, int Priority,
                    std::int32_t Tag, TAnonymousNotifyEvent OnDone, THTTPClientEvent OnPrepareClient = {},
                    TProgressEvent OnDownloadStatus = {}, TProgressEvent OnUploadStatus = {},
                    TAnonymousNotifyEvent OnStart = {}, TAnonymousNotifyEvent OnCancel = {});

protected:
    std::unique_ptr<TPoolWorker> CreateWorker() override;
    virtual void ConfigureClient(THttpSession &Client);

private:
    mutable std::mutex FConfigLock; // written on the main thread, read on the manager thread
    TNetAccessConfig FConfig;
};

// The one request pool, created on first use.
THTTPManager &HTTPPool();
