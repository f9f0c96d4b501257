#include "KxFormatPBF.h"

#include "KxError.h"
#include "MapRecords.h"
#include "NodeTable.h"
#include "RecordSlab.h"

#include <QCoreApplication>
#include <QtEndian>

#include <lz4.h>
#include <protozero/iterators.hpp>
#include <protozero/pbf_reader.hpp>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using protozero::pbf_wire_type;

// The format limits a BlobHeader to 64 KiB and an uncompressed blob to 32 MiB; we allow
// twice the latter so that slightly oversized writers still load, but never more.
constexpr std::size_t MaxBlobHeaderSize = 64 * 1024;
constexpr std::int64_t MaxBlobSize = 64 * 1024 * 1024;

[[noreturn]] void Fail(const char *Why)
{
    throw EKxError(QCoreApplication::translate("FileReaders", "The PBF file is damaged: %1.").arg(QLatin1String(Why)));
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

// Room for a blob's uncompressed bytes, kept by a worker from block to block so that its
// pages are faulted in once rather than for every block.
class TBlobBuffer {
public:
    char *Reserve(std::size_t Size)
    {
        if (Size > FCapacity) {
            FBytes.reset();
            FBytes = std::make_unique_for_overwrite<char[]>(Size);
            FCapacity = Size;
        }
        return FBytes.get();
    }

private:
    std::unique_ptr<char[]> FBytes;
    std::size_t FCapacity = 0;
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

// A blob's uncompressed bytes: a view into the file for raw blobs, else into Buffer.
std::string_view LoadBlob(std::string_view Blob, TBlobBuffer &Buffer)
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
        throw EKxError(QCoreApplication::translate("FileReaders", "The PBF file uses a compression that is not supported."));
    if (kind == TCompression::Raw)
        return data;
    if (rawSize <= 0 || rawSize > MaxBlobSize)
        Fail("a block has an invalid uncompressed size");
    const auto size = static_cast<std::size_t>(rawSize);
    char *bytes = Buffer.Reserve(size);
    if (Inflate(kind, data, bytes, size) != size)
        Fail("a block cannot be decompressed");
    return {bytes, size};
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
            throw EKxError(QCoreApplication::translate("FileReaders", "The PBF file needs the feature \"%1\", which is not supported.")
                               .arg(QString::fromUtf8(feature.data(), qsizetype(feature.size()))));
    }
}

struct TNodeEntry {
    std::int64_t Id;
    float Lon;
    float Lat;
};

// What one data block holds that we keep: its nodes, and its ways as runs of node ids.
// Cleared and refilled block after block, so the vectors keep their memory.
struct TDecodedBlock {
    std::vector<TNodeEntry> Nodes;
    std::vector<std::int64_t> Refs;
    std::vector<std::size_t> WayEnds; // one past each way's last entry in Refs
    std::vector<std::string_view> Groups; // the block's groups, while it is decoded

