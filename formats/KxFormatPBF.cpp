#include "KxFormatPBF.h"

#include "KxError.h"
#include "NodeTable.h"

#include <QtEndian>

#include <lz4.h>
#include <protozero/iterators.hpp>
#include <protozero/pbf_reader.hpp>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using protozero::pbf_wire_type;

// The format limits a BlobHeader to 64 KiB and an uncompressed blob to 32 MiB; we allow
// twice the latter so that slightly oversized writers still load, but never more.
constexpr std::size_t MaxBlobHeaderSize = 64 * 1024;
constexpr std::int64_t MaxBlobSize = 64 * 1024 * 1024;

[[noreturn]] void Fail(const char *Why)
{
    throw EKxError(QStringLiteral("The PBF file is damaged: %1.").arg(QLatin1String(Why)));
}

// protozero asserts (and so aborts a debug build) when a field is read with the wrong
// accessor, so every known field's wire type is checked before it is read.
void Expect(const protozero::pbf_reader &Reader, pbf_wire_type Type)
{
    if (Reader.wire_type() != Type)
        Fail("a field has the wrong wire type");
}

std::string_view View(const protozero::data_view &Data)
{
    return {Data.data(), Data.size()};
}

struct TBlobHeader {
    std::string_view Typ;
    std::int64_t DataSize = -1;
};

struct TBlobRef {
    std::string_view Typ;
    std::string_view Blob;
};

TBlobHeader LoadHeader(std::string_view Message)
{
    TBlobHeader header;
    protozero::pbf_reader reader(Message.data(), Message.size());
    while (reader.next()) {
        switch (reader.tag()) {
        case 1:
            Expect(reader, pbf_wire_type::length_delimited);
            header.Typ = View(reader.get_view());
            break;
        case 3:
            Expect(reader, pbf_wire_type::varint);
            header.DataSize = reader.get_int32();
            break;
        default:
            reader.skip();
        }
    }
    if (header.Typ.empty())
        Fail("a block header has no type");
    if (header.DataSize < 0)
        Fail("a block header has no valid size");
    return header;
}

// Cuts the file into its blobs without copying; every length is checked against what is
// left of the file before it is used.
std::vector<TBlobRef> SplitBlobs(std::string_view File)
{
    std::vector<TBlobRef> blobs;
    std::size_t pos = 0;
    while (pos < File.size()) {
        if (File.size() - pos < 4)
            Fail("the file ends inside a block header length");
        const std::size_t headerSize = qFromBigEndian<quint32>(File.data() + pos);
        pos += 4;
        if (headerSize > File.size() - pos)
            Fail("a block header runs past the end of the file");
        if (headerSize > MaxBlobHeaderSize)
            Fail("a block header is too large");
        const TBlobHeader header = LoadHeader(File.substr(pos, headerSize));
        pos += headerSize;
        if (static_cast<std::uint64_t>(header.DataSize) > File.size() - pos)
            Fail("a block runs past the end of the file");
        blobs.push_back({header.Typ, File.substr(pos, static_cast<std::size_t>(header.DataSize))});
        pos += static_cast<std::size_t>(header.DataSize);
    }
    return blobs;
}

enum class TCompression { None, Raw, Zlib, Lz4, Zstd, Unsupported };

// A blob's uncompressed bytes: a view into the file for raw blobs, else its own buffer.
struct TBlobContent {
    std::unique_ptr<char[]> Owned;
    std::string_view Bytes;
};

std::size_t Inflate(TCompression Kind, std::string_view Src, char *Dst, std::size_t DstSize)
{
    switch (Kind) {
    case TCompression::Zlib: {
        uLongf produced = DstSize;
        const int rc = uncompress(reinterpret_cast<Bytef *>(Dst), &produced,
                                  reinterpret_cast<const Bytef *>(Src.data()), Src.size());
        return rc == Z_OK ? produced : 0;
    }
    case TCompression::Lz4: {
        if (Src.size() > INT_MAX)
            return 0;
        const int produced = LZ4_decompress_safe(Src.data(), Dst, static_cast<int>(Src.size()),
                                                 static_cast<int>(DstSize));
        return produced < 0 ? 0 : static_cast<std::size_t>(produced);
    }
    case TCompression::Zstd: {
        const std::size_t produced = ZSTD_decompress(Dst, DstSize, Src.data(), Src.size());
        return ZSTD_isError(produced) ? 0 : produced;
    }
    default:
        return 0;
    }
}

