// The settings dialog driven through its handlers, without a modal loop: what a show puts
// into the controls, what Save writes and applies, what Cancel leaves alone.
#include "AppTestSupport.h"
#include "ConfigStore.h"
#include "FolderExpansion.h"
#include "FrmMain.h"
#include "HTTPManager.h"
#include "HttpProxySettings.h"
#include "KxBitmapSpeedButton.h"
#include "KxDisplayMaps.h"
#include "KxStyledWidgets.h"
#include "LoadConfig.h"
#include "MessageCapture.h"
#include "PoolManager.h"
#include "SettingsHook.h"
#include "TileLoading.h"
#include "dialogs/FrmSettings.h"
#include "dialogs/SettingsCommands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Compared by equality against the captured messages, so the dialog's wording and this text must
// change together.
const QString RestartText = QStringLiteral("Some settings needs restart application");

// A path below the user's data folder, as this system writes it.
QString DataFolder(const QString &Below)
{
    // QDir::filePath joins Below with a forward slash and toNativeSeparators then turns every
    // separator native, so on Windows "velmora/Torvix/cache/map" comes out with backslashes,
    // matching what the dialog shows.
    return QDir::toNativeSeparators(
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(Below));
}


// What the dialog stored: the fixture's own value aside.
QStringList StoredKeys()
{
    // Reads the default QSettings, the same store the dialog writes. The sort makes
    // before-and-after comparisons independent of key order.
    QStringList keys = QSettings().allKeys();
    keys.removeAll(QLatin1String(StartupOfferKey));
    keys.sort();
    return keys;
}

QVariant Stored(const QString &Key)
{
    // A missing key gives an invalid QVariant, so toString() yields "" and toInt() yields 0; an
    // expectation of 0 or "" also holds when nothing was stored.
    return QSettings().value(Key);
}

// A store that takes nothing, as a locked or missing keychain does.
class RefusingSecretStore : public TSecretStore {
public:
    // Every member fails, so a dialog built on this store can only reach its failure path for the
    // proxy password.
    std::optional<QString> Read(const QString &) override { return std::nullopt; }
    bool Write(const QString &, const QString &) override { return false; }
    bool Available() override { return false; }
};

// Members are built in declaration order, so the map, secrets and hook exist before the dialog
// that takes them and outlive it; moving the dialog above them would hand it unbuilt objects.
class SettingsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings are cleared and AppConfig() is reset because Save applies to process-wide state
        // that would otherwise leak from the previous test.
        ClearSettings();
        AppConfig() = TAppConfig();
        // An ASSERT failing in SetUp skips the test body, so no test runs with Folder() paths in
        // an unusable temporary folder.
        ASSERT_TRUE(folders.isValid());
    }
    void TearDown() override
    {
        // A Save with a proxy host brings up the HTTP pool singleton; it is ended only when one
        // exists, and before the settings are cleared.
        if (THTTPManager::HasSingleton())
            TPoolManager::TerminateSingletonInstances(true);
        ClearHttpProxySettings();
        ClearSettings();
    }

    // Opened as the main window opens it: every show reloads the controls.
    TFrmSettings &Open()
    {
        // FormShow is the show handler called directly, with no modal loop, so the test keeps
        // control and can edit the controls afterwards.
        dialog.FormShow();
        return dialog;
    }

    // Paths inside the temporary folder need not exist, and everything below it goes away with the
    // fixture.
    QString Folder(const QString &Name) const { return folders.filePath(Name); }

    QTemporaryDir folders;
    MemorySecretStore secrets;
    TSettingsHook hook;
    TKxDisplayMaps map;
    TFrmSettings dialog{map, secrets, hook};
};

