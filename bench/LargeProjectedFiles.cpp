/*
 * Builds random-walk polylines over Czechia and Slovakia, projects them to EPSG:5514 and back to
 * WGS 84, and writes both point sets as polyline shapefiles plus a .prj for the projected one.
 * WriteLargeProjectedShapefiles draws the points from a fixed-seed linear congruential generator,
 * so every run gives the same files. PolylineFile lays each point set out as records of up to
 * PointsPerLine points, with Big and Little appending the big- and little-endian fields the format
 * mixes.
 */
#include "LargeProjectedFiles.h"

#include "CrsTransform.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int PointsPerLine = 1000;

void Big(QByteArray &Bytes, std::int32_t Value)
{
    char b[4];
    qToBigEndian(Value, b);
    Bytes.append(b, 4);
}

template <typename T>
void Little(QByteArray &Bytes, T Value)
{
    char b[sizeof(T)];
    qToLittleEndian(Value, b);
    Bytes.append(b, sizeof(T));
}

// X and Y must hold the same, non-zero number of points; the file's box comes from their overall
// minimum and maximum.
QByteArray PolylineFile(const std::vector<double> &X, const std::vector<double> &Y)
{
    const std::size_t count = X.size();
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(100 + count * 16 + count / PointsPerLine * 60 + 60));
    Big(bytes, 9994);
    bytes += QByteArray(20, '\0');
    // File length is counted in 16-bit words: 100 header bytes, 56 bytes per record for its header
    // and fixed content, and 16 per point. 2500 points make 3 records and (100 + 168 + 40000) / 2
    // = 20134.
    const std::size_t lines = (count + PointsPerLine - 1) / PointsPerLine;
    Big(bytes, static_cast<std::int32_t>((100 + lines * 56 + count * 16) / 2));
    Little<std::int32_t>(bytes, 1000);
    Little<std::int32_t>(bytes, 3);
    for (double v : {*std::min_element(X.begin(), X.end()), *std::min_element(Y.begin(), Y.end()),
                     *std::max_element(X.begin(), X.end()), *std::max_element(Y.begin(), Y.end()), 0.0, 0.0, 0.0, 0.0})
        Little(bytes, v);
    std::int32_t number = 0;
    for (std::size_t first = 0; first < count; first += PointsPerLine) {
        const std::size_t n = std::min<std::size_t>(PointsPerLine, count - first);
        Big(bytes, ++number);
        // Content length in words: shape type, box, part and point counts and the single part
        // index take 48 bytes, plus 16 per point.
        Big(bytes, static_cast<std::int32_t>((44 + 4 + 16 * n) / 2));
        Little<std::int32_t>(bytes, 3);
        const auto [xMin, xMax] = std::minmax_element(X.begin() + first, X.begin() + first + n);
        const auto [yMin, yMax] = std::minmax_element(Y.begin() + first, Y.begin() + first + n);
        for (double v : {*xMin, *yMin, *xMax, *yMax})
            Little(bytes, v);
        Little<std::int32_t>(bytes, 1);
        Little<std::int32_t>(bytes, static_cast<std::int32_t>(n));
        // The one part starts at the record's first point.
        Little<std::int32_t>(bytes, 0);
        for (std::size_t i = first; i < first + n; ++i) {
            Little(bytes, X[i]);
            Little(bytes, Y[i]);
        }
    }
    return bytes;
}

bool Write(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

} // namespace

bool WriteLargeProjectedShapefiles(const QString &Folder, int Count)
{
    // Lines wander over 12.5..22°E, 47.9..50.9°N, about 20 m a step.
    std::vector<double> lon(static_cast<std::size_t>(Count));
    std::vector<double> lat(static_cast<std::size_t>(Count));
    std::uint32_t seed = 12345;
    // Each call advances a 32-bit linear congruential generator, whose unsigned overflow wraps
    // modulo 2^32, and scales it into [0, 1).
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0; };
    for (std::size_t i = 0; i < lon.size(); ++i) {
        if (i % PointsPerLine == 0) {
            lon[i] = 12.5 + 9.5 * next();
            lat[i] = 47.9 + 3.0 * next();
        } else {
            // Each step moves at most 0.00025° in longitude and 0.00015° in latitude either way.
            lon[i] = lon[i - 1] + (next() - 0.5) * 0.0005;
            lat[i] = lat[i - 1] + (next() - 0.5) * 0.0003;
        }
    }
    const TCrsTransform krovak("EPSG:5514");
    std::vector<double> x = lon;
    std::vector<double> y = lat;
    // A single point PROJ cannot convert fails the whole write.
    if (krovak.FromWgs84(x.data(), y.data(), x.size()) != x.size())
        return false;
    // PROJ picks the Czech or the Slovak datum shift point by point, and not alike both
    // ways: the degrees are those the grid values give going to WGS 84, as a reader goes.
    lon = x;
    lat = y;
    if (krovak.ToWgs84(lon.data(), lat.data(), lon.size()) != lon.size())
        return false;
    return Write(Folder + QStringLiteral("/large-degrees.shp"), PolylineFile(lon, lat))
        && Write(Folder + QStringLiteral("/large-krovak.shp"), PolylineFile(x, y))
        && Write(Folder + QStringLiteral("/large-krovak.prj"), QByteArray::fromStdString(EsriWkt(5514)));
}
