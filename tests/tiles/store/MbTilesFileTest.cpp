// MBTiles files that the user opens as layers: read only, in either common layout.
#include "MbTilesStore.h"

#include "EMbTilesError.h"
#include "KxError.h"
#include "SqliteProbe.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

using TLayout = TMbTilesStore::TLayout;

// Returns an empty array when the file cannot be opened, so a missing file hashes the same before
// and after; the tests compare whole-file SHA-256 digests to show that opening and reading changed
// no byte.
QByteArray FileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// One expected tile per sample file, together with the layout the store should report for that
// file.
struct SampleTile {
    const char *file;
    TLayout layout;
    int z, x, y; // y counted from the north
    int size;    // bytes of the image stored at the flipped row
};

// Each tile sits at a row other than its north-counted row, so an unflipped look-up
// would find a different image or none.
const SampleTile SampleTiles[] = {
    {"mbtiles/mbutil_one_tile.mbtiles", TLayout::Normalised, 1, 0, 0, 71403},
    {"mbtiles/mbtileserver_geography-class-jpg.mbtiles", TLayout::Normalised, 1, 1, 1, 12148},
    {"mbtiles/node-mbtiles_plain_1.mbtiles", TLayout::Normalised, 2, 2, 1, 8228},
    {"mbtiles/node-mbtiles_some-empty-tiles.mbtiles", TLayout::Normalised, 2, 0, 1, 1931},
    {"mbtiles/go-mbtiles_openstreetmap.org.mbtiles", TLayout::PlainTiles, 2, 2, 1, 10159},
};

TEST(MbTilesFile, SampleFilesShowTheirTilesAsImages)
{
    // LoadTile takes y counted from the north, while the file stores rows counted from the south;
    // at zoom z the stored row is 2^z-1-y, so at zoom 2 north row 1 is read from tile_row 2.
    for (const SampleTile &sample : SampleTiles) {
        SCOPED_TRACE(sample.file);
        REQUIRE_TESTDATA(path, QString::fromLatin1(sample.file));
        const auto store = TMbTilesStore::OpenFile(path);
        EXPECT_EQ(store->Layout(), sample.layout);
        EXPECT_TRUE(store->ReadOnly());

        const auto hit = store->LoadTile(sample.z, sample.x, sample.y);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->Data.size(), sample.size);
        EXPECT_FALSE(hit->DaysOld.has_value()) << "an opened file keeps no insertion times";
        const QImage image = QImage::fromData(hit->Data);
        ASSERT_FALSE(image.isNull());
        // Each sample image must decode to a 256 by 256 image, so the bytes found are the image
        // and not a damaged blob.
        EXPECT_EQ(image.size(), QSize(256, 256));

        // Columns at zoom z run from 0 to 2^z-1, so column 2^z is one past the last; at zoom 1
        // that is column 2, which must be a miss and not an error.
        EXPECT_FALSE(store->LoadTile(sample.z, 1 << sample.z, 0).has_value()) << "column beyond the zoom's range";
    }
}

