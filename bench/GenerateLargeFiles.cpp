// Writes large, deterministic OSM XML and GPX files for load measurements by repeating
// the real sample data with shifted coordinates, ids and times, so the files look like
// real exports (tags, users, timestamps) rather than synthetic noise. The GPX file's track
// is written also as KML, GeoJSON, TCX and FIT (large.kml, large.geojson, large.tcx,
// large.fit). A season of rides (season/, 500 GPX files) and a country's extract
// (country.osm.pbf, 30,000,000 nodes) are written too.
//
//   generate-large-files OUTPUT_FOLDER [SAMPLE_FOLDER]
//
// The PBF twin of the OSM file comes from osmium:
//   osmium cat OUTPUT_FOLDER/large.osm -o OUTPUT_FOLDER/large.osm.pbf --overwrite
#include "BenchSmoke.h"
#include "LargeProjectedFiles.h"
#include "LargeTrackFiles.h"
#include "ScaleFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A smoke run writes small files of the same kind.
const int OsmNodeCount = BenchSize(1'000'000, 10'000);
// Nodes and ways are counted apart: WriteOsmNodes cycles through the sample nodes and WriteOsmWays
// through the sample ways, so neither count has to be a multiple of the pool sizes.
const int OsmWayCount = BenchSize(125'000, 1'250);
const int GpxPointCount = BenchSize(1'000'000, 10'000);
// Copy K sits in grid column K % 20 and row K / 20; LonShift and LatShift turn that into degrees
// for both the OSM and the track data.
constexpr int CopiesPerRow = 20;

// Nodes and ways of all three files go into one pool in this order; ways point at pool positions
// rather than at sample ids.
const char *const OsmSamples[] = {"osm/graphhopper_Laufamholzstrasse.osm", "osm/graphhopper_bautzen.osm",
                                  "osm/graphhopper_krautsand.osm"};
// Segments of every file are gathered in this order, and LargeTrack repeats them in the same order
// for each copy.
const char *const GpxSamples[] = {"gpx/gpsbabel_mtk_logger_m241_multiple_tracks.gpx",
                                  "gpx/georust_garmin_with_extensions.gpx", "gpx/gpxpy_korita-zbevnica.gpx",
                                  "gpx/gpsbabel_umsonstdraussen.gpx"};

// Lets unique_ptr close the stream on every return path; write errors are read with ferror before
// that happens.
struct TFileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

// Escapes byte by byte over the UTF-8 form of Text, so multi-byte characters pass through
// unchanged. A newline becomes a character reference because an XML parser would turn a raw
// newline in an attribute value into a space. Apostrophes stay as they are, which holds because
// every attribute here is quoted with double quotes.
std::string Escaped(const QString &Text)
{
    std::string out;
    for (const char c : Text.toStdString()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        default: out += c;
        }
    }
    return out;
}

// The attributes every copy keeps as they were, already escaped and joined.
std::string MetaAttributes(const QXmlStreamAttributes &Attributes)
{
    // The listed attributes are copied in this fixed order when present; id, lat and lon are not
    // among them because every copy gets new ones.
    std::string out;
    for (const char *name : {"version", "changeset", "timestamp", "user", "uid"})
        if (Attributes.hasAttribute(QLatin1String(name)))
            out += std::string(" ") + name + "=\"" + Escaped(Attributes.value(QLatin1String(name)).toString()) + '"';
    return out;
}

// One sample node with its unshifted coordinates; the shift of each copy is added only when it is
// written.
struct TOsmNode {
    double Lat = 0;
    double Lon = 0;
    std::string Meta;
    std::string Tags; // ready-made <tag/> lines
};

struct TOsmWay {
    std::vector<int> NodeIndexes; // into the node pool
    std::string Meta;
    std::string Tags;
};

// Ways hold positions in Nodes, so ids that repeat across sample files cannot mix up their
// references.
struct TOsmPool {
    std::vector<TOsmNode> Nodes;
    std::vector<TOsmWay> Ways;
};

// A missing k or v attribute gives an empty value in the line.
std::string TagLine(const QXmlStreamAttributes &Attributes, const char *Indent)
{
    return std::string(Indent) + "<tag k=\"" + Escaped(Attributes.value(QLatin1String("k")).toString()) + "\" v=\""
        + Escaped(Attributes.value(QLatin1String("v")).toString()) + "\"/>\n";
}

// Sample ids are only unique within one file, so references resolve per file.
bool ReadOsmSample(const QString &Path, TOsmPool &Pool)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Maps a sample id to its pool position; a repeated id within one file overwrites the earlier
    // entry.
    std::unordered_map<qint64, int> indexOfId;
    QXmlStreamReader xml(&file);
    // Taken right after each push_back and used only until the next one, so it never points into
    // storage a reallocation has moved.
    TOsmNode *node = nullptr;
    TOsmWay way;
    bool inWay = false;
    // Raw ids of the current way, resolved when the way ends; a ref to a node that comes later in
    // the file finds no entry.
    std::vector<qint64> refs;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes a = xml.attributes();
            if (name == QLatin1String("node")) {
                indexOfId[a.value(QLatin1String("id")).toLongLong()] = static_cast<int>(Pool.Nodes.size());
                Pool.Nodes.push_back({a.value(QLatin1String("lat")).toDouble(), a.value(QLatin1String("lon")).toDouble(),
                                      MetaAttributes(a), {}});
                // Tags that follow belong to this node until its end element; a self-closing node
                // also yields one, so later tags never reach it.
                node = &Pool.Nodes.back();
            } else if (name == QLatin1String("way")) {
                way = {{}, MetaAttributes(a), {}};
                refs.clear();
                inWay = true;
            } else if (name == QLatin1String("nd") && inWay) {
                refs.push_back(a.value(QLatin1String("ref")).toLongLong());
            } else if (name == QLatin1String("tag")) {
                // Tags of relations and other elements fall through here, since by then inWay is
                // false and node is null.
                if (inWay)
                    way.Tags += TagLine(a, "  ");
                else if (node)
                    node->Tags += TagLine(a, "  ");
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (name == QLatin1String("node")) {
                node = nullptr;
            } else if (name == QLatin1String("way")) {
                inWay = false;
                // Refs to nodes this file does not hold are dropped instead of failing the read.
                for (const qint64 ref : refs)
                    if (const auto found = indexOfId.find(ref); found != indexOfId.end())
                        way.NodeIndexes.push_back(found->second);
                // Ways left with fewer than two known nodes are discarded, so every kept way has
                // at least one segment.
                if (way.NodeIndexes.size() >= 2)
                    Pool.Ways.push_back(std::move(way));
            }
        }
    }
    // Malformed XML returns false, but whatever was read before the error stays in the pool.
    return !xml.hasError();
}