TBlobContent LoadBlob(std::string_view Blob)
{
    TCompression kind = TCompression::None;
    std::string_view data;
    std::int64_t rawSize = -1;
    protozero::pbf_reader reader(Blob.data(), Blob.size());
    while (reader.next()) {
        const std::uint32_t tag = reader.tag();
        if (tag == 2) {
            Expect(reader, pbf_wire_type::varint);
            rawSize = reader.get_int32();
        } else if (tag >= 1 && tag <= 7) {
            Expect(reader, pbf_wire_type::length_delimited);
            data = View(reader.get_view());
            static constexpr TCompression kinds[] = {
                TCompression::Raw, TCompression::None, TCompression::Zlib, TCompression::Unsupported,
                TCompression::Unsupported, TCompression::Lz4, TCompression::Zstd};
            kind = kinds[tag - 1];
        } else {
            reader.skip();
        }
    }
    if (kind == TCompression::None)
        Fail("a block holds no data");
    if (kind == TCompression::Unsupported)
        throw EKxError(QStringLiteral("The PBF file uses a compression that is not supported."));
    if (kind == TCompression::Raw)
        return {nullptr, data};
    if (rawSize <= 0 || rawSize > MaxBlobSize)
        Fail("a block has an invalid uncompressed size");
    const auto size = static_cast<std::size_t>(rawSize);
    TBlobContent content{std::make_unique_for_overwrite<char[]>(size), {}};
    if (Inflate(kind, data, content.Owned.get(), size) != size)
        Fail("a block cannot be decompressed");
    content.Bytes = {content.Owned.get(), size};
    return content;
}

void CheckRequiredFeatures(std::string_view HeaderBlock)
{
    protozero::pbf_reader reader(HeaderBlock.data(), HeaderBlock.size());
    while (reader.next()) {
        if (reader.tag() != 4) {
            reader.skip();
            continue;
        }
        Expect(reader, pbf_wire_type::length_delimited);
        const std::string_view feature = View(reader.get_view());
        if (feature != "OsmSchema-V0.6" && feature != "DenseNodes")
            throw EKxError(QStringLiteral("The PBF file needs the feature \"%1\", which is not supported.")
                               .arg(QString::fromUtf8(feature.data(), qsizetype(feature.size()))));
    }
}

struct TNodeEntry {
    std::int64_t Id;
    float Lon;
    float Lat;
};

// What one data block holds that we keep: its nodes, and its ways as runs of node ids.
struct TDecodedBlock {
    std::vector<TNodeEntry> Nodes;
    std::vector<std::int64_t> Refs;
    std::vector<std::size_t> WayEnds; // one past each way's last entry in Refs
};

struct TBlockGeometry {
    std::int64_t Granularity = 100;
    std::int64_t LatOffset = 0;
    std::int64_t LonOffset = 0;

    // In double, so that no crafted offset or granularity can overflow.
    float Degrees(std::int64_t Offset, std::int64_t Value) const
    {
        return float(1e-9 * (double(Offset) + double(Granularity) * double(Value)));
    }
    TNodeEntry Node(std::int64_t Id, std::int64_t Lat, std::int64_t Lon) const
    {
        return {Id, Degrees(LonOffset, Lon), Degrees(LatOffset, Lat)};
    }
};

using TSvarintIterator = protozero::const_svarint_iterator<std::int64_t>;

struct TPackedRange {
    TSvarintIterator Begin;
    TSvarintIterator End;

    explicit TPackedRange(std::string_view Data = {})
        : Begin(Data.data(), Data.data() + Data.size()),
          End(Data.data() + Data.size(), Data.data() + Data.size())
    {
    }
};

// Delta-coded values are summed in unsigned arithmetic: crafted deltas wrap instead of
// overflowing a signed integer.
std::int64_t AddDelta(std::int64_t Sum, std::int64_t Delta)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(Sum) + static_cast<std::uint64_t>(Delta));
}

