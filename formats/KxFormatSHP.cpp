#include "KxFormatSHP.h"

#include "FloatRange.h"
#include "GeoTypes.h"
#include "KxError.h"
#include "CrsTransform.h"
#include "VectorSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype HeaderSize = 100;
constexpr qsizetype RecordHeaderSize = 8;
constexpr std::int32_t FileCode = 9994;
constexpr std::int64_t TypeSize = 4;
constexpr std::int64_t BoxSize = 32;
constexpr std::int64_t PointSize = 16;
constexpr std::int64_t RangeSize = 16; // Z or M minimum and maximum

std::int32_t LittleInt(const char *p) { return qFromLittleEndian<qint32>(p); }
std::int32_t BigInt(const char *p) { return qFromBigEndian<qint32>(p); }
double LittleDouble(const char *p) { return qFromLittleEndian<double>(p); }

bool OneOf(std::int64_t length, std::initializer_list<std::int64_t> allowed)
{
    for (std::int64_t size : allowed)
        if (length == size)
            return true;
    return false;
}

// Content sizes a record may have: the XY part alone, or followed by the Z part (a range
// and one value per point, present in Z types) and then by the M part (optional in Z
// and M types, since writers leave measures out).
bool SizeFits(std::int64_t length, std::int64_t xySize, std::int64_t numPoints, std::int32_t shapeType)
{
    const std::int64_t extra = RangeSize + 8 * numPoints;
    if (shapeType < 10)
        return length == xySize;
    if (shapeType < 20)
        return OneOf(length, {xySize + extra, xySize + 2 * extra});
    return OneOf(length, {xySize, xySize + extra});
}

} // namespace

double TSHPRecord::X(std::int32_t Index) const { return LittleDouble(Points + Index * PointSize); }
double TSHPRecord::Y(std::int32_t Index) const { return LittleDouble(Points + Index * PointSize + 8); }
std::int32_t TSHPRecord::PartStart(std::int32_t Part) const { return LittleInt(Parts + 4 * std::int64_t{Part}); }
std::int32_t TSHPRecord::PartEnd(std::int32_t Part) const
{
    return Part + 1 < NumParts ? PartStart(Part + 1) : NumPoints;
}

void TKxFormatSHP::SetStream(const QByteArray &Stream)
{
    this->Stream = &Stream;
    Data = TSHPRecord{};
    if (Stream.size() < 4 || BigInt(Stream.constData()) != FileCode)
        throw EKxError(QCoreApplication::translate("FileReaders", "Not SHP file"));
    if (Stream.size() < HeaderSize)
        throw EKxError(QCoreApplication::translate("FileReaders", "The shapefile is damaged: its header is incomplete."));
    Position = HeaderSize;
}

bool TKxFormatSHP::GetNextValue()
{
    if (!Stream || Position >= Stream->size())
        return false;
    const char *header = Stream->constData() + Position;
    const qsizetype left = Stream->size() - Position;
    ++Data.RecordNumber;
    if (left < RecordHeaderSize)
        Damaged("runs past the end of the file");
    const std::int64_t length = 2 * std::int64_t{BigInt(header + 4)}; // given in 16-bit words
    if (length < TypeSize)
        Damaged("is too short to hold a shape");
    if (length > left - RecordHeaderSize)
        Damaged("runs past the end of the file");
    ReadContent(header + RecordHeaderSize, length);
    Position += RecordHeaderSize + length;
    return true;
}

void TKxFormatSHP::ReadContent(const char *Content, std::int64_t Length)
{
    const std::int32_t shapeType = LittleInt(Content);
    Data.ShapeType = shapeType;
    Data.NumParts = 0;
    Data.NumPoints = 0;
    switch (shapeType) {
    case 0:
        Data.Kind = TSHPShapeKind::shpNull;
        if (Length != TypeSize)
            Damaged("does not match its content length");
        return;
    case 1: case 11: case 21:
        return ReadPoint(Content, Length, shapeType);
    case 8: case 18: case 28:
        return ReadMultiPoint(Content, Length, shapeType);
    case 3: case 13: case 23:
    case 5: case 15: case 25:
        return ReadPolyShape(Content, Length, shapeType);
    default:
        throw EKxError(QCoreApplication::translate("FileReaders", "Unimplemented type. Please contact us."));
    }
}

