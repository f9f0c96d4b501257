#include "KxFormatGpx.h"

#include <QCoreApplication>

#include "ChunkedScan.h"
#include "DeclaredEncoding.h"
#include "FloatRange.h"
#include "MapGeometry.h"
#include "VectorSink.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int64_t SecondsPerDay = 86400;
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

// Seconds of the day from "hh:mm:ss" or "hhmmss" at Pos, which moves past them; -1 when
// malformed.
int ReadTimeOfDay(std::string_view Text, std::size_t &Pos)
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

// Seconds east of UTC of the zone after the seconds at Pos ("+02:00", "-0530", "+01"),
// past an optional fraction of a second; 0 for "Z", for no zone and for a malformed one,
// which are taken as UTC.
int ReadZoneOffset(std::string_view Text, std::size_t Pos)
{
    if (Pos < Text.size() && (Text[Pos] == '.' || Text[Pos] == ','))
        do
            ++Pos;
        while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9');
    if (Pos >= Text.size() || (Text[Pos] != '+' && Text[Pos] != '-'))
        return 0;
    const int sign = Text[Pos++] == '-' ? -1 : 1;
    int h = 0, m = 0;
    if (!ReadDigits(Text, Pos, 2, h))
        return 0;
    SkipOptional(Text, Pos, ":");
    const bool minutesFollow = Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9';
    if (minutesFollow && !ReadDigits(Text, Pos, 2, m))
        return 0;
    if (h > 23 || m > 59)
        return 0;
    return sign * (h * 3600 + m * 60);
}

// Files give absurd numbers now and then; a float that overflows would spread infinities.
float ToFloat(double Value)
{
    return NarrowToFloatOr(Value, 0.0f);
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
    std::string_view Text; // Name: its raw text, a view into the document; Declaration: its encoding
    float Lon = 0;         // Wpt, RtePt, TrkPt with a position
    float Lat = 0;
    float Ele = 0; // Ele: its text as a number; RtePt: its "ele" attribute
    TGpxTag Tag = TGpxTag::Other;
    bool HasPosition = false;
    bool SelfClosing = false; // "<ele/>": reading its value does not take the next tag
    bool OtherFollows = false; // the next tag is one the reader ignores
};

// Tags the reader ignores (closing tags of children, extensions) leave no token of their
// own, they are only noted on the token before them: all they can do is be the tag that
// a value takes with it.
struct TGpxTokens {
    std::vector<TGpxToken> Tokens;
    // The encoding names of declarations, which may not point into the document; a deque
    // keeps the views of earlier ones valid while it grows.
    std::deque<std::string> Encodings;
    bool StartsWithOther = false;

    void clear()
    {
        Tokens.clear();
        Encodings.clear();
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
        case TGpxTag::Declaration: token.Text = Out.Encodings.emplace_back(xml.GetAttr("encoding")); break;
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
    const std::optional<std::string> &UnknownEncoding() const { return FUnknownEncoding; }

private:
    void Handle(const TGpxToken &Token)
    {
        switch (Token.Tag) {
        case TGpxTag::Declaration: Declare(Token.Text); break;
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

    void Declare(std::string_view Encoding)
    {
        if (!FEncoding.Declare(Encoding) && !FUnknownEncoding)
            FUnknownEncoding.emplace(Encoding);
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
            FMarker->Name = FEncoding.Decode(Token.Text);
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
    TDeclaredEncoding FEncoding;
    std::optional<std::string> FUnknownEncoding; // the first that could not be decoded
    bool FSkipNext = false;
    // Children act on a marker or point only after one was made.
    TMapMarkerRecord *FMarker = nullptr;
    TMapVectorRecord *FPoint = nullptr;
    float FPrevLon = 0;
    float FPrevLat = 0;
    float FPrevCosLat = 1;
    double FDistanceKm = 0;
};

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
    const std::int64_t days = DaysFromCivil(year, month, day) - EpochDays;
    int seconds = -1;
    if (pos < Text.size() && (Text[pos] == 'T' || Text[pos] == ' '))
        seconds = ReadTimeOfDay(Text, ++pos);
    if (seconds < 0)
        return static_cast<double>(days);
    // Kept in UTC, so that a time written with an offset names the same moment when it is
    // written back with "Z". Most times are in UTC already.
    std::int64_t utcDays = days;
    if (const int offset = ReadZoneOffset(Text, pos); offset != 0) {
        const std::int64_t utc = days * SecondsPerDay + seconds - offset;
        utcDays = utc >= 0 ? utc / SecondsPerDay : -((-utc + SecondsPerDay - 1) / SecondsPerDay);
        seconds = static_cast<int>(utc - utcDays * SecondsPerDay);
    }
    const double fraction = seconds / static_cast<double>(SecondsPerDay);
    // Days before the epoch count backwards, the time of day forwards.
    return utcDays < 0 ? static_cast<double>(utcDays) - fraction : static_cast<double>(utcDays) + fraction;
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
        [&writer, &Layer](const TGpxTokens &Tokens) {
            Layer.CheckStop();
            writer.Apply(Tokens);
        });
    Layer.SetDistanceKm(static_cast<float>(writer.DistanceKm()));
    if (writer.UnknownEncoding())
        Layer.NoteWarning(UnknownEncodingWarning(*writer.UnknownEncoding()));
    NoteXmlDocument(Data, Layer, "gpx", QCoreApplication::translate("FileReaders", "a GPX document"),
                    QCoreApplication::translate("FileReaders", "it holds no waypoints, routes or tracks"));
}
