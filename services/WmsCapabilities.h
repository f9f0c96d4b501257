#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a WMS server's capabilities give a map layer: the display title, and the layer and
// image format that GetMap requests ask for.
struct TWmsLayerChoice {
    QString Title; // "default" when the document's first title is empty
    QString LayerName;
    QString Format;
};

// The result of reading a capabilities answer: a choice, or the text to tell the user.
struct TWmsCapabilitiesRead {
    bool Ok = false;
    TWmsLayerChoice Choice;
    QString Error;
};

// The capabilities request for a base address as the user entered it; the query is
// appended directly, so the address should end in "?" or "&".
QString WmsCapabilitiesUrl(const QString &BaseUrl);

// The name of a WMS layer's tile cache: the title's readable form (WmsTitleCacheName, cut
// to 64 characters) and a short hash of the server's base address and the layer's name,
// "my_server-1f0c3a9b". Many servers keep a default title: the title alone would put the
// tiles of different servers into one cache.
QString WmsCacheName(const QString &Title, const QString &BaseUrl, const QString &LayerName);

// "My Server" gives "my_server": blanks become "_", then the name is trimmed and lower-cased.
// Older versions named a WMS layer's cache by this alone.
QString WmsTitleCacheName(const QString &Title);

// The image format to ask for among those listed under GetMap: image/png, then
// image/jpeg, then the first image/ format; empty when none is an image.
QString ChooseWmsImageFormat(const QStringList &Formats);

// Reads a capabilities document of WMS 1.1.x (WMT_MS_Capabilities) or 1.3.0
// (WMS_Capabilities). The layer is the first layer that has a name; a service exception
// report gives its message; anything else without a capabilities root, a root without a
// version, no named layer or no image format gives WmsCapabilitiesError().
TWmsCapabilitiesRead ReadWmsCapabilities(const QByteArray &Document);

QString WmsCapabilitiesError();
