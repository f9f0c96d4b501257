#pragma once

#include "GeoTypes.h"

#include <QString>
#include <QStringList>

// What the main window's commands and the layers panel ask of the online services: the OSM
// area download, the hand-off to an OSM editor and the WMS dialog. The window installs the
// real services (TOnlineServices); this base only writes each request down, which is what
// tests of the callers look at.
class TOnlineServicesHook {
public:
    virtual ~TOnlineServicesHook() = default;
    virtual void DownloadOsmArea(const TRectF &Area)
    {
        Requests << QStringLiteral("download %1 %2 %3 %4").arg(Area.Left).arg(Area.Top).arg(Area.Right).arg(Area.Bottom);
    }
    virtual void OpenOnlineOsmEditor(float Lon, float Lat, int Zoom)
    {
        Requests << QStringLiteral("online editor %1 %2 %3").arg(Lon).arg(Lat).arg(Zoom);
    }
    virtual void JosmRemoteControl(const TRectF &Area)
    {
        Requests << QStringLiteral("josm %1 %2 %3 %4").arg(Area.Left).arg(Area.Top).arg(Area.Right).arg(Area.Bottom);
    }

    // The layers panel's WMS picture: the dialog that adds a WMS server's layer.
    virtual void OpenWmsDialog() { Requests << QStringLiteral("wms"); }

    QStringList Requests;
};
