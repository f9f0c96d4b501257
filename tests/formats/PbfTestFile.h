/*
 * Builds OSM PBF byte streams from plain node and way lists, so a reader test can state its input
 * exactly. DataFrame is the usual entry point. It turns nodes into a dense or plain node group and
 * ways into a way group, then wraps them in a data block with a string table and any non-default
 * layout. That block goes into a raw or compressed blob, and the blob into a frame with a
 * length-prefixed header. HeaderFrame builds the OSMHeader frame from feature strings, and Bytes
 * hands the result to Qt-based readers.
 */
#pragma once

// A small writer of OSM PBF files, so that each test shows the bytes it feeds.

#include <QByteArray>

#include <lz4.h>
#include <protozero/pbf_writer.hpp>
#include <zlib.h>
#include <zstd.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace PbfTestFile {

enum class Packing { Raw, Zlib, Lz4, Zstd };

struct Node {
    std::int64_t Id;
    double Lon;
    double Lat;
};

// Blob calls this only for the three packed forms. Each branch sizes the output to the library's
// worst-case bound, compresses, then shrinks the string to the length actually written. zstd runs
// at level 1.
inline std::string Compress(Packing How, const std::string &Data)
{
    std::string out;
    if (How == Packing::Zlib) {
        uLongf size = compressBound(Data.size());
        out.resize(size);
        compress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(Data.data()),
                 Data.size());
        out.resize(size);
    } else if (How == Packing::Lz4) {
        out.resize(std::size_t(LZ4_compressBound(int(Data.size()))));
        out.resize(std::size_t(LZ4_compress_default(Data.data(), out.data(), int(Data.size()), int(out.size()))));
    } else {
        out.resize(ZSTD_compressBound(Data.size()));
        out.resize(ZSTD_compress(out.data(), out.size(), Data.data(), Data.size(), 1));
    }
    return out;
}

// Raw data goes in field 1 alone. Packed data goes with field 2, which holds the unpacked length,
// and the packed bytes go in the field Packing selects: 3 for zlib, 6 for LZ4, 7 for zstd.
inline std::string Blob(const std::string &Data, Packing How = Packing::Raw)
{
    std::string blob;
    protozero::pbf_writer writer(blob);
    if (How == Packing::Raw) {
        writer.add_bytes(1, Data);
        return blob;
    }
    writer.add_int32(2, std::int32_t(Data.size()));
    const int field = How == Packing::Zlib ? 3 : How == Packing::Lz4 ? 6 : 7;
    writer.add_bytes(protozero::pbf_tag_type(field), Compress(How, Data));
    return blob;
}

