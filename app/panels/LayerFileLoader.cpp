#include "LayerFileLoader.h"

#include "KxError.h"
#include "MapVectorLayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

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
    Cancel();
    for (std::thread &thread : FThreads)
        thread.join();
}

void TLayerFileLoader::Work()
{
    for (;;) {
        const int index = FNext.fetch_add(1);
        if (index >= Count())
            return;
        TSlot &slot = *FFiles[static_cast<std::size_t>(index)];
        TLoadedFile &file = slot.File;
        if (!FCancelled) {
            file.Layer = std::make_unique<TMapVectorLayer>(nullptr, QFileInfo(file.FileName).fileName());
            try {
                file.Layer->LoadFromFile(file.FileName);
            } catch (const EKxError &e) {
                file.Failed = true;
                file.Error = e.Message();
            } catch (const std::exception &e) {
                file.Failed = true;
                file.Error = QString::fromLocal8Bit(e.what());
            }
        } else {
            file.Failed = true;
        }
        slot.Done.store(true, std::memory_order_release);
        // Wakes the main thread's wait; qApp outlives every window and so this loader.
        QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
    }
}

bool TLayerFileLoader::Done(int Index) const
{
    return FFiles.at(static_cast<std::size_t>(Index))->Done.load(std::memory_order_acquire);
}

void TLayerFileLoader::WaitFor(int Index) const
{
    // Each finished file posts an event, so a wait never misses the file it waits for.
    while (!Done(Index))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

TLoadedFile TLayerFileLoader::Take(int Index)
{
    WaitFor(Index);
    return std::move(FFiles.at(static_cast<std::size_t>(Index))->File);
}
