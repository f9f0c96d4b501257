/*
 * Recognises the coordinate system a GeoJSON "crs" member names, turns it into a definition for
 * lookup, and words the message shown when it is refused. The WGS 84 test and the definition both
 * compare in upper case and take the text after the last ':' or '/' as the EPSG code. Because of
 * that, "urn:ogc:def:crs:EPSG::4326" and an opengis.net address yield the same code.
 */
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
    // Checked first, because these names carry no numeric code: "urn:ogc:def:crs:OGC:1.3:CRS84"
    // ends in CRS84.
    if (EndsWith(upper, "CRS84") || EndsWith(upper, "CRS:84"))
        return true;
    const std::size_t cut = upper.find_last_of(":/");
    // EPSG must appear somewhere, so "urn:ogc:def:crs:OGC::4326" is not taken as WGS 84;
    // "EPSG:4326" cuts after the colon to "4326".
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
    // A "link" or any other type is never taken as WGS 84.
    return false;
}

std::string CrsDefinition(const TGeoJsonCrs &Crs)
{
    const std::string type = Upper(Crs.Type);
    std::string code;
    if (type == "EPSG") {
        code = Crs.Code;
    } else if (type == "NAME") {
        const std::string upper = Upper(Crs.Name);
        // Non-EPSG OGC URNs are returned in the file's own spelling, not upper-cased.
        if (upper.rfind("URN:OGC:DEF:CRS:", 0) == 0 && upper.find("EPSG") == std::string::npos)
            return Crs.Name;
        const std::size_t cut = upper.find_last_of(":/");
        if (upper.find("EPSG") == std::string::npos || cut == std::string::npos)
            return {};
        // "…/EPSG/0/5514" gives "5514"; the next check lets only digits through.
        code = upper.substr(cut + 1);
    }
    // An empty, non-numeric or over-nine-digit code gives an empty result; a "link" type reaches
    // this point with an empty code and gets the same.
    if (code.empty() || code.size() > 9
        || !std::all_of(code.begin(), code.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return {};
    return "EPSG:" + code;
}

QString CrsRefusal(const TGeoJsonCrs &Crs, const QString &Reason)
{
    // Prefers the name, then the code, then just the type, so the user sees what the file wrote.
    std::string named = !Crs.Name.empty() ? Crs.Name : !Crs.Code.empty() ? "EPSG:" + Crs.Code : Crs.Type;
    std::erase_if(named, [](char c) {
        // Keeps letters, digits and ":/._- ". The c == 0 test is needed because strchr also finds
        // the terminating NUL.
        return !std::isalnum(static_cast<unsigned char>(c)) && (c == 0 || std::strchr(":/._- ", c) == nullptr);
    });
    // Capped at 100 characters so a long name cannot flood the message.
    if (named.size() > 100)
        named.resize(100);
    return QCoreApplication::translate("FileReaders", "The GeoJSON file's coordinate system (%1) cannot be used: %2.")
        .arg(QString::fromLatin1(named.data(), static_cast<qsizetype>(named.size())), Reason);
}
