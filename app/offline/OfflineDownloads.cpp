/*
 * Turns a chosen area (the map's view, a dragged rectangle or a corridor along a track) into a
 * download for offline use and runs it. Each Prepare entry point builds a TSeedArea and hands it
 * to Prepare. Prepare refuses while a runner is running or paused, gathers the offered layers and
 * shows the dialog. It then resumes a stored job with the same request key, or creates a new one.
 * Start gives the job to a TSeedRunner and wires it to one progress window that is reused across
 * downloads. Every question to the user goes through the four std::function members, so each can
 * be replaced.
 */
#include "OfflineDownloads.h"

#include "dialogs/FrmOfflineDownload.h"
#include "GeoTypes.h"
#include "KxDisplayMaps.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "MessageBoxes.h"
#include "OfflineLayers.h"
#include "OfflineProgress.h"
#include "SeedRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLocale>

#include <algorithm>

TOfflineDownloads::TOfflineDownloads(TKxDisplayMaps &Map, QWidget *Parent) : FMap(Map), FParent(Parent)
{
    // Only an accepted dialog counts; a rejected or closed one makes Prepare return without a job.
    RunDialog = [](TFrmOfflineDownload &Dialog) { return Dialog.exec() == QDialog::Accepted; };
    AskCorridorKm = [this]() -> std::optional<double> {
        bool ok = false;
        // Offers 2 km at first, limited to 0.1 through 100 km with one decimal; a cancel leaves ok
        // false, which becomes an empty optional so PrepareAlongTrack stops.
        const double km = QInputDialog::getDouble(FParent, QCoreApplication::translate("OfflineDownload", "Download for offline use"),
                                                  QCoreApplication::translate("OfflineDownload", "Width of the corridor along the track, in kilometres:"), 2, 0.1,
                                                  100, 1, &ok);
        return ok ? std::optional<double>(km) : std::nullopt;
    };
    AskResume = [](const QString &Text) {
        // Yes is the default button; OfferResumption acts on Yes and Discard only, so No leaves
        // the job's record for the next start.
        return PlainMessageBox(QMessageBox::Question, Text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard,
                               QMessageBox::Yes);
    };
    Tell = [](const QString &Text) { PlainMessageBox(QMessageBox::Information, Text); };
}

TOfflineDownloads::~TOfflineDownloads()
{
    // Released first, while FProgress still exists, since the runner's OnProgress callback refers
    // to it.
    FRunner.reset(); // keeps what is done for the next start
    // FProgress is a QPointer, so data() is null once the window was deleted elsewhere, and
    // deleting null does nothing.
    delete FProgress.data();
}

bool TOfflineDownloads::Busy() const
{
    if (!FRunner)
        return false;
    const auto state = FRunner->State();
    // Finished, cancelled and failed runners no longer block a new download.
    return state == TSeedRunner::TState::Running || state == TSeedRunner::TState::Paused;
}

void TOfflineDownloads::PrepareVisibleArea()
{
    // The viewport's sides are taken as they are, without the min/max ordering PrepareArea
    // applies.
    const TRectF view = FMap.ViewportLatLon;
    TSeedArea area;
    area.West = view.Left;
    area.East = view.Right;
    area.North = view.Top;
    area.South = view.Bottom;
    Prepare(area, QCoreApplication::translate("OfflineDownload", "The area the map shows."));
}

void TOfflineDownloads::PrepareFromMapMenu()
{
    const TPointF at = FMap.MouseLatLon;
    if (const auto area = FMap.ZoomedArea) {
        // Corners are compared through min/max because a rectangle dragged leftwards or upwards
        // has them swapped; Left 8, Right 7 still contains X 7.5.
        const bool inside = at.X >= std::min(area->Left, area->Right) && at.X <= std::max(area->Left, area->Right)
            && at.Y >= std::min(area->Top, area->Bottom) && at.Y <= std::max(area->Top, area->Bottom);
        if (inside) {
            PrepareArea(*area);
            return;
        }
    }
    PrepareVisibleArea();
}

void TOfflineDownloads::PrepareArea(const TRectF &Area)
{
    TSeedArea area;
    // Orders the corners: Top 47, Bottom 48 gives North 48, South 47.
    area.West = std::min(Area.Left, Area.Right);
    area.East = std::max(Area.Left, Area.Right);
    area.North = std::max(Area.Top, Area.Bottom);
    area.South = std::min(Area.Top, Area.Bottom);
    Prepare(area, QCoreApplication::translate("OfflineDownload", "The rectangle drawn on the map."));
}

