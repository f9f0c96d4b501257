#pragma once

#include "PoolTask.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class THttpSession;

// Bytes moved so far and the total announced at the start of the transfer.
using TProgressEvent = std::function<void(TPoolTask &Task, std::int64_t Count, std::int64_t Total)>;
// Called on the main thread before the transfer, with the worker's client.
using THTTPClientEvent = std::function<void(TPoolTask &Task, THttpSession &Client)>;

// One HTTP transfer of the request pool: a GET, or a POST when it has post data.
class THTTPTask : public TPoolTask {
public:
    explicit THTTPTask(const void *Owner) : TPoolTask(Owner) {}

    void Assign(const TPoolTask &Source) override;
    // Same URL (exact), same tag, and the same post data or none on both sides.
    bool IsSame(const TPoolTask &Other) const override;

    QString FURL;
    std::optional<QByteArray> FPostData;
    std::int32_t FTag = 0;
    // An error status's page is dropped unless the caller wants to read what went wrong.
    bool FKeepErrorPage = false;
    // When set, the body is written to this file as it arrives (created or emptied first)
    // and ResponseData stays empty; a transfer that fails or is cancelled removes the file.
    QString FBodyFile;
    QByteArray ResponseData;
    std::int32_t ResponseCode = 0;
    TProgressEvent FOnUploadStatus;
    TProgressEvent FOnDownloadStatus;
    THTTPClientEvent FOnPrepareClient;

protected:
    std::unique_ptr<TPoolTask> CreateInstance(const void *Owner) const override
    {
        return std::make_unique<THTTPTask>(Owner);
    }
};