// Defaults on an empty settings store, shown in this system's native paths.
TEST_F(SettingsDialog, AFreshSystemShowsTheDefaultsAsPathsOfThisSystem)
{
    TFrmSettings &d = Open();
    EXPECT_TRUE(d.ChbOptionsCheckForUpdates->isChecked());
    EXPECT_EQ(d.EdtFoldersMapCache->text(), DataFolder("velmora/Torvix/cache/map"));
    EXPECT_EQ(d.EdtFoldersMapEle->text(), DataFolder("velmora/Torvix/cache/ele"));
    // No tracklog folder has a default, so the edit is shown empty.
    EXPECT_EQ(d.EdtFoldersUserTracklogs->text(), QString());
    EXPECT_EQ(d.EdtTileCacheRefreshDays->text(), QStringLiteral("3"));
    EXPECT_EQ(d.EdtTileCacheDeleteDays->text(), QStringLiteral("30"));
    // Delete days holds 30 but stays disabled.
    EXPECT_FALSE(d.EdtTileCacheDeleteDays->isEnabled());
    EXPECT_FALSE(d.ChbProxyEnable->isChecked());
    EXPECT_EQ(d.EdtProxyHost->text(), QString());
    // With no port stored the edit shows "0", not an empty text.
    EXPECT_EQ(d.EdtProxyPort->text(), QStringLiteral("0"));
    EXPECT_FALSE(d.ChbTilesHQ->isChecked());
    EXPECT_TRUE(d.ChbDisplayShowCrosshair->isChecked());
    EXPECT_TRUE(d.ChbDisplayKineticMove->isChecked());
    EXPECT_EQ(d.HostEdit("OsmTiles")->text(), QStringLiteral("https://tile.openstreetmap.org"));
    EXPECT_EQ(d.HostEdit("ProjectTiles")->text(), QStringLiteral("tiles.karvela.invalid"));
    EXPECT_FALSE(d.Changed()) << "loading the folders is no edit";
    EXPECT_TRUE(StoredKeys().isEmpty()) << "showing writes nothing";
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Settings..."));
    EXPECT_EQ(d.size(), QSize(476, 461));
}

