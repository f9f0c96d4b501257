/*
 * Runs the HTTP request pool: AddRequest builds a task from the caller's arguments and queues it,
 * CreateWorker gives each new worker a client set up from the current network settings, and those
 * settings sit behind a lock because they are set and read on different threads.
 */
#include "HTTPManager.h"

#include "HTTPWorker.h"

TNetAccessConfig THTTPManager::NetAccessConfig() const
{
    // A copy is returned under the lock, so the caller never reads a half-written config.
    std::lock_guard lock(FConfigLock);
    return FConfig;
}

void THTTPManager::SetNetAccessConfig(const TNetAccessConfig &Config)
{
    std::lock_guard lock(FConfigLock);
    FConfig = Config;
}

void THTTPManager::AddRequest(const void *Owner, const QString &URL, std::optional<QByteArray> PostData, int Priority,
                              std::int32_t Tag, TAnonymousNotifyEvent OnDone, THTTPClientEvent OnPrepareClient,
                              TProgressEvent OnDownloadStatus, TProgressEvent OnUploadStatus,
                              TAnonymousNotifyEvent OnStart, TAnonymousNotifyEvent OnCancel)
{
    auto task = std::make_unique<THTTPTask>(Owner);
    task->FURL = URL;
    task->FPostData = std::move(PostData);
    // Narrowed to 16 bits: a priority outside -32768..32767 comes out changed.
    task->SetPriority(static_cast<std::int16_t>(Priority));
    task->FTag = Tag;
    task->SetOnDone(std::move(OnDone));
    task->FOnPrepareClient = std::move(OnPrepareClient);
    task->FOnDownloadStatus = std::move(OnDownloadStatus);
    task->FOnUploadStatus = std::move(OnUploadStatus);
    task->SetOnStart(std::move(OnStart));
    task->SetOnCancel(std::move(OnCancel));
    AddTask(std::move(task));
}

std::unique_ptr<TPoolWorker> THTTPManager::CreateWorker()
{
    auto worker = std::make_unique<THTTPWorker>(*this);
    // Settings are read when the worker is made, through the virtual ConfigureClient, so a
    // subclass can change how clients are set up.
    ConfigureClient(worker->Client());
    return worker;
}

void THTTPManager::ConfigureClient(THttpSession &Client)
{
    const TNetAccessConfig config = NetAccessConfig();
    Client.SetConnectTimeout(std::chrono::milliseconds(config.ConnectTimeout));
    // A default proxy is passed when UseProxy is off; the user and password are filled only when
    // the proxy requires authentication.
    THttpProxySettings proxy;
    if (config.UseProxy) {
        proxy.Host = config.ProxyServer;
        proxy.Port = QString::number(config.ProxyPort);
        if (config.ProxyRequireAuth) {
            proxy.User = config.ProxyUsername;
            proxy.Password = config.ProxyPassword;
        }
    }
    Client.SetProxy(proxy);
    Client.SetUserAgent(config.UserAgent);
}

THTTPManager &HTTPPool()
{
    return TPoolManager::Singleton<THTTPManager>();
}
