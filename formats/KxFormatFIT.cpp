/*
 * Reads FIT data, possibly several files chained one after another, into track points and markers
 * of a TVectorSink. ParseFIT checks for a header, clears the layer and lets one TFitReader read
 * file after file. Each Read walks the messages: definition messages fill FDefinitions with the
 * offsets of the few fields used, and data messages are decoded through them. Records become track
 * points, while course points and locations become markers. Session start times collected on the
 * way split the points into tracks afterwards. Damage, a cut-short end and a wrong checksum are
 * recorded in the reader and turned into warnings after the whole read.
 */
#include "KxFormatFIT.h"

#include <QCoreApplication>

#include "KxError.h"
#include "PositionChecks.h"
#include "ReadWarnings.h"
#include "VectorSink.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Twelve bytes reach the data size at offset 4 and the ".FIT" tag at 8; headers of 14 bytes or
// more add a CRC at 12.
constexpr std::size_t SmallestHeader = 12;
constexpr double DaysToFitEpoch = 32873; // 1899-12-30 to 1989-12-31
constexpr double SecondsPerDay = 86400;
constexpr std::uint32_t FirstAbsoluteTime = 0x10000000;
// A semicircle is 1/2^31 of 180 degrees, so 2^30 semicircles are 90 degrees.
constexpr double DegreesPerSemicircle = 180.0 / 2147483648.0;
// A coordinate with this raw value on either axis makes Position drop the point.
constexpr std::int32_t InvalidSemicircles = 0x7FFFFFFF;

// Global message numbers and the fields of them the reader uses.
enum : std::uint16_t { MesgSession = 18, MesgRecord = 20, MesgLocation = 29, MesgCoursePoint = 32 };
// Field 253 is taken as the timestamp in every message, so Place checks it before looking at the
// message type.
constexpr std::uint8_t FieldTimestamp = 253;

// Built at compile time, with one entry per byte value, so FitCrc needs one lookup per byte.
constexpr std::array<std::uint16_t, 256> CrcTable = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1);
        table[i] = crc;
    }
    return table;
}();

std::uint16_t Le16(const unsigned char *P)
{
    return static_cast<std::uint16_t>(P[0] | P[1] << 8);
}

std::uint32_t Le32(const unsigned char *P)
{
    return static_cast<std::uint32_t>(P[0]) | static_cast<std::uint32_t>(P[1]) << 8
        | static_cast<std::uint32_t>(P[2]) << 16 | static_cast<std::uint32_t>(P[3]) << 24;
}

// Where a field the reader uses lies in a data message; Size 0 when the message has none.
struct TFieldAt {
    std::uint16_t Offset = 0;
    std::uint8_t Size = 0;
};

// A local message type as its definition message gave it.
struct TFitDefinition {
    bool Defined = false;
    bool BigEndian = false;
    std::uint16_t Global = 0;
    std::uint32_t Size = 0; // of a data message, developer fields included
    TFieldAt Timestamp;
    TFieldAt Lat;
    TFieldAt Lon;
    TFieldAt Altitude;
    TFieldAt EnhancedAltitude;
    TFieldAt Time; // a course point's timestamp, a session's start_time
    TFieldAt Name;
};

// The fields the reader uses, by message and field number, with the size each must have.
void Place(TFitDefinition &Def, std::uint8_t Number, std::uint8_t Size, std::uint16_t Offset)
{
    const TFieldAt at{Offset, Size};
    // Fields of an unexpected size are ignored, so a field later read through U32 or U16 always
    // has the 4 or 2 bytes that function reads.
    auto take = [&](TFieldAt &Field, std::uint8_t Wanted) {
        if (Size == Wanted)
            Field = at;
    };
    if (Number == FieldTimestamp) {
        take(Def.Timestamp, 4);
        return;
    }
    switch (Def.Global) {
    case MesgRecord:
        if (Number == 0)
            take(Def.Lat, 4);
        else if (Number == 1)
            take(Def.Lon, 4);
        else if (Number == 2)
            take(Def.Altitude, 2);
        else if (Number == 78)
            take(Def.EnhancedAltitude, 4);
        break;
    case MesgCoursePoint:
        if (Number == 1)
            take(Def.Time, 4);
        else if (Number == 2)
            take(Def.Lat, 4);
        else if (Number == 3)
            take(Def.Lon, 4);
        else if (Number == 6 && Size > 0)
            Def.Name = at;
        break;
    case MesgLocation:
        if (Number == 0 && Size > 0)
            Def.Name = at;
        else if (Number == 1)
            take(Def.Lat, 4);
        else if (Number == 2)
            take(Def.Lon, 4);
        else if (Number == 4)
            take(Def.Altitude, 2);
        break;
    case MesgSession:
        if (Number == 2)
            take(Def.Time, 4);
        break;
    default: break;
    }
}

