#include "KxFormatGpx.h"

#include "BatchQueue.h"
#include "KxError.h"
#include "MapGeometry.h"
#include "NumberFormat.h"
#include "VectorSink.h"

#include <QDate>
#include <QSaveFile>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double SecondsPerDay = 86400.0;
constexpr qint64 MsPerDay = 86400000;
// 9999-12-31: beyond it the four-digit year of the file format does not hold.
constexpr double LastDateTime = 2958466.0;

const QDate &DateTimeEpoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

bool ReadDigits(std::string_view Text, std::size_t &Pos, int Count, int &Value)
{
    if (Text.size() - Pos < static_cast<std::size_t>(Count))
        return false;
    Value = 0;
    for (int i = 0; i < Count; ++i) {
        const char c = Text[Pos + i];
        if (c < '0' || c > '9')
            return false;
        Value = Value * 10 + (c - '0');
    }
    Pos += Count;
    return true;
}

void SkipOptional(std::string_view Text, std::size_t &Pos, std::string_view Chars)
{
    if (Pos < Text.size() && Chars.find(Text[Pos]) != std::string_view::npos)
        ++Pos;
}

// Seconds of the day from "hh:mm:ss" or "hhmmss" at Pos; -1 when malformed.
int ReadTimeOfDay(std::string_view Text, std::size_t Pos)
{
    int h = 0, m = 0, s = 0;
    if (!ReadDigits(Text, Pos, 2, h))
        return -1;
    SkipOptional(Text, Pos, ":");
    if (!ReadDigits(Text, Pos, 2, m))
        return -1;
    SkipOptional(Text, Pos, ":");
    if (!ReadDigits(Text, Pos, 2, s))
        return -1;
    if (h > 23 || m > 59 || s > 59)
        return -1;
    return h * 3600 + m * 60 + s;
}

// Files give absurd numbers now and then; a float that overflows would spread infinities.
float ToFloat(double Value)
{
    return std::fabs(Value) <= FLT_MAX ? static_cast<float>(Value) : 0.0f;
}

enum class TGpxContext { None, Wpt, Rte, Trk };

// What reading does to the layer, as steps: applied at once for small documents, handed to
// the layer's thread batch by batch for large ones. Steps on "the marker" or "the point"
// concern the one made last. Element texts travel as views into the document, which
// outlives the read, so that the layer's thread, less busy than the scanning one, turns
// them into numbers and dates; it also sums the track distance.
enum class TGpxStepKind : std::uint8_t {
    NewMarker, NewRoutePoint, NewTrackPoint, EndTrack, MarkerName,
    MarkerEleText, MarkerTimeText, PointEleText, PointTimeText, PointEle, PointTime
};

struct TGpxStep {
    double Value = 0; // a time, or an elevation
    float Lon = 0;
    float Lat = 0;
    std::string_view Text;
    TGpxStepKind Kind = TGpxStepKind::EndTrack;
};

struct TGpxBatch {
    std::vector<TGpxStep> Steps;
    std::vector<QString> Names; // one per MarkerName step, in order

    void clear()
    {
        Steps.clear();
        Names.clear();
    }
};

// Documents smaller than this are read on the calling thread: starting a thread would cost
// more than it saves.
constexpr qsizetype ParallelFrom = 4 << 20;
constexpr std::size_t StepsPerBatch = 16384;

// One pass over the tags of a document; the members are the reading state.
class TGpxReader {
public:
    explicit TGpxReader(const QByteArray &Data) { FXml.SetStream(Data); }

    // The steps of the next tags; false once the document has ended.
    bool ReadBatch(TGpxBatch &Batch)
    {
        FBatch = &Batch;
        Batch.Steps.reserve(StepsPerBatch);
        std::string_view tag;
        while (Batch.Steps.size() < StepsPerBatch) {
            if (!FXml.GetTag(tag))
                return false;
            HandleTag(tag);
        }
        return true;
    }

private:
    void Step(TGpxStepKind Kind, double Value = 0, float Lon = 0, float Lat = 0)
    {
        FBatch->Steps.push_back({Value, Lon, Lat, {}, Kind});
    }
    void TextStep(TGpxStepKind Kind, std::string_view Text) { FBatch->Steps.push_back({0, 0, 0, Text, Kind}); }

