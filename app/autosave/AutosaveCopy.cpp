/*
 * Moves a layer's points and markers between the map's own records and a plain value copy, so the
 * copy can be taken on one thread and written on another. CopyLayer reads the layer once, and
 * WriteLayerCopy rebuilds a mapless layer from the copy and saves it as GPX; neither keeps state
 * between calls.
 */
#include "AutosaveCopy.h"

#include "MapVectorLayer.h"
#include "VectorFileWriter.h"

TLayerCopy CopyLayer(const TMapVectorLayer &Layer)
{
    TLayerCopy copy;
    copy.Serial = Layer.Serial();
    copy.Name = Layer.Name;
    copy.Source = Layer.FileName;
    // Points are sized up front and filled through a pointer, one entry per record in the layer's
    // order.
    copy.Points.resize(Layer.MapVectors.size());
    TLayerCopy::TPoint *out = copy.Points.data();
    for (const auto &point : Layer.MapVectors)
        *out++ = {point->Time, point->LonLat, point->Ele, point->EndOfTrack};
    copy.Markers.reserve(Layer.MapMarkers.size());
    for (const auto &marker : Layer.MapMarkers)
        copy.Markers.push_back({marker->Time, marker->LonLat, marker->Ele, marker->Name});
    return copy;
}

// A layer without a map is safe to build on any thread (the file readers do the same).
void WriteLayerCopy(const TLayerCopy &Copy, const QString &File)
{
    // The copy's serial and source are not written into the file: the store names the file by
    // serial and keeps the source in its index.
    TMapVectorLayer layer(nullptr, Copy.Name);
    layer.ReserveVectors(Copy.Points.size());
    for (const TLayerCopy::TPoint &point : Copy.Points) {
        TMapVectorRecord &record = layer.NewVector(point.LonLat.X, point.LonLat.Y, point.EndOfTrack);
        record.Time = point.Time;
        record.Ele = point.Ele;
    }
    for (const TLayerCopy::TMarker &marker : Copy.Markers) {
        TMapMarkerRecord &record = layer.NewMarker(marker.LonLat.X, marker.LonLat.Y);
        record.Time = marker.Time;
        record.Ele = marker.Ele;
        record.Name = marker.Name;
    }
    SaveVectorFile(layer, File, TVectorSaveFormat::Gpx);
}