// Each control is edited away from its default, saved, checked in storage and in the applied
// objects, then read back by a second dialog.
TEST_F(SettingsDialog, EveryControlSurvivesSaveAndTheNextShowAndIsApplied)
{
    MessageCapture messages;
    TFrmSettings &d = Open();
    d.ChbOptionsCheckForUpdates->setChecked(false);
    d.EdtFoldersMapCache->setText(Folder("cache"));
    d.EdtFoldersMapEle->setText(Folder("ele"));
    d.EdtFoldersUserTracklogs->setText(Folder("tracks"));
    d.EdtTileCacheRefreshDays->setText("7");
    d.EdtTileCacheDeleteDays->setText("45");
    d.ChbProxyEnable->setChecked(true);
    d.EdtProxyHost->setText("proxy.localhost");
    d.EdtProxyPort->setText("8080");
    d.ChbTilesHQ->setChecked(true);
    d.ChbDisplayShowCrosshair->setChecked(false);
    d.ChbDisplayKineticMove->setChecked(false);
    d.HostEdit("OsmTiles")->setText("http://127.0.0.1:9/osm");
    d.HostEdit("ProjectTiles")->setText("project.localhost");
    d.HostEdit("NominatimSearch")->setText("http://127.0.0.1:9");
    d.BtnSaveClick();

    // Stored with the loader's value types: numbers as numbers, booleans as "0" and "1".
    EXPECT_EQ(Stored("Options/CheckForUpdates").toString(), "0");
    EXPECT_EQ(Stored("Folders/MapCache").toString(), Folder("cache"));
    EXPECT_EQ(Stored("Folders/MapEle").toString(), Folder("ele"));
    EXPECT_EQ(Stored("Folders/UserTracklogs").toString(), Folder("tracks"));
    EXPECT_EQ(Stored("TileCache/RefreshDays").toInt(), 7);
    EXPECT_EQ(Stored("TileCache/DeleteDays").toInt(), 45);
    EXPECT_EQ(Stored("Options/ProxyEnable").toString(), "1");
    EXPECT_EQ(Stored("Options/ProxyServer").toString(), "proxy.localhost");
    EXPECT_EQ(Stored("Options/ProxyPort").toInt(), 8080);
    EXPECT_EQ(Stored("Tiles/HQ").toString(), "1");
    EXPECT_EQ(Stored("Display/ShowCrosshair").toString(), "0");
    EXPECT_EQ(Stored("Display/KineticMove").toString(), "0");
    // PositionFormat has no control edited here, yet Save still writes its value.
    EXPECT_EQ(Stored("Display/PositionFormat").toString(), "Degrees");
    EXPECT_EQ(Stored("Hosts/OsmTiles").toString(), "http://127.0.0.1:9/osm");
    EXPECT_EQ(Stored("Hosts/ProjectTiles").toString(), "project.localhost");
    EXPECT_EQ(Stored("Hosts/NominatimSearch").toString(), "http://127.0.0.1:9");
    // OsmApi was never edited, yet it is stored with its default.
    EXPECT_EQ(Stored("Hosts/OsmApi").toString(), "https://api.openstreetmap.org") << "every server is written";
    // The two statistics thresholds are stored with the rest.
    EXPECT_EQ(Stored("Options/StatisticsPauseSeconds").toString(), "60");
    // Fifteen fixed keys, fourteen of them checked above, plus one per server host. With the
    // eleven servers listed in the label test that makes 26 keys; any DPC key would break the
    // count.
    EXPECT_EQ(StoredKeys().size(), 15 + ServerHostSettings.size()) << StoredKeys().join(", ").toStdString() << ": the DPC group stores nothing";

    // Applied at once by the loader.
    EXPECT_EQ(map.CacheFolder, Folder("cache"));
    // Applying the cache folder creates it on disk.
    EXPECT_TRUE(QFileInfo(Folder("cache")).isDir());
    EXPECT_EQ(AppConfig().ElevationFolder, Folder("ele"));
    EXPECT_EQ(AppConfig().UserTracklogsFolder, Folder("tracks"));
    EXPECT_EQ(map.CacheRefreshAfterDays, 7);
    EXPECT_EQ(map.CacheDeleteAfterDays, 45);
    EXPECT_TRUE(map.EnableHQTiles);
    EXPECT_FALSE(map.ShowCrosshair);
    EXPECT_FALSE(map.EnableKineticMove);
    EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyServer, "proxy.localhost");
    EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyPort, 8080);
    EXPECT_EQ(AppConfig().Hosts.ProjectTiles, "project.localhost");
    EXPECT_EQ(map.HQTilesHost, "project.localhost");
    EXPECT_EQ(AppConfig().Hosts.NominatimSearch, "http://127.0.0.1:9");
    // Exactly one message, the restart notice; the folder, high-quality and tile host edits each
    // ask for it, and they are reported once.
    EXPECT_EQ(messages.Messages, QStringList{RestartText});

    // A fresh dialog shows exactly what was saved.
    TFrmSettings next(map, secrets, hook);
    // The tab is moved before the show so the check below proves that FormShow puts it back to 0.
    next.TabControl->setCurrentIndex(2);
    next.FormShow();
    EXPECT_FALSE(next.ChbOptionsCheckForUpdates->isChecked());
    EXPECT_EQ(next.EdtFoldersMapCache->text(), Folder("cache"));
    EXPECT_EQ(next.EdtFoldersMapEle->text(), Folder("ele"));
    EXPECT_EQ(next.EdtFoldersUserTracklogs->text(), Folder("tracks"));
    EXPECT_EQ(next.EdtTileCacheRefreshDays->text(), "7");
    EXPECT_EQ(next.EdtTileCacheDeleteDays->text(), "45");
    EXPECT_TRUE(next.ChbProxyEnable->isChecked());
    EXPECT_EQ(next.EdtProxyHost->text(), "proxy.localhost");
    EXPECT_EQ(next.EdtProxyPort->text(), "8080");
    EXPECT_TRUE(next.ChbTilesHQ->isChecked());
    EXPECT_FALSE(next.ChbDisplayShowCrosshair->isChecked());
    EXPECT_FALSE(next.ChbDisplayKineticMove->isChecked());
    EXPECT_EQ(next.HostEdit("OsmTiles")->text(), "http://127.0.0.1:9/osm");
    EXPECT_EQ(next.HostEdit("ProjectTiles")->text(), "project.localhost");
    EXPECT_EQ(next.HostEdit("NominatimSearch")->text(), "http://127.0.0.1:9");
    EXPECT_EQ(next.TabControl->currentIndex(), 0) << "every show starts on \"Global\"";
    EXPECT_FALSE(next.Changed());
}