void DecodeDenseNodes(std::string_view Message, const TBlockGeometry &Geo, TDecodedBlock &Out)
{
    TPackedRange ids, lats, lons;
    protozero::pbf_reader reader(Message.data(), Message.size());
    while (reader.next()) {
        const std::uint32_t tag = reader.tag();
        if (tag != 1 && tag != 8 && tag != 9) {
            reader.skip();
            continue;
        }
        Expect(reader, pbf_wire_type::length_delimited);
        const TPackedRange range(View(reader.get_view()));
        (tag == 1 ? ids : tag == 8 ? lats : lons) = range;
    }
    std::int64_t id = 0, lat = 0, lon = 0;
    for (; ids.Begin != ids.End; ++ids.Begin, ++lats.Begin, ++lons.Begin) {
        if (lats.Begin == lats.End || lons.Begin == lons.End)
            Fail("dense nodes have fewer positions than ids");
        id = AddDelta(id, *ids.Begin);
        lat = AddDelta(lat, *lats.Begin);
        lon = AddDelta(lon, *lons.Begin);
        Out.Nodes.push_back(Geo.Node(id, lat, lon));
    }
    if (lats.Begin != lats.End || lons.Begin != lons.End)
        Fail("dense nodes have more positions than ids");
}

void DecodeNode(std::string_view Message, const TBlockGeometry &Geo, TDecodedBlock &Out)
{
    std::int64_t id = 0, lat = 0, lon = 0;
    bool hasId = false, hasLat = false, hasLon = false;
    protozero::pbf_reader reader(Message.data(), Message.size());
    while (reader.next()) {
        const std::uint32_t tag = reader.tag();
        if (tag != 1 && tag != 8 && tag != 9) {
            reader.skip();
            continue;
        }
        Expect(reader, pbf_wire_type::varint);
        const std::int64_t value = reader.get_sint64();
        if (tag == 1) {
            id = value;
            hasId = true;
        } else if (tag == 8) {
            lat = value;
            hasLat = true;
        } else {
            lon = value;
            hasLon = true;
        }
    }
    // As the XML reader skips nodes without id, lat or lon.
    if (hasId && hasLat && hasLon)
        Out.Nodes.push_back(Geo.Node(id, lat, lon));
}

void DecodeWay(std::string_view Message, TDecodedBlock &Out)
{
    protozero::pbf_reader reader(Message.data(), Message.size());
    while (reader.next()) {
        if (reader.tag() != 8) {
            reader.skip();
            continue;
        }
        Expect(reader, pbf_wire_type::length_delimited);
        std::int64_t ref = 0;
        for (TPackedRange refs(View(reader.get_view())); refs.Begin != refs.End; ++refs.Begin) {
            ref = AddDelta(ref, *refs.Begin);
            Out.Refs.push_back(ref);
        }
    }
    Out.WayEnds.push_back(Out.Refs.size());
}

void DecodeGroup(std::string_view Message, const TBlockGeometry &Geo, TDecodedBlock &Out)
{
    protozero::pbf_reader reader(Message.data(), Message.size());
    while (reader.next()) {
        const std::uint32_t tag = reader.tag();
        if (tag < 1 || tag > 3) {
            reader.skip(); // relations and changesets
            continue;
        }
        Expect(reader, pbf_wire_type::length_delimited);
        const std::string_view item = View(reader.get_view());
        if (tag == 1)
            DecodeNode(item, Geo, Out);
        else if (tag == 2)
            DecodeDenseNodes(item, Geo, Out);
        else
            DecodeWay(item, Out);
    }
}

TDecodedBlock DecodePrimitiveBlock(std::string_view Block)
{
    // Granularity and offsets follow the groups in the message, so they are read first.
    TBlockGeometry geo;
    std::vector<std::string_view> groups;
    protozero::pbf_reader reader(Block.data(), Block.size());
    while (reader.next()) {
        switch (reader.tag()) {
        case 2:
            Expect(reader, pbf_wire_type::length_delimited);
            groups.push_back(View(reader.get_view()));
            break;
        case 17:
            Expect(reader, pbf_wire_type::varint);
            geo.Granularity = reader.get_int32();
            break;
        case 19:
            Expect(reader, pbf_wire_type::varint);
            geo.LatOffset = reader.get_int64();
            break;
        case 20:
            Expect(reader, pbf_wire_type::varint);
            geo.LonOffset = reader.get_int64();
            break;
        default:
            reader.skip();
        }
    }
    TDecodedBlock out;
    for (const std::string_view group : groups)
        DecodeGroup(group, geo, out);
    return out;
}