    void HandleTag(std::string_view Tag)
    {
        if (Tag == "?XML")
            ReadDeclaration();
        else if (Tag == "WPT")
            StartWaypoint();
        else if (Tag == "/WPT" || Tag == "TRK")
            // Without an element stack, a later <name> (a track's, say) would rename the
            // last waypoint.
            EndContext();
        else if (Tag == "RTE")
            StartTrack(TGpxContext::Rte);
        else if (Tag == "TRKSEG")
            StartTrack(TGpxContext::Trk);
        else if (Tag == "RTEPT")
            AddRoutePoint();
        else if (Tag == "TRKPT")
            AddTrackPoint();
        else if (Tag == "/RTEPT" || Tag == "/TRKPT")
            FHasPoint = false;
        else if (FContext != TGpxContext::None)
            HandleChild(Tag);
    }

    void ReadDeclaration()
    {
        const std::string_view encoding = FXml.GetAttr("encoding");
        const QByteArray name = QByteArray(encoding.data(), static_cast<qsizetype>(encoding.size())).toUpper();
        FLatin1 = name == "ISO-8859-1" || name == "ISO8859-1" || name == "LATIN1" || name == "LATIN-1";
    }

    void EndContext()
    {
        FContext = TGpxContext::None;
        FHasMarker = false;
    }

    // The point's position, fetched in one pass over its attributes; false without one.
    bool ReadPosition(float &Lon, float &Lat) const
    {
        static constexpr std::string_view names[] = {"lon", "lat"};
        std::string_view values[2];
        if (FXml.GetAttrs(names, values, 2) != 3)
            return false;
        Lon = TextFloat(values[0]);
        Lat = TextFloat(values[1]);
        return true;
    }
    static float TextFloat(std::string_view Text) { return ToFloat(TKxFormatFastXML::TextToFloat(Text, 0)); }
    float AttrFloat(std::string_view Name) const { return TextFloat(FXml.GetAttr(Name)); }

    void StartWaypoint()
    {
        FContext = TGpxContext::Wpt;
        // A waypoint without a position is skipped with its children, so they cannot
        // overwrite the previous marker.
        float lon = 0, lat = 0;
        FHasMarker = ReadPosition(lon, lat);
        if (FHasMarker)
            Step(TGpxStepKind::NewMarker, 0, lon, lat);
    }

    void StartTrack(TGpxContext Context)
    {
        FContext = Context;
        Step(TGpxStepKind::EndTrack);
        FHasPoint = false;
    }

    void AddRoutePoint()
    {
        float lon = 0, lat = 0;
        FHasPoint = ReadPosition(lon, lat);
        if (!FHasPoint)
            return;
        Step(TGpxStepKind::NewRoutePoint, 0, lon, lat);
        Step(TGpxStepKind::PointEle, AttrFloat("ele"));
        Step(TGpxStepKind::PointTime, TKxFormatGpx::IsoTextToDateTime(FXml.GetAttr("time")));
    }

    void AddTrackPoint()
    {
        float lon = 0, lat = 0;
        FHasPoint = ReadPosition(lon, lat);
        if (!FHasPoint)
            return;
        Step(TGpxStepKind::NewTrackPoint, 0, lon, lat);
    }

    void HandleChild(std::string_view Tag)
    {
        const bool marker = FContext == TGpxContext::Wpt;
        if (!(marker ? FHasMarker : FHasPoint))
            return;
        if (Tag == "NAME" && marker) {
            FBatch->Names.push_back(TKxFormatFastXML::DecodeText(FXml.GetValue(), FLatin1));
            Step(TGpxStepKind::MarkerName);
        } else if (Tag == "ELE") {
            TextStep(marker ? TGpxStepKind::MarkerEleText : TGpxStepKind::PointEleText, FXml.GetValue());
        } else if (Tag == "TIME") {
            TextStep(marker ? TGpxStepKind::MarkerTimeText : TGpxStepKind::PointTimeText, FXml.GetValue());
        }
    }