void TKxFormatSHP::ReadPoint(const char *Content, std::int64_t Length, std::int32_t ShapeType)
{
    Data.Kind = TSHPShapeKind::shpPoint;
    const std::int64_t xySize = TypeSize + PointSize;
    // A point's Z and M are single values, not ranges and arrays.
    const bool fits = ShapeType == 1    ? Length == xySize
                      : ShapeType == 11 ? OneOf(Length, {xySize + 8, xySize + 16})
                                        : Length == xySize + 8;
    if (!fits)
        Damaged("does not match its content length");
    Data.NumPoints = 1;
    Data.Points = Content + TypeSize;
}

void TKxFormatSHP::ReadMultiPoint(const char *Content, std::int64_t Length, std::int32_t ShapeType)
{
    Data.Kind = TSHPShapeKind::shpMultiPoint;
    const std::int64_t countsEnd = TypeSize + BoxSize + 4;
    if (Length < countsEnd)
        Damaged("does not match its content length");
    const std::int32_t numPoints = LittleInt(Content + TypeSize + BoxSize);
    if (numPoints < 0 || !SizeFits(Length, countsEnd + PointSize * numPoints, numPoints, ShapeType))
        Damaged("does not match its content length");
    Data.NumPoints = numPoints;
    Data.Points = Content + countsEnd;
}

void TKxFormatSHP::ReadPolyShape(const char *Content, std::int64_t Length, std::int32_t ShapeType)
{
    Data.Kind = ShapeType % 10 == 3 ? TSHPShapeKind::shpPolyLine : TSHPShapeKind::shpPolygon;
    const std::int64_t countsEnd = TypeSize + BoxSize + 8;
    if (Length < countsEnd)
        Damaged("does not match its content length");
    const std::int32_t numParts = LittleInt(Content + TypeSize + BoxSize);
    const std::int32_t numPoints = LittleInt(Content + TypeSize + BoxSize + 4);
    if (numParts < 0 || numPoints < 0)
        Damaged("does not match its content length");
    const std::int64_t xySize = countsEnd + 4 * std::int64_t{numParts} + PointSize * numPoints;
    if (!SizeFits(Length, xySize, numPoints, ShapeType))
        Damaged("does not match its content length");
    Data.NumParts = numParts;
    Data.NumPoints = numPoints;
    Data.Parts = Content + countsEnd;
    Data.Points = Data.Parts + 4 * std::int64_t{numParts};
    CheckPartStarts();
}

// Parts must start at point 0 and run forward within the points, so that every index
// used later stays inside the record.
void TKxFormatSHP::CheckPartStarts() const
{
    if (Data.NumParts == 0 && Data.NumPoints > 0)
        Damaged("has points but no parts");
    std::int32_t previous = 0;
    for (std::int32_t part = 0; part < Data.NumParts; ++part) {
        const std::int32_t start = Data.PartStart(part);
        if ((part == 0 && start != 0) || start < previous || start > Data.NumPoints)
            Damaged("has a part outside its points");
        previous = start;
    }
}

void TKxFormatSHP::Damaged(const char *What) const
{
    throw EKxError(QCoreApplication::translate("FileReaders", "The shapefile is damaged: record %1 %2.")
                       .arg(Data.RecordNumber)
                       .arg(QLatin1String(What)));
}

