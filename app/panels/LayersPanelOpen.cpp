// Opening files as layers: vector files read at the same time off the main thread,
// MBTiles files as read-only tile layers.
#include "LayersPanel.h"

#include "KxDisplayMaps.h"
#include "KxError.h"
#include "KxFormatElevation.h"
#include "LayerFileLoader.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "UserMessages.h"
#include "VectorFileReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
// While files keep coming ready, the window still handles its events at least this often.
constexpr int EventsEveryMs = 50;

// While a batch of files opens, each file changes the map, and painting every change would
// cost more than reading the files: the map shows what is open so far at most every
// MinShowEveryMs, and never spends more than a fifth of the time painting.
class TBatchPaints {
public:
    static constexpr qint64 MinShowEveryMs = 100;

    explicit TBatchPaints(QWidget &Map) : FMap(&Map) { FSinceShown.start(); }
    ~TBatchPaints()
    {
        if (FMap && !FMap->updatesEnabled()) {
            FMap->setUpdatesEnabled(true); // asks for a paint
        }
    }
    TBatchPaints(const TBatchPaints &) = delete;
    TBatchPaints &operator=(const TBatchPaints &) = delete;

    // Called after each file; from the second file on the map paints only when it is due.
    void FileAdded()
    {
        if (!FMap)
            return;
        if (FMap->updatesEnabled()) {
            FMap->setUpdatesEnabled(false);
            return;
        }
        if (FSinceShown.elapsed() < std::max(MinShowEveryMs, 4 * FPaintMs))
            return;
        QElapsedTimer paint;
        paint.start();
        FMap->setUpdatesEnabled(true);
        FMap->repaint();
        FMap->setUpdatesEnabled(false);
        FPaintMs = paint.elapsed();
        FSinceShown.restart();
    }

private:
    QPointer<QWidget> FMap; // the window may close while files load
    QElapsedTimer FSinceShown;
    qint64 FPaintMs = 0;
};

bool IsMbTilesFile(const QString &FileName)
{
    return QFileInfo(FileName).suffix().compare(QStringLiteral("mbtiles"), Qt::CaseInsensitive) == 0
           && FileName.contains(QLatin1Char('.'));
}
} // namespace

QString TFraLayers::DistanceMessage(float Km)
{
    // One decimal, written in its shortest form: 12.34 gives 12.3, 7.0 gives 7.
    const double rounded = std::round(static_cast<double>(Km) * 10) / 10;
    return tr("Tracklog distance %1 km").arg(QString::number(rounded, 'g', 15));
}

void TFraLayers::OpenFile()
{
    const QStringList files = AskFilesToOpen ? AskFilesToOpen() : QStringList();
    if (!files.isEmpty())
        OpenFiles(files);
}

void TFraLayers::OpenFiles(const QStringList &Files)
{
    if (Files.isEmpty())
        return;
    // The window stays usable while files load; files asked for meanwhile wait their turn.
    FQueuedFiles << Files;
    if (FOpening)
        return;
    FOpening = true;
    QPointer<TFraLayers> alive(this);
    while (alive && !FQueuedFiles.isEmpty())
        OpenQueued();
    if (alive)
        FOpening = false;
}

void TFraLayers::StopOpening()
{
    FQueuedFiles.clear();
    if (FLoader != nullptr)
        FLoader->Stop();
}