TEST_F(SettingsDialog, OnlyFolderHighQualityAndHostEditsAskForARestart)
{
    // Each case is a name for the trace, an edit made after the show, and whether Save must ask
    // for a restart.
    const struct {
        const char *name;
        std::function<void(TFrmSettings &)> edit;
        bool restart;
    } cases[] = {
        {"crosshair", [](TFrmSettings &d) { d.ChbDisplayShowCrosshair->setChecked(false); }, false},
        {"kinetic move, refresh age, proxy",
         [](TFrmSettings &d) {
             d.ChbDisplayKineticMove->setChecked(false);
             d.EdtTileCacheRefreshDays->setText("5");
             d.EdtProxyHost->setText("proxy.localhost");
         },
         false},
        {"tile cache folder", [this](TFrmSettings &d) { d.EdtFoldersMapCache->setText(Folder("c")); }, true},
        {"elevation folder", [this](TFrmSettings &d) { d.EdtFoldersMapEle->setText(Folder("e")); }, true},
        {"tracklogs folder", [this](TFrmSettings &d) { d.EdtFoldersUserTracklogs->setText(Folder("t")); }, true},
        {"high quality tiles", [](TFrmSettings &d) { d.ChbTilesHQ->setChecked(true); }, true},
        {"tile host", [](TFrmSettings &d) { d.HostEdit("ProjectTiles")->setText("other.localhost"); }, true},
        {"service host", [](TFrmSettings &d) { d.HostEdit("OsmApi")->setText("http://127.0.0.1:9"); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are cleared for each case, so only that case's edit differs from the defaults.
        ClearSettings();
        // The applied crosshair is set back to true because the crosshair case's Save turns it off
        // on the shared map.
        map.ShowCrosshair = true;
        // The capture is scoped to one iteration, so a restart notice from an earlier case is not
        // counted.
        MessageCapture messages;
        // The fixture's one dialog is reused; Open reloads its controls from the cleared settings.
        TFrmSettings &d = Open();
        c.edit(d);
        d.BtnSaveClick();
        // Among the servers, only the tile host asks for a restart; the OsmApi service host edit
        // does not.
        EXPECT_EQ(messages.Messages.contains(RestartText), c.restart) << messages.Messages.join("|").toStdString();
    }
    // The last show loaded a stored HQ value of false over a checked box: loading is no edit.
    ClearSettings();
    // Stored true over an unchecked box, so the show must change the box, and that change must not
    // count as an edit.
    TConfigStore().WriteBool("Tiles", "HQ", true);
    dialog.ChbTilesHQ->setChecked(false);
    Open();
    EXPECT_FALSE(dialog.Changed());
}

// A folder stored in the older form, with %HOME% and backslashes, is expanded below the user data
// folder.
TEST_F(SettingsDialog, FoldersInTheOlderHomeFormAreShownAndSavedAsPaths)
{
    TConfigStore().WriteString("Folders", "MapCache", R"(%HOME%\maps\cache)");
    TConfigStore().WriteString("Folders", "MapEle", Folder("ele"));
    TFrmSettings &d = Open();
    // "%HOME%\maps\cache" is shown as DataFolder("maps/cache"): %HOME% becomes the data location
    // and the separators become native.
    EXPECT_EQ(d.EdtFoldersMapCache->text(), DataFolder("maps/cache"));
    EXPECT_EQ(d.EdtFoldersMapEle->text(), Folder("ele"));
    // Rewriting the old form for display is no edit by the user.
    EXPECT_FALSE(d.Changed());
    d.BtnSaveClick();
    // Save stores the expanded path in place of the %HOME% form.
    EXPECT_EQ(Stored("Folders/MapCache").toString(), DataFolder("maps/cache"));
    EXPECT_EQ(map.CacheFolder, DataFolder("maps/cache")) << "the stored path leads where the old form led";
}

TEST_F(SettingsDialog, EveryServerIsLabelledByWhatItIsWithItsSettingAsTooltip)
{
    TFrmSettings &d = Open();
    // Each server setting has exactly one edit.
    ASSERT_EQ(d.EdtHosts.size(), ServerHostSettings.size());
    QStringList labels;
    // The labels are gathered in EdtHosts' iteration order, and the list below is compared in that
    // order.
    for (const auto &[name, edit] : d.EdtHosts) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(edit->toolTip(), name);
        // The label is found among the edit's siblings by its buddy, so each edit must share a
        // parent with a label whose buddy is that edit.
        const QList<TKxLabel *> found = edit->parentWidget()->findChildren<TKxLabel *>();
        const auto label = std::find_if(found.begin(), found.end(), [edit](TKxLabel *l) { return l->buddy() == edit; });
        ASSERT_NE(label, found.end());
        EXPECT_EQ((*label)->toolTip(), name);
        labels << (*label)->text();
    }
    // Eleven servers, in this order.
    EXPECT_EQ(labels, (QStringList{"OpenStreetMap tiles", "Karvela map tiles", "Nominatim search", "Karvela search",
                                   "Karvela routing", "YOURS routing", "OpenStreetMap API", "OpenStreetMap website",
                                   "JOSM remote control", "Elevation data downloads", "Update check"}));
}

// The crosshair is applied to the map at Save, with no restart notice.
TEST_F(SettingsDialog, TheCrosshairChangeAppliesAtOnce)
{
    MessageCapture messages;
    Open().ChbDisplayShowCrosshair->setChecked(false);
    dialog.BtnSaveClick();
    EXPECT_FALSE(map.ShowCrosshair);
    EXPECT_TRUE(messages.Messages.isEmpty());
}

TEST_F(SettingsDialog, SavingWithTheUpdateCheckOnRunsTheQuietCheck)
{
    // The stored value starts as false, so ticking the box is a change from off to on.
    TConfigStore().WriteBool("Options", "CheckForUpdates", false);
    Open().ChbOptionsCheckForUpdates->setChecked(true);
    dialog.BtnSaveClick();
    // The hook records each request by name; exactly one update check is asked for.
    EXPECT_EQ(hook.Requests, QStringList{"update check"}) << "ticking the box takes effect at once, quietly";

    hook.Requests.clear();
    // Unticking the box asks for nothing.
    Open().ChbOptionsCheckForUpdates->setChecked(false);
    dialog.BtnSaveClick();
    EXPECT_TRUE(hook.Requests.isEmpty());

    // A program switched offline asks no server.
    OnlineMode = false;
    Open().ChbOptionsCheckForUpdates->setChecked(true);
    dialog.BtnSaveClick();
    OnlineMode = true;
    EXPECT_TRUE(hook.Requests.isEmpty());
}

// Save against a store that cannot be written must report it, keep the dialog open and apply
// nothing.
TEST_F(SettingsDialog, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen)
{
    // A file stands where the settings folder belongs: nothing can be written below it,
    // even for a user the file system lets write everywhere.
    const QString folder = QFileInfo(QSettings().fileName()).absolutePath();
    // The whole settings folder is removed so that a plain file can take its path.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        // The file is closed when the scope ends, before the dialog tries to write.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    MessageCapture messages;
    // The dialog is really shown, so its visibility after Save means something.
    dialog.show();
    dialog.ChbDisplayShowCrosshair->setChecked(false);
    dialog.EdtFoldersMapCache->setText(Folder("cache"));
    dialog.BtnSaveClick();
    // Read before hiding, so the hide below does not affect the check.
    const bool stillOpen = dialog.isVisible();
    dialog.hide();
    // The folder is restored before any ASSERT, because a failing ASSERT returns at once and would
    // leave the blocking file for every later test.
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(folder));

    // Exactly one message, so no restart notice either.
    ASSERT_EQ(messages.Messages.size(), 1) << messages.Messages.join("|").toStdString();
    EXPECT_TRUE(messages.Messages[0].startsWith("The settings could not be saved to " + QSettings().fileName()))
        << messages.Messages[0].toStdString();
    EXPECT_TRUE(stillOpen) << "the user's values are still there to save again or cancel";
    EXPECT_TRUE(map.ShowCrosshair) << "nothing unsaved is applied";
    // The cache folder was never created, because applying was skipped.
    EXPECT_FALSE(QFileInfo(Folder("cache")).exists());

    // Cancelled then, the values never come back: not at the next show, not with the next
    // write of the settings.
    dialog.BtnCancelClick();
    // A later write and Sync would flush anything the failed Save had left pending; the checks
    // below show that nothing was.
    TConfigStore().WriteBool("Tiles", "HQ", true);
    TConfigStore().Sync();
    Open();
    EXPECT_TRUE(dialog.ChbDisplayShowCrosshair->isChecked());
    // The key is absent, not merely true.
    EXPECT_FALSE(QSettings().contains("Display/ShowCrosshair"));
}