namespace {

// Points go through PROJ in batches of about this many: whole arrays, never a call per
// point, and memory for a batch rather than for a file of millions.
constexpr std::size_t BatchPoints = 1 << 16;
// From about sixty thousand points on, a grid of samples pays (see TCrsTransform).
constexpr qsizetype GridFileSize = 1 << 20;

// Point as the map holds it; false for a point that is dropped: one at a zero coordinate,
// and one whose coordinates are not finite numbers a float can hold (a point PROJ could not
// place is NaN), which no map position is.
bool MapPoint(double X, double Y, TPointF &Point)
{
    const std::optional<float> x = NarrowToFloat(X);
    const std::optional<float> y = NarrowToFloat(Y);
    if (!x || !y)
        return false;
    Point = {*x, *y};
    return Point.X != 0 && Point.Y != 0;
}

[[noreturn]] void Refuse(TVectorSink &Layer, const QString &Reason)
{
    // Positions in an unknown system drawn as degrees would be nonsense, not a partial read.
    Layer.ClearVectors();
    Layer.ClearMarkers();
    throw EKxError(Reason);
}

// A number a float holds that no degree of the range can be. Values beyond any float
// (infinities, 1e300) are damage, dropped like NaN, not a sign of another system.
bool OffDegrees(double Value, double Range)
{
    return std::fabs(Value) > Range && std::fabs(Value) <= static_cast<double>(FLT_MAX);
}

// The points of a record as the file holds them: degrees. Without a .prj nothing says they
// are, so a value no longer or latitude can have refuses the file.
struct TFilePoints {
    const TSHPRecord &Record;
    TVectorSink &Layer;
    bool MustBeDegrees;

    bool Get(std::int32_t Index, TPointF &Point) const
    {
        const double x = Record.X(Index);
        const double y = Record.Y(Index);
        if (MustBeDegrees && (OffDegrees(x, 180) || OffDegrees(y, 90)))
            Refuse(Layer, QCoreApplication::translate("FileReaders", "The file holds projected coordinates, but no "
                                                                     ".prj file beside it says in which system."));
        return MapPoint(x, y, Point);
    }
};

// The points of a record after their batch was transformed.
struct TBatchPoints {
    const double *X;
    const double *Y;

    bool Get(std::int32_t Index, TPointF &Point) const { return MapPoint(X[Index], Y[Index], Point); }
};

template <typename TPoints>
void AddMarkers(const TSHPRecord &record, const TPoints &Points, TVectorSink &Layer)
{
    TPointF p;
    for (std::int32_t i = 0; i < record.NumPoints; ++i)
        if (Points.Get(i, p))
            Layer.NewMarker(p.X, p.Y);
}

// One track per part. Dropped points (see MapPoint) are left out, so the track is closed
// after its last kept point rather than by the part's last point, which would let the
// part run on into the next one if that point was dropped.
template <typename TPoints>
void AddTracks(const TSHPRecord &record, const TPoints &Points, bool closeRings, TVectorSink &Layer)
{
    for (std::int32_t part = 0; part < record.NumParts; ++part) {
        TPointF first{};
        TPointF last{};
        int kept = 0;
        for (std::int32_t i = record.PartStart(part); i < record.PartEnd(part); ++i) {
            TPointF p;
            if (!Points.Get(i, p))
                continue;
            Layer.NewVector(p.X, p.Y, false);
            first = kept == 0 ? p : first;
            last = p;
            ++kept;
        }
        if (closeRings && kept > 1 && !(first == last))
            Layer.NewVector(first.X, first.Y, false);
        if (kept > 0)
            Layer.VectorsEndPreviousTrack();
    }
}

template <typename TPoints>
void AddRecord(const TSHPRecord &record, const TPoints &Points, TVectorSink &Layer)
{
    switch (record.Kind) {
    case TSHPShapeKind::shpNull:
        break;
    case TSHPShapeKind::shpPoint:
    case TSHPShapeKind::shpMultiPoint:
        AddMarkers(record, Points, Layer);
        break;
    case TSHPShapeKind::shpPolyLine:
        AddTracks(record, Points, false, Layer);
        break;
    case TSHPShapeKind::shpPolygon:
        AddTracks(record, Points, true, Layer);
        break;
    }
}

void ReadDegrees(TKxFormatSHP &reader, bool MustBeDegrees, TVectorSink &Layer)
{
    while (reader.GetNextValue()) {
        Layer.CheckStop();
        AddRecord(reader.Data, TFilePoints{reader.Data, Layer, MustBeDegrees}, Layer);
    }
}

// Records wait, as views into the file, until their batch of points is transformed.
class TProjectedBatch {
public:
    TProjectedBatch(const TCrsTransform &Transform, TVectorSink &Layer) : FTransform(Transform), FLayer(Layer)
    {
        FX.reserve(BatchPoints);
        FY.reserve(BatchPoints);
    }