// Copy K of the data sits on a grid of shifted places, so copies never overlap.
double LonShift(int Copy) { return (Copy % CopiesPerRow) * 0.25; }
// Example: copy 45 is column 5, row 2, so it moves 1.25° east and 0.4° north; across a row the
// shift reaches 4.75° of longitude.
double LatShift(int Copy) { return (Copy / CopiesPerRow) * 0.2; }

void WriteOsmNodes(std::FILE *out, const TOsmPool &Pool)
{
    // Ids run from 1 in order: id i + 1 is pool node i % poolSize of copy i / poolSize. With a
    // pool of 400, i = 1000 writes pool node 200 shifted as copy 2. The last copy may be partial.
    const int poolSize = static_cast<int>(Pool.Nodes.size());
    for (int i = 0; i < OsmNodeCount; ++i) {
        const int copy = i / poolSize;
        const TOsmNode &node = Pool.Nodes[i % poolSize];
        std::fprintf(out, " <node id=\"%d\"%s lat=\"%.7f\" lon=\"%.7f\"", i + 1, node.Meta.c_str(),
                     node.Lat + LatShift(copy), node.Lon + LonShift(copy));
        // Untagged nodes are self-closing; Tags already carries its indentation and trailing
        // newlines.
        if (node.Tags.empty())
            std::fputs("/>\n", out);
        else
            std::fprintf(out, ">\n%s </node>\n", node.Tags.c_str());
    }
}