// Save turns the pool's proxy on or off by the host alone, yet stores the box as ticked.
TEST_F(SettingsDialog, TheEnableProxyBoxIsKeptButTheHostAloneDecides)
{
    TFrmSettings &d = Open();
    // The box is off but a host is set, and the pool uses the proxy.
    d.ChbProxyEnable->setChecked(false);
    d.EdtProxyHost->setText("proxy.localhost");
    d.BtnSaveClick();
    EXPECT_TRUE(HTTPPool().NetAccessConfig().UseProxy);
    // The next show still has the box unticked, as saved.
    EXPECT_FALSE(Open().ChbProxyEnable->isChecked());

    // The box is on but the host is cleared, and the proxy goes off.
    d.ChbProxyEnable->setChecked(true);
    d.EdtProxyHost->clear();
    d.BtnSaveClick();
    EXPECT_FALSE(HTTPPool().NetAccessConfig().UseProxy) << "clearing the host switches the pool's proxy off at once";
    EXPECT_TRUE(Open().ChbProxyEnable->isChecked());
}

TEST_F(SettingsDialog, TextsThatAreNoNumbersStoreTheFallbacks)
{
    // Each case gives the typed refresh days and proxy port, and the numbers expected in storage.
    const struct {
        const char *refresh;
        const char *port;
        int storedRefresh;
        int storedPort;
    } cases[] = {
        {"abc", "abc", 3, 0},
        {"", "", 3, 0},
        {" 12 ", " 3128 ", 12, 3128},
        {"1e3", "70000", 3, 0}, // no port lies above 65535
        {"0", "-1", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.refresh) + " / " + c.port);
        // Settings are cleared for each case so the stored values come from this Save alone.
        ClearSettings();
        TFrmSettings &d = Open();
        d.EdtTileCacheRefreshDays->setText(c.refresh);
        d.EdtProxyPort->setText(c.port);
        d.BtnSaveClick();
        EXPECT_EQ(Stored("TileCache/RefreshDays").toInt(), c.storedRefresh);
        EXPECT_EQ(Stored("Options/ProxyPort").toInt(), c.storedPort);
        // Delete days is untouched and is stored as its default of 30.
        EXPECT_EQ(Stored("TileCache/DeleteDays").toInt(), 30);
    }
}

