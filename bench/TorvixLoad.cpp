// Loads vector files the way the layers panel does and prints what arrived and how long
// the load took, one line per file. Run it under /usr/bin/time -v to see the whole
// process's wall time and peak memory next to other tools reading the same files.
//
// With --save-as FORMAT DIR (FORMAT gpx, kml or geojson; --save-gpx DIR is short for
// --save-as gpx DIR) each loaded layer is also saved, by the layer's own save, as
// DIR/<file name>.<format's extension>, so any file can be converted and the writers
// checked on any file; saving is not timed, a layer whose load failed is not saved, and a
// failed save is reported on standard error and in the exit status.
//
// With --statistics each loaded file's line is followed by the figures of each of its
// tracks ("  track N: name=value ...", N from 1 in file order) and of the whole layer
// ("  layer: ..."), by the default pause threshold and hysteresis; "-" marks a value the
// file has no times or elevations for.
#include "KxError.h"
#include "MapVectorLayer.h"
#include "VectorFileWriter.h"
#include "TrackStatistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace {

struct TLayerCounts {
    size_t Markers = 0;
    size_t Points = 0;
    size_t Tracks = 0;
};

// A track is a run of points closed by EndOfTrack or by the end of the list, so a point
// that ends its track right after another track's end still counts as a track of its own.
size_t CountTracks(const TMapVectorLayer &Layer)
{
    size_t tracks = 0;
    bool inRun = false;
    for (const auto &vector : Layer.MapVectors) {
        inRun = true;
        if (vector->EndOfTrack) {
            ++tracks;
            inRun = false;
        }
    }
    return inRun ? tracks + 1 : tracks;
}

TLayerCounts CountLayer(const TMapVectorLayer &Layer)
{
    return {Layer.MapMarkers.size(), Layer.MapVectors.size(), CountTracks(Layer)};
}

std::string CountsText(const TLayerCounts &Counts)
{
    return "markers=" + std::to_string(Counts.Markers) + " points=" + std::to_string(Counts.Points)
        + " tracks=" + std::to_string(Counts.Tracks);
}

// False when the layer could not be saved.
bool SaveAs(const TMapVectorLayer &Layer, const QString &FileName, const QString &SaveFolder, TVectorSaveFormat Format)
{
    const QString target =
        QDir(SaveFolder).filePath(QFileInfo(FileName).fileName() + QLatin1Char('.') + SaveFormatExtension(Format));
    try {
        Layer.SaveToFile(target, Format);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: cannot save: %s\n", target.toLocal8Bit().constData(), error.what());
        return false;
    }
    return true;
}

// The loaded layer; none when the load failed.
std::unique_ptr<TMapVectorLayer> LoadOne(const QString &FileName)
{
    const QByteArray shownName = FileName.toLocal8Bit();
    auto owned = std::make_unique<TMapVectorLayer>(nullptr, QFileInfo(FileName).fileName());
    TMapVectorLayer &layer = *owned;
    QElapsedTimer timer;
    timer.start();
    try {
        layer.LoadFromFile(FileName);
    } catch (const std::exception &error) {
        // EKxError is the readers' own failure; anything else (bad_alloc on a huge file)
        // is reported the same way so one bad file does not hide the figures of the rest.
        std::printf("%s: error: %s; kept %s\n", shownName.constData(), error.what(),
                    CountsText(CountLayer(layer)).c_str());
        return nullptr;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%s: %s ms=%.1f\n", shownName.constData(), CountsText(CountLayer(layer)).c_str(), ms);
    return owned;
}

struct TSaving {
    QString Folder;
    TVectorSaveFormat Format = TVectorSaveFormat::Gpx;
};

// Takes "--save-as FORMAT DIR" or "--save-gpx DIR" off the front of Arguments; false when
// they are malformed.
bool TakeSaving(QStringList &Arguments, std::optional<TSaving> &Saving)
{
    const QString option = Arguments.value(0);
    if (option == QLatin1String("--save-gpx")) {
        Saving = TSaving{Arguments.value(1), TVectorSaveFormat::Gpx};
        Arguments = Arguments.mid(2);
    } else if (option == QLatin1String("--save-as")) {
        const std::optional<TVectorSaveFormat> format = SaveFormatOfName(QStringLiteral("x.") + Arguments.value(1));
        if (!format)
            return false;
        Saving = TSaving{Arguments.value(2), *format};
        Arguments = Arguments.mid(3);
    }
    return !Saving || !Saving->Folder.isEmpty();
}

void PrintStatistics(const TMapVectorLayer &Layer)
{
    const TLayerStatistics statistics = ComputeStatistics(Layer, TTrackStatisticsOptions{});
    for (std::size_t i = 0; i < statistics.Tracks.size(); ++i)
        std::printf("  track %zu: %s\n", i + 1, StatisticsFields(statistics.Tracks[i]).c_str());
    std::printf("  layer: %s\n", StatisticsFields(statistics.Layer).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    const bool statistics = files.removeAll(QStringLiteral("--statistics")) > 0;
    std::optional<TSaving> saving;
    if (!TakeSaving(files, saving) || files.isEmpty()) {
        std::fprintf(stderr, "usage: torvix-load [--statistics] [--save-as gpx|kml|geojson DIR | --save-gpx DIR] FILE...\n");
        return 2;
    }
    if (saving && !QDir().mkpath(saving->Folder)) {
        std::fprintf(stderr, "%s: cannot create the folder\n", saving->Folder.toLocal8Bit().constData());
        return 1;
    }
    bool saved = true;
    for (const QString &file : files) {
        const std::unique_ptr<TMapVectorLayer> layer = LoadOne(file);
        if (statistics && layer)
            PrintStatistics(*layer);
        std::fflush(stdout);
        if (saving && layer)
            saved = SaveAs(*layer, file, saving->Folder, saving->Format) && saved;
    }
    return saved ? 0 : 1;
}