// Ways only use copies written in full, so every reference names a node of the file.
void WriteOsmWays(std::FILE *out, const TOsmPool &Pool)
{
    const int poolSize = static_cast<int>(Pool.Nodes.size());
    // Copies whose nodes were all written. WriteOsm refuses a pool larger than OsmNodeCount, so
    // this is at least 1 and the modulo below never divides by zero.
    const int fullCopies = OsmNodeCount / poolSize;
    const int wayPoolSize = static_cast<int>(Pool.Ways.size());
    for (int j = 0; j < OsmWayCount; ++j) {
        // Pass k over the way pool uses node copy k wrapped to the full copies. With 400 pool
        // nodes and 1000 nodes written, fullCopies is 2: ids 801..1000 hold only part of copy 2,
        // so the passes use copies 0, 1, 0, 1 and so on.
        const int copy = (j / wayPoolSize) % fullCopies;
        const TOsmWay &way = Pool.Ways[j % wayPoolSize];
        std::fprintf(out, " <way id=\"%d\"%s>\n", j + 1, way.Meta.c_str());
        for (const int index : way.NodeIndexes)
            std::fprintf(out, "  <nd ref=\"%d\"/>\n", copy * poolSize + index + 1);
        std::fprintf(out, "%s </way>\n", way.Tags.c_str());
    }
}

bool WriteOsm(const QString &SampleFolder, const QString &OutputPath)
{
    TOsmPool pool;
    for (const char *sample : OsmSamples)
        if (!ReadOsmSample(SampleFolder + '/' + QLatin1String(sample), pool)) {
            std::fprintf(stderr, "cannot read %s\n", sample);
            return false;
        }
    // An empty pool would divide by zero in the writers, and a pool larger than OsmNodeCount would
    // leave no full copy for the ways.
    if (pool.Nodes.empty() || pool.Ways.empty() || static_cast<int>(pool.Nodes.size()) > OsmNodeCount)
        return false;
    TFile out(std::fopen(OutputPath.toLocal8Bit().constData(), "wb"));
    if (!out)
        return false;
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"generate-large-files\">\n",
               out.get());
    WriteOsmNodes(out.get(), pool);
    WriteOsmWays(out.get(), pool);
    std::fputs("</osm>\n", out.get());
    // The stream's error flag stays set, so one check after the last write covers the whole file.
    return std::ferror(out.get()) == 0;
}

using TGpxPoint = TLargeTrackPoint;

using TGpxTrack = std::vector<TGpxPoint>;

// Only points with both an elevation and a time are kept: the file must carry both.
bool ReadGpxSample(const QString &Path, std::vector<TGpxTrack> &Tracks)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    // Filled from the trkpt attributes and from its ele and time children.
    TGpxPoint point;
    bool hasEle = false;
    bool hasTime = false;
    bool inPoint = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::StartElement) {
            // Each segment, not each trk, becomes a track of its own.
            if (name == QLatin1String("trkseg")) {
                Tracks.emplace_back();
            } else if (name == QLatin1String("trkpt")) {
                const QXmlStreamAttributes a = xml.attributes();
                // Elevation and time stay 0 until their elements are read; the flags record
                // whether they were read.
                point = {a.value(QLatin1String("lat")).toDouble(), a.value(QLatin1String("lon")).toDouble(), 0, 0};
                hasEle = hasTime = false;
                inPoint = true;
            } else if (inPoint && name == QLatin1String("ele")) {
                point.Ele = xml.readElementText().toDouble(&hasEle);
            } else if (inPoint && name == QLatin1String("time")) {
                // A time that Qt's ISO parser rejects gives an invalid QDateTime, which drops the
                // point.
                const QDateTime time = QDateTime::fromString(xml.readElementText(), Qt::ISODate);
                hasTime = time.isValid();
                point.TimeSecs = time.toSecsSinceEpoch();
            }
        } else if (token == QXmlStreamReader::EndElement && name == QLatin1String("trkpt")) {
            inPoint = false;
            // The empty check drops points that come before any trkseg in the first file read.
            if (hasEle && hasTime && !Tracks.empty())
                Tracks.back().push_back(point);
        }
    }
    // Removes segments that kept no point, so every copy in LargeTrack yields tracks that each
    // have points.
    std::erase_if(Tracks, [](const TGpxTrack &track) { return track.empty(); });
    return !xml.hasError();
}

