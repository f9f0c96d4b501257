#include "KxFormatOSM.h"

#include "GeoTypes.h"
#include "KxError.h"
#include "VectorSink.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Real OSM XML spends well over this many bytes per node; a first guess at the table size
// that spares most regrowth without reserving much more than the file needs.
constexpr qsizetype BytesPerNodeGuess = 256;

// Node positions by 64-bit id, open addressing with linear probing: one flat array, so a
// file with millions of nodes costs no allocation per node and a lookup stays constant.
class TNodeTable {
public:
    explicit TNodeTable(std::size_t ExpectedCount) { Rehash(CapacityFor(ExpectedCount)); }

    // False when Id is already in the table.
    bool Insert(std::int64_t Id, TPointF Pos)
    {
        if ((FCount + 1) * 4 > FSlots.size() * 3)
            Rehash(FSlots.size() * 2);
        TSlot &slot = FSlots[Probe(Id)];
        if (slot.Used)
            return false;
        slot = TSlot{Id, Pos, true};
        ++FCount;
        return true;
    }

    const TPointF *Find(std::int64_t Id) const
    {
        const TSlot &slot = FSlots[Probe(Id)];
        return slot.Used ? &slot.Pos : nullptr;
    }

private:
    struct TSlot {
        std::int64_t Id = 0;
        TPointF Pos;
        bool Used = false;
    };

    static std::size_t CapacityFor(std::size_t Count)
    {
        std::size_t capacity = 16;
        while (capacity * 3 < Count * 4)
            capacity *= 2;
        return capacity;
    }

    // Ids are mostly dense runs; mixing spreads them so that runs do not form clusters.
    static std::size_t Hash(std::int64_t Id)
    {
        std::uint64_t h = static_cast<std::uint64_t>(Id);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
    }

    // The slot holding Id, or the free slot where it belongs; the load limit keeps one free.
    std::size_t Probe(std::int64_t Id) const
    {
        const std::size_t mask = FSlots.size() - 1;
        std::size_t i = Hash(Id) & mask;
        while (FSlots[i].Used && FSlots[i].Id != Id)
            i = (i + 1) & mask;
        return i;
    }

    void Rehash(std::size_t Capacity)
    {
        std::vector<TSlot> old(Capacity);
        old.swap(FSlots);
        for (const TSlot &slot : old)
            if (slot.Used)
                FSlots[Probe(slot.Id)] = slot;
    }

    std::vector<TSlot> FSlots;
    std::size_t FCount = 0;
};

// A coordinate beyond the float range would become infinite on the map; it reads as 0,
// like a coordinate that is not a number.
float AttrCoordinate(const TKxFormatOSM &Xml, std::string_view Name)
{
    const double value = Xml.GetAttrAsFloat(Name, 0);
    return std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
}

void AddNode(const TKxFormatOSM &Xml, TNodeTable &Nodes)
{
    if (!Xml.HasAttribute("id") || !Xml.HasAttribute("lat") || !Xml.HasAttribute("lon"))
        return;
    const TPointF pos{AttrCoordinate(Xml, "lon"), AttrCoordinate(Xml, "lat")};
    if (!Nodes.Insert(Xml.GetAttrAsInt64("id", 0), pos))
        throw EKxError(QStringLiteral("Duplicates not allowed"));
}

void AddWayPoint(const TKxFormatOSM &Xml, const TNodeTable &Nodes, TVectorSink &Layer)
{
    if (!Xml.HasAttribute("ref"))
        return;
    if (const TPointF *pos = Nodes.Find(Xml.GetAttrAsInt64("ref", 0)))
        Layer.NewVector(pos->X, pos->Y, false);
}

} // namespace

void ParseOSM(const QByteArray &Data, TVectorSink &Layer)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    Layer.SetElevationProfile(false);
    Layer.SetOSMStyle(true);

    TKxFormatOSM xml;
    xml.SetStream(Data);
    TNodeTable nodes(static_cast<std::size_t>(Data.size() / BytesPerNodeGuess));

    std::string_view tag;
    while (xml.GetTag(tag)) {
        if (tag == "NODE")
            AddNode(xml, nodes);
        else if (tag == "WAY")
            Layer.VectorsEndPreviousTrack();
        else if (tag == "ND")
            AddWayPoint(xml, nodes, Layer);
    }
}