// One FIT file of the data; a read ends at its end, at the end of the bytes or at damage.
class TFitReader {
public:
    TFitReader(const unsigned char *Data, std::size_t Size, TVectorSink &Layer) : FData(Data), FSize(Size), FLayer(Layer)
    {
    }

    // Reads the file that starts at Start; false when it ended the read (cut short or
    // damaged). Next is where a following file would start.
    bool Read(std::size_t Start, std::size_t &Next);

    bool ChecksumWrong() const { return FChecksumWrong; }
    bool CutShort() const { return FCutShort; }
    std::optional<std::size_t> DamagedAt() const { return FDamagedAt; }

private:
    bool ReadMessages(std::size_t Begin, std::size_t End, bool Truncated);
    bool ReadDefinition(const unsigned char *&P, const unsigned char *End, std::uint8_t Header);
    void ReadData(const TFitDefinition &Def, const unsigned char *P, std::optional<std::uint32_t> CompressedTime);
    std::uint32_t U32(const TFitDefinition &Def, const unsigned char *P, TFieldAt Field) const;
    std::uint16_t U16(const TFitDefinition &Def, const unsigned char *P, TFieldAt Field) const;
    bool Position(const TFitDefinition &Def, const unsigned char *P, double &Lon, double &Lat) const;
    QString Name(const TFitDefinition &Def, const unsigned char *P) const;
    void AddMarker(const TFitDefinition &Def, const unsigned char *P, std::uint32_t Time);
    void SplitBySession(std::size_t FirstPoint);

    const unsigned char *FData;
    std::size_t FSize;
    TVectorSink &FLayer;
    // One slot per local message type. A normal header's low four bits index all 16 slots; a
    // compressed header's two bits reach only slots 0 to 3.
    std::array<TFitDefinition, 16> FDefinitions{};
    // The last full timestamp, which compressed headers add their 5-bit offset to. It is not reset
    // between chained files.
    std::uint32_t FLastTimestamp = 0;
    std::vector<std::uint32_t> FSessionStarts;
    bool FChecksumWrong = false;
    bool FCutShort = false;
    std::optional<std::size_t> FDamagedAt;
};

std::uint32_t TFitReader::U32(const TFitDefinition &Def, const unsigned char *P, TFieldAt Field) const
{
    const unsigned char *f = P + Field.Offset;
    // Each definition states its own byte order, so the same field may be read either way within
    // one file.
    return Def.BigEndian ? static_cast<std::uint32_t>(f[0]) << 24 | static_cast<std::uint32_t>(f[1]) << 16
                               | static_cast<std::uint32_t>(f[2]) << 8 | f[3]
                         : Le32(f);
}

std::uint16_t TFitReader::U16(const TFitDefinition &Def, const unsigned char *P, TFieldAt Field) const
{
    const unsigned char *f = P + Field.Offset;
    return Def.BigEndian ? static_cast<std::uint16_t>(f[0] << 8 | f[1]) : Le16(f);
}

bool TFitReader::Position(const TFitDefinition &Def, const unsigned char *P, double &Lon, double &Lat) const
{
    if (Def.Lat.Size == 0 || Def.Lon.Size == 0)
        return false;
    const auto lat = static_cast<std::int32_t>(U32(Def, P, Def.Lat));
    const auto lon = static_cast<std::int32_t>(U32(Def, P, Def.Lon));
    // Checked on the raw value, because 0x7FFFFFFF would otherwise convert to a plausible angle
    // just under 180 degrees.
    if (lat == InvalidSemicircles || lon == InvalidSemicircles)
        return false;
    Lat = lat * DegreesPerSemicircle;
    Lon = lon * DegreesPerSemicircle;
    return IsOnGlobe(Lon, Lat);
}

