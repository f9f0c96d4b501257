/*
 * Reads a GeoJSON document into a TVectorSink, turning Point and MultiPoint positions into markers
 * and line and polygon positions into tracks. The document is streamed through rapidjson's event
 * reader into TGeoJsonHandler. The handler keeps two stacks: a frame stack that records the role
 * of each open object or array and what its next value means, and a parallel stack of GeoJSON
 * objects, where the innermost feature or root is the owner that names the records when it closes.
 * Coordinates that arrive before their "type" are buffered and replayed once the type is known. If
 * a "crs" that is not WGS 84 stops the first pass, the document is read twice more: once to
 * collect the positions and once to replay them transformed.
 */
#include "KxFormatGeoJSON.h"

#include <QCoreApplication>

#include "CrsTransform.h"
#include "GeoJsonCrs.h"
#include "KxError.h"
#include "KxFormatGpx.h"
#include "PositionChecks.h"
#include "ReadWarnings.h"
#include "VectorSink.h"

#include <QCoreApplication>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Collections within collections are legal; a real file never nests them more than a few
// levels deep.
constexpr std::size_t DeepestObjects = 1000;

// Unknown means no "type" has been read yet; Other means a "type" string that is none of the
// GeoJSON names listed below.
enum class TGeoType : std::uint8_t {
    Unknown, Other, FeatureCollection, Feature, Point, MultiPoint, LineString, MultiLineString, Polygon,
    MultiPolygon, GeometryCollection
};

// The match is exact and case-sensitive, so "point" gives Other.
TGeoType TypeOf(std::string_view Name)
{
    static constexpr struct {
        std::string_view Name;
        TGeoType Type;
    } Types[] = {{"FeatureCollection", TGeoType::FeatureCollection},
                 {"Feature", TGeoType::Feature},
                 {"Point", TGeoType::Point},
                 {"MultiPoint", TGeoType::MultiPoint},
                 {"LineString", TGeoType::LineString},
                 {"MultiLineString", TGeoType::MultiLineString},
                 {"Polygon", TGeoType::Polygon},
                 {"MultiPolygon", TGeoType::MultiPolygon},
                 {"GeometryCollection", TGeoType::GeometryCollection}};
    for (const auto &type : Types)
        if (type.Name == Name)
            return type.Type;
    return TGeoType::Other;
}

bool IsGeoJsonType(TGeoType Type)
{
    return Type != TGeoType::Unknown && Type != TGeoType::Other;
}

// Where a geometry's positions lie in its coordinates (the coordinates array itself is
// depth 1) and whether they are markers; 0 for types without coordinates. A track ends
// with the array that holds its positions.
struct TShape {
    int PositionDepth = 0;
    bool Markers = false;
};

// The depth counts the coordinates array as 1. For a Polygon, [[[x,y],...]] puts its rings at
// depth 2 and its positions at depth 3; a Point's position is the coordinates array itself.
TShape ShapeOf(TGeoType Type)
{
    switch (Type) {
    case TGeoType::Point: return {1, true};
    case TGeoType::MultiPoint: return {2, true};
    case TGeoType::LineString: return {2, false};
    case TGeoType::MultiLineString:
    case TGeoType::Polygon: return {3, false};
    case TGeoType::MultiPolygon: return {4, false};
    default: return {};
    }
}

// What the next value of an object is, from the key before it.
enum class TExpect : std::uint8_t {
    Nothing, Type, Features, Geometry, Geometries, Coordinates, Properties, Crs, Name, Title, Time, Times,
    CrsType, CrsProperties, CrsName, CrsCode
};

enum class TRole : std::uint8_t { Geo, Features, Geometries, Coordinates, Properties, Times, Crs, CrsProperties };

// Expect is used only in Geo, Properties, Crs and CrsProperties frames, where each key sets it for
// the value that follows.
struct TFrame {
    TRole Role;
    TExpect Expect = TExpect::Nothing;
};

struct TPosition {
    double Values[3] = {0, 0, 0};
    // Counts every number in the array, even though only the first three are stored, so [x,y,z,m]
    // has Count 4.
    int Count = 0;
};

// A position, or the end of an array that holds no numbers, of coordinates read before
// their geometry's type.
struct TBuffered {
    TPosition Position;
    int Depth = 0;
    bool IsPosition = false;
};

