#pragma once

#include <QJsonObject>
#include <QString>

// A tile layer as a download sees it: how its tile URLs are made and which cache keeps its
// tiles. Kept whole in a job's file, so a job resumes even when the layer is no longer on
// the map (a WMS layer of an earlier session).
struct TSeedLayer {
    QString Name;
    QString UrlTemplate; // "$X", "$Y", "$Zoom", "$Switch"; a WMS base address for Wms
    QString Switches;    // "a,b,c"
    bool Wms = false;
    QString WmsLayer;
    QString WmsFormat;
    // The host whose ".jpeg" tiles are asked for as ".png" (the high-quality setting); empty: none.
    QString HQHost;
    QString CachePath;
    int MaxZoom = 19;

    // The tile's URL as the map would ask for it; deals out the next switch value.
    QString TileUrl(int X, int Y, int Z) const;

    QJsonObject ToJson() const;
    static TSeedLayer FromJson(const QJsonObject &Object);

    mutable int SwitchTurn = 1; // the switch value the next URL gets
};
