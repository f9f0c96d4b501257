/*
 * Downloads a file through the HTTP pool into "<target>.part" and, once the status is 200 and the
 * caller's check passes, renames it over the target. TState is shared only weakly with the task's
 * callbacks. Busy marks an unfinished task; Alive, cleared by the destructor, keeps events from
 * reaching an object that is gone, together with the weak pointer. Start cancels any earlier
 * download first, and the task's cancel callback clears Busy.
 */
#include "FileDownload.h"

#include "HTTPManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {
constexpr std::int32_t FileDownloadTag = 1;

// Replaces Target in one step where the system allows it, so a reader sees the old file or
// the new one, never neither.
bool ReplaceFile(const QString &Source, const QString &Target, QString &Why)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(Source.toStdU16String()),
                            std::filesystem::path(Target.toStdU16String()), error);
    if (!error)
        return true;
    Why = QString::fromStdString(error.message());
    return false;
}
} // namespace

TFileDownload::~TFileDownload()
{
    // Alive goes false before Cancel, so any Canceled or Done event the cancel brings is dropped
    // instead of run on an object being destroyed.
    FState->Alive = false;
    Cancel();
}

void TFileDownload::Start(const QString &Url, const QString &Target, TFileCheck Check, TEvents Events, int Priority)
{
    Cancel();
    // The worker creates the partial file when the transfer starts and removes it when the
    // transfer fails or is cancelled, so a download that never started leaves nothing.
    const QString partial = Target + QStringLiteral(".part");
    // When the folder cannot be made, Done runs at once, inside Start, and Busy stays false.
    if (!QDir().mkpath(QFileInfo(Target).absolutePath())) {
        if (Events.Done)
            Events.Done({TDownloadOutcome::WriteFailed, 0, QCoreApplication::translate("TFileDownload", "Cannot write file \"%1\".").arg(Target)});
        return;
    }

    FState->Busy = true;
    const std::weak_ptr<TState> state = FState;
    auto task = std::make_unique<THTTPTask>(this);
    task->FURL = Url;
    task->FTag = FileDownloadTag;
    task->FBodyFile = partial;
    task->SetPriority(static_cast<std::int16_t>(Priority));
    task->SetLane(HttpLaneDownload);
    if (Events.Progress)
        task->FOnDownloadStatus = [state, progress = Events.Progress](TPoolTask &, std::int64_t Count,
                                                                      std::int64_t Total) {
            const std::shared_ptr<TState> alive = state.lock();
            if (alive && alive->Alive)
                progress(Count, Total);
        };
    task->SetOnCancel([state, canceled = Events.Canceled](TPoolTask &) {
        const std::shared_ptr<TState> alive = state.lock();
        if (!alive || !alive->Alive)
            return;
        alive->Busy = false;
        if (canceled)
            canceled();
    });
    task->SetOnDone([state, partial, Target, Check = std::move(Check), done = Events.Done](TPoolTask &Task) {
        const auto &http = static_cast<const THTTPTask &>(Task);
        TDownloadResult result;
        // A task that did not succeed gives Status 0, so a missing answer or any status other than
        // 200 ends as Failed.
        result.Status = Task.State() == TTaskState::tsSuccess ? http.ResponseCode : 0;
        if (result.Status != 200) {
            result.Outcome = TDownloadOutcome::Failed;
        } else if (Check && !Check(partial)) {
            result.Outcome = TDownloadOutcome::Refused;
        } else if (ReplaceFile(partial, Target, result.Detail)) {
            result.Outcome = TDownloadOutcome::Installed;
        } else {
            result.Outcome = TDownloadOutcome::WriteFailed;
            result.Detail = QCoreApplication::translate("TFileDownload", "Cannot write file \"%1\": %2").arg(Target, result.Detail);
        }
        // The partial file is removed before the Alive check, so it goes even when the owner no
        // longer exists.
        if (result.Outcome != TDownloadOutcome::Installed)
            QFile::remove(partial);
        const std::shared_ptr<TState> alive = state.lock();
        if (!alive || !alive->Alive)
            return;
        alive->Busy = false;
        if (done)
            done(result);
    });
    HTTPPool().AddTask(std::move(task));
}

void TFileDownload::Cancel()
{
    if (!FState->Busy)
        return;
    // HTTPPool() is reached only while the HTTP manager exists; otherwise there is no pool to
    // cancel in.
    if (THTTPManager::HasSingleton())
        HTTPPool().CancelTasksByOwner(this);
}
