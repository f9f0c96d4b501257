#pragma once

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
    QString Error; // the reader's sentence for the user
};

// Reads several vector files at once, each on a worker thread into its own new layer made
// without a map. Such a layer asks nothing of a map while it loads (no elevation grid, no
// painted points to forget, no zoom), so the readers of different files share nothing but
// the thread-safe record allocator. The caller takes the layers in its own order as they
// become ready and moves their content onto the map on the main thread.
class TLayerFileLoader {
public:
    explicit TLayerFileLoader(const QStringList &Files);
    // Files not yet begun are left out; readers already running are waited for.
    ~TLayerFileLoader();
    TLayerFileLoader(const TLayerFileLoader &) = delete;
    TLayerFileLoader &operator=(const TLayerFileLoader &) = delete;

    int Count() const { return static_cast<int>(FFiles.size()); }
    // Whether the reader of file Index has ended (well or not).
    bool Done(int Index) const;
    // Blocks no longer than it takes the main thread's events to arrive: returns once file
    // Index is done, handling the window's events meanwhile, so the program stays usable.
    void WaitFor(int Index) const;
    TLoadedFile Take(int Index);
    // No further file is begun.
    void Cancel() { FCancelled = true; }

private:
    struct TSlot {
        TLoadedFile File;
        std::atomic<bool> Done{false};
    };
    void Work();

    std::vector<std::unique_ptr<TSlot>> FFiles;
    std::atomic<int> FNext{0};
    std::atomic<bool> FCancelled{false};
    std::vector<std::thread> FThreads;
};
