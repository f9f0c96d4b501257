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

#include <QFileInfo>
#include <QPointer>

#include <cmath>

namespace {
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
    for (const QString &file : files) {
        FLink.ShowMessageBar(tr("Opening %1").arg(QFileInfo(file).fileName()), MessageBarKind::Notice);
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
        RebuildList();
        FLink.HideMessageBar();
        if (opened)
            last = layer->Serial();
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
