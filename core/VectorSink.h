#pragma once

#include "MapRecords.h"

#include <cstddef>
#include <memory>
#include <vector>

// Everything a reader may change in a sink: its records and its settings.
struct TVectorContent {
    std::vector<std::unique_ptr<TMapMarkerRecord>> Markers;
    std::vector<std::unique_ptr<TMapVectorRecord>> Vectors;
    bool OSMStyle = false;
    bool ElevationProfile = true;
    float DistanceKm = 0;
};

// What the file readers fill and the GPX writer reads: a vector layer's markers and track
// points and the settings a reader sets. The map's vector layer implements it; the readers
// in formats/ know nothing more of the layer.
class TVectorSink {
public:
    virtual ~TVectorSink() = default;

    virtual void ClearMarkers() = 0;
    virtual void ClearVectors() = 0;
    // New records take their elevation from the elevation grid; a reader overwrites Ele
    // (and sets Time, Name) where the file gives them. Returns the new record.
    virtual TMapMarkerRecord &NewMarker(float Lon, float Lat) = 0;
    virtual TMapVectorRecord &NewVector(float Lon, float Lat, bool EndPoint) = 0;
    // A hint before a large read: about Count more track points are coming. Room made
    // ahead spares the copies of a growing list and the first touches of their memory.
    virtual void ReserveVectors(std::size_t Count) { (void)Count; }
    // Ends the last track, so the next point starts a new one; nothing on an empty list.
    virtual void VectorsEndPreviousTrack() = 0;

    virtual void SetOSMStyle(bool Value) = 0;
    virtual void SetElevationProfile(bool Value) = 0;
    virtual void SetDistanceKm(float Value) = 0;

    virtual const std::vector<std::unique_ptr<TMapMarkerRecord>> &Markers() const = 0;
    virtual const std::vector<std::unique_ptr<TMapVectorRecord>> &Vectors() const = 0;

    // A load sets the content aside before its reader starts and puts it back when the
    // load fails: TakeContent leaves the lists empty and the settings as they are.
    virtual TVectorContent TakeContent() = 0;
    virtual void RestoreContent(TVectorContent Content) = 0;
};
