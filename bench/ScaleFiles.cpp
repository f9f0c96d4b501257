/*
 * Writes two large inputs whose contents are the same on every run, since every place, heading and
 * height comes from Mix of a fixed index: a folder of GPX rides and one OSM PBF file of a
 * country's streets. Each ride is a random walk from near a home point, one point every 5 seconds,
 * with its time turned into a civil date. The PBF is an OSMHeader blob, then dense node blocks,
 * then way blocks, at most 8000 entities per block. Node and way blocks share one TCountryLayout,
 * so each way's references name exactly the nodes laid along it. WriteScaleFiles runs both writers
 * and prints how each went.
 */
#include "ScaleFiles.h"

#include "BenchSmoke.h"

#include <QDir>
#include <QtEndian>

#include <protozero/pbf_writer.hpp>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct TFileCloser {
    // The unique_ptr calls this only for a non-null pointer, so a failed fopen is never closed,
    // and every early return still closes an open file.
    void operator()(std::FILE *File) const { std::fclose(File); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

TFile OpenForWriting(const QString &Path) { return TFile(std::fopen(Path.toLocal8Bit().constData(), "wb")); }

// A well-mixed 64-bit value of N (splitmix64), for places and headings that look random
// but are the same on every run.
std::uint64_t Mix(std::uint64_t N)
{
    N += 0x9E3779B97F4A7C15ull;
    N = (N ^ (N >> 30)) * 0xBF58476D1CE4E5B9ull;
    N = (N ^ (N >> 27)) * 0x94D049BB133111EBull;
    return N ^ (N >> 31);
}

// Mix's top 53 bits divided by 2^53 give a double in [0, 1) that never reaches 1.
double Unit(std::uint64_t N) { return static_cast<double>(Mix(N) >> 11) / 9007199254740992.0; }

// The region both kinds of file cover: about a small country.
constexpr double West = 16.8, East = 22.5, South = 47.7, North = 49.6;

} // namespace

bool WriteSeasonGpx(const QString &Folder, int Files, int Points)
{
    for (int f = 0; f < Files; ++f) {
        // Numbers are zero-padded to three digits, so file 7 is season-007.gpx.
        TFile out = OpenForWriting(Folder + QStringLiteral("/season-%1.gpx").arg(f, 3, 10, QLatin1Char('0')));
        if (!out)
            return false;
        std::fprintf(out.get(),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<gpx version=\"1.1\" creator=\"generate-large-files\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                     "<trk><name>ride %d</name><trkseg>\n",
                     f + 1);
        // Rides start near home and wander; a point every 5 s, 20 to 40 m apart.
        double lat = 48.6 + 0.3 * (Unit(f * 3ull) - 0.5);
        double lon = 19.2 + 0.5 * (Unit(f * 3ull + 1) - 0.5);
        double heading = 6.2832 * Unit(f * 3ull + 2);
        double ele = 300 + 200 * Unit(f * 7ull);
        const long long start = 1775000000LL + f * 86400LL; // a ride a day from April on
        for (int p = 0; p < Points; ++p) {
            // Keying by f << 32 plus p gives each file its own sequence while p stays below 2^32;
            // the heading drifts by at most 0.15 radians a point.
            heading += 0.3 * (Unit((static_cast<std::uint64_t>(f) << 32) + p) - 0.5);
            lat += 0.00025 * std::cos(heading);
            // At about 48.6° a degree of longitude covers roughly 0.66 of a degree of latitude, so
            // the larger longitude step covers about the same ground.
            lon += 0.00037 * std::sin(heading);
            ele += 2 * (Unit((static_cast<std::uint64_t>(f) << 32) + p + 77) - 0.5);
            const long long t = start + 5LL * p;
            const long long day = t / 86400, secs = t % 86400;
            // Days since 1970 to a civil date (Howard Hinnant's algorithm).
            const long long z = day + 719468, era = z / 146097, doe = z - era * 146097;
            const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
            const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
            // Traced for day 0: z = 719468, era = 4, doe = 135080, yoe = 369, doy = 306, mp = 10,
            // so d = 1, m = 1, y = 1970.
            const long long d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9, y = yoe + era * 400 + (m <= 2);
            std::fprintf(out.get(),
                         "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele>"
                         "<time>%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ</time></trkpt>\n",
                         lat, lon, ele, y, m, d, secs / 3600, secs / 60 % 60, secs % 60);
        }
        std::fputs("</trkseg></trk>\n</gpx>\n", out.get());
        // Stream errors stay set, so one check after the file's last write catches any earlier
        // failed write.
        if (std::ferror(out.get()) != 0)
            return false;
    }
    return true;
}