// A GeoJSON object: a collection, a feature or a geometry. A feature (and the document's
// root) owns the records its geometries make and names them when it closes, whatever the
// order of its members.
struct TGeo {
    TGeoType Type = TGeoType::Unknown;
    bool Owner = false;
    // Index in FGeos of the owner that was current before this one; restored when this one closes.
    std::ptrdiff_t PreviousOwner = -1;
    std::vector<TBuffered> Buffered;

    // Sizes of the sink when this owner opened, so every record from these indices on was made
    // inside it.
    std::size_t FirstMarker = 0;
    std::size_t FirstVector = 0;
    std::size_t MarkerPositions = 0; // positions seen, skipped ones included
    std::size_t VectorPositions = 0;
    std::vector<std::size_t> SkippedMarkers; // which of those positions were skipped
    std::vector<std::size_t> SkippedVectors;
    std::optional<QString> Name;
    std::optional<QString> Title;
    std::optional<double> Time;
    std::vector<double> Times;
};

// A document in another coordinate system is read three times: once until its "crs"
// names the system, once to collect every position (making nothing), and once more with
// the positions, transformed as one array, taking their places in order.
struct TPositionFeed {
    // False while positions are collected and nothing is made; true while the transformed
    // positions are handed out, with Next as the index of the next one.
    bool Replay = false;
    std::vector<double> X;
    std::vector<double> Y;
    std::size_t Next = 0;
};

class TGeoJsonHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TGeoJsonHandler> {
public:
    TGeoJsonHandler(TVectorSink &Layer, TPositionFeed *Feed) : FLayer(Layer), FFeed(Feed) {}

    // Inside a times array, a null or boolean still takes its position's place, as time 0.
    bool Null() { return Scalar(); }
    bool Bool(bool) { return Scalar(); }
    bool Int(int Value) { return Number(Value); }
    bool Uint(unsigned Value) { return Number(Value); }
    // 64-bit integers become doubles like every other number.
    bool Int64(std::int64_t Value) { return Number(static_cast<double>(Value)); }
    bool Uint64(std::uint64_t Value) { return Number(static_cast<double>(Value)); }
    bool Double(double Value) { return Number(Value); }
    bool String(const char *Text, rapidjson::SizeType Length, bool);
    bool StartObject();
    bool Key(const char *Text, rapidjson::SizeType Length, bool);
    bool EndObject(rapidjson::SizeType);
    bool StartArray();
    bool EndArray(rapidjson::SizeType);

    // Closes what a document cut short left open, so its features still name their markers.
    void Finish();
    TGeoType RootType() const { return FRootType; }
    const std::optional<QString> &Refusal() const { return FRefusal; }
    // The first "crs" met that is not WGS 84, which stopped the read.
    const std::optional<TGeoJsonCrs> &OtherCrs() const { return FOtherCrs; }

private:
    bool InCoordinates() const { return !FFrames.empty() && FFrames.back().Role == TRole::Coordinates; }
    bool InTimes() const;
    TExpect TakeExpect();
    bool Scalar();
    bool Number(double Value);
    bool PushGeo(bool Owner);
    void PopGeo();
    void SetType(TGeo &Geo, TGeoType Type);
    void PositionEnds();
    void ArrayEnds(int Depth);
    void Apply(const TGeo &Geo, const TBuffered &Event);
    void BeginGeometry(const TGeo &Geo);
    void ApplyOwner(const TGeo &Geo);
    bool CheckCrs();

    TVectorSink &FLayer;
    // A handler method that returns false stops the rapidjson parse.
    std::vector<TFrame> FFrames;
    std::vector<TGeo> FGeos; // the Geo frames of FFrames, in the same order
    // Index in FGeos of the current owner, or -1 when there is none.
    std::ptrdiff_t FOwner = -1;
    std::size_t FSkip = 0; // depth inside a value the reader ignores
    bool FRootSeen = false;
    TGeoType FRootType = TGeoType::Unknown;
    // How deep the current array lies inside the coordinates; 1 is the coordinates array itself.
    int FCoordDepth = 0;
    TPosition FPosition; // the numbers of the innermost coordinates array
    int FTimesDepth = 0;
    TGeoJsonCrs FCrs;
    std::optional<QString> FRefusal;
    TPositionFeed *FFeed;
    std::optional<TGeoJsonCrs> FOtherCrs;
};