// Runs on a worker thread: reads only the file's bytes, and reports every failure as
// EKxError so that the merge rethrows it in file order.
TDecodedBlock DecodeDataBlob(std::string_view Blob)
{
    try {
        const TBlobContent content = LoadBlob(Blob);
        return DecodePrimitiveBlock(content.Bytes);
    } catch (const protozero::exception &) {
        Fail("malformed protocol buffer data");
    }
}

// A file spends at least this many bytes on a node (dense nodes compress to about five);
// a guess that spares the node table most regrowth.
constexpr std::size_t BytesPerNodeGuess = 4;

class TBlockMerger {
public:
    TBlockMerger(TVectorSink &Layer, std::size_t FileSize) : FLayer(Layer), FNodes(FileSize / BytesPerNodeGuess) {}

    void Add(const TDecodedBlock &Block)
    {
        for (const TNodeEntry &node : Block.Nodes)
            if (!FNodes.Insert(node.Id, TPointF{node.Lon, node.Lat}))
                throw EKxError(QStringLiteral("Duplicates not allowed"));
        std::size_t begin = 0;
        for (const std::size_t end : Block.WayEnds) {
            AddWay(Block.Refs.data() + begin, Block.Refs.data() + end);
            begin = end;
        }
    }

private:
    void AddWay(const std::int64_t *Begin, const std::int64_t *End)
    {
        // References to nodes not in the file are skipped, as in the XML reader.
        for (const std::int64_t *ref = Begin; ref != End; ++ref)
            if (const TPointF *pos = FNodes.Find(*ref))
                FLayer.NewVector(pos->X, pos->Y, false);
        FLayer.VectorsEndPreviousTrack();
    }

    TVectorSink &FLayer;
    TNodeTable FNodes;
};

// Blocks are decoded on several threads but merged strictly in file order, so node ids
// meet the duplicate check and ways find their nodes exactly as in a sequential read.
// Only a window of blocks is in flight, which bounds the memory held at once.
void DecodeAndMerge(const std::vector<TBlobRef> &Blobs, std::size_t FileSize, TVectorSink &Layer)
{
    const std::size_t window = std::max(2u, std::thread::hardware_concurrency()) + 1;
    std::deque<std::future<TDecodedBlock>> pending;
    std::size_t next = 0;
    auto launchNextData = [&] {
        for (; next < Blobs.size(); ++next)
            if (Blobs[next].Typ == "OSMData") {
                pending.push_back(std::async(std::launch::async, DecodeDataBlob, Blobs[next].Blob));
                ++next;
                return;
            }
    };
    for (std::size_t i = 0; i < window; ++i)
        launchNextData();
    TBlockMerger merger(Layer, FileSize);
    while (!pending.empty()) {
        const TDecodedBlock block = pending.front().get();
        pending.pop_front();
        launchNextData();
        merger.Add(block);
    }
}

void CheckHeader(const std::vector<TBlobRef> &Blobs)
{
    if (Blobs.empty())
        return;
    if (Blobs.front().Typ != "OSMHeader")
        Fail("the file does not start with an OSM header");
    try {
        const TBlobContent content = LoadBlob(Blobs.front().Blob);
        CheckRequiredFeatures(content.Bytes);
    } catch (const protozero::exception &) {
        Fail("malformed protocol buffer data");
    }
}

} // namespace

void ParsePBF(const QByteArray &Data, TVectorSink &Layer)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    Layer.SetElevationProfile(false);
    Layer.SetOSMStyle(true);
    std::vector<TBlobRef> blobs;
    try {
        blobs = SplitBlobs(std::string_view(Data.constData(), std::size_t(Data.size())));
    } catch (const protozero::exception &) {
        Fail("malformed protocol buffer data");
    }
    CheckHeader(blobs);
    DecodeAndMerge(blobs, std::size_t(Data.size()), Layer);
}