    TKxFormatGpx FXml;
    TGpxBatch *FBatch = nullptr;
    TGpxContext FContext = TGpxContext::None;
    bool FHasMarker = false;
    bool FHasPoint = false;
    bool FLatin1 = false;
};

// Carries out the reader's steps on the layer; it alone touches the layer and its records.
class TGpxLayerWriter {
public:
    explicit TGpxLayerWriter(TVectorSink &Layer) : FLayer(Layer) {}

    void Apply(const TGpxBatch &Batch)
    {
        std::size_t name = 0;
        for (const TGpxStep &step : Batch.Steps) {
            switch (step.Kind) {
            case TGpxStepKind::NewMarker: FMarker = &FLayer.NewMarker(step.Lon, step.Lat); break;
            case TGpxStepKind::NewRoutePoint: FPoint = &FLayer.NewVector(step.Lon, step.Lat, false); break;
            case TGpxStepKind::NewTrackPoint: AddTrackPoint(step.Lon, step.Lat); break;
            case TGpxStepKind::EndTrack: EndTrack(); break;
            case TGpxStepKind::MarkerName: FMarker->Name = Batch.Names[name++]; break;
            case TGpxStepKind::MarkerEleText: FMarker->Ele = TextEle(step.Text); break;
            case TGpxStepKind::MarkerTimeText: FMarker->Time = TKxFormatGpx::IsoTextToDateTime(step.Text); break;
            case TGpxStepKind::PointEleText: FPoint->Ele = TextEle(step.Text); break;
            case TGpxStepKind::PointTimeText: FPoint->Time = TKxFormatGpx::IsoTextToDateTime(step.Text); break;
            case TGpxStepKind::PointEle: FPoint->Ele = static_cast<float>(step.Value); break;
            case TGpxStepKind::PointTime: FPoint->Time = step.Value; break;
            }
        }
    }

    double DistanceKm() const { return FDistanceKm; }

private:
    static float TextEle(std::string_view Text) { return ToFloat(TKxFormatFastXML::TextToFloat(Text, 0)); }

    // Routes and track segments both start the distance afresh; only track points add to it.
    void EndTrack()
    {
        FLayer.VectorsEndPreviousTrack();
        FPrevLon = 0;
        FPrevLat = 0;
    }

    void AddTrackPoint(float Lon, float Lat)
    {
        FPoint = &FLayer.NewVector(Lon, Lat, false);
        if (FPrevLon != 0 && FPrevLat != 0)
            FDistanceKm += GeoDistanceKm(FPrevLon, FPrevLat, Lon, Lat);
        FPrevLon = Lon;
        FPrevLat = Lat;
    }

    TVectorSink &FLayer;
    // The reader steps on a marker or point only after making one.
    TMapMarkerRecord *FMarker = nullptr;
    TMapVectorRecord *FPoint = nullptr;
    float FPrevLon = 0;
    float FPrevLat = 0;
    double FDistanceKm = 0;
};

QByteArray EscapeText(const QString &Text)
{
    QByteArray out;
    const QByteArray utf8 = Text.toUtf8();
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"': out.append("&quot;"); break;
        case '\'': out.append("&apos;"); break;
        default:
            // Other control characters are not allowed in an XML document at all.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out.append(c);
        }
    }
    return out;
}

QByteArray Number(float Value)
{
    return FormatGeneral(static_cast<double>(Value)).toLatin1();
}

