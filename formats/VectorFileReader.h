#pragma once

#include <QString>

class TVectorSink;

enum class TVectorFileKind { Gpx, Osm, Pbf, Shp, Nmea, Kml, Kmz, GeoJson, Tcx, Fit };

// The reader a file name selects by its extension (from the last dot, any case); anything
// unknown, or no extension at all, is read as GPX.
TVectorFileKind VectorFileKind(const QString &FileName);

#include <QStringList>

struct TVectorFileRead {
    bool ZoomToExtents = true; // whether the map should now show the layer's extents
    // What the user should hear of the file, each sentence naming it: a document that
    // ends early, an encoding that could not be decoded.
    QStringList Warnings;
    // When the file gave no marker and no point: the sentence that says so, and why where
    // the reader could tell. Empty otherwise.
    QString Nothing;
};

// Reads the whole file and hands it to its reader, which fills Layer. Throws EKxError for a
// file that cannot be read and for every reader's error, its message starting with the
// file's name ("track.gpx: ..."); EReadStopped when the layer's stop flag ends the read. A
// failed load leaves the layer as it was, with one exception: into an empty layer, the
// records that any reader but the PBF one made before its error stay.
TVectorFileRead ReadVectorFile(const QString &FileName, TVectorSink &Layer);

// "<file name>: <Reason>", the form in which every failure of a file reaches the user.
QString FileMessage(const QString &FileName, const QString &Reason);