// For object roles the expectation is taken once and cleared, so only the value right after a key
// uses it. For array roles it is left alone, because each element's meaning comes from the role.
TExpect TGeoJsonHandler::TakeExpect()
{
    if (FFrames.empty())
        return TExpect::Nothing;
    TFrame &top = FFrames.back();
    switch (top.Role) {
    case TRole::Features:
    case TRole::Geometries:
    case TRole::Times:
    case TRole::Coordinates: return TExpect::Nothing; // elements are told apart by their role
    default: return std::exchange(top.Expect, TExpect::Nothing);
    }
}

// A time that is not a text (null for a point without one) still takes its position's place.
bool TGeoJsonHandler::InTimes() const
{
    return !FFrames.empty() && FFrames.back().Role == TRole::Times;
}

bool TGeoJsonHandler::Scalar()
{
    // Nulls and booleans inside coordinates are ignored and are not counted as numbers.
    if (FSkip > 0 || InCoordinates())
        return true;
    if (InTimes())
        FGeos.back().Times.push_back(0);
    else
        TakeExpect();
    return true;
}

bool TGeoJsonHandler::Number(double Value)
{
    if (FSkip > 0)
        return true;
    if (InCoordinates()) {
        // The fourth and later numbers are counted but not stored.
        if (FPosition.Count < 3)
            FPosition.Values[FPosition.Count] = Value;
        ++FPosition.Count;
        return true;
    }
    if (InTimes())
        return Scalar();
    // A code beyond any integer a long long holds names no system anyway.
    if (TakeExpect() == TExpect::CrsCode)
        FCrs.Code = std::fabs(Value) < 1e15 ? std::to_string(std::llround(Value)) : std::string("?");
    return true;
}

bool TGeoJsonHandler::String(const char *Text, rapidjson::SizeType Length, bool)
{
    if (FSkip > 0 || InCoordinates())
        return true;
    const std::string_view text(Text, Length);
    if (InTimes()) {
        FGeos.back().Times.push_back(TKxFormatGpx::IsoTextToDateTime(text));
        return true;
    }
    switch (TakeExpect()) {
    // A Type expectation arises only in a Geo frame, and Name, Title and Time only in a Properties
    // frame pushed directly over its object's Geo frame. In both cases FGeos.back() is the object
    // the key belongs to.
    case TExpect::Type: SetType(FGeos.back(), TypeOf(text)); break;
    case TExpect::Name: FGeos.back().Name = QString::fromUtf8(Text, static_cast<qsizetype>(Length)); break;
    case TExpect::Title: FGeos.back().Title = QString::fromUtf8(Text, static_cast<qsizetype>(Length)); break;
    case TExpect::Time: FGeos.back().Time = TKxFormatGpx::IsoTextToDateTime(text); break;
    case TExpect::CrsType: FCrs.Type.assign(text); break;
    case TExpect::CrsName: FCrs.Name.assign(text); break;
    case TExpect::CrsCode: FCrs.Code.assign(text); break;
    default: break;
    }
    return true;
}

bool TGeoJsonHandler::StartObject()
{
    // Objects inside coordinates or inside an ignored value are skipped whole.
    if (FSkip > 0 || InCoordinates()) {
        ++FSkip;
        return true;
    }
    if (FFrames.empty()) {
        // Only the first top-level object is read; another one is skipped.
        if (std::exchange(FRootSeen, true)) {
            ++FSkip;
            return true;
        }
        return PushGeo(true);
    }
    const TRole role = FFrames.back().Role;
    // Features own their records; a feature nested in another (no real file has one)
    // leaves them to the outer one, so each record is named once.
    if (role == TRole::Features)
        return PushGeo(FOwner <= 0);
    if (role == TRole::Geometries)
        return PushGeo(false);
    switch (TakeExpect()) {
    // Geometries never own records; the records they make fall to the enclosing owner.
    case TExpect::Geometry: return PushGeo(false);
    case TExpect::Properties: FFrames.push_back({TRole::Properties}); break;
    case TExpect::Crs:
        // Reset so that fields of an earlier "crs" do not carry over into this one.
        FCrs = {};
        FFrames.push_back({TRole::Crs});
        break;
    case TExpect::CrsProperties: FFrames.push_back({TRole::CrsProperties}); break;
    // An object under any other key is skipped whole.
    default: ++FSkip; break;
    }
    return true;
}