// ` lat="..." lon="..."` then the optional children and the closing tag.
void AppendPoint(QByteArray &Out, const char *Element, const TMapPointRecord &Point, const QString &Name)
{
    Out.append('<').append(Element);
    Out.append(" lat=\"").append(Number(Point.LonLat.Y)).append("\" lon=\"").append(Number(Point.LonLat.X)).append("\">");
    if (Point.Ele != 0)
        Out.append("<ele>").append(Number(Point.Ele)).append("</ele>");
    if (!Name.isEmpty())
        Out.append("<name>").append(EscapeText(Name)).append("</name>");
    const QString time = Point.Time != 0 ? TKxFormatGpx::DateTimeToIsoText(Point.Time) : QString();
    if (!time.isEmpty())
        Out.append("<time>").append(time.toLatin1()).append("</time>");
    Out.append("</").append(Element).append(">\r\n");
}

} // namespace

double TKxFormatGpx::IsoTextToDateTime(std::string_view Text)
{
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t' || Text.front() == '\r' || Text.front() == '\n'))
        Text.remove_prefix(1);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(Text, pos, 4, year))
        return 0;
    SkipOptional(Text, pos, "-/");
    if (!ReadDigits(Text, pos, 2, month))
        return 0;
    SkipOptional(Text, pos, "-/");
    if (!ReadDigits(Text, pos, 2, day) || !QDate::isValid(year, month, day))
        return 0;
    const double days = static_cast<double>(DateTimeEpoch().daysTo(QDate(year, month, day)));
    int seconds = -1;
    if (pos < Text.size() && (Text[pos] == 'T' || Text[pos] == ' '))
        seconds = ReadTimeOfDay(Text, pos + 1);
    const double fraction = seconds > 0 ? seconds / SecondsPerDay : 0.0;
    // Days before the epoch count backwards, the time of day forwards.
    return days < 0 ? days - fraction : days + fraction;
}

QString TKxFormatGpx::DateTimeToIsoText(double Value)
{
    if (!(std::fabs(Value) < LastDateTime))
        return QString();
    const double whole = std::trunc(Value);
    qint64 days = static_cast<qint64>(whole);
    qint64 ms = std::llround(std::fabs(Value - whole) * MsPerDay);
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        days += Value < 0 ? -1 : 1;
    }
    const QDate date = DateTimeEpoch().addDays(days);
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void ParseGPX(const QByteArray &Data, TVectorSink &Layer)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    Layer.SetDistanceKm(0);
    TGpxReader reader(Data);
    TGpxLayerWriter writer(Layer);
    ScanAndApply<TGpxBatch>([&reader](TGpxBatch &Batch) { return reader.ReadBatch(Batch); },
                            [&writer](const TGpxBatch &Batch) { writer.Apply(Batch); }, Data.size() >= ParallelFrom);
    Layer.SetDistanceKm(static_cast<float>(writer.DistanceKm()));
}

QByteArray FormatGPX(const TVectorSink &Layer)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(128 + 100 * (Layer.Markers().size() + Layer.Vectors().size())));
    out.append("<?xml version=\"1.0\" encoding=\"utf-8\"?><gpx creator=\"mTorvix\" version=\"1.1\""
               " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\""
               " xmlns=\"http://www.topografix.com/GPX/1/1\""
               " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n");
    for (const auto &marker : Layer.Markers()) {
        out.append(' ');
        AppendPoint(out, "wpt", *marker, marker->Name);
    }
    out.append("  <trk>\r\n    <trkseg>\r\n");
    const auto &vectors = Layer.Vectors();
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        out.append("     ");
        AppendPoint(out, "trkpt", *vectors[i], QString());
        if (vectors[i]->EndOfTrack && i + 1 < vectors.size())
            out.append("    </trkseg>\r\n  </trk>\r\n  <trk>\r\n    <trkseg>\r\n");
    }
    out.append("    </trkseg>\r\n  </trk>\r\n</gpx>\r\n");
    return out;
}

void SaveGPX(const TVectorSink &Layer, const QString &FileName)
{
    // QSaveFile writes beside the target and renames over it, so a failed save keeps the
    // previous file whole.
    QSaveFile file(FileName);
    const QByteArray content = FormatGPX(Layer);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw EKxError(QStringLiteral("Cannot write the file \"%1\": %2").arg(FileName, file.errorString()));
}
