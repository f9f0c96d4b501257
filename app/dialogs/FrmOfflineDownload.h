#pragma once

#include "SeedJob.h"

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Download for offline use": which layers, which zooms, what it costs. Layers from the
// OpenStreetMap Foundation's servers are shown but cannot be chosen. Counts the tiles, how
// many of them the caches hold fresh already (on a thread of its own: a large cache takes
// a moment), and estimates the size from the caches' average tile.
class TFrmOfflineDownload : public QDialog {
    Q_OBJECT
public:
    // CurrentZoom: the map's zoom; the range offered starts there and goes three deeper.
    TFrmOfflineDownload(std::vector<TSeedLayer> Layers, TSeedArea Area, const QString &AreaText, int CurrentZoom,
                        int RefreshAfterDays, QWidget *Parent = nullptr);
    ~TFrmOfflineDownload() override;

    // What the user chose; meaningful once the dialog was accepted.
    TSeedRequest Request() const;
    std::int64_t TileCount() const { return FTiles; }
    // Counted so far for the current choice; -1 while counting.
    std::int64_t FreshCount() const { return FFresh; }

    std::vector<QCheckBox *> ChkLayers;
    QSpinBox *SpnFrom = nullptr;
    QSpinBox *SpnTo = nullptr;
    QLabel *LblTiles = nullptr;
    QLabel *LblFresh = nullptr;
    QLabel *LblSize = nullptr;
    QLabel *LblWarning = nullptr;
    QPushButton *BtnDownload = nullptr;

private:
    void Recount();
    void StopCounting();
    void FreshCounted(std::uint64_t Generation, std::int64_t Fresh);

    struct TLayerCache {
        std::int64_t Tiles = 0;
        std::int64_t Bytes = 0;
    };
    std::vector<TSeedLayer> FLayers;
    std::vector<TLayerCache> FCaches;
    TSeedArea FArea;
    int FRefreshAfterDays;
    std::int64_t FTiles = 0;
    std::int64_t FFresh = -1;
    std::uint64_t FGeneration = 0;
    std::shared_ptr<std::atomic<bool>> FStop;
    std::thread FCounter;
};