    void Add(const TSHPRecord &Record)
    {
        if (Record.NumPoints == 0)
            return;
        FRecords.push_back(Record);
        for (std::int32_t i = 0; i < Record.NumPoints; ++i) {
            FX.push_back(Record.X(i));
            FY.push_back(Record.Y(i));
        }
        if (FX.size() >= BatchPoints)
            Flush();
    }

    void Flush()
    {
        FPoints += FX.size();
        FPlaced += FTransform.ToWgs84(FX.data(), FY.data(), FX.size());
        std::size_t offset = 0;
        for (const TSHPRecord &record : FRecords) {
            AddRecord(record, TBatchPoints{FX.data() + offset, FY.data() + offset}, FLayer);
            offset += static_cast<std::size_t>(record.NumPoints);
        }
        FRecords.clear();
        FX.clear();
        FY.clear();
    }

    // Points were there, and the transformation placed none of them.
    bool NothingPlaced() const { return FPoints > 0 && FPlaced == 0; }

private:
    const TCrsTransform &FTransform;
    TVectorSink &FLayer;
    std::vector<TSHPRecord> FRecords;
    std::vector<double> FX;
    std::vector<double> FY;
    std::size_t FPoints = 0;
    std::size_t FPlaced = 0;
};

void ReadProjected(TKxFormatSHP &reader, const TCrsTransform &Transform, TVectorSink &Layer)
{
    TProjectedBatch batch(Transform, Layer);
    while (reader.GetNextValue()) {
        Layer.CheckStop();
        batch.Add(reader.Data);
    }
    batch.Flush();
    if (batch.NothingPlaced())
        Refuse(Layer, QCoreApplication::translate("FileReaders", "Its points cannot be transformed from the "
                                                                 "coordinate system of its .prj file: %1.")
                          .arg(Transform.FailureReason()));
}

std::unique_ptr<TCrsTransform> ProjectionOf(const QByteArray &Prj, TVectorSink &Layer)
{
    try {
        auto transform = std::make_unique<TCrsTransform>(Prj.trimmed().toStdString());
        if (transform->IsWgs84())
            return nullptr;
        return transform;
    } catch (const EKxError &e) {
        Refuse(Layer, QCoreApplication::translate("FileReaders", "The .prj file beside it names no coordinate "
                                                                 "system that can be read: %1.")
                          .arg(e.Message()));
    }
}

} // namespace

void ParseSHP(const QByteArray &Data, TVectorSink &Layer, const std::optional<QByteArray> &Prj)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    Layer.SetElevationProfile(false);
    Layer.SetOSMStyle(true);
    TKxFormatSHP reader;
    reader.SetStream(Data);
    const std::unique_ptr<TCrsTransform> transform = Prj ? ProjectionOf(*Prj, Layer) : nullptr;
    if (transform) {
        // A large file's points go through a grid over the box its header gives; points
        // beyond a wrong box are still transformed exactly.
        if (Data.size() >= GridFileSize)
            transform->ApproximateOver(LittleDouble(Data.constData() + 36), LittleDouble(Data.constData() + 44),
                                       LittleDouble(Data.constData() + 52), LittleDouble(Data.constData() + 60));
        ReadProjected(reader, *transform, Layer);
    }
    else
        ReadDegrees(reader, !Prj, Layer);
    if (Layer.Markers().empty() && Layer.Vectors().empty())
        Layer.NoteWhyNothing(QCoreApplication::translate("FileReaders", "it holds no shapes with a position"));
}

std::optional<QByteArray> ShpProjectionBeside(const QString &ShpFile)
{
    const QFileInfo shp(ShpFile);
    const QString base = shp.completeBaseName();
    QDir folder = shp.dir();
    // Matched in any case; a name with wildcard characters is looked for among all files.
    if (!base.contains(QLatin1Char('*')) && !base.contains(QLatin1Char('?')) && !base.contains(QLatin1Char('[')))
        folder.setNameFilters({base + QStringLiteral(".prj")});
    folder.setFilter(QDir::Files | QDir::Readable);
    for (const QString &name : folder.entryList()) {
        if (name.compare(base + QStringLiteral(".prj"), Qt::CaseInsensitive) != 0)
            continue;
        QFile file(folder.filePath(name));
        // A .prj is a line of text; anything near this size is no .prj.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.read(1 << 20);
    }
    return std::nullopt;
}
