#pragma once

#include <QString>

#include <string>

// The 2008 GeoJSON "crs" member as read: {"type": "name", "properties": {"name": ...}} or
// {"type": "EPSG", "properties": {"code": ...}}; "link" members name a file instead.
struct TGeoJsonCrs {
    std::string Type;
    std::string Name; // properties.name, or properties.href of a link
    std::string Code; // properties.code, as written
};

// Whether the positions are longitude and latitude in WGS 84 (OGC CRS84, EPSG 4326 or
// 4979 in any of their spellings): they need no transformation.
bool IsWgs84Crs(const TGeoJsonCrs &Crs);

// The system as PROJ looks it up: "EPSG:5514" for every spelling of an EPSG code
// ("EPSG:5514", "urn:ogc:def:crs:EPSG::5514", an opengis.net address, {"type": "EPSG"}),
// other OGC names as written; empty for a link or a name no registry knows.
std::string CrsDefinition(const TGeoJsonCrs &Crs);

// What the user is told of a file whose system cannot be used, naming it as the file does
// (only its plain characters: the text comes from the file), with why.
QString CrsRefusal(const TGeoJsonCrs &Crs, const QString &Reason);