void TOfflineDownloads::PrepareAlongTrack(const TMapVectorLayer &Layer, std::optional<std::size_t> Track)
{
    // The points are taken before the question: the layer may be gone once it is answered.
    TSeedArea area;
    area.Track = TrackPoints(Layer, Track);
    const QString name = Layer.Name;
    // No shown points, or a Track index past the last track, gives an empty list, and nothing is
    // asked.
    if (area.Track.empty())
        return;
    const std::optional<double> km = AskCorridorKm();
    if (!km)
        return;
    area.CorridorKm = *km;
    // The width is written with the user's locale, so 2.5 may appear as 2,5.
    Prepare(area, QCoreApplication::translate("OfflineDownload", "Along %1, %2 km wide.").arg(name, QLocale().toString(*km)));
}

void TOfflineDownloads::Prepare(const TSeedArea &Area, const QString &AreaText)
{
    // Brings the running download's window forward instead of starting a second download.
    if (Busy()) {
        Tell(QCoreApplication::translate("OfflineDownload", "A download for offline use is under way. Cancel it or let it finish first."));
        if (FProgress) {
            FProgress->show();
            FProgress->raise();
        }
        return;
    }
    std::vector<TSeedLayer> layers;
    // Only visible layers that CanSeed accepts are offered; none leaves nothing to download.
    for (const TMapTileLayer *layer : OfferedLayers(FMap))
        layers.push_back(SeedLayerOf(*layer, FMap));
    if (layers.empty()) {
        Tell(QCoreApplication::translate("OfflineDownload", "No shown layer can be downloaded: opened MBTiles files are offline already."));
        return;
    }
    TFrmOfflineDownload dialog(std::move(layers), Area, AreaText, FMap.CurrZoomInt(), FMap.CacheRefreshAfterDays, FParent);
    if (!RunDialog(dialog))
        return;
    const TSeedRequest request = dialog.Request();
    const QString folder = OfflineJobFolder(FMap);
    // The same download left unfinished goes on where it stopped.
    if (auto kept = TSeedJob::Load(QDir(folder).filePath(request.Key() + QStringLiteral(".json")))) {
        Start(std::move(*kept));
        return;
    }
    QString why;
    // Create reports why it failed through why, which is shown to the user as it is.
    auto job = TSeedJob::Create(request, folder, &why);
    if (!job) {
        Tell(why);
        return;
    }
    Start(std::move(*job));
}

void TOfflineDownloads::OfferResumption()
{
    if (Busy())
        return;
    // Unreadable records met on the way are deleted; the first loadable one is the only one asked
    // about.
    for (const QString &file : TSeedJob::UnfinishedJobs(OfflineJobFolder(FMap))) {
        auto job = TSeedJob::Load(file);
        if (!job) {
            QFile::remove(file); // a record nothing can resume
            continue;
        }
        QStringList names;
        for (const TSeedLayer &layer : job->Request().Layers)
            names << layer.Name;
        const QString text = QCoreApplication::translate("OfflineDownload", "A download for offline use of %1 was not finished: %2 of %3 tiles are done. "
                                "Continue it now?")
                                 .arg(names.join(QStringLiteral(", ")))
                                 .arg(job->DoneCount())
                                 .arg(job->Total());
        const auto answer = AskResume(text);
        if (answer == QMessageBox::Yes)
            Start(std::move(*job));
        else if (answer == QMessageBox::Discard)
            job->Remove();
        return; // one question per start
    }
}

void TOfflineDownloads::Start(TSeedJob Job)
{
    // The map's own stores are shared, so its tiles and the download's go through one writer.
    const auto stores = [this](const TSeedLayer &Layer) -> std::shared_ptr<TMbTilesStore> {
        // For a seed layer, finds the map's tile layer writing the same cache file and opens its
        // store if needed, so map and download write through one shared object; null when no such
        // layer remains.
        for (int i = 0; i < FMap.Layers.Count(); ++i) {
            auto *layer = dynamic_cast<TMapTileLayer *>(FMap.Layers[i]);
            if (!layer || !CanSeed(*layer) || layer->CacheFilePath() != Layer.CachePath)
                continue;
            if (!layer->CacheActive)
                layer->CacheInitMbTiles();
            return layer->CacheDB;
        }
        return nullptr;
    };
    // Replacing FRunner destroys an earlier ended runner; Start is reached only when Busy was
    // false.
    FRunner = std::make_unique<TSeedRunner>(std::move(Job), FMap.CacheRefreshAfterDays, stores);
    if (!FProgress) {
        FProgress = new TOfflineProgress(FParent);
        if (FParent) // over the window's top left corner, clear of the map's centre
            FProgress->move(FParent->mapToGlobal(QPoint(40, 60)));
    }
    // Set again at each start because the window outlives runners; each callback acts on whatever
    // FRunner holds when the button is pressed.
    FProgress->OnPause = [this] { FRunner->Pause(); };
    FProgress->OnResume = [this] { FRunner->Resume(); };
    FProgress->OnCancel = [this] { FRunner->Cancel(); };
    FRunner->OnProgress = [this] {
        if (FProgress)
            FProgress->Show(*FRunner);
    };
    // Fills the window once before the runner's first report arrives.
    FProgress->Show(*FRunner);
    FProgress->show();
    FRunner->Start();
}
