// Grids built from SRTM tiles: what lookups return afterwards, what bad input leaves behind.
#include "ElevationGridBuilder.h"
#include "HgtTestTiles.h"
#include "KxFormatElevation.h"
#include "MessageCapture.h"
#include "SqliteTileSource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sqlite3.h>

#include <atomic>

using namespace HgtTestTiles;

namespace {

// Each tile is given as {latitude, longitude}. Together they cover the 2 x 2 degree box from 47 N
// 17 E to 49 N 19 E.
const THgtTile N48E017{48, 17}, N48E018{48, 18}, N47E017{47, 17}, N47E018{47, 18};

// Voids of the N47E017 tile: a run inside a row, a whole row, and its whole northern edge,
// which N48E017 also has.
bool N47E017Voids(int Row, int Column)
{
    // Rows count from the north, since Bytes places row r at latitude Lat + 1 minus r / step, so
    // row 0 is the edge shared with N48E017. Row 600 loses columns 100 to 899, which is 800
    // samples.
    return (Row == 600 && Column >= 100 && Column < 900) || Row == 300 || Row == 0;
}

class GridBuilder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString &Name) const { return dir.filePath(Name); }

    TGridBuildResult Build(TElevationTileSource &Source, const QString &Output, const std::atomic<bool> *Cancel = nullptr)
    {
        // Every line the builder reports lands in log, which the tests search.
        return BuildElevationGrid(Source, Output, [this](const QString &Line) { log << Line; }, Cancel);
    }

    TGridBuildResult BuildFiles(const QStringList &Files, const QString &Output)
    {
        THgtFileSource source(Files);
        return Build(source, Output);
    }

    // Tiles of both resolutions, one with voids, one missing from the 2 x 2 degree box.
    QStringList ThreeTiles()
    {
        // The lower-case name of the 1 arc-second tile is still read, as the log test shows.
        // N47E018 is left out, so the box has a hole.
        return {Write(Path("N48E017.hgt"), Bytes(N48E017, THgtTile::Samples3)),
                Write(Path("N47E017.hgt"), Bytes(N47E017, THgtTile::Samples3, N47E017Voids)),
                Write(Path("n48e018.hgt"), Bytes(N48E018, THgtTile::Samples1))};
    }

    // Every cell of the grid file: the plane inside the tiles present, 0 elsewhere.
    void ExpectGridOfTiles(const QString &File, const std::vector<THgtTile> &Present, int South, int West, int North, int East)
    {
        QFile file(File);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
        // The header takes 20 bytes: a leading byte, the cells per degree as 16 bits, the west,
        // north, east and south bounds as 32-bit cell numbers, and one more byte, all
        // little-endian.
        ASSERT_EQ(p[0], 1);
        EXPECT_EQ(qFromLittleEndian<std::uint16_t>(p + 1), 1200);
        const std::int32_t left = qFromLittleEndian<std::int32_t>(p + 3), top = qFromLittleEndian<std::int32_t>(p + 7),
                           right = qFromLittleEndian<std::int32_t>(p + 11), bottom = qFromLittleEndian<std::int32_t>(p + 15);
        EXPECT_EQ(left, West * 1200);
        EXPECT_EQ(right, East * 1200);
        EXPECT_EQ(bottom, South * 1200);
        EXPECT_EQ(top, North * 1200);
        EXPECT_EQ(p[19], 1);
        // Bounds are inclusive, so 17 to 19 degrees is 2 * 1200 + 1 = 2401 cells. Cells run west
        // to east, and rows run from the south bound upward.
        const std::int64_t width = right - left + 1, height = top - bottom + 1;
        ASSERT_EQ(bytes.size(), 20 + 2 * width * height);
        std::int64_t wrong = 0;
        for (std::int64_t row = 0; row < height; ++row)
            for (std::int64_t column = 0; column < width; ++column) {
                const std::int64_t x = left + column, y = bottom + row;
                bool inside = false;
                // A tile's edges count as inside, so cells on an edge shared with the missing tile
                // still carry the plane. Because the plane is the same for every tile, neighbours
                // agree on their shared edge.
                for (const THgtTile &tile : Present)
                    inside = inside
                        || (x >= tile.Lon * 1200 && x <= (tile.Lon + 1) * 1200 && y >= tile.Lat * 1200 && y <= (tile.Lat + 1) * 1200);
                const std::int16_t stored = qFromLittleEndian<std::int16_t>(p + 20 + 2 * (row * width + column));
                // Every wrong cell is counted, but only the first five are reported.
                if (stored != (inside ? Height(x, y) : 0) && ++wrong <= 5)
                    ADD_FAILURE() << "cell " << x << ", " << y << " holds " << stored;
            }
        EXPECT_EQ(wrong, 0);
    }

    QTemporaryDir dir;
    QStringList log;
};

