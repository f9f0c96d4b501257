#include "LayerFileLoader.h"

#include "KxError.h"
#include "MapVectorLayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {
// Wakes the main thread's wait; qApp outlives every window and so every loader.
void WakeWaiter() { QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection); }
} // namespace

TLayerFileLoader::TLayerFileLoader(const QStringList &Files)
{
    for (const QString &file : Files) {
        auto slot = std::make_unique<TSlot>();
        slot->File.FileName = file;
        FFiles.push_back(std::move(slot));
    }
    // A reader is mostly work for a processor; more threads than processors only share them.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, std::max(1, Count()));
    for (int i = 0; i < threads; ++i)
        FThreads.emplace_back([this] { Work(); });
}

TLayerFileLoader::~TLayerFileLoader()
{
    Stop();
    for (std::thread &thread : FThreads)
        thread.join();
}

void TLayerFileLoader::Stop()
{
    if (!FStop.exchange(true))
        WakeWaiter();
}

void TLayerFileLoader::Work()
{
    for (;;) {
        const int index = FNext.fetch_add(1);
        if (index >= Count())
            return;
        TSlot &slot = *FFiles[static_cast<std::size_t>(index)];
        TLoadedFile &file = slot.File;
        if (!FStop) {
            file.Layer = std::make_unique<TMapVectorLayer>(nullptr, QFileInfo(file.FileName).fileName());
            file.Layer->SetStopFlag(&FStop);
            try {
                file.Read = file.Layer->LoadFromFile(file.FileName);
            } catch (const EReadStopped &) {
                file.Stopped = true;
            } catch (const EKxError &e) {
                file.Failed = true;
                file.Error = e.Message();
            } catch (const std::exception &e) {
                file.Failed = true;
                file.Error = FileMessage(file.FileName, QString::fromLocal8Bit(e.what()));
            }
            file.Layer->SetStopFlag(nullptr);
        } else {
            file.Stopped = true;
        }
        slot.Done.store(true, std::memory_order_release);
        WakeWaiter();
    }
}

bool TLayerFileLoader::Done(int Index) const
{
    return FFiles.at(static_cast<std::size_t>(Index))->Done.load(std::memory_order_acquire);
}

void TLayerFileLoader::WaitFor(int Index) const
{
    // Each finished file and a stop post an event, so a wait never misses what it waits for.
    while (!Done(Index) && !FStop)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

TLoadedFile TLayerFileLoader::Take(int Index)
{
    WaitFor(Index);
    TLoadedFile stopped;
    if (!Done(Index)) {
        stopped.FileName = FFiles.at(static_cast<std::size_t>(Index))->File.FileName;
        stopped.Stopped = true;
        return stopped;
    }
    return std::move(FFiles.at(static_cast<std::size_t>(Index))->File);
}
