#pragma once

#include <QStringList>

#include "VectorSink.h"

// A vector layer without a map, for reader tests: records in memory, elevation 0.
class MemorySink : public TVectorSink {
public:
    // What the reader noted for the user since the last call: "ends early" for a file cut
    // short (the loader words it with the file's name), then the warnings as given.
    QStringList Told()
    {
        const TReadNotes notes = TakeNotes();
        QStringList told;
        if (notes.EndsEarly)
            told << QStringLiteral("ends early");
        return told + notes.Warnings;
    }

    void ClearMarkers() override { markers.clear(); }
    void ClearVectors() override { vectors.clear(); }
    TMapMarkerRecord &NewMarker(float Lon, float Lat) override
    {
        markers.push_back(std::make_unique<TMapMarkerRecord>());
        markers.back()->LonLat = TPointF{Lon, Lat};
        return *markers.back();
    }
    TMapVectorRecord &NewVector(float Lon, float Lat, bool EndPoint) override
    {
        vectors.push_back(std::make_unique<TMapVectorRecord>());
        vectors.back()->LonLat = TPointF{Lon, Lat};
        vectors.back()->EndOfTrack = EndPoint;
        return *vectors.back();
    }
    void VectorsEndPreviousTrack() override
    {
        if (!vectors.empty())
            vectors.back()->EndOfTrack = true;
    }
    void SetOSMStyle(bool Value) override { osmStyle = Value; }
    void SetElevationProfile(bool Value) override { elevationProfile = Value; }
    void SetDistanceKm(float Value) override { distanceKm = Value; }
    const std::vector<std::unique_ptr<TMapMarkerRecord>> &Markers() const override { return markers; }
    const std::vector<std::unique_ptr<TMapVectorRecord>> &Vectors() const override { return vectors; }
    TVectorContent TakeContent() override
    {
        TVectorContent content{std::move(markers), std::move(vectors), osmStyle, elevationProfile, distanceKm};
        markers.clear();
        vectors.clear();
        return content;
    }
    void RestoreContent(TVectorContent Content) override
    {
        markers = std::move(Content.Markers);
        vectors = std::move(Content.Vectors);
        osmStyle = Content.OSMStyle;
        elevationProfile = Content.ElevationProfile;
        distanceKm = Content.DistanceKm;
    }

    // Number of tracks: runs of points ended by EndOfTrack or by the end of the list.
    int TrackCount() const
    {
        int tracks = 0;
        for (std::size_t i = 0; i < vectors.size(); ++i)
            if (vectors[i]->EndOfTrack || i + 1 == vectors.size())
                ++tracks;
        return tracks;
    }

    std::vector<std::unique_ptr<TMapMarkerRecord>> markers;
    std::vector<std::unique_ptr<TMapVectorRecord>> vectors;
    bool osmStyle = false;
    bool elevationProfile = true;
    float distanceKm = 0;
};
