// The service menu as a user drives it: the files chosen, the log, the grid the map then
// uses, now and at the next start.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxFormatElevation.h"
#include "LoadConfig.h"
#include "MapVectorLayer.h"
#include "dialogs/FrmServiceMenu.h"
#include "dialogs/SettingsCommands.h"
#include "../formats/HgtTestTiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

using namespace HgtTestTiles;

namespace {

// Latitude 48 with longitude 17 and 18: two one-degree tiles side by side.
const THgtTile N48E017{48, 17}, N48E018{48, 18};

// Each test gets fresh settings, a default config and an empty "ele" folder in a temporary
// directory, which both the config and the stored settings name as the elevation folder.
class ServiceMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared again in TearDown, so a grid recorded by one test is never seen by the next.
        ClearSettings();
        AppConfig() = TAppConfig();
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir("ele");
        AppConfig().ElevationFolder = Folder();
        QSettings().setValue(QStringLiteral("Folders/MapEle"), Folder());
    }
    void TearDown() override { ClearSettings(); }

    QString Folder() const { return dir.filePath("ele"); }
    // Writes the tiles next to the elevation folder, not inside it: N48E017 at 3 arc-seconds, and
    // N48E018 at 1 arc-second with the predicate picking row 1800, which the log later reports as
    // voids.
    QStringList Tiles()
    {
        return {Write(dir.filePath("N48E017.hgt"), Bytes(N48E017, THgtTile::Samples3)),
                Write(dir.filePath("N48E018.hgt"), Bytes(N48E018, THgtTile::Samples1, [](int Row, int) { return Row == 1800; }))};
    }
    // Chooses Files, then Name for the grid, and waits for the build to end.
    void Process(TFrmServiceMenu &Menu, const QStringList &Files, const QString &Name)
    {
        // The file-open and name dialogs are replaced by lambdas. SdgGrid also records the folder
        // and default name it was offered, and an empty Name plays a cancelled save.
        Menu.OpdMain = [Files] { return Files; };
        Menu.SdgGrid = [this, Name](const QString &Folder, const QString &DefaultName) {
            offered << Folder << DefaultName;
            return Name;
        };
        Menu.BtnProcessKVElevation->click();
        // The build runs while events are processed, and Busy going false within 30000 ms marks
        // its end. The short extra wait lets queued log lines reach MemLog.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !Menu.Busy(); }, 30000));
        ProcessEventsFor(std::chrono::milliseconds(10)); // the last lines posted
    }
    static QStringList LogLines(const TFrmServiceMenu &Menu) { return Menu.MemLog->toPlainText().split('\n'); }

    QTemporaryDir dir;
    QStringList offered;
};

TEST_F(ServiceMenu, HasItsCaptionButtonAndLog)
{
    TKxFormatElevation grid;
    TFrmServiceMenu menu(grid);
    EXPECT_EQ(menu.windowTitle(), "Service menu");
    EXPECT_EQ(menu.size(), QSize(349, 384));
    EXPECT_EQ(menu.BtnProcessKVElevation->geometry(), QRect(8, 8, 169, 22));
    EXPECT_EQ(menu.BtnProcessKVElevation->text(), "Process SQlite KV elevation");
    EXPECT_EQ(menu.MemLog->geometry(), QRect(8, 40, 337, 338));
    EXPECT_TRUE(menu.MemLog->toPlainText().isEmpty());
}

TEST_F(ServiceMenu, BuildsTheChosenTilesIntoTheElevationFolderAndLoadsTheGrid)
{
    TKxFormatElevation grid;
    TFrmServiceMenu menu(grid);
    Process(menu, Tiles(), "my grid");

    // The offered folder is the elevation folder, and the default name joins the first and last
    // tile names.
    EXPECT_EQ(offered.join('|').toStdString(), (Folder() + "|N48E017-N48E018.ele").toStdString());
    const QString written = Folder() + "/my grid.ele";
    // Two degrees by one give 2401 x 1201 cells, that is 1200 per degree plus one closing edge.
    // Each tile is reported at its own resolution.
    const QStringList lines = LogLines(menu);
    // The void row's western end lies on the neighbour's edge.
    EXPECT_EQ(lines.mid(0, 5).join('\n').toStdString(), "Read N48E017.hgt: 3 arc-seconds\n"
                                                        "Read N48E018.hgt: 1 arc-second, 1201 voids\n"
                                                        "N48E018: 1200 voids filled\n"
                                                        "Bounds: latitude 48 to 49, longitude 17 to 19\n"
                                                        "Size: 2401 x 1201 cells, 5.5 MB");
    // The write line carries a duration that varies, so it is checked only by its prefix.
    ASSERT_EQ(lines.size(), 7) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[5].startsWith("Wrote " + written + " in ")) << lines[5].toStdString();
    EXPECT_EQ(lines[6], "my grid.ele is the elevation grid now and at every start.");

    ASSERT_TRUE(grid.Loaded());
    // The first argument is the longitude here. 18.5, 48.5 maps to Height(18*1200+600 = 22200,
    // 48*1200+600 = 58200), the middle of the second tile, and 17.0, 49.0 is the grid's north-west
    // corner.
    EXPECT_EQ(grid.GetEleForLatLon(18.5f, 48.5f), Height(18 * 1200 + 600, 48 * 1200 + 600));
    EXPECT_EQ(grid.GetEleForLatLon(17.0f, 49.0f), Height(17 * 1200, 49 * 1200));
    // The grid name is kept both in the stored settings and in the running config, and the button
    // is enabled again once the build is done.
    EXPECT_EQ(QSettings().value("Options/ElevationGrid").toString(), "my grid.ele");
    EXPECT_EQ(AppConfig().ElevationGrid, "my grid.ele");
    EXPECT_TRUE(menu.BtnProcessKVElevation->isEnabled());
}

