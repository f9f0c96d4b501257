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
// 4979 in any of their spellings), the only coordinates the program reads so far.
bool IsWgs84Crs(const TGeoJsonCrs &Crs);

// What the user is told of a file in another coordinate system, naming it as the file
// does (only its plain characters: the text comes from the file).
QString OtherCrsRefusal(const TGeoJsonCrs &Crs);