// The frame is a four-byte big-endian length of the header, then the header (type string and blob
// size), then the blob. For example, a 13-byte header is prefixed by the bytes 00 00 00 0D.
inline std::string Frame(const std::string &Type, const std::string &BlobBytes)
{
    std::string header;
    protozero::pbf_writer writer(header);
    writer.add_string(1, Type);
    writer.add_int32(3, std::int32_t(BlobBytes.size()));
    const auto n = std::uint32_t(header.size());
    const char length[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return std::string(length, 4) + header + BlobBytes;
}

// Each feature becomes its own field-4 string, in the order given; an empty list writes none.
inline std::string HeaderFrame(std::vector<std::string> Features = {"OsmSchema-V0.6", "DenseNodes"})
{
    std::string block;
    protozero::pbf_writer writer(block);
    for (const std::string &feature : Features)
        writer.add_string(4, feature);
    writer.add_string(16, "test");
    return Frame("OSMHeader", Blob(block));
}

// Positions in units of Granularity nanodegrees, less the offsets.
inline std::int64_t Units(double Degrees, std::int64_t Offset, int Granularity)
{
    // For example, 48.1486° with offset 0 and granularity 100 gives llround(48148600000 / 100) =
    // 481486000. Rounding rather than truncating keeps floating error from costing a unit.
    return std::llround((Degrees * 1e9 - double(Offset)) / Granularity);
}

// The defaults match what DataBlock leaves unwritten, so a default layout yields a block without
// layout fields. Dense chooses between the packed and the per-node group form.
struct BlockLayout {
    int Granularity = 100;
    std::int64_t LatOffset = 0;
    std::int64_t LonOffset = 0;
    bool Dense = true;
};

inline std::string NodesGroup(const std::vector<Node> &Nodes, const BlockLayout &L)
{
    std::string group;
    protozero::pbf_writer writer(group);
    // Plain form: one nested message per node, each holding its id and its absolute latitude and
    // longitude units.
    if (!L.Dense) {
        for (const Node &n : Nodes) {
            protozero::pbf_writer node(writer, 1);
            node.add_sint64(1, n.Id);
            node.add_sint64(8, Units(n.Lat, L.LatOffset, L.Granularity));
            node.add_sint64(9, Units(n.Lon, L.LonOffset, L.Granularity));
        }
        return group;
    }
    // Dense form: every column is delta-coded against the previous node, starting from zero, so
    // ids 10, 12, 11 are stored as 10, 2, -1.
    std::vector<std::int64_t> ids, lats, lons;
    std::int64_t id = 0, lat = 0, lon = 0;
    for (const Node &n : Nodes) {
        ids.push_back(n.Id - id);
        lats.push_back(Units(n.Lat, L.LatOffset, L.Granularity) - lat);
        lons.push_back(Units(n.Lon, L.LonOffset, L.Granularity) - lon);
        id = n.Id;
        lat = Units(n.Lat, L.LatOffset, L.Granularity);
        lon = Units(n.Lon, L.LonOffset, L.Granularity);
    }
    protozero::pbf_writer dense(writer, 2);
    dense.add_packed_sint64(1, ids.begin(), ids.end());
    dense.add_packed_sint64(8, lats.begin(), lats.end());
    dense.add_packed_sint64(9, lons.begin(), lons.end());
    return group;
}

// Way ids count up from 101 in list order. Node references are delta-coded within each way and
// restart from zero for every way, so refs 5, 7, 6 become 5, 2, -1.
inline std::string WaysGroup(const std::vector<std::vector<std::int64_t>> &Ways)
{
    std::string group;
    protozero::pbf_writer writer(group);
    std::int64_t wayId = 100;
    for (const auto &refs : Ways) {
        std::vector<std::int64_t> deltas;
        std::int64_t previous = 0;
        for (const std::int64_t ref : refs) {
            deltas.push_back(ref - previous);
            previous = ref;
        }
        protozero::pbf_writer way(writer, 3);
        way.add_int64(1, ++wayId);
        way.add_packed_sint64(8, deltas.begin(), deltas.end());
    }
    return group;
}

// Groups given as raw PrimitiveGroup messages; layout fields written after them, as real
// writers do.
inline std::string DataBlock(const std::vector<std::string> &Groups, const BlockLayout &L = {})
{
    std::string block;
    protozero::pbf_writer writer(block);
    {
        protozero::pbf_writer strings(writer, 1);
        strings.add_string(1, "");
    }
    for (const std::string &group : Groups)
        writer.add_message(2, group);
    // Layout fields are written only when they differ from the defaults, so a reader must fall
    // back to those defaults when they are absent.
    if (L.Granularity != 100)
        writer.add_int32(17, L.Granularity);
    if (L.LatOffset != 0)
        writer.add_int64(19, L.LatOffset);
    if (L.LonOffset != 0)
        writer.add_int64(20, L.LonOffset);
    return block;
}

inline std::string DataFrame(const std::vector<Node> &Nodes, const std::vector<std::vector<std::int64_t>> &Ways,
                      const BlockLayout &L = {}, Packing How = Packing::Raw)
{
    // An empty node or way list adds no group, so a frame with neither holds only the string
    // table.
    std::vector<std::string> groups;
    if (!Nodes.empty())
        groups.push_back(NodesGroup(Nodes, L));
    if (!Ways.empty())
        groups.push_back(WaysGroup(Ways));
    return Frame("OSMData", Blob(DataBlock(groups, L), How));
}

// The length is passed explicitly, so embedded zero bytes are copied too.
inline QByteArray Bytes(const std::string &S)
{
    return QByteArray(S.data(), qsizetype(S.size()));
}

} // namespace PbfTestFile
