/*
 * Builds a whole KML 2.2 document in one byte array: first a Placemark per positioned marker, then
 * one per track from WrittenTracks. AppendTuple writes each point in KML's longitude-first order,
 * and SaveKML passes the finished bytes to SaveFileAtomically.
 */
#include "KxFormatKML.h"

#include "AtomicSave.h"
#include "VectorSink.h"
#include "WriterSupport.h"
#include "WrittenPosition.h"

namespace {

// "lon,lat" or "lon,lat,ele": an elevation only where the point has one.
void AppendTuple(QByteArray &Out, const TMapPointRecord &Point)
{
    AppendDegrees(Out, WrittenLongitude(Point.LonLat.X));
    Out.append(',');
    AppendDegrees(Out, WrittenLatitude(Point.LonLat.Y));
    if (HasWrittenElevation(Point)) {
        Out.append(',');
        AppendFloat(Out, Point.Ele);
    }
}

} // namespace

QByteArray FormatKML(const TVectorSink &Layer)
{
    QByteArray out;
    // This is only a size guess of about 120 bytes per marker and 40 per track point; the array
    // still grows past it.
    out.reserve(static_cast<qsizetype>(256 + 120 * Layer.Markers().size() + 40 * Layer.Vectors().size()));
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n");
    for (const auto &marker : Layer.Markers()) {
        if (!HasPosition(*marker))
            continue;
        out.append("<Placemark>");
        // The name and the TimeStamp are left out when their text comes back empty.
        if (const QByteArray name = EscapeXmlText(marker->Name); !name.isEmpty())
            out.append("<name>").append(name).append("</name>");
        if (const QByteArray time = UtcTimeText(marker->Time); !time.isEmpty())
            out.append("<TimeStamp><when>").append(time).append("</when></TimeStamp>");
        out.append("<Point><coordinates>");
        AppendTuple(out, *marker);
        out.append("</coordinates></Point></Placemark>\n");
    }
    for (const auto &track : WrittenTracks(Layer)) {
        // Tuples are separated by newlines, since KML allows any whitespace between them.
        out.append("<Placemark><LineString><coordinates>\n");
        for (const TMapVectorRecord *point : track) {
            AppendTuple(out, *point);
            out.append('\n');
        }
        out.append("</coordinates></LineString></Placemark>\n");
    }
    out.append("</Document>\n</kml>\n");
    return out;
}

void SaveKML(const TVectorSink &Layer, const QString &FileName)
{
    SaveFileAtomically(FileName, FormatKML(Layer));
}
