/*
 * Builds the addresses that open a map area or point in the OpenStreetMap API, the web editor or
 * JOSM, and checks an area against the API's size limit.
 */
#include "OsmArea.h"

#include <QCoreApplication>

#include "NumberFormat.h"
#include "ServiceRequest.h"

#include <cmath>

QString OsmApiMapUrl(const QString &ApiHost, const TRectF &Area)
{
    return ServiceBase(ApiHost) + QStringLiteral("/api/0.6/map?bbox=") + FormatGeneral(Area.Left) + QLatin1Char(',')
        + FormatGeneral(Area.Bottom) + QLatin1Char(',') + FormatGeneral(Area.Right) + QLatin1Char(',')
        + FormatGeneral(Area.Top);
}

QString OsmEditorUrl(const QString &WebHost, int Zoom, float Lat, float Lon)
{
    return ServiceBase(WebHost) + QStringLiteral("/edit#map=") + QString::number(Zoom) + QLatin1Char('/')
        + FormatGeneral(Lat) + QLatin1Char('/') + FormatGeneral(Lon);
}

QString JosmLoadAndZoomUrl(const QString &JosmHost, const TRectF &Area)
{
    return ServiceBase(JosmHost, false) + QStringLiteral("/load_and_zoom?left=") + FormatGeneral(Area.Left)
        + QStringLiteral("&right=") + FormatGeneral(Area.Right) + QStringLiteral("&top=") + FormatGeneral(Area.Top)
        + QStringLiteral("&bottom=") + FormatGeneral(Area.Bottom);
}

bool OsmAreaTooLarge(const TRectF &Area)
{
    // The sides are widened to double before subtracting, and fabs accepts Left/Right or
    // Top/Bottom in either order.
    const double width = std::fabs(double(Area.Right) - double(Area.Left));
    const double height = std::fabs(double(Area.Top) - double(Area.Bottom));
    // An area of 0.5 by 0.5 degrees makes 0.25 and passes; 0.6 by 0.5 makes 0.3 and is too large.
    return !(width * height <= OsmApiAreaLimit); // NaN sides are refused too
}

QString OsmAreaTooLargeText()
{
    return QCoreApplication::translate("OnlineServices", "Zoom in: the area is too large to download (limit 0.25 square degrees).");
}