// A host of only spaces removes the stored key rather than storing an empty text, and the applied
// host returns to its default.
TEST_F(SettingsDialog, AnEmptiedTileHostFallsBackToTheDefault)
{
    MessageCapture messages;
    TConfigStore().WriteString("Hosts", "OsmTiles", "osm.localhost");
    Open().HostEdit("OsmTiles")->setText("  ");
    dialog.BtnSaveClick();
    EXPECT_FALSE(QSettings().contains("Hosts/OsmTiles"));
    EXPECT_EQ(AppConfig().Hosts.OsmTiles, "https://tile.openstreetmap.org");
}

TEST_F(SettingsDialog, CancelWritesNothingAndTheNextShowForgetsTheEdits)
{
    // A stored key makes the before list non-empty, so the comparison below can catch a key that
    // was changed or dropped.
    TConfigStore().WriteBool("Display", "ShowCrosshair", true);
    const QStringList before = StoredKeys();
    TFrmSettings &d = Open();
    d.ChbDisplayShowCrosshair->setChecked(false);
    d.EdtFoldersMapCache->setText(Folder("cache"));
    d.EdtTileCacheRefreshDays->setText("9");
    // The password is typed as key events, like user input, rather than set with setText.
    QTest::keyClicks(d.EdtProxyPassword, "secret");
    d.BtnCancelClick();
    EXPECT_EQ(StoredKeys(), before);
    // The store holds no password at all, not even an empty one.
    EXPECT_FALSE(secrets.Read("ProxyPassword"));
    // Cancel ends the dialog as rejected.
    EXPECT_EQ(d.result(), QDialog::Rejected);

    // The reload shows the stored values again, not the cancelled edits.
    Open();
    EXPECT_TRUE(d.ChbDisplayShowCrosshair->isChecked());
    EXPECT_EQ(d.EdtFoldersMapCache->text(), DataFolder("velmora/Torvix/cache/map"));
    EXPECT_EQ(d.EdtTileCacheRefreshDays->text(), "3");
    EXPECT_EQ(d.EdtProxyPassword->text(), QString());
}

