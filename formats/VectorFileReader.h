#pragma once

#include <QString>

class TVectorSink;

enum class TVectorFileKind { Gpx, Osm, Pbf, Shp, Nmea, Kml, Kmz, GeoJson, Tcx, Fit };

// The reader a file name selects by its extension (from the last dot, any case); anything
// unknown, or no extension at all, is read as GPX.
TVectorFileKind VectorFileKind(const QString &FileName);

struct TVectorFileRead {
    bool ZoomToExtents = true; // whether the map should now show the layer's extents
};

// Reads the whole file and hands it to its reader, which fills Layer. Throws EKxError for a
// file that cannot be read and for every reader's error. A failed load leaves the layer as
// it was, with one exception: into an empty layer, the records that any reader but the
// PBF one made before its error stay.
TVectorFileRead ReadVectorFile(const QString &FileName, TVectorSink &Layer);