TEST_F(ServiceMenu, CancelledChoicesAndRefusedInputLeaveTheGridAlone)
{
    TKxFormatElevation grid;
    TFrmServiceMenu menu(grid);
    // With no file chosen, the run ends before any naming or logging.
    Process(menu, {}, "grid");
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(menu.MemLog->toPlainText().isEmpty());

    // The name dialog was offered, so offered holds its folder and default name, but the empty
    // answer writes nothing.
    Process(menu, Tiles(), "");
    EXPECT_EQ(offered.size(), 2);
    EXPECT_TRUE(QDir(Folder()).isEmpty());

    offered.clear();
    // A file that is not named like a tile is skipped with a log line. With no tile left, the name
    // dialog is never shown and the settings gain no grid.
    Process(menu, {Write(dir.filePath("notes.txt"), "text")}, "grid");
    EXPECT_TRUE(offered.isEmpty()) << "nothing to name";
    EXPECT_EQ(menu.MemLog->toPlainText().toStdString(), "Skipped notes.txt: not a tile name\nNo tile to build a grid from.");
    EXPECT_FALSE(grid.Loaded());
    EXPECT_FALSE(QSettings().contains("Options/ElevationGrid"));
}

// The grid is only of use in the elevation folder: a name with a folder is refused rather
// than written somewhere else than the user chose, and a grid already there is replaced
// only when the user says so about that very file.
TEST_F(ServiceMenu, WritesOnlyIntoTheElevationFolderAndAsksBeforeReplacingAGrid)
{
    const QString existing = Write(QDir(Folder()).filePath("tatra.ele"), "the user's own grid");
    TKxFormatElevation grid;
    TFrmServiceMenu menu(grid);
    QStringList asked;
    bool replace = false;
    // Stands in for the confirmation: each call records the folder and name and answers with
    // replace.
    menu.AskReplace = [&](const QString &Folder, const QString &Name) {
        asked << Folder + "|" + Name;
        return replace;
    };

    // A name with a folder in it is refused before any question is asked and before any folder is
    // made.
    Process(menu, Tiles(), dir.filePath("elsewhere/tatra"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(LogLines(menu).last(), dir.filePath("elsewhere/tatra") + ".ele: give a file name only; the grid is kept "
                                                                     "in the elevation folder.");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere")));

    // "tatra" gets ".ele" appended and so matches the existing file. Refusing keeps its bytes and
    // loads no grid.
    Process(menu, Tiles(), "tatra");
    EXPECT_EQ(asked, QStringList{Folder() + "|tatra.ele"});
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's own grid") << "refused: the grid stays";
    kept.close();
    EXPECT_FALSE(grid.Loaded());

    replace = true;
    // A name already ending in ".ele" is not extended again. After the replace, the folder holds
    // only that one file.
    Process(menu, Tiles(), "tatra.ele");
    EXPECT_EQ(asked.size(), 2);
    ASSERT_TRUE(grid.Loaded()) << menu.MemLog->toPlainText().toStdString();
    EXPECT_EQ(AppConfig().ElevationGrid, "tatra.ele");
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{"tatra.ele"});
}

TEST_F(ServiceMenu, SettingsThatCannotBeWrittenAreSaidToForgetTheGrid)
{
    // A file stands where the settings folder belongs.
    const QString settingsFolder = QFileInfo(QSettings().fileName()).absolutePath();
    // A plain file in place of the settings folder makes saving the settings fail. The folder is
    // restored right after the build, so TearDown and later tests can use settings again.
    ASSERT_TRUE(QDir(settingsFolder).removeRecursively());
    ASSERT_TRUE(QFile(settingsFolder).open(QIODevice::WriteOnly));
    TKxFormatElevation grid;
    TFrmServiceMenu menu(grid);
    Process(menu, Tiles(), "tatra");
    ASSERT_TRUE(QFile::remove(settingsFolder));
    ASSERT_TRUE(QDir().mkpath(settingsFolder));
    // The grid still loads; only its recall at the next start is lost, and the last log line says
    // so.
    EXPECT_TRUE(grid.Loaded());
    EXPECT_EQ(LogLines(menu).last(), "tatra.ele is the elevation grid now; the settings could not be saved to "
                                         + QSettings().fileName() + ", so the next start does not know it.");
}

TEST_F(ServiceMenu, ClosingTheProgramDuringABuildCancelsItAndWritesNothing)
{
    TKxFormatElevation grid;
    {
        // Destroyed while Busy at the end of this block, as when the program closes mid-build.
        TFrmServiceMenu menu(grid);
        const QStringList tiles = Tiles();
        menu.OpdMain = [&] { return tiles; };
        menu.SdgGrid = [](const QString &, const QString &Name) { return Name; };
        menu.BtnProcessKVElevation->click();
        ASSERT_TRUE(menu.Busy());
    }
    // After the wait, the folder is still empty and no grid is loaded, so the build was cancelled
    // rather than finished.
    ProcessEventsFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(QDir(Folder()).isEmpty());
    EXPECT_FALSE(grid.Loaded());
}

TEST_F(ServiceMenu, AnSqliteFileIsReadAsTiles)
{
    const QString database = dir.filePath("tiles.db");
    {
        // Creates a kv table holding one 3-arc-second tile under the key "N48E017".
        // SQLITE_TRANSIENT makes SQLite copy the blob when it is bound.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE kv(k TEXT, v BLOB)", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO kv VALUES ('N48E017', ?1)", -1, &insert, nullptr);
        const QByteArray tile = Bytes(N48E017, THgtTile::Samples3);
        sqlite3_bind_blob(insert, 1, tile.constData(), int(tile.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    TKxFormatElevation grid;
    TFrmServiceMenu menu(grid);
    // The empty name cancels but shows the default "N48E017.ele", taken from the key. The second
    // run builds it, and the log names the key with no file extension.
    Process(menu, {database}, "");
    EXPECT_EQ(offered.join('|').toStdString(), (Folder() + "|N48E017.ele").toStdString());
    Process(menu, {database}, "N48E017.ele");
    EXPECT_EQ(LogLines(menu).first(), "Read N48E017: 3 arc-seconds");
    EXPECT_EQ(grid.GetEleForLatLon(17.5f, 48.5f), Height(17 * 1200 + 600, 48 * 1200 + 600));
}

// Ctrl+Alt+Shift+S opens the menu modally; the grid it builds serves the map at once, the
// tracks drawn afterwards, and the next start.
TEST_F(ServiceMenu, OpensFromTheMainWindowAndItsGridServesTheMapNowAndAtTheNextStart)
{
    // One in-memory secret store serves both main windows, the second one after the first is gone.
    MemorySecretStore secrets;
    {
        TFrmMain window(&secrets);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_FALSE(window.KxDisplayMaps->Elevation->Loaded());
        bool shown = false;
        // The key click below enters the menu's modal loop, so this timer runs inside it. Closing
        // the menu ends that loop and lets keyClick return.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<TFrmServiceMenu *>(QApplication::activeModalWidget());
            ASSERT_NE(menu, nullptr);
            shown = menu->isVisible();
            Process(*menu, Tiles(), "tatra");
            menu->close();
        });
        QTest::keyClick(window.KxDisplayMaps, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_TRUE(shown);
        auto *commands = dynamic_cast<TSettingsCommands *>(window.Settings.get());
        ASSERT_NE(commands, nullptr);
        // The settings commands still hold the menu after it has closed.
        ASSERT_NE(commands->ServiceMenu(), nullptr);

        window.LayerCustom->AddVector(18.5f, 48.5f, false);
        // A point added after the build takes its elevation from the new grid at once, the same
        // 22200, 58200 cell as in the build test.
        EXPECT_EQ(window.LayerCustom->MapVectors.back()->Ele, Height(18 * 1200 + 600, 48 * 1200 + 600));

        // Kept: the second press shows the same dialog, with its log.
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), commands->ServiceMenu());
            EXPECT_FALSE(commands->ServiceMenu()->MemLog->toPlainText().isEmpty());
            QApplication::activeModalWidget()->close();
        });
        // Blocks in the modal loop again; the timer above checks that the dialog is the kept one,
        // log included, and closes it.
        commands->OpenServiceMenu();
    }
    // A new window reads the grid name from the stored settings and loads that grid at its start.
    TFrmMain next(&secrets);
    EXPECT_EQ(AppConfig().ElevationGrid, "tatra.ele");
    ASSERT_TRUE(next.KxDisplayMaps->Elevation->Loaded());
    EXPECT_EQ(next.KxDisplayMaps->Elevation->GetEleForLatLon(17.5f, 48.5f), Height(17 * 1200 + 600, 48 * 1200 + 600));
}

} // namespace
