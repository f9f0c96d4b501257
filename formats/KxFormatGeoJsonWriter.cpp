/*
 * Builds the GeoJSON text of a layer in one growing buffer. Markers come first, each as a Point
 * feature, and then each track that WrittenTracks yields becomes a LineString feature.
 * AppendPosition writes every coordinate array. AppendTimes adds a times member only when some
 * point of the track has a time. SaveGeoJSON passes the finished buffer to SaveFileAtomically.
 */
#include "KxFormatGeoJSON.h"

#include "AtomicSave.h"
#include "VectorSink.h"
#include "WriterSupport.h"
#include "WrittenPosition.h"

namespace {

// [lon, lat] or [lon, lat, ele]: an elevation only where the point has one.
void AppendPosition(QByteArray &Out, const TMapPointRecord &Point)
{
    Out.append('[');
    AppendDegrees(Out, WrittenLongitude(Point.LonLat.X));
    Out.append(',');
    AppendDegrees(Out, WrittenLatitude(Point.LonLat.Y));
    if (HasWrittenElevation(Point)) {
        Out.append(',');
        AppendFloat(Out, Point.Ele);
    }
    Out.append(']');
}

// One time per position, null for a point without one, or nothing when none has a time.
void AppendTimes(QByteArray &Out, const std::vector<const TMapVectorRecord *> &Track)
{
    // Checking every point first means a track with no times gets no times member at all, rather
    // than an array made only of nulls.
    bool any = false;
    for (const TMapVectorRecord *point : Track)
        any = any || !UtcTimeText(point->Time).isEmpty();
    if (!any)
        return;
    Out.append("\"times\":[");
    for (std::size_t i = 0; i < Track.size(); ++i) {
        if (i > 0)
            Out.append(',');
        const QByteArray time = UtcTimeText(Track[i]->Time);
        // A point without a time keeps its slot as null, so the times stay paired one to one with
        // the coordinates.
        time.isEmpty() ? Out.append("null") : Out.append('"').append(time).append('"');
    }
    Out.append(']');
}

} // namespace

QByteArray FormatGeoJSON(const TVectorSink &Layer)
{
    QByteArray out;
    // Allows about 140 bytes per marker and 60 per vector record. A wrong guess only costs
    // reallocations, because the buffer still grows as needed.
    out.reserve(static_cast<qsizetype>(128 + 140 * Layer.Markers().size() + 60 * Layer.Vectors().size()));
    out.append("{\"type\":\"FeatureCollection\",\"features\":[");
    bool first = true;
    // Every feature except the first is preceded by a comma, which keeps the array valid JSON even
    // when no marker has a position. Each feature starts on its own line.
    auto startFeature = [&out, &first] {
        out.append(first ? "\n" : ",\n");
        first = false;
        out.append("{\"type\":\"Feature\",\"properties\":{");
    };
    for (const auto &marker : Layer.Markers()) {
        if (!HasPosition(*marker))
            continue;
        startFeature();
        out.append("\"name\":");
        AppendJsonString(out, marker->Name);
        if (const QByteArray time = UtcTimeText(marker->Time); !time.isEmpty())
            out.append(",\"time\":\"").append(time).append('"');
        out.append("},\"geometry\":{\"type\":\"Point\",\"coordinates\":");
        AppendPosition(out, *marker);
        out.append("}}");
    }
    for (const auto &track : WrittenTracks(Layer)) {
        startFeature();
        // A track feature's properties hold only its times, never a name, so they may stay empty.
        AppendTimes(out, track);
        out.append("},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[");
        for (std::size_t i = 0; i < track.size(); ++i) {
            if (i > 0)
                out.append(',');
            AppendPosition(out, *track[i]);
        }
        out.append("]}}");
    }
    out.append("\n]}\n");
    return out;
}

void SaveGeoJSON(const TVectorSink &Layer, const QString &FileName)
{
    SaveFileAtomically(FileName, FormatGeoJSON(Layer));
}
