/*
 * Runs one HTTP task per call on the worker's own client. ExecuteTask calls Transfer, which first
 * lets the task's OnPrepareClient adjust the client through FireEvent, then sends a GET or POST
 * whose body goes into memory or, with FBodyFile set, into a file. The client's progress callback
 * passes through ReportProgress, which forwards changed counts to the task's upload or download
 * event and aborts the transfer once the task is cancelled. A failure or exception clears
 * ResponseData before DoneTask reports the outcome.
 */
#include "HTTPWorker.h"

#include "ContentDecoding.h"
#include "HTTPTask.h"

#include <QFile>

THTTPWorker::THTTPWorker(TPoolManager &Owner) : TPoolWorker(Owner)
{
    // Set once for the worker's life; the counts it reports are compared with FLastReported, which
    // Transfer resets for each task.
    FClient.SetProgress([this](THttpDirection direction, std::int64_t count, std::int64_t total) {
        return ReportProgress(direction, count, total);
    });
}

void THTTPWorker::ExecuteTask()
{
    auto &task = static_cast<THTTPTask &>(ContextTask());
    bool success = false;
    try {
        success = Transfer(task);
    } catch (...) {
        success = false;
    }
    if (!success)
        task.ResponseData.clear();
    DoneTask(success);
}

bool THTTPWorker::Transfer(THTTPTask &task)
{
    // The second lambda tells FireEvent whether the queued task has a prepare callback at all; the
    // first runs it with this worker's client.
    FireEvent(
        [this](TPoolTask &clone, TPoolTask &context) {
            static_cast<THTTPTask &>(clone).FOnPrepareClient(context, FClient);
        },
        [](const TPoolTask &queued) { return static_cast<bool>(static_cast<const THTTPTask &>(queued).FOnPrepareClient); });

    // -1 matches no real count, so the first progress in each direction is reported unless it
    // already equals the total.
    FLastReported[0] = FLastReported[1] = -1;
    if (!task.FBodyFile.isEmpty())
        return TransferToFile(task);
    const THttpResult result = task.FPostData
        ? FClient.Post(task.FURL, *task.FPostData, QByteArrayLiteral("application/octet-stream"), task.ResponseData)
        : FClient.Get(task.FURL, task.ResponseData);
    task.ResponseCode = result.StatusCode;
    // ResponseCode is set first, so even a cancelled or unanswered request leaves the status the
    // client gave.
    if (!result.Received || Canceled())
        return false;
    const bool errorStatus = result.StatusCode >= 400;
    if (errorStatus && !task.FKeepErrorPage) {
        // An error status is an answer: the caller decides on ResponseCode, the page is dropped.
        task.ResponseData.clear();
        return true;
    }
    // Only kept bodies are decoded: a 404 with FKeepErrorPage set has its gzip page inflated just
    // like a 200 body.
    auto decoded = DecodeContentEncoding(task.ResponseData, result.ContentEncoding);
    if (!decoded) {
        if (errorStatus) {
            task.ResponseData.clear(); // the status alone still says what went wrong
            return true;
        }
        return false; // an undecodable body fails this request; the worker lives on
    }
    task.ResponseData = std::move(*decoded);
    return true;
}

bool THTTPWorker::TransferToFile(THTTPTask &task)
{
    QFile file(task.FBodyFile);
    // Truncate empties an existing file; if it cannot be opened, the task fails before any request
    // is sent.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Each arriving chunk goes straight to the file; the sink returns false on a short write.
    FClient.SetBodySink([&file](QByteArrayView data) { return file.write(data.data(), data.size()) == data.size(); });
    const THttpResult result = task.FPostData
        ? FClient.Post(task.FURL, *task.FPostData, QByteArrayLiteral("application/octet-stream"), task.ResponseData)
        : FClient.Get(task.FURL, task.ResponseData);
    // Cleared while the file is still open, since the lambda holds a reference to the local QFile.
    FClient.SetBodySink({});
    task.ResponseCode = result.StatusCode;
    // No Accept-Encoding is sent, so an encoded body is one the file's reader could not use.
    const QByteArray encoding = result.ContentEncoding.trimmed().toLower();
    const bool plain = encoding.isEmpty() || encoding == "identity";
    const bool written = file.flush();
    file.close();
    // Half a file is no file: nothing of a broken transfer stays behind.
    if (!result.Received || Canceled() || !written || (!plain && result.StatusCode < 400)) {
        file.remove();
        return false;
    }
    return true;
}

bool THTTPWorker::ReportProgress(THttpDirection direction, std::int64_t count, std::int64_t total)
{
    if (Canceled())
        return false; // breaks the connection; the cancelled task fires no OnDone
    const bool sending = direction == THttpDirection::Send;
    std::int64_t &last = FLastReported[sending ? 1 : 0];
    // The final count, a repeat of the last one and calls while the worker is not busy fire
    // nothing, and the transfer goes on.
    if (count == total || count == last || State() != TWorkerState::wsBusy)
        return true;
    last = count;
    // sending picks which of the task's two events runs, and the check lambda skips tasks that
    // have none for that direction.
    FireEvent(
        [sending, count, total](TPoolTask &clone, TPoolTask &context) {
            auto &task = static_cast<THTTPTask &>(clone);
            const TProgressEvent &event = sending ? task.FOnUploadStatus : task.FOnDownloadStatus;
            event(context, count, total);
        },
        [sending](const TPoolTask &queued) {
            const auto &task = static_cast<const THTTPTask &>(queued);
            return static_cast<bool>(sending ? task.FOnUploadStatus : task.FOnDownloadStatus);
        });
    // Checked again after firing the event, so a cancel made meanwhile stops the transfer at once.
    return !Canceled();
}
