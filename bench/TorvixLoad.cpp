// Loads vector files the way the layers panel does and prints what arrived and how long
// the load took, one line per file. Run it under /usr/bin/time -v to see the whole
// process's wall time and peak memory next to other tools reading the same files.
#include "KxError.h"
#include "MapVectorLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <exception>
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

void LoadOne(const QString &FileName)
{
    const QByteArray shownName = FileName.toLocal8Bit();
    TMapVectorLayer layer(nullptr, QFileInfo(FileName).fileName());
    QElapsedTimer timer;
    timer.start();
    try {
        layer.LoadFromFile(FileName);
    } catch (const std::exception &error) {
        // EKxError is the readers' own failure; anything else (bad_alloc on a huge file)
        // is reported the same way so one bad file does not hide the figures of the rest.
        std::printf("%s: error: %s; kept %s\n", shownName.constData(), error.what(),
                    CountsText(CountLayer(layer)).c_str());
        return;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%s: %s ms=%.1f\n", shownName.constData(), CountsText(CountLayer(layer)).c_str(), ms);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: torvix-load FILE...\n");
        return 2;
    }
    for (const QString &file : files) {
        LoadOne(file);
        std::fflush(stdout);
    }
    return 0;
}
