#pragma once

#include "MapVectorLayer.h"

// What the edit history needs of a layer beyond its public records: the map must forget
// painted points before records leave, a marker that leaves counts as removed (TMarkerRef),
// and a hidden point that comes back makes the layer test its points again.
class TLayerRecords {
public:
    static void RecordsLeaving(TMapVectorLayer &Layer, bool Markers)
    {
        Layer.ForgetPaintedPoints();
        if (Markers)
            Layer.MarkersRemoved();
    }
    static void HiddenPointsBack(TMapVectorLayer &Layer) { Layer.FHasHiddenTracks = true; }
    static void HiddenTracksChanged(TMapVectorLayer &Layer) { Layer.FindHiddenTracks(); }
};