QString TFitReader::Name(const TFitDefinition &Def, const unsigned char *P) const
{
    if (Def.Name.Size == 0)
        return QString();
    const auto *text = reinterpret_cast<const char *>(P + Def.Name.Offset);
    // A name that fills its whole field has no NUL, and its length is then the field's size.
    const auto *nul = static_cast<const char *>(std::memchr(text, 0, Def.Name.Size));
    return QString::fromUtf8(text, nul != nullptr ? nul - text : Def.Name.Size);
}

bool TFitReader::Read(std::size_t Start, std::size_t &Next)
{
    const unsigned char *header = FData + Start;
    // LooksLikeFitHeader has already ensured this size is at least 12 and fits in the bytes left.
    const std::size_t headerSize = header[0];
    const std::uint32_t dataSize = Le32(header + 4);
    // A stored header CRC of 0 is not compared; any other value must match the CRC of the first 12
    // bytes.
    if (headerSize >= 14 && Le16(header + 12) != 0
        && Le16(header + 12) != FitCrc(reinterpret_cast<const char *>(header), 12))
        FChecksumWrong = true;
    const std::size_t begin = Start + headerSize;
    // end may pass the bytes held; then messages are read only up to FSize and the file counts as
    // cut short.
    const std::size_t end = begin + dataSize;
    const bool truncated = end > FSize;
    // Points from earlier chained files lie before firstPoint and are left out of this file's
    // session split.
    const std::size_t firstPoint = FLayer.Vectors().size();
    // Definitions and session starts belong to one file, so each chained file starts with empty
    // ones.
    FDefinitions = {};
    FSessionStarts.clear();
    const bool whole = ReadMessages(begin, truncated ? FSize : end, truncated);
    SplitBySession(firstPoint);
    FLayer.VectorsEndPreviousTrack();
    if (!whole)
        return false;
    // The two CRC bytes follow the data; a file without them counts as cut short even when its
    // messages were whole.
    if (truncated || FSize - end < 2) {
        FCutShort = true;
        return false;
    }
    // The file CRC covers header and data together, from Start up to end.
    if (Le16(FData + end) != FitCrc(reinterpret_cast<const char *>(header), end - Start))
        FChecksumWrong = true;
    // Set only on success, just past the CRC, where ParseFIT looks for another header.
    Next = end + 2;
    return true;
}

// False when the messages ended before End said they would.
bool TFitReader::ReadMessages(std::size_t Begin, std::size_t End, bool Truncated)
{
    const unsigned char *p = FData + Begin;
    const unsigned char *end = FData + End;
    // An early end counts as cut short when the header promised more bytes than exist, and as
    // damage at that message otherwise.
    auto stop = [&](const unsigned char *At) {
        if (Truncated)
            FCutShort = true;
        else
            FDamagedAt = static_cast<std::size_t>(At - FData);
        return false;
    };
    while (p < end) {
        const unsigned char *message = p;
        const std::uint8_t header = *p++;
        // Bit 7 clear with bit 6 set marks a definition; anything with bit 7 set is a data message
        // with a compressed timestamp.
        if ((header & 0x80) == 0 && (header & 0x40) != 0) {
            if (!ReadDefinition(p, end, header))
                return stop(message);
            continue;
        }
        const bool compressed = (header & 0x80) != 0;
        const TFitDefinition &def = FDefinitions[compressed ? (header >> 5) & 0x3 : header & 0xF];
        if (!def.Defined) {
            // Its size is unknown, so nothing after it can be found: the file is damaged.
            FDamagedAt = static_cast<std::size_t>(message - FData);
            return false;
        }
        // A message longer than what is left ends the read instead of reading past End.
        if (static_cast<std::size_t>(end - p) < def.Size)
            return stop(message);
        std::optional<std::uint32_t> time;
        if (compressed) {
            const std::uint32_t offset = header & 0x1F;
            // With last 1000 (low bits 8) and offset 5, 5 < 8, so the stamp rolls over to 992 + 5
            // + 32 = 1029; offset 12 gives 1004.
            std::uint32_t stamp = (FLastTimestamp & ~0x1Fu) + offset;
            if (offset < (FLastTimestamp & 0x1F))
                stamp += 0x20;
            FLastTimestamp = stamp;
            time = stamp;
        }
        ReadData(def, p, time);
        p += def.Size;
    }
    return true;
}