// A lookup at a sample's exact place reads that sample's cell.
float Lookup(TKxFormatElevation &Grid, double Lon, double Lat)
{
    return Grid.GetEleForLatLon(static_cast<float>(Lon), static_cast<float>(Lat));
}

TEST_F(GridBuilder, TilesOfBothResolutionsGiveTheirHeightsAtCornersAndCentres)
{
    const QString output = Path("grid.ele");
    const TGridBuildResult result = BuildFiles(ThreeTiles(), output);
    ASSERT_TRUE(result.Written) << log.join('\n').toStdString();
    EXPECT_EQ(result.TilesRead, 3);

    TKxFormatElevation grid;
    grid.LoadFromFile(output);
    for (const THgtTile &tile : {N48E017, N48E018, N47E017}) {
        SCOPED_TRACE(tile.Name().toStdString());
        // These are the corners and centre of each tile, where 0.5 degree is cell 600 from the
        // south-west corner. Only points of the 1/1200-degree grid are looked up, so an OffGrid
        // sample of the 1 arc-second tile would show as a wrong height.
        for (const auto &[lon, lat] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {0.5, 0.5}}) {
            const std::int64_t x = tile.Lon * 1200 + std::int64_t(lon * 1200), y = tile.Lat * 1200 + std::int64_t(lat * 1200);
            EXPECT_EQ(Lookup(grid, tile.Lon + lon, tile.Lat + lat), Height(x, y)) << lon << " " << lat;
        }
    }
    // 18.5 E, 47.5 N lies inside the box but in the tile that was never written.
    EXPECT_EQ(Lookup(grid, 18.5, 47.5), 0) << "the missing tile";
    ExpectGridOfTiles(output, {N48E017, N48E018, N47E017}, 47, 17, 49, 19);
}

TEST_F(GridBuilder, LogsEachTileTheVoidsFilledTheBoundsSizeAndTime)
{
    const QString output = Path("grid.ele");
    ASSERT_TRUE(BuildFiles(ThreeTiles(), output).Written);
    const QString text = log.join('\n');
    EXPECT_TRUE(text.contains("Read N48E017.hgt: 3 arc-seconds")) << text.toStdString();
    EXPECT_TRUE(text.contains("Read n48e018.hgt: 1 arc-second")) << text.toStdString();
    // 800 in a row, the whole row 300, the northern edge: the edge takes the neighbour's heights.
    EXPECT_TRUE(text.contains("Read N47E017.hgt: 3 arc-seconds, 3202 voids")) << text.toStdString();
    // The 3202 voids are 800 + 1201 + 1201. With the northern row taken from the neighbour, 3202 -
    // 1201 = 2001 are filled.
    EXPECT_TRUE(text.contains("N47E017: 2001 voids filled")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bounds: latitude 47 to 49, longitude 17 to 19")) << text.toStdString();
    // 2 * 2401 * 2401 bytes of cells plus the 20-byte header are 11529622 bytes, printed as 11.0
    // MB.
    EXPECT_TRUE(text.contains("Size: 2401 x 2401 cells, 11.0 MB")) << text.toStdString();
    EXPECT_TRUE(log.last().startsWith("Wrote " + output + " in ")) << text.toStdString();
}

TEST_F(GridBuilder, TilesFromAnSqliteTableFoundByItsColumns)
{
    const QString database = Path("tiles.sqlite");
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
        // A table of other columns comes first; the tiles' table has a name that needs quoting.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE meta(k INTEGER, v REAL);"
                               "CREATE TABLE \"kv \"\"store\"\"\"(key TEXT PRIMARY KEY, value BLOB);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt *insert = nullptr;
        // The table name has its double quotes doubled, which is how SQL quotes a name containing
        // quotes and spaces.
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO \"kv \"\"store\"\"\" VALUES (?1, ?2)", -1, &insert, nullptr), SQLITE_OK);
        auto add = [&](const char *Name, const QByteArray &Tile) {
            // One prepared statement is reset and rebound for each row. SQLITE_TRANSIENT has
            // SQLite copy the name and the blob before the bind returns.
            sqlite3_reset(insert);
            sqlite3_bind_text(insert, 1, Name, -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 2, Tile.constData(), int(Tile.size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        };
        add("N48E017", Bytes(N48E017, THgtTile::Samples3));
        add("N48E018", Bytes(N48E018, THgtTile::Samples1));
        add("N47E017", Bytes(N47E017, THgtTile::Samples3, N47E017Voids));
        // This key would close a quoted string in SQL text; it must only be logged as no tile
        // name.
        add("N47E018'); DROP TABLE meta; --", QByteArray(10, 'x'));
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    ASSERT_TRUE(TSqliteTileSource::LooksLikeDatabase(database));

    TSqliteTileSource source(database);
    const QString output = Path("grid.ele");
    ASSERT_TRUE(Build(source, output).Written) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("Skipped N47E018'); DROP TABLE meta; --: not a tile name")) << log.join('\n').toStdString();
    ExpectGridOfTiles(output, {N48E017, N48E018, N47E017}, 47, 17, 49, 19);
}

