/*
 * Loads a terrain height grid whole into memory and looks up the height of the cell under a point.
 * LoadFromFile reads the header and matrix, derives width and height from the cell bounds, and
 * only then replaces the held grid. GetEleForLatLon turns degrees into cell indices relative to
 * Left and Bottom and reads one little-endian value. IsWholeGridFile compares a file's header with
 * its size without loading it. A lookup beyond the loaded data reports once and unloads the grid.
 */
#include "KxFormatElevation.h"

#include "KxError.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {
template <typename T>
T ReadLE(const std::uint8_t *p)
{
    return qFromLittleEndian<T>(p);
}

// floor(v * 1200) as a 64-bit index; NaN and infinities give a value far outside any grid.
std::int64_t CellIndex(float degrees)
{
    // 48.5 degrees gives floor(58200) = 58200; -0.0001 gives floor(-0.12) = -1, so points just
    // south or west of zero fall in cell -1.
    const double cell = std::floor(static_cast<double>(degrees) * TKxFormatElevation::CellsPerDegree);
    // The far-off value makes a NaN or huge input land outside the grid, and it is small enough
    // that subtracting a 32-bit bound cannot overflow.
    if (!std::isfinite(cell) || std::fabs(cell) > 1e15)
        return INT64_MIN / 2;
    return static_cast<std::int64_t>(cell);
}
} // namespace

void TKxFormatElevation::LoadFromFile(const QString &FileName)
{
    const QString failure = QCoreApplication::translate("StartupGrid", "Error loading elevation grid file %1").arg(FileName);
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKxError(failure);
    const qint64 size = file.size();
    // A file shorter than the header is refused. A matrix shorter than the header promises is
    // accepted here and caught at lookup.
    if (size < HeaderSize)
        throw EKxError(failure);
    // The header bytes stay in the buffer, which is why FMatrixStart is HeaderSize.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    if (file.read(reinterpret_cast<char *>(data.data()), size) != size)
        throw EKxError(failure);

    const std::uint8_t *h = data.data();
    FVersion = h[0];
    FLatLonMul = ReadLE<std::uint16_t>(h + 1);
    FLeft = ReadLE<std::int32_t>(h + 3);
    FTop = ReadLE<std::int32_t>(h + 7); // Top precedes Right on disk
    FRight = ReadLE<std::int32_t>(h + 11);
    FBottom = ReadLE<std::int32_t>(h + 15);
    FEleMul = h[19];
    // Widened before subtracting, because Left = -2^31 and Right = 2^31 - 1 would overflow 32-bit
    // arithmetic. Right below Left gives a width of zero or less, so every lookup falls outside.
    FMatrixWidth = std::int64_t{FRight} - FLeft + 1;
    FMatrixWidth2 = 2 * FMatrixWidth;
    FMatrixHeight = std::int64_t{FTop} - FBottom + 1;
    FMatrixStart = HeaderSize;
    // Every throw comes before the first assignment, so a failed load keeps the previous grid.
    FData = std::move(data);
    FLoaded = true;
}

bool TKxFormatElevation::IsWholeGridFile(const QString &FileName)
{
    QFile file(FileName);
    std::uint8_t h[HeaderSize];
    if (!file.open(QIODevice::ReadOnly) || file.read(reinterpret_cast<char *>(h), HeaderSize) != HeaderSize)
        return false;
    const std::int64_t left = ReadLE<std::int32_t>(h + 3);
    const std::int64_t top = ReadLE<std::int32_t>(h + 7);
    const std::int64_t right = ReadLE<std::int32_t>(h + 11);
    const std::int64_t bottom = ReadLE<std::int32_t>(h + 15);
    const std::uint8_t eleMul = h[19];
    // A header naming no cell or without a unit is refused before the size test, which also keeps
    // height positive for the division below.
    if (right < left || top < bottom || eleMul == 0)
        return false;
    const std::int64_t width = right - left + 1;
    const std::int64_t height = top - bottom + 1;
    // width * height * 2 <= matrix bytes, asked without a product that could overflow.
    return width <= (file.size() - HeaderSize) / (2 * height);
}

float TKxFormatElevation::GetEleForLatLon(float Lon, float Lat)
{
    if (!FLoaded)
        return 0;
    const std::int64_t row = CellIndex(Lat) - FBottom;
    const std::int64_t column = CellIndex(Lon) - FLeft;
    // The row counts up from Bottom because the matrix starts with the southernmost row.
    if (column < 0 || row < 0 || row >= FMatrixHeight || column >= FMatrixWidth)
        return 0;
    std::int64_t offset = 0;
    // Row 2, column 3 in a grid 100 cells wide gives 20 + 2 * 200 + 3 * 2 = 426.
    const bool overflow = __builtin_mul_overflow(row, FMatrixWidth2, &offset)
        || __builtin_add_overflow(offset, FMatrixStart + column * 2, &offset);
    if (overflow)
        offset = INT64_MAX;
    // The last readable value starts two bytes before the end; an offset forced to INT64_MAX by
    // overflow also lands here.
    if (offset > static_cast<std::int64_t>(FData.size()) - 2) {
        // Cleared before reporting, so later lookups return 0 at once and the problem is reported
        // only once.
        FLoaded = false;
        ReportLookupProblem(offset, row, column);
        return 0;
    }
    if (FEleMul == 0)
        return 0; // a grid without a unit has no usable heights
    const auto stored = ReadLE<std::int16_t>(FData.data() + offset);
    // A stored 4500 with EleMul 10 gives 450 metres.
    return static_cast<float>(static_cast<double>(stored) / FEleMul);
}

void TKxFormatElevation::ReportLookupProblem(std::int64_t offset, std::int64_t row, std::int64_t column)
{
    const QString text = QStringLiteral("GetEleForLatLon problems! %1 %2 %3 %4 %5 \r\n")
                             .arg(offset)
                             .arg(row)
                             .arg(column)
                             .arg(FMatrixWidth2)
                             .arg(FEleMul)
        + QStringLiteral("The elevation grid file ends before this cell.");
    ShowUserMessage(TUserMessageKind::Error, text);
}
