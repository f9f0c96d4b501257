// Opening files as layers: vector files read at the same time off the main thread,
// MBTiles files as read-only tile layers.
#include "LayersPanel.h"

#include "KxDisplayMaps.h"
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
    return QStringLiteral("Tracklog distance %1 km").arg(QString::number(rounded, 'g', 15));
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

void TFraLayers::OpenQueued()
{
    const QStringList files = FQueuedFiles;
    FQueuedFiles.clear();
    FLink.ShowMessageBar(QStringLiteral("Opening tracklogs..."), MessageBarKind::Notice);
    FLink.DockPanel(this);

    QStringList vectorFiles;
    for (const QString &file : files)
        if (!IsMbTilesFile(file))
            vectorFiles << file;
    TLayerFileLoader loader(vectorFiles);

    QPointer<TFraLayers> alive(this);
    TMapLayer *last = nullptr;
    QString error;
    int nextVector = 0;
    for (const QString &file : files) {
        FLink.ShowMessageBar(QStringLiteral("Opening ") + QFileInfo(file).fileName(), MessageBarKind::Notice);
        FLink.DockPanel(this);
        TMapLayer *layer = nullptr;
        if (IsMbTilesFile(file)) {
            layer = AddMbTilesLayer(file);
        } else {
            TLoadedFile loaded = loader.Take(nextVector++);
            if (!alive)
                return;
            // A failed file leaves its layer with what the reader made before the error.
            layer = AddLoadedLayer(loaded);
            if (loaded.Failed)
                error = loaded.Error;
        }
        RebuildList();
        FLink.HideMessageBar();
        if (!error.isEmpty())
            break;
        last = layer;
    }
    loader.Cancel();

    FLink.HideMessageBar();
    // The user may have deleted it while later files loaded.
    auto *vector = FMap.Layers.IndexOf(last) >= 0 ? dynamic_cast<TMapVectorLayer *>(last) : nullptr;
    if (vector != nullptr && vector->DistanceKm > 0)
        ShowDistance(*vector);
    if (!error.isEmpty())
        ShowUserMessage(TUserMessageKind::Error, error);
}

// Its store is opened now, on the main thread, so a file that is no MBTiles file is
// reported at once rather than at the first tile.
TMapLayer *TFraLayers::AddMbTilesLayer(const QString &FileName)
{
    auto *layer = FMap.Layers.AddNew<TMapTileLayer>();
    layer->CacheFileName = FileName;
    layer->SourceURL = QStringLiteral("mbtiles:map:$Zoom/$X/$Y");
    layer->LayerType = TMapLayerType::mtlMbTiles;
    layer->Name = QFileInfo(FileName).fileName();
    layer->CacheInitMbTiles();
    FMap.update();
    return layer;
}

// The records move from the layer the worker filled into one of the map's; what the
// worker's layer could not ask of the map (elevations from the grid, the zoom) is done here.
TMapVectorLayer *TFraLayers::AddLoadedLayer(TLoadedFile &Loaded)
{
    auto *layer = FMap.Layers.AddNew<TMapVectorLayer>(QFileInfo(Loaded.FileName).fileName());
    layer->FileName = Loaded.FileName;
    if (Loaded.Layer == nullptr)
        return layer;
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