TEST_F(GridBuilder, InputThatIsNoTileIsLoggedAndSkipped)
{
    // A folder named like a tile must be reported as not a file. The folder again holds a second
    // N48E017 at the other resolution.
    QDir(dir.path()).mkdir("again");
    QDir(dir.path()).mkdir("N46E016.hgt");
    const QStringList files = {
        Write(Path("N48E017.hgt"), Bytes(N48E017, THgtTile::Samples3)),
        Write(Path("again/N48E017.hgt"), Bytes(N48E017, THgtTile::Samples1)),
        Write(Path("N49E017.hgt"), QByteArray(1000, '\0')),
        Write(Path("readme.txt"), Bytes(N48E018, THgtTile::Samples3)),
        Write(Path("N99E017.hgt"), Bytes(N48E018, THgtTile::Samples3)),
        Write(Path("N48E019.hgt"), Bytes({48, 19}, THgtTile::Samples3, [](int, int) { return true; })),
        Path("N46E016.hgt"),
        Path("N45E016.hgt"), // gone
    };
    const QString output = Path("grid.ele");
    const TGridBuildResult result = BuildFiles(files, output);
    ASSERT_TRUE(result.Written) << log.join('\n').toStdString();
    // Only one N48E017 and the all-void N48E019 count as read; every other entry is skipped with
    // its reason.
    EXPECT_EQ(result.TilesRead, 2);
    for (const char *line : {"Skipped N48E017.hgt: tile N48E017 is already listed",
                             "Skipped N49E017.hgt: 1000 bytes is the size of no tile", "Skipped readme.txt: not a tile name",
                             "Skipped N99E017.hgt: not a tile name", "Skipped N46E016.hgt: not a file",
                             "Skipped N45E016.hgt: not a file", "N48E019: no valid height; its heights are 0"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.join('\n').toStdString();
    TKxFormatElevation grid;
    grid.LoadFromFile(output);
    // The centre of N48E017 reads the plane. 19.5 E lies in the all-void tile and 18.5 E in the
    // gap between the two tiles, so both read 0.
    EXPECT_EQ(Lookup(grid, 17.5, 48.5), Height(17 * 1200 + 600, 48 * 1200 + 600));
    EXPECT_EQ(Lookup(grid, 19.5, 48.5), 0);
    EXPECT_EQ(Lookup(grid, 18.5, 48.5), 0);
}

TEST_F(GridBuilder, SourcesThatCannotBeReadEndTheBuildWithALine)
{
    // This starts with the SQLite header string and its zero byte, then 5000 bytes of junk, so the
    // failure comes only when it is opened as a database.
    const QString notDatabase = Write(Path("broken.sqlite"), QByteArray("SQLite format 3") + QByteArray(1, '\0') + QByteArray(5000, '\x7f'));
    const QString noTileTable = Path("other.sqlite");
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(noTileTable.toUtf8().constData(), &db), SQLITE_OK);
        // A valid database whose only table has other columns than a tile table.
        sqlite3_exec(db, "CREATE TABLE tiles(zoom_level INTEGER, tile_data BLOB)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    for (const QString &file : {notDatabase, noTileTable, Path("absent.sqlite")}) {
        // The log is cleared for each source, so each failure must give exactly one line, led by
        // the file's name.
        log.clear();
        TSqliteTileSource source(file);
        EXPECT_FALSE(Build(source, Path("grid.ele")).Written);
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].startsWith(QFileInfo(file).fileName() + ": ")) << log[0].toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("grid.ele")));
}