bool TGeoJsonHandler::Key(const char *Text, rapidjson::SizeType Length, bool)
{
    if (FSkip > 0 || FFrames.empty())
        return true;
    const std::string_view key(Text, Length);
    TFrame &top = FFrames.back();
    switch (top.Role) {
    case TRole::Geo:
        // Keys are matched case-sensitively, and any other key makes its value ignored.
        top.Expect = key == "type"          ? TExpect::Type
                     : key == "coordinates" ? TExpect::Coordinates
                     : key == "features"    ? TExpect::Features
                     : key == "geometry"    ? TExpect::Geometry
                     : key == "geometries"  ? TExpect::Geometries
                     : key == "properties"  ? TExpect::Properties
                     : key == "crs"         ? TExpect::Crs
                                            : TExpect::Nothing;
        break;
    case TRole::Properties:
        top.Expect = key == "name"                          ? TExpect::Name
                     : key == "title"                       ? TExpect::Title
                     : key == "time"                        ? TExpect::Time
                     : key == "times" || key == "coordTimes" ? TExpect::Times
                                                            : TExpect::Nothing;
        break;
    case TRole::Crs:
        top.Expect = key == "type" ? TExpect::CrsType : key == "properties" ? TExpect::CrsProperties : TExpect::Nothing;
        break;
    case TRole::CrsProperties:
        // "name" and "href" both identify the system by name.
        top.Expect = key == "name" || key == "href" ? TExpect::CrsName
                     : key == "code"                 ? TExpect::CrsCode
                                                     : TExpect::Nothing;
        break;
    default: break;
    }
    return true;
}

bool TGeoJsonHandler::EndObject(rapidjson::SizeType)
{
    if (FSkip > 0) {
        --FSkip;
        return true;
    }
    // An object that was not skipped always pushed its own frame, so the top frame is that
    // object's frame. Closing a "crs" can return false and end the parse.
    const TRole role = FFrames.back().Role;
    FFrames.pop_back();
    if (role == TRole::Geo)
        PopGeo();
    else if (role == TRole::Crs)
        return CheckCrs();
    return true;
}

bool TGeoJsonHandler::StartArray()
{
    if (FSkip > 0) {
        ++FSkip;
        return true;
    }
    if (InCoordinates()) {
        // A nested array starts a new, possibly position, array.
        ++FCoordDepth;
        FPosition = {};
        return true;
    }
    if (InTimes()) {
        // Nested time arrays, for example one per line of a MultiLineString, are flattened into
        // one list.
        ++FTimesDepth;
        return true;
    }
    switch (TakeExpect()) {
    case TExpect::Features: FFrames.push_back({TRole::Features}); break;
    case TExpect::Geometries: FFrames.push_back({TRole::Geometries}); break;
    case TExpect::Times:
        FFrames.push_back({TRole::Times});
        FTimesDepth = 1;
        // A later "times" key replaces times read earlier.
        FGeos.back().Times.clear();
        break;
    case TExpect::Coordinates:
        FFrames.push_back({TRole::Coordinates});
        FCoordDepth = 1;
        FPosition = {};
        // With the type already known, a track geometry ends the previous track now; otherwise
        // SetType does this once the type arrives.
        if (FGeos.back().Type != TGeoType::Unknown)
            BeginGeometry(FGeos.back());
        break;
    // Arrays under any other key are skipped whole.
    default: ++FSkip; break;
    }
    return true;
}

bool TGeoJsonHandler::EndArray(rapidjson::SizeType)
{
    if (FSkip > 0) {
        --FSkip;
        return true;
    }
    const TRole role = FFrames.back().Role;
    if (role == TRole::Coordinates) {
        // An array with at least two numbers is a position; any other array is the end of an
        // enclosing array. For LineString [[1,2],[3,4]], the inner arrays end as positions at
        // depth 2 and the outer one as ArrayEnds(1), which closes the track.
        if (FPosition.Count >= 2)
            PositionEnds();
        else
            ArrayEnds(FCoordDepth);
        FPosition = {};
        // Only the end of the coordinates array itself pops the frame.
        if (--FCoordDepth > 0)
            return true;
    } else if (role == TRole::Times && --FTimesDepth > 0) {
        return true;
    }
    FFrames.pop_back();
    return true;
}