namespace {

// One PBF blob: its header (type, size) and the blob (raw size, zlib data), each framed
// as the format wants.
bool WriteBlob(std::FILE *Out, const char *Type, const std::string &Message)
{
    // compressBound is the largest size compress2 can produce; compress2 at level 1, the fastest,
    // shrinks packedSize to the real length.
    uLongf packedSize = compressBound(static_cast<uLong>(Message.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef *>(Message.data()), static_cast<uLong>(Message.size()), 1)
        != Z_OK)
        return false;
    packed.resize(packedSize);
    std::string blob;
    {
        protozero::pbf_writer writer(blob);
        // Blob fields: 2 is the uncompressed size, which the reader needs to inflate, and 3 is the
        // zlib data.
        writer.add_int32(2, static_cast<std::int32_t>(Message.size()));
        writer.add_bytes(3, packed);
    }
    std::string header;
    {
        protozero::pbf_writer writer(header);
        writer.add_string(1, Type);
        writer.add_int32(3, static_cast<std::int32_t>(blob.size()));
    }
    // On disk each blob is a 4-byte big-endian header length, the header, then the blob, whose
    // length header field 3 gives.
    const quint32 headerSize = qToBigEndian(static_cast<quint32>(header.size()));
    return std::fwrite(&headerSize, 4, 1, Out) == 1 && std::fwrite(header.data(), 1, header.size(), Out) == header.size()
           && std::fwrite(blob.data(), 1, blob.size(), Out) == blob.size();
}

constexpr long long BlockEntities = 8000;

// In the units of the default granularity (100 nanodegrees).
std::int64_t Units(double Degrees) { return std::llround(Degrees * 1e7); }

// The place of node Index: node k of way Index / PerWay, a street that starts anywhere in
// the country and bends gently, a node every 30 to 40 m.
struct TCountryLayout {
    long long PerWay;
    long long WayNodes; // nodes that belong to a way; any after them stand alone

