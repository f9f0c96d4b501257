#pragma once

#include "OfflineProgress.h"
#include "SeedJob.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TFrmOfflineDownload;
class TKxDisplayMaps;
class TMapVectorLayer;

class TSeedRunner;
struct TRectF;

// Downloads for offline use in the window: from the map's context menu, a rectangle
// dragged with Shift, or along a track of the layers panel, through the dialog to a
// download under way in its progress window; one at a time. At the start it offers to
// continue a download left unfinished.
class TOfflineDownloads {
public:
    TOfflineDownloads(TKxDisplayMaps &Map, QWidget *Parent);
    ~TOfflineDownloads();
    TOfflineDownloads(const TOfflineDownloads &) = delete;
    TOfflineDownloads &operator=(const TOfflineDownloads &) = delete;

    void PrepareVisibleArea();
    // From the map's context menu: the rectangle last dragged with Shift when the menu
    // opened inside it, else the map's view.
    void PrepareFromMapMenu();
    // Area's Left/Right are longitudes, Top/Bottom latitudes.
    void PrepareArea(const TRectF &Area);
    // One track of the layer, or all its shown tracks; asks for the corridor's width.
    void PrepareAlongTrack(const TMapVectorLayer &Layer, std::optional<std::size_t> Track);
    void OfferResumption();

    TSeedRunner *Runner() const { return FRunner.get(); }
    TOfflineProgress *Progress() const { return FProgress; }

    // What the user is asked; tests answer themselves. RunDialog: true when accepted.
    std::function<bool(TFrmOfflineDownload &Dialog)> RunDialog;
    std::function<std::optional<double>()> AskCorridorKm;
    // Yes continues, Discard forgets the download, anything else asks again at the next start.
    std::function<QMessageBox::StandardButton(const QString &Text)> AskResume;
    std::function<void(const QString &Text)> Tell;

private:
    void Prepare(const TSeedArea &Area, const QString &AreaText);
    void Start(TSeedJob Job);
    bool Busy() const;

    TKxDisplayMaps &FMap;
    QPointer<QWidget> FParent;
    std::unique_ptr<TSeedRunner> FRunner;
    QPointer<TOfflineProgress> FProgress;
};