bool TGeoJsonHandler::PushGeo(bool Owner)
{
    // Returning false stops the parse, and ParseGeoJSON then refuses the file with this message.
    if (FGeos.size() >= DeepestObjects) {
        FRefusal = QCoreApplication::translate("FileReaders", "The GeoJSON file nests its objects too deep to be read.");
        return false;
    }
    FFrames.push_back({TRole::Geo});
    TGeo &geo = FGeos.emplace_back();
    geo.Owner = Owner;
    if (Owner) {
        geo.PreviousOwner = FOwner;
        geo.FirstMarker = FLayer.Markers().size();
        geo.FirstVector = FLayer.Vectors().size();
        FOwner = static_cast<std::ptrdiff_t>(FGeos.size() - 1);
    }
    return true;
}

void TGeoJsonHandler::PopGeo()
{
    TGeo &geo = FGeos.back();
    // A root type set by SetType is confirmed here when the root closes.
    if (FGeos.size() == 1)
        FRootType = geo.Type;
    if (geo.Owner) {
        ApplyOwner(geo);
        FOwner = geo.PreviousOwner;
    }
    FGeos.pop_back();
}

// Coordinates written before the type wait for it.
void TGeoJsonHandler::SetType(TGeo &Geo, TGeoType Type)
{
    Geo.Type = Type;
    if (FGeos.size() == 1)
        FRootType = Type;
    // Buffered events are replayed in their original order, then the track is closed and the
    // buffer's memory is released.
    if (Geo.Buffered.empty())
        return;
    BeginGeometry(Geo);
    for (const TBuffered &event : Geo.Buffered)
        Apply(Geo, event);
    FLayer.VectorsEndPreviousTrack();
    std::vector<TBuffered>().swap(Geo.Buffered);
}

void TGeoJsonHandler::PositionEnds()
{
    // Collecting pass: only x and y are kept, and no record is made.
    if (FFeed != nullptr && !FFeed->Replay) {
        FFeed->X.push_back(FPosition.Values[0]);
        FFeed->Y.push_back(FPosition.Values[1]);
        return;
    }
    // The nth position read takes the nth transformed x and y, because the replay reads the same
    // bytes in the same order. When the feed runs short, the raw values stay.
    if (FFeed != nullptr && FFeed->Next < FFeed->X.size()) {
        FPosition.Values[0] = FFeed->X[FFeed->Next];
        FPosition.Values[1] = FFeed->Y[FFeed->Next++];
    }
    TGeo &geo = FGeos.back();
    const TBuffered event{FPosition, FCoordDepth, true};
    // The type is not yet known, so the event waits in the buffer for SetType.
    if (geo.Type == TGeoType::Unknown)
        geo.Buffered.push_back(event);
    else
        Apply(geo, event);
}

void TGeoJsonHandler::ArrayEnds(int Depth)
{
    TGeo &geo = FGeos.back();
    const TBuffered event{{}, Depth, false};
    if (geo.Type == TGeoType::Unknown)
        geo.Buffered.push_back(event);
    else
        Apply(geo, event);
}

void TGeoJsonHandler::BeginGeometry(const TGeo &Geo)
{
    // Markers never start a track; any other shape ends the track before it.
    if (!ShapeOf(Geo.Type).Markers)
        FLayer.VectorsEndPreviousTrack();
}