bool TFitReader::ReadDefinition(const unsigned char *&P, const unsigned char *End, std::uint8_t Header)
{
    auto left = [&] { return static_cast<std::size_t>(End - P); };
    if (left() < 5)
        return false;
    TFitDefinition def;
    // Byte 0 is skipped; byte 1 gives the byte order, bytes 2 and 3 the global message number, and
    // byte 4 the field count.
    def.BigEndian = P[1] == 1;
    def.Global = def.BigEndian ? static_cast<std::uint16_t>(P[2] << 8 | P[3]) : Le16(P + 2);
    const std::size_t fields = P[4];
    P += 5;
    // Each field definition is three bytes: number, size, and a third byte not used here.
    if (left() < 3 * fields)
        return false;
    // Standard field offsets stay below 255 * 255 = 65,025, so the 16-bit cast passed to Place
    // never wraps; 32 bits leave room for developer fields on top.
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < fields; ++i, P += 3) {
        Place(def, P[0], P[1], static_cast<std::uint16_t>(offset));
        offset += P[1];
    }
    // Bit 5 of the definition header says developer field definitions follow.
    if ((Header & 0x20) != 0) {
        // Developer fields: only their sizes matter here.
        if (left() < 1)
            return false;
        const std::size_t developerFields = *P++;
        if (left() < 3 * developerFields)
            return false;
        for (std::size_t i = 0; i < developerFields; ++i, P += 3)
            offset += P[1];
    }
    def.Size = offset;
    def.Defined = true;
    // A redefinition replaces the slot, so later data messages of that local type use the new
    // layout.
    FDefinitions[Header & 0xF] = def;
    return true;
}

void TFitReader::ReadData(const TFitDefinition &Def, const unsigned char *P, std::optional<std::uint32_t> CompressedTime)
{
    // A compressed time holds unless the message has its own timestamp field.
    std::uint32_t time = CompressedTime.value_or(0xFFFFFFFF);
    if (Def.Timestamp.Size != 0) {
        time = U32(Def, P, Def.Timestamp);
        // An all-ones timestamp leaves FLastTimestamp unchanged and gives the point no time.
        if (time != 0xFFFFFFFF)
            FLastTimestamp = time;
    }
    switch (Def.Global) {
    case MesgRecord: {
        double lon = 0;
        double lat = 0;
        if (!Position(Def, P, lon, lat))
            return;
        TMapVectorRecord &point = FLayer.NewVector(static_cast<float>(lon), static_cast<float>(lat), false);
        point.Time = time != 0xFFFFFFFF ? FitTimeToDateTime(time) : 0;
        // Enhanced altitude is preferred over the 16-bit one. Both use a scale of 5 and an offset
        // of 500 m, so a stored 2500 gives 2500 / 5 - 500 = 0 m.
        if (Def.EnhancedAltitude.Size != 0 && U32(Def, P, Def.EnhancedAltitude) != 0xFFFFFFFF)
            point.Ele = static_cast<float>(U32(Def, P, Def.EnhancedAltitude) / 5.0 - 500);
        else if (Def.Altitude.Size != 0 && U16(Def, P, Def.Altitude) != 0xFFFF)
            point.Ele = static_cast<float>(U16(Def, P, Def.Altitude) / 5.0 - 500);
        return;
    }
    case MesgCoursePoint:
        // A course point's time comes from its own time field, not from the message timestamp.
        AddMarker(Def, P, Def.Time.Size != 0 ? U32(Def, P, Def.Time) : 0xFFFFFFFF);
        return;
    // A location uses the message timestamp, since Place records no separate time field for it.
    case MesgLocation: AddMarker(Def, P, time); return;
    case MesgSession:
        if (Def.Time.Size != 0 && U32(Def, P, Def.Time) != 0xFFFFFFFF)
            FSessionStarts.push_back(U32(Def, P, Def.Time));
        return;
    default: return;
    }
}