TEST_F(SettingsDialog, TheProxyPasswordGoesToTheSecretStoreOnly)
{
    // A user name is stored first, and the password goes with it.
    TConfigStore().WriteString("Options", "ProxyUsername", "walker");
    TFrmSettings &d = Open();
    d.EdtProxyHost->setText("proxy.localhost");
    // The password is typed as key events, like the user types it.
    QTest::keyClicks(d.EdtProxyPassword, "pa55-word");
    d.BtnSaveClick();
    EXPECT_EQ(secrets.Read("ProxyPassword"), std::optional<QString>("pa55-word"));
    // The password appears in none of the settings files' contents.
    EXPECT_FALSE(AllSettingsFiles().contains("pa55-word"));
    EXPECT_FALSE(QSettings().contains("Options/ProxyPassword"));
    // The loader reads the password from the secret store when it applies the proxy.
    EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyPassword, "pa55-word") << "the loader takes it from the store";

    // Shown empty; saving without typing keeps the stored password.
    Open();
    EXPECT_EQ(d.EdtProxyPassword->text(), QString());
    // An untouched empty field keeps the stored password.
    d.BtnSaveClick();
    EXPECT_EQ(secrets.Read("ProxyPassword"), std::optional<QString>("pa55-word"));

    // Typing it away clears it.
    Open();
    // Typing one character and deleting it is an edit that leaves the field empty, so Save stores
    // an empty password rather than keeping the old one.
    QTest::keyClicks(d.EdtProxyPassword, "x");
    QTest::keyClick(d.EdtProxyPassword, Qt::Key_Backspace);
    d.BtnSaveClick();
    EXPECT_EQ(secrets.Read("ProxyPassword"), std::optional<QString>(QString()));
}

TEST_F(SettingsDialog, APasswordTheStoreRefusesIsReportedAndNeverFiled)
{
    // The refusing store lives on the stack for this test; the dialog shares the fixture's map and
    // hook.
    RefusingSecretStore refusing;
    TFrmSettings d(map, refusing, hook);
    MessageCapture messages;
    d.FormShow();
    QTest::keyClicks(d.EdtProxyPassword, "pa55-word");
    d.BtnSaveClick();
    // The refusal is reported by message, and the password falls back to no settings file.
    EXPECT_TRUE(messages.Messages.contains("Cannot store the proxy password")) << messages.Messages.join("|").toStdString();
    EXPECT_FALSE(AllSettingsFiles().contains("pa55-word"));
}

TEST_F(SettingsDialog, FolderPickersStartAtAnExistingFolderAndKeepTheEditWhenCancelled)
{
    QStringList starts;
    QString answer;
    // The folder picker is replaced: each call records its start folder and returns answer, and an
    // empty answer counts as a cancelled pick.
    dialog.AskFolder = [&](const QString &Start) {
        starts << Start;
        return answer;
    };
    // The tracklog folder exists, while the elevation folder is stored but never created.
    QDir().mkpath(Folder("tracks"));
    TConfigStore().WriteString("Folders", "UserTracklogs", Folder("tracks"));
    TConfigStore().WriteString("Folders", "MapEle", Folder("missing"));
    // The default cache path, in its %HOME% form, is expanded and created, so it can serve as a
    // start folder.
    const QString defaultCache = ExpandFolder(QStringLiteral(R"(%HOME%\velmora\Torvix\cache\map)"), UserDataFolder());
    ASSERT_TRUE(QDir().mkpath(defaultCache));
    TFrmSettings &d = Open();

    // With answer empty the pick is cancelled; the edit keeps its text and no change is recorded.
    d.ImgFoldersUserTracklogsClick(); // cancelled
    EXPECT_EQ(d.EdtFoldersUserTracklogs->text(), Folder("tracks"));
    EXPECT_FALSE(d.Changed());

    answer = Folder("chosen");
    d.ImgFoldersMapEleClick();
    // The chosen folder is shown with native separators; it need not exist.
    EXPECT_EQ(d.EdtFoldersMapEle->text(), QDir::toNativeSeparators(Folder("chosen")));
    EXPECT_TRUE(d.Changed());
    // The cache picker returns the same answer, since answer is still set.
    d.ImgFoldersMapCacheClick();
    EXPECT_EQ(d.EdtFoldersMapCache->text(), QDir::toNativeSeparators(Folder("chosen")));
    // Starts are only existing folders: the tracklog folder, an empty text for the missing
    // elevation folder, and the expanded default cache folder.
    EXPECT_EQ(starts, (QStringList{Folder("tracks"), QString(), defaultCache}))
        << "a folder that does not exist is no start; \"%HOME%\" is expanded to find it";
}