void TGeoJsonHandler::Apply(const TGeo &Geo, const TBuffered &Event)
{
    const TShape shape = ShapeOf(Geo.Type);
    // Feature, FeatureCollection, GeometryCollection and Other types ignore any coordinates.
    if (shape.PositionDepth == 0)
        return;
    if (!Event.IsPosition) {
        // The end of an array one level above the positions closes a track. That is the whole
        // LineString, each line or ring of a MultiLineString or Polygon, and each ring of a
        // MultiPolygon.
        if (!shape.Markers && Event.Depth == shape.PositionDepth - 1)
            FLayer.VectorsEndPreviousTrack();
        return;
    }
    // Positions at any other depth, such as arrays nested inside a Point, make nothing.
    if (Event.Depth != shape.PositionDepth)
        return;
    const double *v = Event.Position.Values;
    const bool kept = IsOnGlobe(v[0], v[1]);
    TGeo *owner = FOwner >= 0 ? &FGeos[static_cast<std::size_t>(FOwner)] : nullptr;
    if (owner != nullptr) {
        // The owner counts every position, keeping the indices of those off the globe, so that
        // times still line up with the records that were made.
        std::size_t &seen = shape.Markers ? owner->MarkerPositions : owner->VectorPositions;
        if (!kept)
            (shape.Markers ? owner->SkippedMarkers : owner->SkippedVectors).push_back(seen);
        ++seen;
    }
    if (!kept)
        return;
    TMapPointRecord &record = shape.Markers
        ? static_cast<TMapPointRecord &>(FLayer.NewMarker(static_cast<float>(v[0]), static_cast<float>(v[1])))
        : FLayer.NewVector(static_cast<float>(v[0]), static_cast<float>(v[1]), false);
    // A third number is the elevation, kept only when it is storable.
    if (Event.Position.Count >= 3 && IsStorableElevation(v[2]))
        record.Ele = static_cast<float>(v[2]);
}

// Times go one per position to the feature's track points, or to its markers when it
// made no track point; a skipped position takes its time along.
template <typename TRecords>
void ApplyTimes(const TRecords &Records, std::size_t First, std::size_t Positions,
                const std::vector<std::size_t> &Skipped, const std::vector<double> &Times)
{
    // Example: with 4 positions, Skipped {1} and times t0..t3, the records First, First+1 and
    // First+2 get t0, t2 and t3.
    std::size_t record = First;
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < Positions && i < Times.size(); ++i) {
        if (skipped < Skipped.size() && Skipped[skipped] == i) {
            ++skipped;
            continue;
        }
        // Stops quietly when there are fewer records than unskipped positions.
        if (record >= Records.size())
            return;
        Records[record++]->Time = Times[i];
    }
}

void TGeoJsonHandler::ApplyOwner(const TGeo &Geo)
{
    const auto &markers = FLayer.Markers();
    // "name" wins over "title".
    const std::optional<QString> &name = Geo.Name ? Geo.Name : Geo.Title;
    if (name || Geo.Time)
        for (std::size_t i = Geo.FirstMarker; i < markers.size(); ++i) {
            if (name)
                markers[i]->Name = *name;
            if (Geo.Time)
                markers[i]->Time = *Geo.Time;
        }
    if (Geo.Times.empty())
        return;
    // When the owner has any track positions, times go to its track points only.
    if (Geo.VectorPositions > 0)
        ApplyTimes(FLayer.Vectors(), Geo.FirstVector, Geo.VectorPositions, Geo.SkippedVectors, Geo.Times);
    else
        ApplyTimes(markers, Geo.FirstMarker, Geo.MarkerPositions, Geo.SkippedMarkers, Geo.Times);
}

bool TGeoJsonHandler::CheckCrs()
{
    // Passes that use a feed accept any system. Otherwise a system other than WGS 84 is recorded
    // and the parse stops.
    if (FFeed != nullptr || IsWgs84Crs(FCrs))
        return true;
    FOtherCrs = FCrs;
    return false;
}

void TGeoJsonHandler::Finish()
{
    // Pops the frames a cut-short document left open, so open owners still name their records.
    // Coordinates still waiting for a type stay unapplied.
    while (!FFrames.empty()) {
        const TRole role = FFrames.back().Role;
        FFrames.pop_back();
        if (role == TRole::Geo)
            PopGeo();
    }
}

} // namespace

