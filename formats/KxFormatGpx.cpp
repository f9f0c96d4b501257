#include "KxFormatGpx.h"

#include "ChunkedScan.h"
#include "KxError.h"
#include "MapGeometry.h"
#include "NumberFormat.h"
#include "VectorSink.h"

#include <QDate>
#include <QSaveFile>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>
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

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (the usual era
// arithmetic: March-based years of 365.2425 days); far cheaper than a calendar object for
// the million time stamps of a large track.
constexpr std::int64_t DaysFromCivil(int Year, int Month, int Day)
{
    const int y = Year - (Month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

constexpr std::int64_t EpochDays = DaysFromCivil(1899, 12, 30);

// Year 0 does not exist in the calendar the dates are counted in.
bool IsValidDate(int Year, int Month, int Day)
{
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Year < 1 || Month < 1 || Month > 12 || Day < 1)
        return false;
    const bool leap = Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
    return Day <= MonthDays[Month - 1] + (Month == 2 && leap ? 1 : 0);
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

// The tags the reader acts on; every other tag is Other.
enum class TGpxTag : std::uint8_t {
    Other, Declaration, Wpt, WptEnd, Trk, Rte, TrkSeg, RtePt, TrkPt, PointEnd, Name, Ele, Time
};

// One tag as the scan of a chunk leaves it for the layer's thread: what the tag is and
// everything the reader may want of it, numbers already read. The scan runs on either
// thread and needs no reading state; the layer's thread, which applies tokens in document
// order, decides what they mean in their context.
struct TGpxToken {
    double Time = 0;       // Time: its text as a date-time; RtePt: its "time" attribute
    std::string_view Text; // Name: its raw text, a view into the document
    float Lon = 0;         // Wpt, RtePt, TrkPt with a position
    float Lat = 0;
    float Ele = 0; // Ele: its text as a number; RtePt: its "ele" attribute
    TGpxTag Tag = TGpxTag::Other;
    bool HasPosition = false;
    bool SelfClosing = false; // "<ele/>": reading its value does not take the next tag
    bool Latin1 = false;      // Declaration: the document is ISO-8859-1
    bool OtherFollows = false; // the next tag is one the reader ignores
};

// Tags the reader ignores (closing tags of children, extensions) leave no token of their
// own, they are only noted on the token before them: all they can do is be the tag that
// a value takes with it.
struct TGpxTokens {
    std::vector<TGpxToken> Tokens;
    bool StartsWithOther = false;

    void clear()
    {
        Tokens.clear();
        StartsWithOther = false;
    }
};

// A bare track point with a position alone takes about this much text; most carry an
// elevation and a time and take twice as much, so room for this many rarely runs out.
constexpr qsizetype BytesPerTrackPoint = 48;

float TextFloat(std::string_view Text) { return ToFloat(TKxFormatFastXML::TextToFloat(Text, 0)); }

TGpxTag TagOf(std::string_view Name)
{
    static constexpr struct {
        std::string_view Name;
        TGpxTag Tag;
    } Tags[] = {{"TRKPT", TGpxTag::TrkPt},     {"ELE", TGpxTag::Ele},       {"TIME", TGpxTag::Time},
                {"/TRKPT", TGpxTag::PointEnd}, {"NAME", TGpxTag::Name},     {"WPT", TGpxTag::Wpt},
                {"/WPT", TGpxTag::WptEnd},     {"TRK", TGpxTag::Trk},       {"RTE", TGpxTag::Rte},
                {"TRKSEG", TGpxTag::TrkSeg},   {"RTEPT", TGpxTag::RtePt},   {"/RTEPT", TGpxTag::PointEnd},
                {"?XML", TGpxTag::Declaration}};
    // Most tags of a track are closing tags of its points' children: names of another length,
    // or closing tags of what the reader does not watch, fail before any comparison.
    if (Name.size() < 3 || Name.size() > 6 || (Name[0] == '/' && Name[1] != 'T' && Name[1] != 'W' && Name[1] != 'R'))
        return TGpxTag::Other;
    for (const auto &tag : Tags)
        if (tag.Name == Name)
            return tag.Tag;
    return TGpxTag::Other;
}

// The position of a waypoint, route or track point, fetched in one pass over its
// attributes; false without one.
bool ReadPosition(const TKxFormatFastXML &Xml, TGpxToken &Token)
{
    static constexpr std::string_view names[] = {"lon", "lat"};
    std::string_view values[2];
    if (Xml.GetAttrs(names, values, 2) != 3)
        return false;
    Token.Lon = TextFloat(values[0]);
    Token.Lat = TextFloat(values[1]);
    return true;
}

bool IsLatin1(std::string_view Encoding)
{
    const QByteArray name = QByteArray(Encoding.data(), static_cast<qsizetype>(Encoding.size())).toUpper();
    return name == "ISO-8859-1" || name == "ISO8859-1" || name == "LATIN1" || name == "LATIN-1";
}

// The tokens of the tags that start in [Begin, End) of the document.
void ScanGpxChunk(const QByteArray &Data, std::size_t Begin, std::size_t End, TGpxTokens &Out)
{
    TKxFormatGpx xml;
    xml.SetStream(Data);
    xml.SeekTo(Begin);
    std::string_view name;
    while (xml.Position() < End && xml.GetTag(name)) {
        const TGpxTag tag = TagOf(name);
        if (tag == TGpxTag::Other) {
            if (Out.Tokens.empty())
                Out.StartsWithOther = true;
            else
                Out.Tokens.back().OtherFollows = true;
            continue;
        }
        TGpxToken &token = Out.Tokens.emplace_back();
        token.Tag = tag;
        switch (token.Tag) {
        case TGpxTag::Declaration: token.Latin1 = IsLatin1(xml.GetAttr("encoding")); break;
        case TGpxTag::Wpt:
        case TGpxTag::TrkPt: token.HasPosition = ReadPosition(xml, token); break;
        case TGpxTag::RtePt:
            token.HasPosition = ReadPosition(xml, token);
            if (token.HasPosition) {
                token.Ele = TextFloat(xml.GetAttr("ele"));
                token.Time = TKxFormatGpx::IsoTextToDateTime(xml.GetAttr("time"));
            }
            break;
        case TGpxTag::Name: token.Text = xml.PeekValue(); break;
        case TGpxTag::Ele: token.Ele = TextFloat(xml.PeekValue()); break;
        case TGpxTag::Time: token.Time = TKxFormatGpx::IsoTextToDateTime(xml.PeekValue()); break;
        default: break;
        }
        token.SelfClosing = xml.IsSelfClosing();
    }
}

// Turns the tokens, in document order, into markers and points on the layer; it alone
// touches the layer and its records. The reading state lives here.
class TGpxLayerWriter {
public:
    explicit TGpxLayerWriter(TVectorSink &Layer) : FLayer(Layer) {}

    // A value taken with GetValue takes the next tag's "<" along: the scanner then never
    // sees that tag, so the token after a taken value is skipped, unless an ignored tag
    // stood in between and was the one taken.
    void Apply(const TGpxTokens &Tokens)
    {
        if (Tokens.StartsWithOther)
            FSkipNext = false;
        for (const TGpxToken &token : Tokens.Tokens) {
            if (FSkipNext)
                FSkipNext = false;
            else
                Handle(token);
            if (token.OtherFollows)
                FSkipNext = false;
        }
    }

    double DistanceKm() const { return FDistanceKm; }

private:
    void Handle(const TGpxToken &Token)
    {
        switch (Token.Tag) {
        case TGpxTag::Declaration: FLatin1 = Token.Latin1; break;
        case TGpxTag::Wpt: StartWaypoint(Token); break;
        case TGpxTag::WptEnd:
        case TGpxTag::Trk:
            // Without an element stack, a later <name> (a track's, say) would rename the
            // last waypoint.
            FContext = TGpxContext::None;
            FHasMarker = false;
            break;
        case TGpxTag::Rte: StartTrack(TGpxContext::Rte); break;
        case TGpxTag::TrkSeg: StartTrack(TGpxContext::Trk); break;
        case TGpxTag::RtePt: AddRoutePoint(Token); break;
        case TGpxTag::TrkPt:
            FHasPoint = Token.HasPosition;
            if (FHasPoint)
                AddTrackPoint(Token.Lon, Token.Lat);
            break;
        case TGpxTag::PointEnd: FHasPoint = false; break;
        default:
            if (FContext != TGpxContext::None)
                HandleChild(Token);
        }
    }

    void StartWaypoint(const TGpxToken &Token)
    {
        FContext = TGpxContext::Wpt;
        // A waypoint without a position is skipped with its children, so they cannot
        // overwrite the previous marker.
        FHasMarker = Token.HasPosition;
        if (FHasMarker)
            FMarker = &FLayer.NewMarker(Token.Lon, Token.Lat);
    }

    // Routes and track segments both start the distance afresh; only track points add to it.
    void StartTrack(TGpxContext Context)
    {
        FContext = Context;
        FLayer.VectorsEndPreviousTrack();
        FHasPoint = false;
        FPrevLon = 0;
        FPrevLat = 0;
    }

    void AddRoutePoint(const TGpxToken &Token)
    {
        FHasPoint = Token.HasPosition;
        if (!FHasPoint)
            return;
        FPoint = &FLayer.NewVector(Token.Lon, Token.Lat, false);
        FPoint->Ele = Token.Ele;
        FPoint->Time = Token.Time;
    }

    void AddTrackPoint(float Lon, float Lat)
    {
        FPoint = &FLayer.NewVector(Lon, Lat, false);
        const float cosLat = GeoCosLat(Lat);
        if (FPrevLon != 0 && FPrevLat != 0)
            FDistanceKm += GeoDistanceKm(FPrevLon, FPrevLat, FPrevCosLat, Lon, Lat, cosLat);
        FPrevLon = Lon;
        FPrevLat = Lat;
        FPrevCosLat = cosLat;
    }

    void HandleChild(const TGpxToken &Token)
    {
        const bool marker = FContext == TGpxContext::Wpt;
        if (!(marker ? FHasMarker : FHasPoint))
            return;
        TMapPointRecord &record = marker ? static_cast<TMapPointRecord &>(*FMarker) : *FPoint;
        if (Token.Tag == TGpxTag::Name && marker)
            FMarker->Name = TKxFormatFastXML::DecodeText(Token.Text, FLatin1);
        else if (Token.Tag == TGpxTag::Ele)
            record.Ele = Token.Ele;
        else if (Token.Tag == TGpxTag::Time)
            record.Time = Token.Time;
        else
            return;
        FSkipNext = !Token.SelfClosing;
    }

    TVectorSink &FLayer;
    TGpxContext FContext = TGpxContext::None;
    bool FHasMarker = false;
    bool FHasPoint = false;
    bool FLatin1 = false;
    bool FSkipNext = false;
    // Children act on a marker or point only after one was made.
    TMapMarkerRecord *FMarker = nullptr;
    TMapVectorRecord *FPoint = nullptr;
    float FPrevLon = 0;
    float FPrevLat = 0;
    float FPrevCosLat = 1;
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
    if (!ReadDigits(Text, pos, 2, day) || !IsValidDate(year, month, day))
        return 0;
    const double days = static_cast<double>(DaysFromCivil(year, month, day) - EpochDays);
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
    ParseGPX(Data, Layer, ChunkingFor(static_cast<std::size_t>(Data.size())));
}

void ParseGPX(const QByteArray &Data, TVectorSink &Layer, const TChunking &Chunking)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    Layer.SetDistanceKm(0);
    Layer.ReserveVectors(static_cast<std::size_t>(Data.size() / BytesPerTrackPoint));
    TGpxLayerWriter writer(Layer);
    ScanChunksAndApply<TGpxTokens>(
        Data.constData(), static_cast<std::size_t>(Data.size()), Chunking,
        [&Data](std::size_t Begin, std::size_t End, TGpxTokens &Out) { ScanGpxChunk(Data, Begin, End, Out); },
        [&writer](const TGpxTokens &Tokens) { writer.Apply(Tokens); });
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
