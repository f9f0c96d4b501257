#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The points of the large track, as the GPX file has them.
struct TLargeTrackPoint {
    double Lat = 0;
    double Lon = 0;
    double Ele = 0;
    std::int64_t TimeSecs = 0; // since 1970, UTC
};

struct TLargeTrack {
    std::string Name;
    std::vector<TLargeTrackPoint> Points;
};

// The same track in the other formats the program reads, each as its usual writers make
// it: KML with a gx:Track per track (times and positions), GeoJSON with a LineString per
// track and its times, TCX with a lap per track, FIT as one activity of a watch (records
// a second apart, one session). False when a file cannot be written.
bool WriteLargeKml(const std::vector<TLargeTrack> &Tracks, const QString &Path);
bool WriteLargeGeoJson(const std::vector<TLargeTrack> &Tracks, const QString &Path);
bool WriteLargeTcx(const std::vector<TLargeTrack> &Tracks, const QString &Path);
bool WriteLargeFit(const std::vector<TLargeTrack> &Tracks, const QString &Path);
