#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class TVectorSink;

// The geometry kinds read; the Z and M variants fold into their plain kind.
enum class TSHPShapeKind : std::uint8_t { shpNull, shpPoint, shpPolyLine, shpPolygon, shpMultiPoint };

// One record of the main file, as views into the file's bytes. Points are XY pairs of
// little-endian doubles; part starts are little-endian 32-bit indices into them.
struct TSHPRecord {
    std::int32_t RecordNumber = 0; // 1-based position of the record in the file
    std::int32_t ShapeType = 0; // as in the file
    TSHPShapeKind Kind = TSHPShapeKind::shpNull;
    std::int32_t NumParts = 0;
    std::int32_t NumPoints = 0;
    const char *Parts = nullptr;
    const char *Points = nullptr;

    double X(std::int32_t Index) const;
    double Y(std::int32_t Index) const;
    std::int32_t PartStart(std::int32_t Part) const;
    // One past the part's last point.
    std::int32_t PartEnd(std::int32_t Part) const;
};

// Reads the records of an ESRI shapefile main file (.shp). Every record is checked
// against its announced content length and against the end of the file before a byte
// of it is read, so a damaged file stops with an error instead of being misread.
class TKxFormatSHP {
public:
    // Checks the 100-byte file header; the bytes must outlive the reader.
    void SetStream(const QByteArray &Stream);
    // Reads the next record into Data; false at the end of the file.
    bool GetNextValue();

    TSHPRecord Data;

private:
    void ReadContent(const char *Content, std::int64_t Length);
    void ReadPoint(const char *Content, std::int64_t Length, std::int32_t ShapeType);
    void ReadMultiPoint(const char *Content, std::int64_t Length, std::int32_t ShapeType);
    void ReadPolyShape(const char *Content, std::int64_t Length, std::int32_t ShapeType);
    void CheckPartStarts() const;
    [[noreturn]] void Damaged(const char *What) const;

    const QByteArray *Stream = nullptr; // not owned
    qsizetype Position = 0;
};

// Fills the layer: points and multipoints become markers, every polyline part and every
// polygon ring becomes a track. Prj is the text of the .prj file beside the shapefile, none
// when there is none: positions in the system it names are transformed to WGS 84; without
// one they must be degrees, and a file whose values cannot be refuses to load.
void ParseSHP(const QByteArray &Data, TVectorSink &Layer, const std::optional<QByteArray> &Prj = std::nullopt);

// The text of the .prj file beside a shapefile (same name, extension in any case); empty for
// one that cannot be read, none when there is none.
std::optional<QByteArray> ShpProjectionBeside(const QString &ShpFile);
