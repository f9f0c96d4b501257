/*
 * Maps save file names to the three writable formats and back, and hands a layer to the writer of
 * the chosen format.
 */
#include "VectorFileWriter.h"

#include "KxFormatGeoJSON.h"
#include "KxFormatGpx.h"
#include "KxFormatKML.h"

#include <QFileInfo>

std::optional<TVectorSaveFormat> SaveFormatOfName(const QString &FileName)
{
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    // A name without any dot has no format; the suffix is lower-cased first, so "Track.GPX" counts
    // as GPX.
    if (!FileName.contains(QLatin1Char('.')))
        return std::nullopt;
    if (suffix == QLatin1String("gpx"))
        return TVectorSaveFormat::Gpx;
    if (suffix == QLatin1String("kml"))
        return TVectorSaveFormat::Kml;
    if (suffix == QLatin1String("geojson") || suffix == QLatin1String("json"))
        return TVectorSaveFormat::GeoJson;
    return std::nullopt;
}

QString SaveFormatExtension(TVectorSaveFormat Format)
{
    switch (Format) {
    case TVectorSaveFormat::Kml: return QStringLiteral("kml");
    case TVectorSaveFormat::GeoJson: return QStringLiteral("geojson");
    // GPX breaks out so that the return after the switch also covers any value not named here.
    case TVectorSaveFormat::Gpx: break;
    }
    return QStringLiteral("gpx");
}

void SaveVectorFile(const TVectorSink &Layer, const QString &FileName, TVectorSaveFormat Format)
{
    switch (Format) {
    case TVectorSaveFormat::Kml: SaveKML(Layer, FileName); return;
    case TVectorSaveFormat::GeoJson: SaveGeoJSON(Layer, FileName); return;
    // As with the extension, GPX is the writer reached after the switch.
    case TVectorSaveFormat::Gpx: break;
    }
    SaveGPX(Layer, FileName);
}
