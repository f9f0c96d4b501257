#include "GeoJsonCrs.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

std::string Upper(std::string_view Text)
{
    std::string out(Text);
    for (char &c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool EndsWith(std::string_view Text, std::string_view Tail)
{
    return Text.size() >= Tail.size() && Text.substr(Text.size() - Tail.size()) == Tail;
}

bool IsWgs84Code(std::string_view Code)
{
    return Code == "4326" || Code == "4979";
}

// "urn:ogc:def:crs:OGC:1.3:CRS84", "http://www.opengis.net/def/crs/OGC/1.3/CRS84",
// "urn:ogc:def:crs:EPSG::4326", "EPSG:4326", "http://www.opengis.net/def/crs/EPSG/0/4326".
bool IsWgs84Name(std::string_view Name)
{
    const std::string upper = Upper(Name);
    if (EndsWith(upper, "CRS84") || EndsWith(upper, "CRS:84"))
        return true;
    const std::size_t cut = upper.find_last_of(":/");
    return upper.find("EPSG") != std::string::npos && cut != std::string::npos
        && IsWgs84Code(std::string_view(upper).substr(cut + 1));
}

} // namespace

bool IsWgs84Crs(const TGeoJsonCrs &Crs)
{
    const std::string type = Upper(Crs.Type);
    if (type == "NAME")
        return IsWgs84Name(Crs.Name);
    if (type == "EPSG")
        return IsWgs84Code(Crs.Code);
    return false;
}

QString OtherCrsRefusal(const TGeoJsonCrs &Crs)
{
    std::string named = !Crs.Name.empty() ? Crs.Name : !Crs.Code.empty() ? "EPSG:" + Crs.Code : Crs.Type;
    std::erase_if(named, [](char c) {
        return !std::isalnum(static_cast<unsigned char>(c)) && (c == 0 || std::strchr(":/._- ", c) == nullptr);
    });
    if (named.size() > 100)
        named.resize(100);
    return QCoreApplication::translate("FileReaders", "The GeoJSON file's coordinates are in another coordinate system (%1). Only longitude and "
                          "latitude in WGS 84 can be read for now.")
        .arg(QString::fromLatin1(named.data(), static_cast<qsizetype>(named.size())));
}
