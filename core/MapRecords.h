#pragma once

#include "GeoTypes.h"

#include <QString>

#include "RecordSlab.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>

class TMapVectorLayer;
class TKxDisplayMaps;

// Ordinal values are fixed: they are stored and exchanged as numbers.
enum class TMapLayerType : std::uint8_t { mtlNone = 0, mltVector = 1, mltTile = 2, mtlWMS = 3, mtlMbTiles = 4 };
enum class TMapTileLoadedState : std::uint8_t { mtlsNotLoaded = 0, mtlsCacheBlank = 1, mtlsCache = 2, mtlsOnline = 3 };
enum class TMapPointType : std::uint8_t { mptMarker = 0, mptVectorPoint = 1 };
enum class TMapMoveType : std::uint8_t { mmtMap = 0, mmtMarker = 1, mmtAreaSelect = 2, mmtDrawLine = 3 };
enum class TMapTrackColor : std::uint8_t { mtcAuto = 0, mtcOSM = 1, mtcFixed = 2 };
enum class TMapParseOption : std::uint8_t { mpoDontLocate = 0 };
enum class TKxDisplayMapsOption : std::uint8_t { mpoShowImageBorder = 0 };

// A set of enumeration values, one bit per ordinal.
template <typename E>
class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values)
    {
        for (E v : values)
            Include(v);
    }
    constexpr void Include(E v) { FBits |= Bit(v); }
    constexpr void Exclude(E v) { FBits &= ~Bit(v); }
    constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

private:
    static constexpr std::uint32_t Bit(E v) { return std::uint32_t{1} << static_cast<unsigned>(v); }
    std::uint32_t FBits = 0;
};

using TMapParseOptions = TEnumSet<TMapParseOption>;
using TKxDisplayMapsOptions = TEnumSet<TKxDisplayMapsOption>;

// Key of a tile in a layer's tile set.
struct TMapTileRecord {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    friend bool operator==(const TMapTileRecord &, const TMapTileRecord &) = default;
};

struct TMapTileRecordHash {
    std::size_t operator()(const TMapTileRecord &k) const noexcept
    {
        // Columns and rows stay below 2^24 for every zoom a map shows; mix them so
        // neighbouring tiles spread over the buckets.
        std::uint64_t h = static_cast<std::uint32_t>(k.X);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(k.Y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(k.Z);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Base of every point of a vector layer; the layer owns its points.
class TMapPointRecord {
public:
    explicit TMapPointRecord(TMapPointType typ) : Typ(typ) {}
    virtual ~TMapPointRecord() = default;
    TMapPointRecord(const TMapPointRecord &) = delete;
    TMapPointRecord &operator=(const TMapPointRecord &) = delete;

    // Widest first: the small fields end the class, and a derived class's own small
    // fields fill the padding after them (a track point takes 40 bytes instead of 48).
    TMapVectorLayer *Layer = nullptr; // not owned
    double Time = 0;   // days since 1899-12-30, 0 = none
    TPointF LonLat;
    float Ele = 0;     // metres, 0 = none
    const TMapPointType Typ;
    bool Selected = false;
};

using PMapPointRecord = TMapPointRecord **;

class TMapMarkerRecord : public TMapPointRecord {
public:
    TMapMarkerRecord() : TMapPointRecord(TMapPointType::mptMarker) {}
    QString Name; // empty = no label
};

class TMapVectorRecord : public TMapPointRecord {
public:
    TMapVectorRecord() : TMapPointRecord(TMapPointType::mptVectorPoint) {}
    bool EndOfTrack = false; // the next point starts a new track
    // Set on every point of a track the user hid: it is not drawn, selected or profiled.
    // It fills the padding after EndOfTrack, so a point stays as large as it was.
    bool Hidden = false;

    // Track points live in slabs (defined below, once the class has its size).
    static void *operator new(std::size_t Size);
    static void operator delete(void *Record, std::size_t Size);
};

// Millions of points are held at once: a new field must find room in the padding.
static_assert(sizeof(void *) != 8 || sizeof(TMapVectorRecord) <= 40);

namespace MapRecordsDetail {
inline constexpr std::size_t SlotAlignment = alignof(TMapVectorRecord) > alignof(void *) ? alignof(TMapVectorRecord) : alignof(void *);
inline constexpr std::size_t VectorSlot = (sizeof(TMapVectorRecord) + SlotAlignment - 1) / SlotAlignment * SlotAlignment;
} // namespace MapRecordsDetail

// A derived class of another size uses the ordinary heap; delete passes the size of the
// object's own class, so both sides take the same way. Under AddressSanitizer every record
// comes from the ordinary heap, so a use after free of a point is still caught.
inline void *TMapVectorRecord::operator new(std::size_t Size)
{
    if (Size != sizeof(TMapVectorRecord) || RecordSlabsBypassed)
        return ::operator new(Size);
    return TRecordSlab<MapRecordsDetail::VectorSlot>::Allocate();
}

inline void TMapVectorRecord::operator delete(void *Record, std::size_t Size)
{
    if (Size != sizeof(TMapVectorRecord) || RecordSlabsBypassed)
        ::operator delete(Record);
    else
        TRecordSlab<MapRecordsDetail::VectorSlot>::Free(Record);
}

// A hit rectangle in control pixels for one painted point.
struct TMapClickZone {
    TRectF ZonePx;
    TMapPointRecord *Point = nullptr; // not owned
};

// An OpenStreetMap node: X = longitude, Y = latitude, Z unused (0).
class TMapNode {
public:
    float X = 0;
    float Y = 0;
    float Z = 0;
};

using TOnMapCenterChanged = std::function<void(TKxDisplayMaps *Sender)>;
using TOnMapMouseMove = std::function<void(TKxDisplayMaps *Sender)>;
using TOnMapLayerMarkerPosChanged = std::function<void(TKxDisplayMaps *Sender)>;
using TOnMapChangeNodeProperties = std::function<void(TKxDisplayMaps *Sender, TMapMarkerRecord *Node)>;
