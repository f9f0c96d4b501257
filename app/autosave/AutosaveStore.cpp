/*
 * Keeps one process's autosave folder: the constructor creates and locks it and starts a writer
 * thread, Write and Remove queue jobs under a mutex, and Run carries them out one at a time in
 * queue order. FEntries, the layer list behind the index, is touched only by the writer; Wait
 * blocks until the queue is empty and the writer idle, and Close calls it before deleting the
 * folder.
 */
#include "AutosaveStore.h"

#include "AtomicSave.h"
#include "KxError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TAutosaveStore::TAutosaveStore(const QString &Root)
{
    // The folder is named by process id and start time, for example "1234-" followed by the
    // milliseconds, so each process gets a folder of its own.
    const QString name = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    FFolder = QDir(Root).filePath(name);
    if (!QDir().mkpath(FFolder))
        return;
    auto lock = std::make_unique<QLockFile>(QDir(FFolder).filePath(QLatin1String(LockName)));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        FLock = std::move(lock);
    // The writer runs even when the lock was not taken; Run then drops each job without touching
    // the disk.
    FThread = std::thread([this] { Run(); });
}

TAutosaveStore::~TAutosaveStore()
{
    {
        const std::lock_guard guard(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void TAutosaveStore::Write(TLayerCopy Copy)
{
    {
        const std::lock_guard guard(FMutex);
        FJobs.emplace_back(std::move(Copy));
    }
    FWake.notify_all();
}

void TAutosaveStore::Remove(std::uint64_t Serial)
{
    {
        const std::lock_guard guard(FMutex);
        FJobs.emplace_back(TRemove{Serial});
    }
    FWake.notify_all();
}

void TAutosaveStore::Wait()
{
    std::unique_lock guard(FMutex);
    FIdle.wait(guard, [this] { return FJobs.empty() && !FBusy; });
}

void TAutosaveStore::Close()
{
    Wait();
    {
        const std::lock_guard guard(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    if (FThread.joinable())
        FThread.join();
    if (!FLock)
        return;
    // Only the files go first; the lock stays held until they are removed, so no other process
    // sees an unlocked, half-empty set.
    QDir folder(FFolder);
    for (const QString &file : folder.entryList(QDir::Files | QDir::Hidden))
        if (file != QLatin1String(LockName))
            folder.remove(file);
    FLock.reset(); // removes the lock file
    QDir().rmdir(FFolder);
}

void TAutosaveStore::Run()
{
    for (;;) {
        TJob job;
        {
            std::unique_lock guard(FMutex);
            FWake.wait(guard, [this] { return FStop || !FJobs.empty(); });
            // Run returns only when stop is set and the queue is empty, so jobs queued before the
            // destructor or Close still run; FIdle is notified so that a pending Wait wakes.
            if (FJobs.empty()) {
                FIdle.notify_all();
                return;
            }
            job = std::move(FJobs.front());
            FJobs.pop_front();
            FBusy = true;
        }
        if (FLock)
            std::visit([this](auto &j) { Do(j); }, job);
        {
            const std::lock_guard guard(FMutex);
            FBusy = false;
        }
        FIdle.notify_all();
    }
}

QString TAutosaveStore::LayerFile(std::uint64_t Serial) const
{
    // Serial 42 gives "layer-42.gpx" in the set's folder, the same name the index lists.
    return QDir(FFolder).filePath(QStringLiteral("layer-%1.gpx").arg(Serial));
}

// A layer that cannot be written keeps its older file: autosave is best effort, and the
// user still has the layer in the window.
void TAutosaveStore::Do(TLayerCopy &Copy)
{
    try {
        WriteLayerCopy(Copy, LayerFile(Copy.Serial));
    } catch (const EKxError &) {
        return;
    }
    ++FWrites;
    // The index entry changes only after a write succeeds, stamped with the time in UTC.
    FEntries[Copy.Serial] = {Copy.Name, Copy.Source, QDateTime::currentDateTimeUtc()};
    Copy = {}; // the copy's memory goes now, not with the next job
    WriteIndex();
}

void TAutosaveStore::Do(const TRemove &Remove)
{
    if (FEntries.erase(Remove.Serial) == 0)
        return;
    // The index is rewritten before the file is removed, so it no longer names a file that is
    // about to go.
    WriteIndex();
    QFile::remove(LayerFile(Remove.Serial));
}

void TAutosaveStore::WriteIndex()
{
    QJsonArray layers;
    // The whole index is rebuilt from FEntries each time, so a write that fails here is made good
    // by the next one that succeeds.
    for (const auto &[serial, entry] : FEntries)
        layers.append(QJsonObject{{QStringLiteral("file"), QFileInfo(LayerFile(serial)).fileName()},
                                  {QStringLiteral("name"), entry.Name},
                                  {QStringLiteral("source"), entry.Source},
                                  {QStringLiteral("saved"), entry.Saved.toString(Qt::ISODateWithMs)}});
    try {
        SaveFileAtomically(QDir(FFolder).filePath(QLatin1String(IndexName)),
                           QJsonDocument(QJsonObject{{QStringLiteral("layers"), layers}}).toJson());
    } catch (const EKxError &) {
    }
}
