#include "LayerFileLoader.h"

#include "KxError.h"
#include "MapVectorLayer.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {
// Wakes the main thread's wait; qApp outlives every window and so every loader.
void WakeWaiter() { QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection); }
// The memory a read takes at its peak, per byte of the file, with room to spare: text
// formats hold less than their bytes in records (the file's mapped pages count too), while
// PBF blocks are compressed several times over and its node ids need a table beside the
// points until the ways are read.
qint64 PeakBytesPerFileByte(const QString &FileName)
{
    return VectorFileKind(FileName) == TVectorFileKind::Pbf ? 16 : 2;
}
} // namespace

QString MemoryShortfall(const QString &FileName, qint64 FileBytes, qint64 Available)
{
    const qint64 needed = FileBytes * PeakBytesPerFileByte(FileName);
    if (Available <= 0 || needed <= Available)
        return {};
    constexpr qint64 MB = 1024 * 1024;
    return FileMessage(FileName, QCoreApplication::translate("TLayerFileLoader",
                                                             "Opening it needs about %1 MB of memory, and only %2 MB "
                                                             "are free.")
                                     .arg((needed + MB - 1) / MB)
                                     .arg(Available / MB));
}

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
        if (const QString shortfall = MemoryShortfall(file.FileName, QFileInfo(file.FileName).size(),
                                                      AvailableMemoryBytes());
            !FStop && !shortfall.isEmpty()) {
            file.Failed = true;
            file.Error = shortfall;
        } else if (!FStop) {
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