namespace {

struct TPass {
    rapidjson::ParseResult Result;
    TGeoType RootType = TGeoType::Unknown;
    std::optional<QString> Refusal;
    std::optional<TGeoJsonCrs> OtherCrs;
};

TPass ReadPass(const char *Begin, std::size_t Size, TVectorSink &Layer, TPositionFeed *Feed)
{
    TGeoJsonHandler handler(Layer, Feed);
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(Begin, Size);
    TPass pass;
    // Iterative parsing keeps rapidjson from recursing on deeply nested arrays.
    pass.Result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    // Runs even after a parse error, so a partial read still gets its names.
    handler.Finish();
    pass.RootType = handler.RootType();
    pass.Refusal = handler.Refusal();
    pass.OtherCrs = handler.OtherCrs();
    return pass;
}

[[noreturn]] void Refuse(TVectorSink &Layer, const QString &Message)
{
    // Positions in another system drawn as degrees would be nonsense, not a partial read.
    Layer.ClearVectors();
    Layer.ClearMarkers();
    throw EKxError(Message);
}

// Many positions go through a grid of samples over their box (see TCrsTransform).
void ApproximateLargeArrays(TCrsTransform &Transform, const std::vector<double> &X, const std::vector<double> &Y)
{
    // Fewer than 60000 positions are transformed one by one.
    if (X.size() < 60000)
        return;
    // Holds min x, min y, max x and max y; non-finite positions do not widen it.
    double box[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < X.size(); ++i)
        if (std::isfinite(X[i]) && std::isfinite(Y[i])) {
            box[0] = std::min(box[0], X[i]);
            box[1] = std::min(box[1], Y[i]);
            box[2] = std::max(box[2], X[i]);
            box[3] = std::max(box[3], Y[i]);
        }
    Transform.ApproximateOver(box[0], box[1], box[2], box[3]);
}

// The document again, its positions transformed from Crs to WGS 84 as one array.
TPass ReadInOtherSystem(const char *Begin, std::size_t Size, const TGeoJsonCrs &Crs, TVectorSink &Layer)
{
    const std::string definition = CrsDefinition(Crs);
    // An empty definition means the system cannot be built, so the file is refused.
    if (definition.empty())
        Refuse(Layer, CrsRefusal(Crs, QCoreApplication::translate("FileReaders", "no registry of systems names it")));
    std::optional<TCrsTransform> transform;
    try {
        transform.emplace(definition);
    } catch (const EKxError &e) {
        Refuse(Layer, CrsRefusal(Crs, e.Message()));
    }
    // Records from the first pass were made from untransformed positions, up to where "crs"
    // appeared, and are dropped.
    Layer.ClearVectors();
    Layer.ClearMarkers();
    TPositionFeed feed;
    // This pass only fills the feed; its result is not needed.
    ReadPass(Begin, Size, Layer, &feed);
    ApproximateLargeArrays(*transform, feed.X, feed.Y);
    // When no position transforms, the file is refused; a document with no positions at all
    // passes.
    if (transform->ToWgs84(feed.X.data(), feed.Y.data(), feed.X.size()) == 0 && !feed.X.empty())
        Refuse(Layer, CrsRefusal(Crs, transform->FailureReason()));
    feed.Replay = true;
    // Lets a stop request end the read between the two passes.
    Layer.CheckStop();
    return ReadPass(Begin, Size, Layer, &feed);
}

} // namespace

void ParseGeoJSON(const QByteArray &Data, TVectorSink &Layer)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    const char *begin = Data.constData();
    std::size_t size = static_cast<std::size_t>(Data.size());
    // A UTF-8 byte order mark is dropped before parsing.
    if (size >= 3 && std::string_view(begin, 3) == "\xEF\xBB\xBF") {
        begin += 3;
        size -= 3;
    }
    TPass pass = ReadPass(begin, size, Layer, nullptr);
    if (pass.OtherCrs)
        pass = ReadInOtherSystem(begin, size, *pass.OtherCrs, Layer);
    if (pass.Refusal)
        Refuse(Layer, *pass.Refusal);
    const rapidjson::ParseResult &result = pass.Result;
    // An error at or past the last byte means the data ended mid-document. The records are kept,
    // and a warning is given instead of an error.
    const bool cutShort = result.IsError() && result.Offset() >= size;
    if (result.IsError() && !cutShort)
        throw EKxError(QCoreApplication::translate("FileReaders", "The GeoJSON file is damaged: %1 (at byte %2).")
                           .arg(QString::fromLatin1(rapidjson::GetParseError_En(result.Code())))
                           .arg(result.Offset()));
    // A root that is not a GeoJSON object, or whose type is missing or unknown, leaves no records.
    if (!IsGeoJsonType(pass.RootType)) {
        Layer.ClearVectors();
        Layer.ClearMarkers();
        throw EKxError(QCoreApplication::translate("FileReaders", "The file is not GeoJSON: it names no GeoJSON type."));
    }
    // Closes whatever track is still open.
    Layer.VectorsEndPreviousTrack();
    if (cutShort)
        WarnFileEndsEarly(Layer, QStringLiteral("GeoJSON"));
}
