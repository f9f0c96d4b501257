/*
 * Builds the request URL of one tile for a layer being downloaded and carries the layer's settings
 * through JSON. A WMS layer gets a GetMap query over the tile's longitude/latitude box. Any other
 * layer fills the placeholders of its template. Each call that meets "$Switch" advances the
 * mutable SwitchTurn, so consecutive URLs take the switch values in turn.
 */
#include "SeedLayer.h"

#include "MapGeometry.h"
#include "NumberFormat.h"
#include "TextFields.h"

#include <QUrl>

#include <algorithm>

QString TSeedLayer::TileUrl(int X, int Y, int Z) const
{
    // The same forms as the map's tile layers make, so a prepared tile is the one the map shows.
    if (Wms) {
        // The box is in degrees and goes out west,south,east,north, the axis order WMS 1.1.1 uses
        // with EPSG:4326.
        const TRectF box = GetTileBBoxLonLat(X, Y, Z);
        // Layer and format are percent-encoded so a '&' or ',' in them cannot split the query.
        // UrlTemplate is put in front as it stands, so it must already end where a parameter can
        // follow.
        const auto encoded = [](const QString &Value) { return QString::fromLatin1(QUrl::toPercentEncoding(Value)); };
        return UrlTemplate + QStringLiteral("request=GetMap&service=WMS&version=1.1.1&layers=") + encoded(WmsLayer)
            + QStringLiteral("&styles=&srs=EPSG%3A4326&bbox=") + FormatGeneral(box.Left) + QLatin1Char(',')
            + FormatGeneral(box.Bottom) + QLatin1Char(',') + FormatGeneral(box.Right) + QLatin1Char(',')
            + FormatGeneral(box.Top) + QStringLiteral("&width=256&height=256&format=") + encoded(WmsFormat);
    }
    QString url = UrlTemplate;
    url.replace(QStringLiteral("$X"), QString::number(X));
    url.replace(QStringLiteral("$Y"), QString::number(Y));
    url.replace(QStringLiteral("$Zoom"), QString::number(Z));
    // Runs after substitution, so the host is matched against the finished URL. Only ".jpeg" is
    // rewritten; other extensions stay.
    if (!HQHost.isEmpty() && url.contains(HQHost))
        url.replace(QStringLiteral(".jpeg"), QStringLiteral(".png"));
    if (url.contains(QStringLiteral("$Switch"))) {
        url.replace(QStringLiteral("$Switch"), ExtractField(SwitchTurn, Switches, u","));
        // The turn runs from 1 to the number of values and then wraps. With "a,b,c", successive
        // URLs get a, b, c, a: after c the turn becomes 4, which is more than 3, so it goes back
        // to 1.
        if (++SwitchTurn > FieldCount(Switches, u","))
            SwitchTurn = 1;
    }
    return url;
}

// The keys are the ones FromJson reads, so a saved layer comes back field for field.
QJsonObject TSeedLayer::ToJson() const
{
    return {{QStringLiteral("name"), Name},           {QStringLiteral("url"), UrlTemplate},
            {QStringLiteral("switches"), Switches},   {QStringLiteral("wms"), Wms},
            {QStringLiteral("wmsLayer"), WmsLayer},   {QStringLiteral("wmsFormat"), WmsFormat},
            {QStringLiteral("hqHost"), HQHost},       {QStringLiteral("cache"), CachePath},
            {QStringLiteral("maxZoom"), MaxZoom}};
}

TSeedLayer TSeedLayer::FromJson(const QJsonObject &Object)
{
    TSeedLayer layer;
    layer.Name = Object.value(QStringLiteral("name")).toString();
    layer.UrlTemplate = Object.value(QStringLiteral("url")).toString();
    layer.Switches = Object.value(QStringLiteral("switches")).toString();
    layer.Wms = Object.value(QStringLiteral("wms")).toBool();
    layer.WmsLayer = Object.value(QStringLiteral("wmsLayer")).toString();
    layer.WmsFormat = Object.value(QStringLiteral("wmsFormat")).toString();
    layer.HQHost = Object.value(QStringLiteral("hqHost")).toString();
    layer.CachePath = Object.value(QStringLiteral("cache")).toString();
    // A missing key gives an empty string or false, and a missing maxZoom gives 19. An
    // out-of-range value is clamped, so 40 becomes 30 and -2 becomes 0.
    layer.MaxZoom = std::clamp(Object.value(QStringLiteral("maxZoom")).toInt(19), 0, 30);
    return layer;
}