    void Place(long long Index, double &Lat, double &Lon) const
    {
        // A node past WayNodes gets its own random place keyed by its index; a way's nodes start
        // from the way's place and step outward by k.
        const long long way = Index < WayNodes ? Index / PerWay : Index;
        Lat = South + (North - South) * Unit(static_cast<std::uint64_t>(way) * 2);
        Lon = West + (East - West) * Unit(static_cast<std::uint64_t>(way) * 2 + 1);
        if (Index >= WayNodes)
            return;
        const double heading = 6.2832 * Unit(static_cast<std::uint64_t>(way) * 2 + 7);
        const long long k = Index % PerWay;
        // Each node lies 0.0003 of a degree further out, and the heading turns 0.02 radians a
        // node, which bends the street.
        Lat += 0.0003 * k * std::cos(heading + 0.02 * k);
        Lon += 0.00045 * k * std::sin(heading + 0.02 * k);
    }
};

std::string StringTable(std::initializer_list<const char *> Strings)
{
    // Strings are indexed from 0 and entry 0 is left empty, so in way blocks key 1 is "highway"
    // and value 2 is "residential".
    std::string table;
    protozero::pbf_writer writer(table);
    for (const char *s : Strings)
        writer.add_string(1, s);
    return table;
}

bool WriteDenseBlock(std::FILE *Out, const TCountryLayout &Layout, long long First, long long End)
{
    std::string block;
    protozero::pbf_writer primitive(block);
    primitive.add_message(1, StringTable({""}));
    {
        protozero::pbf_writer group(primitive, 2);
        protozero::pbf_writer dense(group, 2);
        std::int64_t lastLat = 0, lastLon = 0;
        std::vector<std::int64_t> ids, lats, lons;
        for (long long n = First; n < End; ++n) {
            double lat = 0, lon = 0;
            Layout.Place(n, lat, lon);
            // Ids are delta-coded: the block's first node carries its full id n + 1, so ids start
            // at 1, and each later node adds 1.
            ids.push_back(n == First ? n + 1 : 1);
            // Coordinate deltas start from 0 in each block, because a reader restarts the deltas
            // at each dense group.
            lats.push_back(Units(lat) - lastLat);
            lons.push_back(Units(lon) - lastLon);
            lastLat = Units(lat);
            lastLon = Units(lon);
        }
        // DenseNodes fields: 1 holds ids, 8 latitudes, 9 longitudes, all zigzag-coded signed
        // deltas.
        dense.add_packed_sint64(1, ids.begin(), ids.end());
        dense.add_packed_sint64(8, lats.begin(), lats.end());
        dense.add_packed_sint64(9, lons.begin(), lons.end());
    }
    return WriteBlob(Out, "OSMData", block);
}

bool WriteWayBlock(std::FILE *Out, const TCountryLayout &Layout, long long Ways, long long First, long long End)
{
    // A step coprime to the count walks every way once in an order that looks shuffled.
    long long step = 2654435761LL % Ways;
    while (std::gcd(step, Ways) != 1)
        ++step;
    std::string block;
    protozero::pbf_writer primitive(block);
    primitive.add_message(1, StringTable({"", "highway", "residential"}));
    {
        protozero::pbf_writer group(primitive, 2);
        for (long long w = First; w < End; ++w) {
            // The product is taken in 128 bits, since w times step can exceed 64 bits when the way
            // count is large.
            const long long way = static_cast<long long>((static_cast<unsigned __int128>(w) * step) % Ways);
            protozero::pbf_writer writer(group, 3);
            // Way ids start at 1; keys (field 2) and values (field 3) are indexes into this
            // block's string table.
            writer.add_int64(1, way + 1);
            const std::uint32_t key = 1, value = 2;
            writer.add_packed_uint32(2, &key, &key + 1);
            writer.add_packed_uint32(3, &value, &value + 1);
            std::vector<std::int64_t> refs;
            for (long long k = 0; k < Layout.PerWay; ++k)
                refs.push_back(k == 0 ? way * Layout.PerWay + 1 : 1);
            writer.add_packed_sint64(8, refs.begin(), refs.end());
        }
    }
    return WriteBlob(Out, "OSMData", block);
}

} // namespace

bool WriteCountryPbf(const QString &Path, long long Nodes, long long Ways)
{
    // More ways than nodes would make PerWay 0, and Place would divide by it.
    if (Nodes <= 0 || Ways <= 0 || Ways > Nodes)
        return false;
    TFile out = OpenForWriting(Path);
    if (!out)
        return false;
    std::string header;
    {
        protozero::pbf_writer writer(header);
        writer.add_string(4, "OsmSchema-V0.6");
        writer.add_string(4, "DenseNodes");
        writer.add_string(16, "generate-large-files");
    }
    if (!WriteBlob(out.get(), "OSMHeader", header))
        return false;
    // Nodes that don't divide evenly stand alone: 25 nodes and 4 ways give PerWay 6 and WayNodes
    // 24, so node index 24 belongs to no way.
    const TCountryLayout layout{Nodes / Ways, Nodes / Ways * Ways};
    for (long long first = 0; first < Nodes; first += BlockEntities)
        if (!WriteDenseBlock(out.get(), layout, first, std::min(Nodes, first + BlockEntities)))
            return false;
    // Way blocks follow every node block, so each node a way references has already been written.
    for (long long first = 0; first < Ways; first += BlockEntities)
        if (!WriteWayBlock(out.get(), layout, Ways, first, std::min(Ways, first + BlockEntities)))
            return false;
    return std::ferror(out.get()) == 0;
}

bool WriteScaleFiles(const QString &OutputFolder)
{
    const QString season = OutputFolder + QStringLiteral("/season");
    // With && a failed mkpath skips the rides, yet the PBF below is still attempted, so one
    // failure doesn't hide the other's result.
    const bool gpx = QDir().mkpath(season) && WriteSeasonGpx(season, SeasonFiles(), BenchSize(2000, 50));
    std::printf("season/*.gpx: %s\n", gpx ? "written" : "FAILED");
    const bool pbf = WriteCountryPbf(OutputFolder + QStringLiteral("/country.osm.pbf"), BenchSize(30'000'000LL, 20'000LL),
                                     BenchSize(3'000'000LL, 2'000LL));
    std::printf("country.osm.pbf: %s\n", pbf ? "written" : "FAILED");
    return gpx && pbf;
}