// Every chosen file is tried, whatever happens to the others; what went wrong is said once
// at the end, a line per file, and what loaded stays.
void TFraLayers::OpenQueued()
{
    const QStringList files = FQueuedFiles;
    FQueuedFiles.clear();
    FLink.ShowMessageBar(tr("Opening tracklogs..."), MessageBarKind::Notice);
    if (!isVisible()) // docking lists every layer anew
        FLink.DockPanel(this);

    QStringList vectorFiles;
    for (const QString &file : files)
        if (!IsMbTilesFile(file))
            vectorFiles << file;
    TLayerFileLoader loader(vectorFiles);
    FLoader = &loader;

    QPointer<TFraLayers> alive(this);
    std::uint64_t last = 0; // a serial: the layer may go while later files load
    TOpenReport report;
    int nextVector = 0;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    TBatchPaints paints(FMap);
    QElapsedTimer sinceNamed;
    int index = 0;
    for (const QString &file : files) {
        // The file's name is shown whenever the user may see it: when its reader is still at
        // work, and at least every EventsEveryMs; laying out the bar for each of hundreds of
        // files ready at once would cost more than reading them.
        const bool ready = !IsMbTilesFile(file) && loader.Done(nextVector);
        if (index++ == 0 || !ready || sinceNamed.elapsed() >= EventsEveryMs) {
            FLink.ShowMessageBar(tr("Opening %1").arg(QFileInfo(file).fileName()), MessageBarKind::Notice);
            sinceNamed.start();
        }
        if (!isVisible()) // the user closed it meanwhile
            FLink.DockPanel(this);
        TMapLayer *layer = nullptr;
        bool opened = false;
        if (IsMbTilesFile(file)) {
            layer = AddMbTilesLayer(file, report);
            opened = layer != nullptr;
        } else {
            TLoadedFile loaded = loader.Take(nextVector++);
            if (!alive)
                return;
            if (loaded.Stopped)
                break;
            layer = AddLoadedLayer(loaded, report);
            opened = layer != nullptr && !loaded.Failed;
        }
        ListNewLayers();
        if (opened)
            last = layer->Serial();
        paints.FileAdded();
        if (sinceEvents.elapsed() >= EventsEveryMs) {
            QCoreApplication::processEvents();
            if (!alive)
                return;
            sinceEvents.restart();
        }
    }
    FLoader = nullptr;
    const bool stopped = loader.Stopped();

    FLink.HideMessageBar();
    auto *vector = dynamic_cast<TMapVectorLayer *>(FMap.Layers.FindSerial(last));
    if (vector != nullptr && vector->DistanceKm > 0)
        ShowDistance(*vector);
    // A stopped batch was given up by the user or the closing window: nobody waits for its news.
    if (!report.Lines.isEmpty() && !stopped)
        ShowUserMessage(report.Failed ? TUserMessageKind::Error : TUserMessageKind::Warning,
                        report.Lines.join(QLatin1Char('\n')));
}

// Its store is opened now, on the main thread, so a file that is no MBTiles file is
// reported at once rather than at the first tile, and adds no layer.
TMapLayer *TFraLayers::AddMbTilesLayer(const QString &FileName, TOpenReport &Report)
{
    auto opened = std::make_unique<TMapTileLayer>(&FMap);
    try {
        opened->OpenMbTilesFile(FileName);
    } catch (const EKxError &e) {
        Report.Fail(FileMessage(FileName, e.Message()));
        return nullptr;
    }
    // Tiles only at zooms the map never shows would leave the layer blank without a word.
    if (const auto zooms = opened->FileZooms(); zooms && (zooms->second < FMap.ZoomMin || zooms->first > FMap.ZoomMax))
        Report.Note(FileMessage(FileName, tr("Its tiles are for zooms %1 to %2, and the map shows zooms %3 "
                                                         "to %4: nothing of it can be seen.")
                                              .arg(zooms->first)
                                              .arg(zooms->second)
                                              .arg(FMap.ZoomMin)
                                              .arg(FMap.ZoomMax)));
    TMapLayer *layer = opened.get();
    FMap.Layers.Add(std::move(opened));
    FMap.update();
    return layer;
}

// The records move from the layer the worker filled into one of the map's; what the
// worker's layer could not ask of the map (elevations from the grid, the zoom) is done here.
// A file that could not be read, or gave nothing, adds no layer; one whose reader failed
// part way keeps what was read before the error.
TMapVectorLayer *TFraLayers::AddLoadedLayer(TLoadedFile &Loaded, TOpenReport &Report)
{
    if (Loaded.Failed)
        Report.Fail(Loaded.Error);
    else if (!Loaded.Read.Nothing.isEmpty())
        Report.Fail(Loaded.Read.Nothing);
    for (const QString &warning : Loaded.Read.Warnings)
        Report.Note(warning);
    if (Loaded.Layer == nullptr || (Loaded.Layer->MapMarkers.empty() && Loaded.Layer->MapVectors.empty()))
        return nullptr;
    auto *layer = FMap.Layers.AddNew<TMapVectorLayer>(QFileInfo(Loaded.FileName).fileName());
    layer->FileName = Loaded.FileName;
    layer->RestoreContent(Loaded.Layer->TakeContent());
    Loaded.Layer.reset();
    TKxFormatElevation *grid = FMap.ElevationGrid();
    const bool fillElevations = grid != nullptr && grid->Loaded();
    auto adopt = [&](TMapPointRecord &Point) {
        Point.Layer = layer;
        // A point the file gave no elevation takes the grid's, as on the main thread.
        if (fillElevations && Point.Ele == 0)
            Point.Ele = grid->GetEleForLatLon(Point.LonLat.X, Point.LonLat.Y);
    };
    for (const auto &marker : layer->MapMarkers)
        adopt(*marker);
    for (const auto &vector : layer->MapVectors)
        adopt(*vector);
    layer->MarkChanged();
    layer->MarkSaved(); // what a file brings is no work of the user's
    if (!Loaded.Failed && VectorFileKind(Loaded.FileName) != TVectorFileKind::Pbf)
        FMap.ZoomToExtents(layer->GetExtents());
    return layer;
}