TEST_F(SettingsDialog, TheDpcGroupIsShownButCanNeverBeSwitchedOn)
{
    TFrmSettings &d = Open();
    // The group is expected to have ten controls.
    ASSERT_EQ(d.DPCControls.size(), 10u);
    auto expectAllOff = [&d] {
        EXPECT_FALSE(d.ChbDPCEnabled->isEnabled());
        EXPECT_FALSE(d.ChbDPCEnabled->isChecked());
        for (QWidget *control : d.DPCControls)
            EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    };
    expectAllOff();
    // A real mouse click on the disabled box changes nothing.
    QTest::mouseClick(d.ChbDPCEnabled, Qt::LeftButton);
    expectAllOff();
    // Save and a new show must not turn the box on either.
    d.BtnSaveClick();
    Open();
    expectAllOff();
    EXPECT_FALSE(d.LblDPCEnabled->isEnabled());
    // In a Qt label, "&&" shows as a single "&".
    EXPECT_EQ(d.LblDPCEnabled->text(),
              QStringLiteral("Use DPC - automatically synchronize all new rendered tiles (cache && offline)"));
}

TEST_F(SettingsDialog, TheDownloadManagerButtonAsksTheHook)
{
    // The button only asks the hook and stores nothing.
    Open().BtnDownloadManager->click();
    EXPECT_EQ(hook.Requests, QStringList{QStringLiteral("download manager")});
    EXPECT_TRUE(StoredKeys().isEmpty());
}

TEST(SettingsCommand, TheSettingsButtonOpensOneKeptDialogModally)
{
    ClearSettings();
    // Offline, so the main window does not reach a tile server.
    OnlineMode = false; // no tile server is reached
    MemorySecretStore secrets;
    {
        TFrmMain window(&secrets);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The window's settings command must be a TSettingsCommands so its kept dialog can be
        // inspected.
        auto *commands = dynamic_cast<TSettingsCommands *>(window.Settings.get());
        ASSERT_NE(commands, nullptr);
        EXPECT_EQ(commands->Dialog(), nullptr) << "made on first use";

        QList<QWidget *> seen;
        QList<bool> crosshairShown;
        // Each show unticks "Show crosshair" and cancels: the next show has it ticked again.
        auto closeWhenShown = [&seen, &crosshairShown] {
            QTimer::singleShot(0, [&seen, &crosshairShown] {
                QWidget *modal = QApplication::activeModalWidget();
                seen << modal;
                if (auto *d = qobject_cast<TFrmSettings *>(modal)) {
                    crosshairShown << d->ChbDisplayShowCrosshair->isChecked();
                    d->ChbDisplayShowCrosshair->setChecked(false);
                    d->BtnCancelClick();
                }
                else if (modal)
                    modal->close();
            });
        };
        // Armed again before each click because a single-shot timer fires only once.
        closeWhenShown();
        window.BtnSettings->click();
        ASSERT_NE(commands->Dialog(), nullptr);
        closeWhenShown();
        window.BtnSettings->click();
        ASSERT_EQ(seen.size(), 2);
        // Both shows found the same dialog object.
        EXPECT_EQ(seen[0], commands->Dialog());
        EXPECT_EQ(seen[1], commands->Dialog()) << "kept for the rest of the run";
        // Both shows had the box ticked, so the first cancel left nothing behind.
        EXPECT_EQ(crosshairShown, (QList<bool>{true, true}));
        EXPECT_FALSE(commands->Dialog()->isVisible());
        // Cancelling wrote no Display key.
        EXPECT_TRUE(QSettings().allKeys().filter("Display").isEmpty());
    }
    // The pool is ended after the window is gone, and the global online flag is restored last.
    if (THTTPManager::HasSingleton())
        TPoolManager::TerminateSingletonInstances(true);
    ClearSettings();
    OnlineMode = true;
}

} // namespace

TEST_F(SettingsDialog, TheStatisticsThresholdsAreStoredAndApplied)
{
    TFrmSettings &d = Open();
    // Defaults shown are 60 seconds and 5 metres.
    EXPECT_EQ(d.EdtStatisticsPauseSeconds->text(), QStringLiteral("60"));
    EXPECT_EQ(d.EdtStatisticsHysteresisMetres->text(), QStringLiteral("5"));
    d.EdtStatisticsPauseSeconds->setText(QStringLiteral("120"));
    d.EdtStatisticsHysteresisMetres->setText(QStringLiteral("3"));
    d.BtnSaveClick();
    // Save applies both figures to AppConfig().
    EXPECT_EQ(AppConfig().TrackStatistics.PauseSeconds, 120);
    EXPECT_EQ(AppConfig().TrackStatistics.HysteresisMetres, 3);
    // The next show reads the stored value back.
    EXPECT_EQ(Open().EdtStatisticsPauseSeconds->text(), QStringLiteral("120"));
    EXPECT_FALSE(d.Changed()) << "the figures follow without a restart";
}