void TFitReader::AddMarker(const TFitDefinition &Def, const unsigned char *P, std::uint32_t Time)
{
    double lon = 0;
    double lat = 0;
    if (!Position(Def, P, lon, lat))
        return;
    TMapMarkerRecord &marker = FLayer.NewMarker(static_cast<float>(lon), static_cast<float>(lat));
    marker.Name = Name(Def, P);
    marker.Time = Time != 0xFFFFFFFF ? FitTimeToDateTime(Time) : 0;
    if (Def.Global == MesgLocation && Def.Altitude.Size != 0 && U16(Def, P, Def.Altitude) != 0xFFFF)
        marker.Ele = static_cast<float>(U16(Def, P, Def.Altitude) / 5.0 - 500);
}

// Sessions are written after their records, often all at the end of the file: the points
// go to the session whose start they follow. Points without a time stay with the one before.
void TFitReader::SplitBySession(std::size_t FirstPoint)
{
    // Sorted and deduplicated, because sessions may come in any order or repeat; fewer than two
    // leaves nothing to split.
    std::sort(FSessionStarts.begin(), FSessionStarts.end());
    FSessionStarts.erase(std::unique(FSessionStarts.begin(), FSessionStarts.end()), FSessionStarts.end());
    if (FSessionStarts.size() < 2)
        return;
    std::vector<double> starts;
    for (const std::uint32_t start : FSessionStarts)
        starts.push_back(FitTimeToDateTime(start));
    const auto &points = FLayer.Vectors();
    std::size_t session = 0;
    for (std::size_t i = FirstPoint; i < points.size(); ++i) {
        const double time = points[i]->Time;
        if (time == 0)
            continue;
        // With starts at 100 and 200, a point at 150 falls in session 0 and one at 250 in session
        // 1; a point before 100 also counts as session 0.
        const auto after = std::upper_bound(starts.begin(), starts.end(), time);
        const std::size_t current = after == starts.begin() ? 0 : static_cast<std::size_t>(after - starts.begin() - 1);
        // The end mark goes on the point just before the change; points without a time are skipped
        // and keep the current session.
        if (current != session && i > FirstPoint)
            points[i - 1]->EndOfTrack = true;
        session = current;
    }
}

bool LooksLikeFitHeader(const unsigned char *Data, std::size_t Left)
{
    // Data[0] <= Left keeps the whole header inside the bytes, and the tag must sit at offset 8.
    return Left >= SmallestHeader && Data[0] >= SmallestHeader && Data[0] <= Left && std::memcmp(Data + 8, ".FIT", 4) == 0;
}

} // namespace

std::uint16_t FitCrc(const char *Data, std::size_t Size, std::uint16_t Crc)
{
    // Crc lets a caller continue one CRC over several calls.
    for (std::size_t i = 0; i < Size; ++i)
        Crc = static_cast<std::uint16_t>((Crc >> 8) ^ CrcTable[(Crc ^ static_cast<unsigned char>(Data[i])) & 0xFF]);
    return Crc;
}

double FitTimeToDateTime(std::uint32_t Seconds)
{
    // Times below FirstAbsoluteTime give 0, the value the readers use for no time.
    return Seconds < FirstAbsoluteTime ? 0 : DaysToFitEpoch + Seconds / SecondsPerDay;
}

void ParseFIT(const QByteArray &Data, TVectorSink &Layer)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(Data.constData());
    const auto size = static_cast<std::size_t>(Data.size());
    // Refused before the layer is cleared, so data that is not FIT leaves the layer as it was.
    if (!LooksLikeFitHeader(bytes, size))
        throw EKxError(QCoreApplication::translate("FileReaders", "The file is not a FIT file."));
    Layer.ClearVectors();
    Layer.ClearMarkers();
    TFitReader reader(bytes, size, Layer);
    std::size_t start = 0;
    // Files chained one after another each start with a header of their own.
    while (LooksLikeFitHeader(bytes + start, size - start) && reader.Read(start, start)) {
    }
    // Damage is reported instead of a cut-short end; a wrong checksum is reported in either case.
    if (reader.DamagedAt())
        WarnAboutFile(Layer,
                      QCoreApplication::translate("FileReaders", "The FIT file is damaged at byte %1: nothing after it is read.").arg(*reader.DamagedAt()));
    else if (reader.CutShort())
        WarnFileEndsEarly(Layer, QStringLiteral("FIT"));
    if (reader.ChecksumWrong())
        WarnAboutFile(Layer, QCoreApplication::translate("FileReaders", "The FIT file's checksum is wrong: it may be damaged."));
}
