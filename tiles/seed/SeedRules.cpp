/*
 * Decides what an offline download may fetch and how to describe it. Tile URLs or templates are
 * matched against the OpenStreetMap Foundation's hosts. Tile counts are checked against WarnTiles
 * and MaxTiles, giving a translated text or an empty string when within the limit. A size estimate
 * in bytes is made from the cache's average tile, and byte counts are formatted for display.
 */
#include "SeedRules.h"

#include <QCoreApplication>
#include <QLocale>
#include <QUrl>

namespace SeedRules {

bool IsOsmFoundationTileUrl(const QString &UrlOrTemplate)
{
    QString text = UrlOrTemplate.trimmed();
    text.replace(QStringLiteral("$Switch"), QStringLiteral("a"), Qt::CaseInsensitive);
    if (text.startsWith(QStringLiteral("//")))
        text.prepend(QStringLiteral("http:"));
    else if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("http://"));
    QString host = QUrl(text).host(QUrl::FullyDecoded).toLower();
    if (host.isEmpty()) {
        // What QUrl cannot read may still reach a server through libcurl: judge the text.
        host = text.section(QStringLiteral("://"), 1).section(u'/', 0, 0).section(u'@', -1).section(u':', 0, 0).toLower();
    }
    // "tile.openstreetmap.org." names the same host as "tile.openstreetmap.org".
    while (host.endsWith(u'.'))
        host.chop(1);
    // tile.osm.org is the foundation's short name for the same servers.
    for (const QString osm : {QStringLiteral("tile.openstreetmap.org"), QStringLiteral("tile.osm.org")})
        if (host == osm || host.endsWith(u'.' + osm))
            return true;
    return false;
}

QString OsmRefusalText(const QString &LayerName)
{
    return QCoreApplication::translate("OfflineDownload",
                                       "%1 comes from the OpenStreetMap Foundation's tile servers, which do not allow "
                                       "bulk downloads. It cannot be downloaded for offline use.")
        .arg(LayerName);
}

QString TooManyTilesText(std::int64_t Tiles)
{
    // Exactly MaxTiles tiles is still allowed. The text quotes the limit, not the requested count.
    if (Tiles <= MaxTiles)
        return {};
    return QCoreApplication::translate("OfflineDownload",
                                       "The download has more than %1 tiles, too many for one download. Choose a "
                                       "smaller area or fewer zoom levels.")
        .arg(QLocale().toString(static_cast<qlonglong>(MaxTiles)));
}

QString ManyTilesWarning(std::int64_t Tiles)
{
    if (Tiles <= WarnTiles)
        return {};
    return QCoreApplication::translate("OfflineDownload",
                                       "This is a large download: %1 tiles. It takes a while and a lot of the tile "
                                       "server's capacity.")
        .arg(QLocale().toString(static_cast<qlonglong>(Tiles)));
}

std::int64_t EstimateBytes(std::int64_t Tiles, std::int64_t CachedTiles, std::int64_t CachedBytes)
{
    // An integer average: 100 cached tiles in 3,000,000 bytes give 30,000 each. No cached tiles,
    // or zero bytes, fall back to 20,480 per tile.
    const std::int64_t each = CachedTiles > 0 && CachedBytes > 0 ? CachedBytes / CachedTiles : DefaultTileBytes;
    return Tiles * each;
}

QString FormatBytes(std::int64_t Bytes)
{
    const double value = static_cast<double>(Bytes);
    // Thresholds are powers of 1024, and 'f' formatting always uses "." decimals. For example,
    // 1,572,864 bytes gives "1.5 MB".
    if (Bytes < 1024)
        return QStringLiteral("%1 B").arg(Bytes);
    if (Bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(value / 1024, 0, 'f', 1);
    if (Bytes < std::int64_t{1024} * 1024 * 1024)
        return QStringLiteral("%1 MB").arg(value / (1024 * 1024), 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(value / (1024.0 * 1024 * 1024), 0, 'f', 2);
}

} // namespace SeedRules
