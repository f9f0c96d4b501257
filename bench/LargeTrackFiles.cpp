/*
 * Writes the same tracks in four formats. KML, GeoJSON and TCX are streamed point by point with
 * fprintf into a file from Create, with times from IsoTime, and Finish checks for write errors
 * before the handle closes. FIT is assembled in a string: definition messages from Definition,
 * then data messages, then the header, whose size and checksum need the finished data, so it is
 * added last and the file is written in one call.
 */
#include "LargeTrackFiles.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <memory>

namespace {

struct TFileCloser {
    void operator()(std::FILE *File) const { std::fclose(File); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

TFile Create(const QString &Path)
{
    return TFile(std::fopen(Path.toLocal8Bit().constData(), "wb"));
}

bool Finish(const TFile &File)
{
    // Flushing first makes buffered bytes reach the file and their errors show before the deleter
    // closes it.
    return std::fflush(File.get()) == 0 && std::ferror(File.get()) == 0;
}

// "2013-05-12T10:20:30Z"
const char *IsoTime(std::int64_t Seconds, char (&Text)[32])
{
    // Writes into the caller's buffer and returns it, so each call overwrites the last text; every
    // fprintf here makes one call at a time. 32 bytes hold the 20 characters and the terminator.
    const std::time_t time = static_cast<std::time_t>(Seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    std::strftime(Text, sizeof Text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return Text;
}

// FIT: the checksum and little-endian fields.
std::uint16_t FitCrc(const std::string &Data, std::size_t Size)
{
    // Bitwise reflected CRC-16 with polynomial 0xA001, starting from 0, over the first Size bytes
    // of Data.
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < Size; ++i) {
        crc ^= static_cast<unsigned char>(Data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// Appends the low Bytes bytes of Value, least significant first; higher bytes are dropped, so
// Le(out, 0x12345, 2) writes 0x45 then 0x23.
void Le(std::string &Out, std::uint64_t Value, int Bytes)
{
    for (int i = 0; i < Bytes; ++i)
        Out.push_back(static_cast<char>((Value >> (8 * i)) & 0xFF));
}

void Definition(std::string &Out, int Local, int Global, std::initializer_list<std::array<int, 3>> Fields)
{
    // Bit 0x40 marks a definition for local type Local; a reserved byte, the byte order, the
    // 2-byte global number and the field count follow, then each field's three bytes as given.
    Out.push_back(static_cast<char>(0x40 | Local));
    Out.push_back('\0');
    Out.push_back('\0'); // little endian
    Le(Out, static_cast<std::uint64_t>(Global), 2);
    Out.push_back(static_cast<char>(Fields.size()));
    for (const auto &field : Fields)
        for (const int byte : field)
            Out.push_back(static_cast<char>(byte));
}

constexpr std::int64_t FitEpoch = 631065600; // 1989-12-31 in seconds since 1970

std::uint32_t Semicircles(double Degrees)
{
    // Goes through int32 so negative degrees keep their two's-complement bits: 90° gives
    // 1073741824 and -90° gives 3221225472 as uint32.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(Degrees * 2147483648.0 / 180.0));
}

} // namespace

bool WriteLargeKml(const std::vector<TLargeTrack> &Tracks, const QString &Path)
{
    const TFile out = Create(Path);
    if (!out)
        return false;
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
               "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n<Document>\n",
               out.get());
    char time[32];
    for (const TLargeTrack &track : Tracks) {
        std::fprintf(out.get(), "<Placemark>\n<name>%s</name>\n<gx:Track>\n", track.Name.c_str());
        // All when elements come first, then all coordinates in the same order as lon lat ele; the
        // i-th of each belong together.
        for (const TLargeTrackPoint &p : track.Points)
            std::fprintf(out.get(), "<when>%s</when>\n", IsoTime(p.TimeSecs, time));
        for (const TLargeTrackPoint &p : track.Points)
            std::fprintf(out.get(), "<gx:coord>%.7f %.7f %.2f</gx:coord>\n", p.Lon, p.Lat, p.Ele);
        std::fputs("</gx:Track>\n</Placemark>\n", out.get());
    }
    std::fputs("</Document>\n</kml>\n", out.get());
    return Finish(out);
}

bool WriteLargeGeoJson(const std::vector<TLargeTrack> &Tracks, const QString &Path)
{
    const TFile out = Create(Path);
    if (!out)
        return false;
    std::fputs("{\"type\":\"FeatureCollection\",\"features\":[\n", out.get());
    char time[32];
    for (std::size_t t = 0; t < Tracks.size(); ++t) {
        const TLargeTrack &track = Tracks[t];
        // A comma goes before every feature but the first, keeping the array valid JSON.
        std::fprintf(out.get(), "%s{\"type\":\"Feature\",\"properties\":{\"name\":\"%s\",\"times\":[", t > 0 ? ",\n" : "",
                     track.Name.c_str());
        for (std::size_t i = 0; i < track.Points.size(); ++i)
            std::fprintf(out.get(), "%s\"%s\"", i > 0 ? "," : "", IsoTime(track.Points[i].TimeSecs, time));
        std::fputs("]},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[", out.get());
        for (std::size_t i = 0; i < track.Points.size(); ++i) {
            const TLargeTrackPoint &p = track.Points[i];
            std::fprintf(out.get(), "%s[%.7f,%.7f,%.2f]", i > 0 ? "," : "", p.Lon, p.Lat, p.Ele);
        }
        std::fputs("]}}", out.get());
    }
    std::fputs("\n]}\n", out.get());
    return Finish(out);
}

bool WriteLargeTcx(const std::vector<TLargeTrack> &Tracks, const QString &Path)
{
    const TFile out = Create(Path);
    if (!out)
        return false;
    char time[32];
    // The activity Id is the first point's time, or the 1970 epoch when there is no point.
    const std::int64_t first = Tracks.empty() || Tracks.front().Points.empty() ? 0 : Tracks.front().Points.front().TimeSecs;
    std::fprintf(out.get(),
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrainingCenterDatabase "
                 "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n<Activities>\n"
                 "<Activity Sport=\"Other\">\n<Id>%s</Id>\n",
                 IsoTime(first, time));
    for (const TLargeTrack &track : Tracks) {
        // Empty tracks are skipped because a lap's start time and duration need a first and a last
        // point.
        if (track.Points.empty())
            continue;
        std::fprintf(out.get(), "<Lap StartTime=\"%s\">\n<TotalTimeSeconds>%lld</TotalTimeSeconds>\n<Track>\n",
                     IsoTime(track.Points.front().TimeSecs, time),
                     static_cast<long long>(track.Points.back().TimeSecs - track.Points.front().TimeSecs));
        for (const TLargeTrackPoint &p : track.Points)
            std::fprintf(out.get(),
                         "<Trackpoint>\n<Time>%s</Time>\n<Position>\n<LatitudeDegrees>%.7f</LatitudeDegrees>\n"
                         "<LongitudeDegrees>%.7f</LongitudeDegrees>\n</Position>\n<AltitudeMeters>%.2f</AltitudeMeters>\n"
                         "</Trackpoint>\n",
                         IsoTime(p.TimeSecs, time), p.Lat, p.Lon, p.Ele);
        std::fputs("</Track>\n</Lap>\n", out.get());
    }
    std::fputs("</Activity>\n</Activities>\n</TrainingCenterDatabase>\n", out.get());
    return Finish(out);
}

bool WriteLargeFit(const std::vector<TLargeTrack> &Tracks, const QString &Path)
{
    std::string data;
    const std::int64_t start = Tracks.empty() || Tracks.front().Points.empty() ? FitEpoch : Tracks.front().Points.front().TimeSecs;
    // Seconds since FitEpoch; 0 when there is no point.
    const auto startFit = static_cast<std::uint32_t>(start - FitEpoch);
    Definition(data, 0, 0, {{0, 1, 0}, {1, 2, 0x84}, {4, 4, 0x86}}); // file_id: type, manufacturer, time_created
    data.push_back('\0');
    data.push_back(4); // activity
    Le(data, 255, 2);
    Le(data, startFit, 4);
    // record: timestamp, position_lat, position_long, enhanced_altitude
    Definition(data, 1, 20, {{253, 4, 0x86}, {0, 4, 0x85}, {1, 4, 0x85}, {78, 4, 0x86}});
    // Records are stamped one second apart from startFit, not with the points' own times.
    std::uint32_t time = startFit;
    for (const TLargeTrack &track : Tracks)
        for (const TLargeTrackPoint &p : track.Points) {
            data.push_back(1);
            Le(data, time++, 4);
            Le(data, Semicircles(p.Lat), 4);
            Le(data, Semicircles(p.Lon), 4);
            // Stored as (ele + 500) * 5: an elevation of 250 m becomes 3750.
            Le(data, static_cast<std::uint32_t>((p.Ele + 500) * 5), 4);
        }
    // session: timestamp, start_time, total_elapsed_time
    Definition(data, 2, 18, {{253, 4, 0x86}, {2, 4, 0x86}, {7, 4, 0x86}});
    data.push_back(2);
    Le(data, time, 4);
    Le(data, startFit, 4);
    // time - startFit equals the record count, so 1000 records give 1,000,000.
    Le(data, static_cast<std::uint64_t>(time - startFit) * 1000, 4);

    std::string file;
    // The 14-byte header: its size, protocol, a 2-byte value, the data size, the .FIT tag and a
    // CRC over its first 12 bytes.
    file.push_back(14);
    file.push_back(0x20); // protocol 2.0
    Le(file, 2132, 2);
    Le(file, data.size(), 4);
    file += ".FIT";
    Le(file, FitCrc(file, 12), 2);
    file += data;
    // The closing CRC covers header and data together.
    Le(file, FitCrc(file, file.size()), 2);
    const TFile out = Create(Path);
    return out && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size() && Finish(out);
}