// The samples' tracks repeated until they hold GpxPointCount points, each copy shifted to
// a place of its own and a year later, so times stay plausible and never collide.
bool LargeTrack(const QString &SampleFolder, std::vector<TLargeTrack> &Large)
{
    std::vector<TGpxTrack> tracks;
    for (const char *sample : GpxSamples)
        if (!ReadGpxSample(SampleFolder + '/' + QLatin1String(sample), tracks)) {
            std::fprintf(stderr, "cannot read %s\n", sample);
            return false;
        }
    if (tracks.empty())
        return false;
    // written counts points over all copies. Every remaining track has a point, so each pass adds
    // some and the loop stops at GpxPointCount, possibly in the middle of a track.
    int written = 0;
    for (int copy = 0; written < GpxPointCount; ++copy)
        for (size_t t = 0; t < tracks.size() && written < GpxPointCount; ++t) {
            TLargeTrack &track = Large.emplace_back();
            // Names hold only digits, dots and the word, e.g. "track 3.1" for the second segment
            // in copy 3, so the writers print them without escaping.
            track.Name = "track " + std::to_string(copy) + "." + std::to_string(t);
            for (size_t p = 0; p < tracks[t].size() && written < GpxPointCount; ++p, ++written) {
                const TGpxPoint &point = tracks[t][p];
                // Each copy moves times by 365 days of 86,400 s: copy 2 adds 63,072,000 s.
                track.Points.push_back({point.Lat + LatShift(copy), point.Lon + LonShift(copy), point.Ele,
                                        point.TimeSecs + copy * 365LL * 86400});
            }
        }
    return true;
}

bool WriteGpx(const std::vector<TLargeTrack> &Tracks, const QString &OutputPath)
{
    TFile out(std::fopen(OutputPath.toLocal8Bit().constData(), "wb"));
    if (!out)
        return false;
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"generate-large-files\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n",
               out.get());
    for (const TLargeTrack &track : Tracks) {
        std::fprintf(out.get(), "<trk><name>%s</name><trkseg>\n", track.Name.c_str());
        for (const TGpxPoint &point : track.Points) {
            // Printed in UTC, which Qt's ISO format marks with a trailing Z.
            const QDateTime time = QDateTime::fromSecsSinceEpoch(point.TimeSecs, Qt::UTC);
            std::fprintf(out.get(), "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.2f</ele><time>%s</time></trkpt>\n", point.Lat,
                         point.Lon, point.Ele, time.toString(Qt::ISODate).toLatin1().constData());
        }
        std::fputs("</trkseg></trk>\n", out.get());
    }
    std::fputs("</gpx>\n", out.get());
    return std::ferror(out.get()) == 0;
}

} // namespace

// Exit codes: 2 for wrong usage, 77 when a smoke run finds no samples, 1 when any file fails, 0
// otherwise.
int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: generate-large-files OUTPUT_FOLDER [SAMPLE_FOLDER]\n");
        return 2;
    }
    const QString outputFolder = QString::fromLocal8Bit(argv[1]);
    // Without a second argument the folder given at build time as TORVIX_SAMPLE_DIR is read.
    const QString sampleFolder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(TORVIX_SAMPLE_DIR);
    if (!QDir().mkpath(outputFolder))
        return 1;
    if (SmokeRun() && !QDir(sampleFolder).exists()) {
        std::printf("%s: no sample files, nothing to write\n", sampleFolder.toLocal8Bit().constData());
        return 77; // skipped
    }
    // The OSM file does not need the tracks, so it is written even when the GPX samples cannot be
    // read.
    const bool osm = WriteOsm(sampleFolder, outputFolder + QStringLiteral("/large.osm"));
    std::vector<TLargeTrack> track;
    const bool read = LargeTrack(sampleFolder, track);
    // One row per track format; every writer gets the same tracks and its own name under the
    // output folder.
    const struct {
        const char *Name;
        bool (*Write)(const std::vector<TLargeTrack> &, const QString &);
    } trackFiles[] = {{"large.gpx", WriteGpx},         {"large.kml", WriteLargeKml}, {"large.geojson", WriteLargeGeoJson},
                      {"large.tcx", WriteLargeTcx}, {"large.fit", WriteLargeFit}};
    bool all = osm && read;
    std::printf("large.osm: %s\n", osm ? "written" : "FAILED");
    for (const auto &file : trackFiles) {
        // When reading failed no writer runs, but each format is still reported as FAILED.
        const bool written = read && file.Write(track, outputFolder + '/' + QLatin1String(file.Name));
        std::printf("%s: %s\n", file.Name, written ? "written" : "FAILED");
        all = all && written;
    }
    // The shapefiles do not depend on the samples and are written whatever happened above.
    const bool projected = WriteLargeProjectedShapefiles(outputFolder, BenchSize(1'000'000, 10'000));
    std::printf("large-degrees.shp, large-krovak.shp: %s\n", projected ? "written" : "FAILED");
    // WriteScaleFiles comes first in the && so it runs even when all is already false.
    all = WriteScaleFiles(outputFolder) && all;
    // projected was kept out of all and is only joined here.
    return all && projected ? 0 : 1;
}
