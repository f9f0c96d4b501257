#pragma once

#include "VectorFileReader.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class TMapVectorLayer;

// One chosen file, read into a layer that no map knows yet.
struct TLoadedFile {
    QString FileName;
    std::unique_ptr<TMapVectorLayer> Layer;
    bool Failed = false;
    QString Error; // the reader's sentence for the user, naming the file
    // The read ended early because the loader was stopped: neither loaded nor failed.
    bool Stopped = false;
    TVectorFileRead Read; // what the user should hear of a file that loaded
};

// What the user is told instead of reading a file of FileBytes bytes that would need more
// memory than the system has free (Available bytes): a reader killed by the system for
// want of memory would take the whole program and the user's work with it. Empty when the
// file fits, or when Available is unknown (0).
QString MemoryShortfall(const QString &FileName, qint64 FileBytes, qint64 Available);

// Reads several vector files at once, each on a worker thread into its own new layer made
// without a map. Such a layer asks nothing of a map while it loads (no elevation grid, no
// painted points to forget, no zoom), so the readers of different files share nothing but
// the thread-safe record allocator. The caller takes the layers in its own order as they
// become ready and moves their content onto the map on the main thread.
//
// The window never waits on a reader it no longer wants: Stop asks the readers still
// running to end (they look at the request between chunks, blocks or records), so a stop,
// and the destructor's wait after it, take moments even for a file of hundreds of megabytes.
class TLayerFileLoader {
public:
    explicit TLayerFileLoader(const QStringList &Files);
    // Stops the readers still running and waits for them to end.
    ~TLayerFileLoader();
    TLayerFileLoader(const TLayerFileLoader &) = delete;
    TLayerFileLoader &operator=(const TLayerFileLoader &) = delete;

    int Count() const { return static_cast<int>(FFiles.size()); }
    // Whether the reader of file Index has ended (well or not).
    bool Done(int Index) const;
    // Returns once file Index is done or the loader was stopped, handling the window's
    // events meanwhile, so the program stays usable.
    void WaitFor(int Index) const;
    // File Index once it is done; once the loader was stopped, at once, Stopped when its
    // reader had not ended by then.
    TLoadedFile Take(int Index);
    // No further file is begun, the readers still running are asked to end, and a wait
    // returns. Safe from the window's events during a wait.
    void Stop();
    bool Stopped() const { return FStop.load(); }

private:
    struct TSlot {
        TLoadedFile File;
        std::atomic<bool> Done{false};
    };
    void Work();

    std::vector<std::unique_ptr<TSlot>> FFiles;
    std::atomic<int> FNext{0};
    std::atomic<bool> FStop{false};
    std::vector<std::thread> FThreads;
};
