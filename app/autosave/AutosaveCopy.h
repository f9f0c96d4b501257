#pragma once

#include "GeoTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

class TMapVectorLayer;

// What autosave writes of a layer, taken on the main thread in one pass over the records
// (a 1,000,000-point layer in a few milliseconds) and written out on the writer's thread.
struct TLayerCopy {
    struct TPoint {
        double Time = 0;
        TPointF LonLat;
        float Ele = 0;
        bool EndOfTrack = false;
    };
    struct TMarker {
        double Time = 0;
        TPointF LonLat;
        float Ele = 0;
        QString Name;
    };
    std::uint64_t Serial = 0;
    QString Name;
    QString Source; // the file the layer came from or was last saved to
    std::vector<TPoint> Points;
    std::vector<TMarker> Markers;
};

TLayerCopy CopyLayer(const TMapVectorLayer &Layer);
// Writes the copy as GPX, replacing the file only once it is whole; throws EKxError.
void WriteLayerCopy(const TLayerCopy &Copy, const QString &File);
