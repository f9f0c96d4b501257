#pragma once

#include <QByteArray>
#include <QString>

class TVectorSink;

// Fills Layer from a KML document (2.2, 2.1, 2.3's plain Track, or no namespace at all):
// every Placemark, however deep in Documents and Folders, gives its Points as markers (with
// its name, its TimeStamp and the altitude), its LineStrings and LinearRings (each ring of
// a Polygon) as tracks, its gx:Tracks as tracks with their times; MultiGeometry and
// gx:MultiTrack give each of their parts. Overlays, models, network links (never fetched)
// and the features inside a tour's Update give nothing; no entity beyond the predefined
// ones is resolved. Malformed XML is read as far as it makes sense and never raises; a
// document cut short keeps what was read and the user is told.
void ParseKML(const QByteArray &Data, TVectorSink &Layer);

// A KML 2.2 document of Layer: a Document with one Placemark per marker (a Point with its
// name and time) and per track (a LineString), positions with 7 decimals, elevations where
// points have them. Points without a finite position are left out.
QByteArray FormatKML(const TVectorSink &Layer);
// Writes FormatKML(Layer) as FileName, replacing the file only once the whole file is
// written. Raises EKxError when the file cannot be written.
void SaveKML(const TVectorSink &Layer, const QString &FileName);