TEST_F(GridBuilder, RefusesAUnionTooLargeToHoldBeforeReadingAnyTile)
{
    // S40W100 reaches 100 W and 40 S, and N45E015 reaches 16 E and 46 N. The union is therefore 16
    // + 100 = 116 by 46 + 40 = 86 degrees. The southern file holds only zeros of the right size.
    const QStringList files = {Write(Path("N45E015.hgt"), Bytes({45, 15}, THgtTile::Samples3)),
                               Write(Path("S40W100.hgt"), QByteArray(int(THgtTile::BytesFor(THgtTile::Samples3)), '\0'))};
    const TGridBuildResult result = BuildFiles(files, Path("grid.ele"));
    EXPECT_FALSE(result.Written);
    // Nothing is read, so the size is judged from the entries alone.
    EXPECT_EQ(result.TilesRead, 0);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith("The tiles span 116 x 86 degrees: a grid of ")) << log.last().toStdString();
    EXPECT_FALSE(QFile::exists(Path("grid.ele")));
}

TEST_F(GridBuilder, AFloodOfEntriesIsPlannedWithABoundedLog)
{
    std::vector<TElevationTileEntry> entries;
    for (int i = 0; i < 20000; ++i)
        entries.push_back({QString::number(i), QStringLiteral("N48E017"), THgtTile::BytesFor(THgtTile::Samples3)});
    const TElevationGridPlan plan = PlanElevationGrid(entries, [this](const QString &Line) { log << Line; });
    EXPECT_EQ(plan.Tiles.size(), 1u);
    EXPECT_EQ(plan.DefaultFileName(), "N48E017.ele");
    // The first entry becomes the tile. Of the 19999 duplicates, 100 are logged one by one and the
    // other 19899 in one summary line, 101 lines in all.
    EXPECT_EQ(log.size(), 101);
    EXPECT_EQ(log.last(), "... and 19899 more entries skipped");
}

TEST_F(GridBuilder, DefaultNameSpansTheUnion)
{
    TElevationGridPlan plan;
    plan.Tiles.resize(2);
    // North and East are outer edges, so the name uses the last tile inside: 49 gives N48 and 23
    // gives E022. S03 and W071 come from South and West, with latitude padded to two digits and
    // longitude to three.
    plan.South = -3, plan.West = -71, plan.North = 49, plan.East = 23;
    EXPECT_EQ(plan.DefaultFileName(), "S03W071-N48E022.ele");
}

TEST_F(GridBuilder, AFailedBuildLeavesTheEarlierFileAsItWas)
{
    const QString output = Write(Path("grid.ele"), "the earlier grid");
    const QStringList tiles = ThreeTiles();

    // Cancel is already set when the build starts.
    std::atomic<bool> cancel{true};
    THgtFileSource source(tiles);
    EXPECT_FALSE(Build(source, output, &cancel).Written);
    // readme.txt is never written in this test, so this source yields no tile.
    EXPECT_FALSE(BuildFiles({Path("readme.txt")}, output).Written);
    EXPECT_FALSE(BuildFiles(tiles, Path("no folder/grid.ele")).Written);
    EXPECT_TRUE(log.last().startsWith("Cannot write " + Path("no folder/grid.ele"))) << log.last().toStdString();

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the earlier grid");
    file.close();
    // grid.ele and the three tiles are the only files, so no failed build left a temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4) << "no partial file beside it";

    ASSERT_TRUE(BuildFiles(tiles, output).Written);
    // A build that succeeds does replace the earlier file.
    EXPECT_EQ(QFileInfo(output).size(), 20 + 2 * 2401 * 2401);
}

} // namespace
