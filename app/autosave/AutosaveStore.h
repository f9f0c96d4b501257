#pragma once

#include "AutosaveCopy.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

// One process's autosave set: a folder of its own under the autosave folder, locked by a
// lock file that names the running process for as long as the set is open, holding a GPX
// file per layer with unsaved work and an index with their names. Another process never
// touches a set whose lock is held; a set whose owner died is found by its stale lock.
//
// The files are written on a thread of the store's own, in the order asked; the main
// thread only hands over copies.
class TAutosaveStore {
public:
    // Opens a new set under Root; Open() tells whether it could.
    explicit TAutosaveStore(const QString &Root);
    ~TAutosaveStore(); // ends the writer; the set stays (a crash leaves it the same way)
    TAutosaveStore(const TAutosaveStore &) = delete;
    TAutosaveStore &operator=(const TAutosaveStore &) = delete;

    bool Open() const { return FLock != nullptr; }
    QString Folder() const { return FFolder; }

    void Write(TLayerCopy Copy);
    void Remove(std::uint64_t Serial);
    // Until everything asked so far is on the disk.
    void Wait();
    // Layer files written so far.
    int WriteCount() const { return FWrites.load(); }
    // Waits for the writer, then removes the whole set: the work it held is safe.
    void Close();

    // The index file of a set, and the names it gives to a set's layer files.
    static constexpr const char *IndexName = "index.json";
    static constexpr const char *LockName = "lock";

private:
    struct TRemove {
        std::uint64_t Serial = 0;
    };
    struct TEntry {
        QString Name;
        QString Source;
        QDateTime Saved;
    };
    using TJob = std::variant<TLayerCopy, TRemove>;

    void Run();
    void Do(TLayerCopy &Copy);
    void Do(const TRemove &Remove);
    void WriteIndex();
    QString LayerFile(std::uint64_t Serial) const;

    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    std::map<std::uint64_t, TEntry> FEntries; // the writer's own

    std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FIdle;
    std::deque<TJob> FJobs;
    bool FBusy = false;
    bool FStop = false;
    std::atomic<int> FWrites{0};
    std::thread FThread;
};
