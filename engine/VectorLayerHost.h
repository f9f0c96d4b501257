#pragma once

#include "GeoTypes.h"

class TKxFormatElevation;

// What a vector layer asks of the map that shows it. The layer reaches the map only through
// this, so loading, editing and saving a layer needs no window system: command-line tools
// link the layer without the map control, its tiles or the GUI libraries.
class TVectorLayerHost {
public:
    // Forget every reference to points that are about to be freed (hover, click zones).
    virtual void ForgetPoints() = 0;
    virtual void ZoomToExtents(const TRectF &Extents) = 0;
    virtual void RepaintLayers() = 0;
    // A layer's records, selection or saved state changed after the map last passed its
    // changes on (TMapVectorLayer::TakeChangeNotice).
    virtual void LayerContentChanged() = 0;
    // The grid new points take their elevation from; null without one.
    virtual TKxFormatElevation *ElevationGrid() = 0;

protected:
    ~TVectorLayerHost() = default;
};
