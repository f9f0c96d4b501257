#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A helper thread that runs one job at a time while its caller does the other share of the
// work, so a picture can be drawn in two bands on the two cores.
class TBandWorker {
public:
    TBandWorker();
    ~TBandWorker();
    TBandWorker(const TBandWorker &) = delete;
    TBandWorker &operator=(const TBandWorker &) = delete;

    void Start(std::function<void()> Job);
    // Returns once the job given to Start has finished.
    void Wait();

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FChanged;
    std::function<void()> FJob;
    bool FBusy = false;
    bool FStopping = false;
    std::thread FThread; // started last
};
