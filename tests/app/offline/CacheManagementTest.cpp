// The settings dialog's list of tile caches: sizes and counts, and emptying a cache that a
// layer still has open.
#include "CacheManagementPage.h"
#include "MbTilesStore.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Fills two tile caches in a temporary folder, one kept open as inUse and one closed after a
// single tile, then checks that the page lists both with their tile counts, that Empty stays
// disabled until a row is selected, and that emptying the first one asks through Confirm, clears
// only that cache and still lets inUse write and read tiles.
TEST(CacheManagement, ListsEachCacheAndEmptiesTheChosenOneWhileItIsInUse)
{
    QTemporaryDir dir;
    const auto inUse = TMbTilesStore::OpenCache(dir.filePath(QStringLiteral("KarvelaT.mbtiles")));
    for (int x = 0; x < 3; ++x)
        inUse->SaveTile(5, x, 1, QByteArray(5000, 'a'));
    // Flushed so the three tiles are stored before the page counts them.
    inUse->Flush();
    {
        const auto other = TMbTilesStore::OpenCache(dir.filePath(QStringLiteral("Osm.mbtiles")));
        other->SaveTile(5, 1, 1, QByteArray(100, 'b'));
    }

    TCacheManagementPage page(dir.path());
    ASSERT_EQ(page.TblCaches->rowCount(), 2);
    EXPECT_EQ(page.TblCaches->item(0, 0)->text(), QStringLiteral("KarvelaT"));
    EXPECT_EQ(page.TblCaches->item(0, 2)->text(), QStringLiteral("3"));
    EXPECT_EQ(page.TblCaches->item(1, 0)->text(), QStringLiteral("Osm"));
    EXPECT_EQ(page.TblCaches->item(1, 2)->text(), QStringLiteral("1"));
    EXPECT_FALSE(page.BtnEmpty->isEnabled());

    QString asked;
    page.Confirm = [&asked](const QString &question) {
        asked = question;
        return true;
    };
    // Any message the page passes to Tell fails the test.
    page.Tell = [](const QString &text) { ADD_FAILURE() << text.toStdString(); };
    page.TblCaches->selectRow(0);
    ASSERT_TRUE(page.BtnEmpty->isEnabled());
    page.BtnEmpty->click();
    EXPECT_TRUE(asked.contains(QStringLiteral("KarvelaT")));
    EXPECT_EQ(page.TblCaches->item(0, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(page.TblCaches->item(1, 2)->text(), QStringLiteral("1")) << "the other cache keeps its tiles";

    // The layer that had it open goes on using it.
    EXPECT_FALSE(inUse->LoadTile(5, 0, 1));
    inUse->SaveTile(5, 0, 1, QByteArray(10, 'c'));
    inUse->Flush();
    EXPECT_TRUE(inUse->LoadTile(5, 0, 1));
}

} // namespace
