/*
 * Checks ParseKMZ on archives built in memory. Zip writes the given entries through libzip into a
 * temporary file and returns the file's bytes. KmlOf makes a document whose point count shows
 * which entry was parsed. The tests cover which .kml entry is chosen, the errors for an archive
 * without KML and for data that is no zip, and the unpack limit that refuses an oversized entry.
 */
#include "KxFormatKMZ.h"

#include "KxError.h"
#include "MemorySink.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <utility>
#include <vector>

namespace {

using TEntries = std::vector<std::pair<const char *, QByteArray>>;

// A zip archive of the entries, deflated at the fastest level.
QByteArray Zip(const TEntries &Entries)
{
    // The temporary directory lives until return, and the archive's bytes are read back before
    // QTemporaryDir removes it.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("a.kmz")).toLocal8Bit();
    int error = 0;
    zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto &[name, data] : Entries) {
        // With a free flag of 0 the source points into data without owning it, so every entry's
        // bytes must stay alive until zip_close writes the archive.
        zip_source_t *source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    EXPECT_EQ(zip_close(archive), 0);
    QFile file(QString::fromLocal8Bit(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A document of Points points, so the count tells which entry was read.
QByteArray KmlOf(int Points)
{
    QByteArray kml = "<kml><Placemark><LineString><coordinates>";
    for (int i = 0; i < Points; ++i)
        kml += "1,2 ";
    return kml + "</coordinates></LineString></Placemark></kml>";
}

// Entry order decides: doc.kml wins even when listed last. Otherwise the first .kml at the root is
// read, with the extension matched in any case as b.KML shows. Otherwise the first .kml in any
// folder is read, here deep/er/doc.kml with its 5 points.
TEST(KxFormatKMZ, ReadsDocKmlElseTheFirstKmlAtTheRootElseAnyKml)
{
    const struct {
        const char *What;
        TEntries Entries;
        std::size_t Points;
    } cases[] = {
        {"doc.kml before any other .kml",
         {{"files/x.kml", KmlOf(1)}, {"a.kml", KmlOf(2)}, {"images/", {}}, {"doc.kml", KmlOf(3)}}, 3},
        {"the first .kml at the root", {{"files/x.kml", KmlOf(1)}, {"b.KML", KmlOf(2)}, {"c.kml", KmlOf(4)}}, 2},
        {"the first .kml anywhere", {{"icon.png", "png"}, {"deep/er/doc.kml", KmlOf(5)}, {"x/y.kml", KmlOf(1)}}, 5},
    };
    for (const auto &c : cases) {
        MemorySink sink;
        ParseKMZ(Zip(c.Entries), sink);
        EXPECT_EQ(sink.vectors.size(), c.Points) << c.What;
    }
}

TEST(KxFormatKMZ, RefusesArchivesWithoutKmlAndOthersThatAreNoArchives)
{
    const struct {
        const char *What;
        QByteArray Data;
        QString Message;
    } cases[] = {
        {"no .kml entry", Zip({{"icon.png", "png"}, {"doc.kmz", "x"}}), QStringLiteral("The KMZ file holds no KML document.")},
        {"not a zip archive", KmlOf(1), QStringLiteral("The file is not a KMZ archive that can be read.")},
    };
    for (const auto &c : cases) {
        MemorySink sink;
        try {
            ParseKMZ(c.Data, sink);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EKxError &e) {
            EXPECT_EQ(e.Message(), c.Message) << c.What;
        }
    }
}

TEST(KxFormatKMZ, AZipBombIsRefusedBeforeItFillsMemory)
{
    // The limit grows with the packed size between a floor and a cap. A packed size of 0 gives the
    // 64 MiB floor, and 1 MiB gives 100 MiB. For 100 MiB the limit is capped at 1 GiB, and the
    // largest uint64 also gives the cap rather than wrapping around.
    EXPECT_EQ(KmzUnpackLimit(0), std::uint64_t{64} << 20);
    EXPECT_EQ(KmzUnpackLimit(std::uint64_t{1} << 20), std::uint64_t{100} << 20);
    EXPECT_EQ(KmzUnpackLimit(std::uint64_t{100} << 20), std::uint64_t{1} << 30);
    EXPECT_EQ(KmzUnpackLimit(~std::uint64_t{0}), std::uint64_t{1} << 30);

    // 65 MiB of blanks pack into about 64 KiB, so the limit is its floor of 64 MiB.
    const QByteArray bomb = Zip({{"doc.kml", "<kml>" + QByteArray(65 << 20, ' ') + "</kml>"}});
    ASSERT_LT(bomb.size(), 1 << 20);
    MemorySink sink;
    try {
        ParseKMZ(bomb, sink);
        ADD_FAILURE() << "no error";
    } catch (const EKxError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The KML document in this KMZ file unpacks to more than 64 MB; it is not read."));
    }
}

} // namespace
