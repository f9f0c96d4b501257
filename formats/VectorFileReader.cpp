#include "VectorFileReader.h"

#include "FileBytes.h"
#include "KxError.h"
#include "KxFormatGpx.h"
#include "KxFormatNMEA.h"
#include "KxFormatOSM.h"
#include "KxFormatPBF.h"
#include "KxFormatSHP.h"
#include "VectorSink.h"

#include <QFileInfo>

TVectorFileKind VectorFileKind(const QString &FileName)
{
    const QString name = QFileInfo(FileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot).toUpper();
    if (extension == QLatin1String(".OSM"))
        return TVectorFileKind::Osm;
    if (extension == QLatin1String(".PBF"))
        return TVectorFileKind::Pbf;
    if (extension == QLatin1String(".SHP"))
        return TVectorFileKind::Shp;
    if (extension == QLatin1String(".NMEA"))
        return TVectorFileKind::Nmea;
    return TVectorFileKind::Gpx;
}

TVectorFileRead ReadVectorFile(const QString &FileName, TVectorSink &Layer)
{
    const TFileBytes file(FileName);
    const QByteArray &data = file.Data();

    switch (VectorFileKind(FileName)) {
    case TVectorFileKind::Nmea:
        ParseNMEA(data, Layer);
        return {};
    case TVectorFileKind::Shp:
        ParseSHP(data, Layer);
        return {};
    case TVectorFileKind::Osm:
        ParseOSM(data, Layer);
        return {};
    case TVectorFileKind::Pbf:
        ParsePBF(data, Layer);
        return {};
    case TVectorFileKind::Gpx:
        break;
    }
    ParseGPX(data, Layer);
    return {};
}
