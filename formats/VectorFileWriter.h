#pragma once

#include <QString>

#include <optional>

class TVectorSink;

enum class TVectorSaveFormat { Gpx, Kml, GeoJson };

// The format a file name's extension names (".gpx", ".kml", ".geojson" or ".json", any
// case); none for any other extension or none at all.
std::optional<TVectorSaveFormat> SaveFormatOfName(const QString &FileName);
// "gpx", "kml", "geojson".
QString SaveFormatExtension(TVectorSaveFormat Format);

// Writes Layer as FileName in Format, replacing the file only once the whole file is
// written. Raises EKxError when the file cannot be written.
void SaveVectorFile(const TVectorSink &Layer, const QString &FileName, TVectorSaveFormat Format);