// Where a file's tiles lie and at which zooms: from its metadata where that makes sense,
// the zooms otherwise from the tiles themselves.
TEST(MbTilesFile, AFileTellsTheAreaAndZoomsItCovers)
{
    using TBounds = std::array<double, 4>;
    const struct {
        const char *file;
        std::optional<TBounds> bounds;
        int minZoom, maxZoom;
    } samples[] = {
        {"mbtiles/mbutil_one_tile.mbtiles", TBounds{-139.9219, 53.3309, -75.2344, 76.6798}, 0, 1},
        {"mbtiles/node-mbtiles_plain_1.mbtiles",
         TBounds{-179.9999999749438, -69.99999999526695, 179.9999999749438, 84.99999999782301}, 0, 4},
        {"mbtiles/go-mbtiles_openstreetmap.org.mbtiles", std::nullopt, 0, 2},
    };
    for (const auto &sample : samples) {
        SCOPED_TRACE(sample.file);
        REQUIRE_TESTDATA(path, QString::fromLatin1(sample.file));
        const TMbTilesStore::TCoverage coverage = TMbTilesStore::OpenFile(path)->Coverage();
        // The go-mbtiles sample expects no bounds at all, while its zooms 0 to 2 are still
        // reported.
        EXPECT_EQ(coverage.Bounds, sample.bounds);
        EXPECT_EQ(coverage.MinZoom, sample.minZoom);
        EXPECT_EQ(coverage.MaxZoom, sample.maxZoom);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.mbtiles"));
    // The bounds put west at 17 and east at 16, and maxzoom 'x' is no number; the tile rows sit at
    // zooms 9 and 14.
    SqliteProbe(path).Exec("CREATE TABLE metadata (name text, value text);"
                           "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob);"
                           "INSERT INTO metadata VALUES ('bounds', '17,48,16,49'), ('minzoom', '12'), ('maxzoom', 'x');"
                           "INSERT INTO tiles VALUES (9, 0, 0, x'00'), (14, 0, 0, x'00');");
    const TMbTilesStore::TCoverage odd = TMbTilesStore::OpenFile(path)->Coverage();
    EXPECT_FALSE(odd.Bounds.has_value()) << "west beyond east";
    // The expected zooms 9 and 14 are the lowest and highest zoom_level among the tile rows, not
    // the metadata's minzoom 12.
    EXPECT_EQ(odd.MinZoom, 9);
    EXPECT_EQ(odd.MaxZoom, 14);
}

TEST(MbTilesFile, MapRowWithoutImageIsAMiss)
{
    REQUIRE_TESTDATA(path, "mbtiles/node-mbtiles_some-empty-tiles.mbtiles");
    // At zoom 2 the rows run 0 to 3, so south row 0 is north row 2^2-1-0 = 3, the y passed to
    // LoadTile below.
    const auto store = TMbTilesStore::OpenFile(path);
    // Zoom 2, column 0, row 0 from the south has a map row whose tile_id is NULL.
    EXPECT_FALSE(store->LoadTile(2, 0, 3).has_value());
    // A zoom with no rows in the file is a miss, not an error.
    EXPECT_FALSE(store->LoadTile(7, 0, 0).has_value()) << "a zoom the file does not have";
}

TEST(MbTilesFile, FilesThatAreNoMbTilesFailToOpenWithTheMessage)
{
    QTemporaryDir dir;
    // Writes raw bytes into the temporary directory and returns the path; a failed open is
    // reported but the test goes on.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString otherDatabase = dir.filePath(QStringLiteral("other.mbtiles"));
    SqliteProbe(otherDatabase).Exec("CREATE TABLE notes (text text); INSERT INTO notes VALUES ('x');");

    // Four kinds of non-MBTiles input: plain text, a zero-byte file, a valid SQLite database
    // without tile tables, and a path that does not exist.
    QStringList paths = {
        write("text.mbtiles", "this is not a database, only a long enough line of text to look like one"),
        write("empty.mbtiles", {}),
        otherDatabase,
        dir.filePath(QStringLiteral("missing.mbtiles")),
    };
    // The corrupt sample joins the list only when TestDataPath returns a path for it.
    const QString corrupt = TestDataPath(QStringLiteral("mbtiles/node-mbtiles_corrupt.mbtiles"));
    if (!corrupt.isEmpty())
        paths << corrupt;

    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        // For the missing path both hashes are empty, so the check after the attempt still holds
        // and the existence check below is what proves nothing was created.
        const QByteArray before = FileHash(path);
        try {
            // OpenFile must throw EKxError carrying the store's own message for this path;
            // returning normally counts as a failure.
            TMbTilesStore::OpenFile(path);
            ADD_FAILURE() << "opened";
        } catch (const EKxError &error) {
            EXPECT_EQ(error.Message(), TMbTilesStore::OpenFailedMessage(path));
        }
        EXPECT_EQ(FileHash(path), before);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.mbtiles")))) << "opening read only creates nothing";
}

// A normalised file written by someone else, whose tile_id texts look like SQL.
class CraftedMbTiles : public ::testing::Test {
protected:
    // Four map rows at zoom 1 whose ids are an SQL quote trick, a second-statement lookalike, an
    // empty text and a plain word; three images, one keyed by the empty text. SetUp stops early if
    // the script fails.
    void SetUp() override
    {
        SqliteProbe probe(path);
        ASSERT_EQ(probe.Exec("CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER,"
                             " tile_id TEXT);"
                             "CREATE TABLE images (tile_data blob, tile_id text);"
                             "INSERT INTO map VALUES (1, 0, 0, 'x'' OR ''1''=''1'), (1, 1, 0, '1; DROP TABLE images'),"
                             " (1, 0, 1, ''), (1, 1, 1, 'plain');"
                             "INSERT INTO images VALUES (CAST('IMG-PLAIN' AS BLOB), 'plain'),"
                             " (CAST('IMG-EMPTY' AS BLOB), ''), (CAST('IMG-DROP' AS BLOB), '1; DROP TABLE images');"),
                  QString());
    }

    // Declared before path, so the directory exists when path's initialiser asks it for a file
    // name.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crafted.mbtiles"));
};

TEST_F(CraftedMbTiles, TileIdsAreComparedAsDataNeverRunAsSql)
{
    const QByteArray before = FileHash(path);
    {
        // The store lives only inside this block, so it is closed before the probe below opens the
        // file.
        const auto store = TMbTilesStore::OpenFile(path);
        ASSERT_EQ(store->Layout(), TLayout::Normalised);
        // A quote that escaped into the SQL would make the condition true for any image.
        EXPECT_FALSE(store->LoadTile(1, 0, 1).has_value());
        // An id that looks like a second statement is just the key of its own image.
        const auto drop = store->LoadTile(1, 1, 1);
        ASSERT_TRUE(drop.has_value());
        EXPECT_EQ(drop->Data, QByteArray("IMG-DROP"));
        // An empty id is no image, even where an image row has an empty id too.
        EXPECT_FALSE(store->LoadTile(1, 0, 0).has_value());
        const auto plain = store->LoadTile(1, 1, 0);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(plain->Data, QByteArray("IMG-PLAIN"));
    }
    SqliteProbe probe(path);
    // Three images and four map rows remain, so the DROP-like id never ran as a statement.
    EXPECT_EQ(probe.Count("SELECT count(*) FROM images"), 3);
    EXPECT_EQ(probe.Count("SELECT count(*) FROM map"), 4);
    EXPECT_EQ(FileHash(path), before);
}

TEST_F(CraftedMbTiles, OpenedFileRefusesInsertsAndStaysUnchanged)
{
    const QByteArray before = FileHash(path);
    {
        const auto store = TMbTilesStore::OpenFile(path);
        // SaveTile on a file opened as a layer throws EMbTilesError, and the existing image is
        // still the one read back.
        EXPECT_THROW(store->SaveTile(1, 1, 0, "NEW"), EMbTilesError);
        EXPECT_EQ(store->LoadTile(1, 1, 0)->Data, QByteArray("IMG-PLAIN"));
    }
    EXPECT_EQ(FileHash(path), before);
    // No write-ahead log file is left beside the database after the store is closed.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
}

TEST_F(CraftedMbTiles, ALookupOnAFileDamagedAfterOpeningThrows)
{
    const auto store = TMbTilesStore::OpenFile(path);
    // The table is dropped through a second connection after the store has opened the file.
    SqliteProbe(path).Exec("DROP TABLE images");
    // A lookup on the damaged file throws EMbTilesError instead of reporting a miss.
    EXPECT_THROW(store->LoadTile(1, 1, 0), EMbTilesError);
}

} // namespace
