/*
 * Tests the elevation grid reader against files built byte by byte in a temporary directory. Each
 * file is a 20-byte little-endian header followed by 16-bit heights, stored row by row from the
 * south. Each test writes a file with GridBytes and WriteFile, loads it into the fixture's
 * TKxFormatElevation, and checks either the decoded header or GetEleForLatLon results. Lookups
 * outside the grid, with nothing loaded, with EleMul zero or past the end of the data give 0. A
 * read past the end also reports one message and unloads the grid, while a failed load throws and
 * leaves the earlier grid in place.
 */
#include "KxFormatElevation.h"

#include "KxError.h"
#include "MessageCapture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <vector>

namespace {

// Header values in the order they go to disk. Every grid built here uses latLonMul 1200 and gives
// the four bounds in 1/1200-degree steps, so 47 * 1200 is 47 degrees. The four bounds have no
// defaults, so each caller gives all seven values.
struct GridHeader {
    std::uint8_t version = 1;
    std::uint16_t latLonMul = 1200;
    std::int32_t left, top, right, bottom;
    std::uint8_t eleMul = 1;
};

// Writes a grid file: the header in its on-disk order, then the given heights.
QByteArray GridBytes(const GridHeader &h, const std::vector<std::int16_t> &heights)
{
    // Two bytes per height after the header; a byte that no line below writes stays zero.
    QByteArray bytes(TKxFormatElevation::HeaderSize + 2 * heights.size(), '\0');
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    // Offsets: version 0, latLonMul 1, Left 3, Top 7, Right 11, Bottom 15, eleMul 19.
    // ReadsTheHeaderInItsOnDiskOrder reads them back in this order.
    p[0] = h.version;
    qToLittleEndian<std::uint16_t>(h.latLonMul, p + 1);
    qToLittleEndian<std::int32_t>(h.left, p + 3);
    qToLittleEndian<std::int32_t>(h.top, p + 7);
    qToLittleEndian<std::int32_t>(h.right, p + 11);
    qToLittleEndian<std::int32_t>(h.bottom, p + 15);
    p[19] = h.eleMul;
    for (std::size_t i = 0; i < heights.size(); ++i)
        qToLittleEndian<std::int16_t>(heights[i], p + 20 + 2 * i);
    return bytes;
}

// Google Test builds a fresh fixture per test, so each test has its own temporary directory and
// starts with an unloaded grid.
class ElevationGrid : public ::testing::Test {
protected:
    QString WriteFile(const QByteArray &bytes, const QString &name = QStringLiteral("grid.ele"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // A failed open is recorded as a test failure, but the path is still returned. The QFile
        // destructor closes and flushes the file before the path reaches the caller.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // A 3 x 2 grid whose south-west cell starts at 16 E, 47 N; heights are
    // 100 + 10 * row + column, row 0 being the southern row.
    static constexpr std::int32_t West = 16 * 1200, South = 47 * 1200;
    // Top is South + 1 and Right is West + 2, giving 2 rows of 3 cells. The heights are listed
    // southern row first: 100 101 102, then 110 111 112.
    QString SmallGrid(std::uint8_t eleMul = 1)
    {
        return WriteFile(GridBytes({1, 1200, West, South + 1, West + 2, South, eleMul},
                                   {100, 101, 102, 110, 111, 112}));
    }
    // Centre of a cell in degrees, clear of its edges. For example, column 1 gives (19200 + 1.5) /
    // 1200 = 16.00125.
    static float CellLon(int column) { return (West + column + 0.5f) / 1200.0f; }
    static float CellLat(int row) { return (South + row + 0.5f) / 1200.0f; }

    QTemporaryDir dir;
    TKxFormatElevation grid;
};

TEST_F(ElevationGrid, ReadsTheHeaderInItsOnDiskOrder)
{
    grid.LoadFromFile(SmallGrid(10));
    EXPECT_TRUE(grid.Loaded());
    EXPECT_EQ(grid.Version(), 1);
    EXPECT_EQ(grid.LatLonMul(), 1200);
    EXPECT_EQ(grid.Left(), West);
    EXPECT_EQ(grid.Right(), West + 2);
    EXPECT_EQ(grid.Top(), South + 1);
    EXPECT_EQ(grid.Bottom(), South);
    EXPECT_EQ(grid.EleMul(), 10);
    // Width is Right - Left + 1 = 3 cells, or 6 bytes per row; height is Top - Bottom + 1 = 2; the
    // matrix begins right after the 20-byte header.
    EXPECT_EQ(grid.MatrixWidth(), 3);
    EXPECT_EQ(grid.MatrixWidth2(), 6);
    EXPECT_EQ(grid.MatrixHeight(), 2);
    EXPECT_EQ(grid.MatrixStart(), 20);
}

TEST_F(ElevationGrid, LooksUpRowsFromTheSouthAndColumnsFromTheWest)
{
    grid.LoadFromFile(SmallGrid());
    // Row r, column c sits at byte 20 + 6 * r + 2 * c; row 1, column 2 is at byte 30 and holds
    // 112.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(grid.GetEleForLatLon(CellLon(column), CellLat(row)), 100 + 10 * row + column)
                << "row " << row << " column " << column;
}

TEST_F(ElevationGrid, EdgesBelongToTheGridOnTheWestAndSouthOnly)
{
    grid.LoadFromFile(SmallGrid());
    // 16 * 1200 and 47 * 1200 land exactly on Left and Bottom, so the lower edges count as inside.
    EXPECT_EQ(grid.GetEleForLatLon(16.0f, 47.0f), 100.0f);              // south-west corner is inside
    // West + 3 is Right + 1, one step past the eastern column.
    EXPECT_EQ(grid.GetEleForLatLon((West + 3) / 1200.0f, CellLat(0)), 0.0f); // (Right + 1) / 1200 is outside
    EXPECT_EQ(grid.GetEleForLatLon(CellLon(0), (South + 2) / 1200.0f), 0.0f); // (Top + 1) / 1200 is outside
    EXPECT_EQ(grid.GetEleForLatLon(15.9999f, CellLat(0)), 0.0f);
    EXPECT_EQ(grid.GetEleForLatLon(CellLon(0), 46.9999f), 0.0f);
    EXPECT_TRUE(grid.Loaded());
}

TEST_F(ElevationGrid, DividesStoredValuesByEleMulWithoutNoDataValue)
{
    // Two cells in one row, at Left 0 and 1. The stored -32768 must come back divided like any
    // other value, -32768 / 10 = -3276.8, not treated as a no-data marker.
    grid.LoadFromFile(WriteFile(GridBytes({1, 1200, 0, 0, 1, 0, 10}, {1234, -32768})));
    EXPECT_FLOAT_EQ(grid.GetEleForLatLon(0.0f, 0.0f), 123.4f);
    EXPECT_FLOAT_EQ(grid.GetEleForLatLon(1.5f / 1200, 0.0f), -3276.8f);
}

TEST_F(ElevationGrid, OneCellGridAndNegativeCoordinatesUseFloor)
{
    // cell -1 / -1 covers the square just west of Greenwich and south of the equator
    grid.LoadFromFile(WriteFile(GridBytes({1, 1200, -1, -1, -1, -1, 1}, {42})));
    EXPECT_EQ(grid.MatrixWidth(), 1);
    EXPECT_EQ(grid.MatrixHeight(), 1);
    // floor(-0.0001 * 1200) = floor(-0.12) = -1 hits the single cell, where truncation toward zero
    // would give 0. +0.0001 gives cell 0, which lies east of the grid.
    EXPECT_EQ(grid.GetEleForLatLon(-0.0001f, -0.0001f), 42.0f);
    EXPECT_EQ(grid.GetEleForLatLon(0.0001f, -0.0001f), 0.0f);
}

TEST_F(ElevationGrid, NothingLoadedGivesZero)
{
    EXPECT_FALSE(grid.Loaded());
    EXPECT_EQ(grid.GetEleForLatLon(CellLon(0), CellLat(0)), 0.0f);
}

TEST_F(ElevationGrid, EleMulZeroGivesZeroInsteadOfDividing)
{
    // EleMul 0 yields 0 even for a cell inside the grid, and the grid stays loaded afterwards.
    grid.LoadFromFile(SmallGrid(0));
    EXPECT_EQ(grid.GetEleForLatLon(CellLon(1), CellLat(1)), 0.0f);
    EXPECT_TRUE(grid.Loaded());
}

TEST_F(ElevationGrid, UnreadableFilesFailAndKeepThePreviousGrid)
{
    // The three failures are a file that does not exist, a 19-byte file one byte short of the
    // header, and a directory. Each throws EKxError naming the path, and the grid from SmallGrid
    // still answers 112 for its north-east cell.
    grid.LoadFromFile(SmallGrid());
    const QString missing = dir.filePath(QStringLiteral("missing.ele"));
    const QString shortFile = WriteFile(QByteArray(19, '\1'), QStringLiteral("short.ele"));
    for (const QString &bad : {missing, shortFile, dir.path()}) {
        try {
            grid.LoadFromFile(bad);
            ADD_FAILURE() << "no error for " << qPrintable(bad);
        } catch (const EKxError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Error loading elevation grid file ") + bad);
        }
        EXPECT_TRUE(grid.Loaded());
        EXPECT_EQ(grid.GetEleForLatLon(CellLon(2), CellLat(1)), 112.0f) << qPrintable(bad);
    }
}

TEST_F(ElevationGrid, TruncatedMatrixReportsOnceThenGivesZeroEverywhere)
{
    // announces 3 x 2 cells but holds only the southern row and one cell of the next
    grid.LoadFromFile(WriteFile(GridBytes({1, 1200, West, South + 1, West + 2, South, 1}, {100, 101, 102, 110})));
    MessageCapture messages;
    // The 28-byte file still holds the two bytes at offset 26 for row 1, column 0, so this read
    // succeeds silently.
    EXPECT_EQ(grid.GetEleForLatLon(CellLon(0), CellLat(1)), 110.0f);
    EXPECT_TRUE(messages.Messages.isEmpty());

    EXPECT_EQ(grid.GetEleForLatLon(CellLon(2), CellLat(1)), 0.0f); // offset 20 + 6 + 4 = 30, past the end
    ASSERT_EQ(messages.Messages.size(), 1);
    EXPECT_TRUE(messages.Messages[0].startsWith(QStringLiteral("GetEleForLatLon problems! 30 1 2 6 1 \r\n")))
        << qPrintable(messages.Messages[0]);
    // After the failed read the grid counts as not loaded, so later lookups give 0 without another
    // message, even for cells that were stored.
    EXPECT_FALSE(grid.Loaded());

    EXPECT_EQ(grid.GetEleForLatLon(CellLon(0), CellLat(0)), 0.0f);
    EXPECT_EQ(grid.GetEleForLatLon(CellLon(2), CellLat(1)), 0.0f);
    EXPECT_EQ(messages.Messages.size(), 1);
}

TEST_F(ElevationGrid, HugeHeaderValuesNeitherOverflowNorReadOutOfBounds)
{
    // Bounds from INT32_MIN to INT32_MAX span about 2^32 cells, more than an int32 holds. With one
    // stored value, the looked-up cell lies far past the data, so the reader reports once and
    // unloads.
    grid.LoadFromFile(WriteFile(GridBytes({1, 1200, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, 1}, {7})));
    MessageCapture messages;
    EXPECT_EQ(grid.GetEleForLatLon(-180.0f, -90.0f), 0.0f); // cell far beyond the one stored value
    EXPECT_EQ(messages.Messages.size(), 1);
    EXPECT_FALSE(grid.Loaded());

    // a reversed header (Right < Left) describes no cells at all
    grid.LoadFromFile(WriteFile(GridBytes({1, 1200, 10, 0, 5, 0, 1}, {7})));
    // The reload succeeds, and the lookup in the reversed grid gives 0 without adding a message.
    EXPECT_EQ(grid.GetEleForLatLon(7.0f / 1200, 0.0f), 0.0f);
    EXPECT_EQ(messages.Messages.size(), 1);
}

} // namespace