    void clear()
    {
        Nodes.clear();
        Refs.clear();
        WayEnds.clear();
        Groups.clear();
    }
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

// Nodes and dense nodes both give the id as field 1, latitudes as 8 and longitudes as 9:
// the number of the next such field, the others skipped; 0 at the end of the message.
std::uint32_t NextPositionField(protozero::pbf_reader &Reader)
{
    while (Reader.next()) {
        const std::uint32_t tag = Reader.tag();
        if (tag == 1 || tag == 8 || tag == 9)
            return tag;
        Reader.skip();
    }
    return 0;
}

void DecodeDenseNodes(std::string_view Message, const TBlockGeometry &Geo, TDecodedBlock &Out)
{
    TPackedRange ids, lats, lons;
    protozero::pbf_reader reader(Message.data(), Message.size());
    for (std::uint32_t tag; (tag = NextPositionField(reader)) != 0;) {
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
    for (std::uint32_t tag; (tag = NextPositionField(reader)) != 0;) {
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

void DecodePrimitiveBlock(std::string_view Block, TDecodedBlock &Out)
{
    // Granularity and offsets follow the groups in the message, so they are read first.
    TBlockGeometry geo;
    std::vector<std::string_view> &groups = Out.Groups;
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
    for (const std::string_view group : groups)
        DecodeGroup(group, geo, Out);
}

// Runs on a worker thread: reads only the file's bytes, and reports every failure as
// EKxError so that the merge rethrows it in file order.
void DecodeDataBlob(std::string_view Blob, TBlobBuffer &Buffer, TDecodedBlock &Out)
{
    Out.clear();
    try {
        DecodePrimitiveBlock(LoadBlob(Blob, Buffer), Out);
    } catch (const protozero::exception &) {
        Fail("malformed protocol buffer data");
    }
}

// The merger makes a track point for each way reference, and first touches of fresh memory
// are most of what that costs; a worker, idle while the merger works, faults the memory for
// a decoded block's points in beforehand (and for the next block's, to stay ahead).
void PrepareTrackPoints(const TDecodedBlock &Block)
{
    if constexpr (!RecordSlabsBypassed)
        TRecordSlab<MapRecordsDetail::VectorSlot>::Prepare(2 * Block.Refs.size());
}

class TBlockMerger {
public:
    // How many nodes ahead the table is asked for the bucket of a node or reference.
    static constexpr std::size_t PrefetchDistance = 8;

    // The node table starts small and grows with the nodes merged: a guess from the file's
    // size must allow for the densest files, and for most files it would reserve (and
    // clear) many times the memory their nodes need.
    explicit TBlockMerger(TVectorSink &Layer) : FLayer(Layer) {}

    void Add(const TDecodedBlock &Block)
    {
        const std::size_t nodes = Block.Nodes.size();
        for (std::size_t i = 0; i < nodes; ++i) {
            if (i + PrefetchDistance < nodes)
                FNodes.Prefetch(Block.Nodes[i + PrefetchDistance].Id);
            const TNodeEntry &node = Block.Nodes[i];
            if (!FNodes.Insert(node.Id, TPointF{node.Lon, node.Lat}))
                throw EKxError(QCoreApplication::translate("FileReaders", "Duplicates not allowed"));
        }
        FLayer.ReserveVectors(Block.Refs.size());
        // One track per way; references to nodes not in the file are skipped, as in the
        // XML reader.
        const std::size_t refs = Block.Refs.size();
        std::size_t i = 0;
        for (const std::size_t end : Block.WayEnds) {
            for (; i < end; ++i) {
                if (i + PrefetchDistance < refs)
                    FNodes.Prefetch(Block.Refs[i + PrefetchDistance]);
                if (const TPointF *pos = FNodes.Find(Block.Refs[i]))
                    FLayer.NewVector(pos->X, pos->Y, false);
            }
            FLayer.VectorsEndPreviousTrack();
        }
    }

private:
    TVectorSink &FLayer;
    TNodeTable FNodes;
};

// Blocks are decoded by a few long-lived workers but merged strictly in file order, so
// node ids meet the duplicate check and ways find their nodes exactly as in a sequential
// read. Block n is decoded into slot n % slots; a slot is refilled only once the merger
// is done with it, which bounds the memory held at once and lets each slot and each
// worker reuse its buffers instead of faulting fresh pages in for every block.
class TBlockPipeline {
public:
    TBlockPipeline(std::vector<std::string_view> Jobs, std::size_t Workers)
        : FJobs(std::move(Jobs)), FSlots(Workers + 1)
    {
        for (std::size_t i = 0; i < FSlots.size(); ++i)
            FSlots[i].Expected = i;
        try {
            for (std::size_t i = 0; i < std::min(Workers, FJobs.size()); ++i)
                FWorkers.emplace_back([this] { Work(); });
        } catch (...) {
            Stop();
            throw;
        }
    }

    ~TBlockPipeline() { Stop(); }

    TBlockPipeline(const TBlockPipeline &) = delete;
    TBlockPipeline &operator=(const TBlockPipeline &) = delete;

    // Hands each block to Merge in file order; a block's failure is thrown in its turn.
    template <typename TMerge>
    void Run(TMerge &&Merge)
    {
        for (std::size_t job = 0; job < FJobs.size(); ++job) {
            TSlot &slot = FSlots[job % FSlots.size()];
            {
                std::unique_lock lock(FMutex);
                FChanged.wait(lock, [&] { return slot.State == TState::Ready; });
            }
            if (slot.Failure)
                std::rethrow_exception(slot.Failure);
            Merge(std::as_const(slot.Block));
            const std::lock_guard lock(FMutex);
            slot.State = TState::Free;
            slot.Expected = job + FSlots.size();
            FChanged.notify_all();
        }
    }

private:
    enum class TState { Free, Decoding, Ready };

    struct TSlot {
        TDecodedBlock Block;
        std::exception_ptr Failure;
        std::size_t Expected = 0; // the next job this slot takes
        TState State = TState::Free;
    };

    void Work()
    {
        TBlobBuffer buffer;
        std::unique_lock lock(FMutex);
        while (!FStopping && FNextJob < FJobs.size()) {
            const std::size_t job = FNextJob++;
            TSlot &slot = FSlots[job % FSlots.size()];
            FChanged.wait(lock, [&] { return FStopping || (slot.State == TState::Free && slot.Expected == job); });
            if (FStopping)
                return;
            slot.State = TState::Decoding;
            lock.unlock();
            std::exception_ptr failure;
            try {
                DecodeDataBlob(FJobs[job], buffer, slot.Block);
                PrepareTrackPoints(slot.Block);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            slot.Failure = std::move(failure);
            slot.State = TState::Ready;
            FChanged.notify_all();
        }
    }

    void Stop()
    {
        {
            const std::lock_guard lock(FMutex);
            FStopping = true;
            FChanged.notify_all();
        }
        for (std::thread &worker : FWorkers)
            worker.join();
        FWorkers.clear();
    }

    const std::vector<std::string_view> FJobs;
    std::vector<TSlot> FSlots;
    std::vector<std::thread> FWorkers;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::size_t FNextJob = 0;
    bool FStopping = false;
};

void DecodeAndMerge(const std::vector<TBlobRef> &Blobs, TVectorSink &Layer)
{
    std::vector<std::string_view> jobs;
    for (const TBlobRef &blob : Blobs)
        if (blob.Typ == "OSMData")
            jobs.push_back(blob.Blob);
    TBlockMerger merger(Layer);
    TBlockPipeline pipeline(std::move(jobs), std::max(2u, std::thread::hardware_concurrency()));
    pipeline.Run([&merger, &Layer](const TDecodedBlock &Block) {
        Layer.CheckStop();
        merger.Add(Block);
    });
}

void CheckHeader(const std::vector<TBlobRef> &Blobs)
{
    if (Blobs.empty())
        return;
    if (Blobs.front().Typ != "OSMHeader")
        Fail("the file does not start with an OSM header");
    try {
        TBlobBuffer buffer;
        CheckRequiredFeatures(LoadBlob(Blobs.front().Blob, buffer));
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
    DecodeAndMerge(blobs, Layer);
    if (Layer.Vectors().empty())
        Layer.NoteWhyNothing(QCoreApplication::translate("FileReaders", "it has no ways, the only part of OpenStreetMap data shown"));
}
