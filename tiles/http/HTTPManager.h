#pragma once

#include "HTTPTask.h"
#include "NetAccessConfig.h"
#include "PoolManager.h"

#include <mutex>

// The HTTP request pool: single transfers with progress events, one at a time in priority
// order (the program runs it with one worker).
class THTTPManager : public TPoolManager {
public:
    THTTPManager() { SetSortTasks(true); }

    static bool HasSingleton() { return TPoolManager::HasSingleton<THTTPManager>(); }

    TNetAccessConfig NetAccessConfig() const;
    void SetNetAccessConfig(const TNetAccessConfig &Config);

    // Queues a GET, or a POST of PostData; the task takes the data over.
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
