// The tracklogs panel: the listing of a folder tree, moving through it with double clicks,
// opening files, and the first show without a tracklog folder.
#include "AppTestSupport.h"
#include "FrmMain.h"
#include "KxError.h"
#include "KxBitmapSpeedButton.h"
#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "MapVectorLayer.h"
#include "panels/LayersPanel.h"
#include "LoadConfig.h"
#include "MessageCapture.h"
#include "TileLoading.h"
#include "panels/TracklogsPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Creates an empty file at the path. Opening with WriteOnly creates it, and the QFile closes it
// when it goes out of scope. A failed open ends only this helper, with the path in the message.
void MakeFile(const QString &Path)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Path.toStdString();
}

// A tracklog folder:
//   A.gpx  b.gpx  notes.txt  .hidden  .cache/  [x]/  sub/inner.gpx  z/
class TracklogsPanel : public ::testing::Test {
protected:
    // Builds the tree shown above in a fresh temporary folder and makes it the configured tracklog
    // folder. Folders are made before files because "sub/inner.gpx" and "[x]/in-x.gpx" need their
    // parents. "z" stays empty, and ".cache" and ".hidden" exist only to be left out of the
    // listing.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        QDir tree(root);
        for (const char *folder : {"[x]", "sub", "z", ".cache"})
            ASSERT_TRUE(tree.mkdir(QLatin1String(folder)));
        for (const char *file : {"A.gpx", "b.gpx", "notes.txt", ".hidden", "sub/inner.gpx", "[x]/in-x.gpx"})
            MakeFile(root + QLatin1Char('/') + QLatin1String(file));
        // The configured folder is global to the app, so it is saved here and put back in
        // TearDown. Tests that change it then cannot affect later tests.
        savedTracklogs = AppConfig().UserTracklogsFolder;
        AppConfig().UserTracklogsFolder = root;
        // The open callback appends every list it receives to "opened", and the settings callback
        // only counts its calls. Tests read both afterwards to see what the panel asked for.
        panel = std::make_unique<TFraTracklogs>(
            &button, [this](const QStringList &files) { opened << files; }, [this] { ++settingsShown; });
        // The list gets a real size, so items have on-screen rectangles for the clicks in
        // DoubleClick.
        panel->resize(180, 520);
        // PanelShown and PanelClosed are checked through this button's checked state, which only a
        // checkable button can hold.
        button.setCheckable(true);
    }
    void TearDown() override { AppConfig().UserTracklogsFolder = savedTracklogs; }

    // A double click on the item with this text, as the user makes it.
    void DoubleClick(const QString &Text)
    {
        // Exactly one match is required, so a click never lands on the wrong row when two names
        // look alike.
        const QList<QListWidgetItem *> found = panel->LsbTracklogs->findItems(Text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << Text.toStdString();
        QListWidget &list = *panel->LsbTracklogs;
        // visualItemRect is in viewport coordinates, so an item scrolled out of view would give a
        // point outside the list.
        list.scrollToItem(found[0]);
        const QPoint at = list.visualItemRect(found[0]).center();
        // The single click makes the row current before the double click arrives, as a real double
        // click by a user would.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    QStringList Items() const { return panel->ItemTexts(); }

    // Owns the temporary tree and removes it with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString root;
    QString savedTracklogs;
    QToolButton button;
    std::unique_ptr<TFraTracklogs> panel;
    // Every path handed to the open callback, in the order the panel sent them.
    QStringList opened;
    int settingsShown = 0;
};

// Each case is checked in both directions where it matters. "[z]" before "A.gpx" shows folders
// first. "a.gpx" before "B.GPX" and neither "a.gpx" nor "A.GPX" before the other show that case is
// ignored. "[..]" and "[a]" are ordered neither way. "!.gpx" does not come before "[a]", although
// "!" precedes "[" in ASCII.
TEST(TracklogsCompare, FoldersComeFirstAndFilesSortByNameRegardlessOfCase)
{
    const struct {
        const char *Left, *Right;
        bool Less;
    } cases[] = {
        {"[z]", "A.gpx", true}, {"A.gpx", "[z]", false}, {"A.gpx", "b.gpx", true}, {"b.gpx", "A.gpx", false},
        {"a.gpx", "B.GPX", true}, {"[..]", "[a]", false}, {"[a]", "[..]", false}, {"!.gpx", "[a]", false},
        {"a.gpx", "A.GPX", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFraTracklogs::LsbTracklogsCompare(QLatin1String(c.Left), QLatin1String(c.Right)), c.Less)
            << c.Left << " < " << c.Right;
}

// Folders are shown wrapped in brackets, so the folder "[x]" appears as "[[x]]". A trailing
// delimiter on the listed folder gives the same items. Below the top a "[..]" entry leads up, and
// the empty "z" lists only that entry.
TEST_F(TracklogsPanel, ListsFoldersFirstInBracketsAndNoWayAboveTheTracklogFolder)
{
    const struct {
        QString Folder;
        QStringList Items;
    } cases[] = {
        // Hidden files and folders are left out.
        {root, {"[[x]]", "[sub]", "[z]", "A.gpx", "b.gpx", "notes.txt"}},
        {root + QLatin1Char('/'), {"[[x]]", "[sub]", "[z]", "A.gpx", "b.gpx", "notes.txt"}},
        {root + QStringLiteral("/sub"), {"[..]", "inner.gpx"}},
        {root + QStringLiteral("/z/"), {"[..]"}},
    };
    for (const auto &c : cases) {
        panel->ListFolder(c.Folder);
        EXPECT_EQ(Items(), c.Items) << c.Folder.toStdString();
        // The stored folder drops a trailing delimiter, so root + "/z/" is kept as root + "/z".
        EXPECT_FALSE(panel->CurrentFolder().endsWith(QLatin1Char('/'))) << c.Folder.toStdString();
        EXPECT_TRUE(panel->LsbTracklogs->selectedItems().isEmpty());
    }

    // The tracklog folder written with a trailing delimiter, or in a roundabout way, is
    // still the top: climbing back from below stops there.
    for (const QString &configured : {root + QLatin1Char('/'), root + QStringLiteral("/./"),
                                       root + QStringLiteral("//sub/..")}) {
        // Each of these forms names the same folder as root once "." and ".." are resolved and
        // doubled delimiters are collapsed.
        AppConfig().UserTracklogsFolder = configured;
        panel->ListFolder(root + QStringLiteral("/sub"));
        // Row 0 of "sub" is "[..]", so the double click climbs to root, which must be treated as
        // the top.
        panel->LsbTracklogs->setCurrentRow(0);
        panel->LsbTracklogsDblClick();
        EXPECT_FALSE(Items().contains(QStringLiteral("[..]"))) << configured.toStdString();
    }
}

TEST_F(TracklogsPanel, DoubleClicksMoveThroughFoldersAndOpenFiles)
{
    // Showing the panel checks its button and lists the configured folder, which is not yet the
    // settings dialog's business.
    panel->PanelShown();
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(panel->CurrentFolder(), root);
    EXPECT_EQ(settingsShown, 0);

    // Nothing focused: a double click does nothing.
    panel->LsbTracklogsDblClick();
    EXPECT_EQ(panel->CurrentFolder(), root);
    EXPECT_TRUE(opened.isEmpty());

    DoubleClick(QStringLiteral("[sub]"));
    EXPECT_EQ(panel->CurrentFolder(), root + QStringLiteral("/sub"));
    DoubleClick(QStringLiteral("inner.gpx"));
    EXPECT_EQ(opened, QStringList{root + QStringLiteral("/sub/inner.gpx")});
    // Climbing back from "sub" reaches root, where no "[..]" may lead above the tracklog folder.
    DoubleClick(QStringLiteral("[..]"));
    EXPECT_EQ(panel->CurrentFolder(), root);
    EXPECT_FALSE(Items().contains(QStringLiteral("[..]")));

    // A folder named with brackets opens as itself.
    DoubleClick(QStringLiteral("[[x]]"));
    EXPECT_EQ(panel->CurrentFolder(), root + QStringLiteral("/[x]"));
    EXPECT_EQ(Items(), (QStringList{"[..]", "in-x.gpx"}));

    // The panel keeps its place between shows; closed, it releases its button.
    panel->PanelClosed();
    EXPECT_FALSE(button.isChecked());
    panel->PanelShown();
    EXPECT_EQ(panel->CurrentFolder(), root + QStringLiteral("/[x]"));
}

// "z" is listed first and removed afterwards. Entering it still succeeds and offers only "[..]",
// so the user is never stranded.
TEST_F(TracklogsPanel, AFolderGoneSinceItWasListedStillLeadsBack)
{
    panel->PanelShown();
    ASSERT_TRUE(QDir(root + QStringLiteral("/z")).removeRecursively());
    DoubleClick(QStringLiteral("[z]"));
    EXPECT_EQ(panel->CurrentFolder(), root + QStringLiteral("/z"));
    EXPECT_EQ(Items(), QStringList{QStringLiteral("[..]")});
    DoubleClick(QStringLiteral("[..]"));
    EXPECT_EQ(panel->CurrentFolder(), root);
}

TEST_F(TracklogsPanel, AFileThatCannotBeOpenedIsReportedAndThePanelGoesOn)
{
    // The open callback throws as a failing reader would. No settings callback is given because
    // this test never needs one.
    TFraTracklogs failing(&button, [](const QStringList &) { throw EKxError(QStringLiteral("Cannot read file")); },
                          {});
    failing.PanelShown();
    // Collects the messages shown from here on, so only the report of this double click is seen.
    MessageCapture messages;
    // indexOf returns a qsizetype, while setCurrentRow takes an int.
    failing.LsbTracklogs->setCurrentRow(static_cast<int>(failing.ItemTexts().indexOf(QStringLiteral("b.gpx"))));
    failing.LsbTracklogsDblClick();
    EXPECT_EQ(messages.Messages, QStringList{QStringLiteral("Cannot read file")});
    // The error leaves the panel where it was, in root.
    EXPECT_EQ(failing.CurrentFolder(), root);
}

// Both an empty value and one of only spaces count as no folder. Each show reports it once and
// calls the settings callback once.
TEST_F(TracklogsPanel, WithoutAFolderEveryShowAsksForOneAndNothingElseIsListed)
{
    const QString notSet = QStringLiteral("Your tracklog folder is not set! Please change it in Settings.");
    for (const QString &configured : {QString(), QStringLiteral("  ")}) {
        AppConfig().UserTracklogsFolder = configured;
        // The settings callback only counts, which stands for the user cancelling the settings.
        // The folder therefore stays unset.
        TFraTracklogs fresh(&button, {}, [this] { ++settingsShown; });
        // The counter is reset for each configured value, because the loop runs twice.
        settingsShown = 0;
        // A fresh capture for each value, so messages from the previous pass are not counted.
        MessageCapture messages;
        fresh.PanelShown();
        EXPECT_EQ(messages.Messages, QStringList{notSet});
        EXPECT_EQ(settingsShown, 1);
        // The settings cancelled: no folder the user never chose is listed, and the next
        // show asks again.
        EXPECT_EQ(fresh.CurrentFolder(), QString());
        EXPECT_TRUE(fresh.ItemTexts().isEmpty());
        // The unset value is left as it was and is not replaced by any default folder.
        EXPECT_EQ(AppConfig().UserTracklogsFolder, configured);
        fresh.PanelClosed();
        fresh.PanelShown();
        EXPECT_EQ(messages.Messages, (QStringList{notSet, notSet}));
        EXPECT_EQ(settingsShown, 2);
        EXPECT_TRUE(fresh.ItemTexts().isEmpty());
    }

    // The home folder chosen as the tracklog folder is a folder like any other.
    AppConfig().UserTracklogsFolder = QDir::homePath();
    // The home folder is a real folder, so the panel lists it without a message or a settings
    // call.
    TFraTracklogs home(&button, {}, [this] { ++settingsShown; });
    MessageCapture messages;
    settingsShown = 0;
    home.PanelShown();
    EXPECT_TRUE(messages.Messages.isEmpty());
    EXPECT_EQ(settingsShown, 0);
    EXPECT_EQ(home.CurrentFolder(), QDir::homePath());

    // A folder chosen in the settings is listed at once.
    AppConfig().UserTracklogsFolder.clear();
    // The settings callback here sets the folder itself, so the same show finds it and lists it at
    // once.
    TFraTracklogs chosen(&button, {}, [this] { AppConfig().UserTracklogsFolder = root; });
    chosen.PanelShown();
    EXPECT_EQ(chosen.CurrentFolder(), root);
    EXPECT_TRUE(chosen.ItemTexts().contains(QStringLiteral("A.gpx")));
}

TEST_F(TracklogsPanel, TheMainWindowsButtonOpensThePanelAndFilesGoToTheLayers)
{
    ClearSettings();
    {
        // The window reads the tracklog folder from this key. The QSettings object is closed
        // before the window is built, so the value is written by then.
        QSettings settings;
        settings.setValue(QStringLiteral("Folders/UserTracklogs"), root + QStringLiteral("/sub"));
    }
    // The map is kept from fetching tiles while the window is open.
    OnlineMode = false; // no tile server is reached
    MemorySecretStore secrets;
    TFrmMain window(&secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MessageCapture messages;

    window.BtnTracklogs->click();
    EXPECT_TRUE(window.PanelTracklogs->isVisible());
    EXPECT_TRUE(window.BtnTracklogs->isChecked());
    EXPECT_TRUE(messages.Messages.isEmpty());
    EXPECT_TRUE(window.Settings->Requests.isEmpty());
    TFraTracklogs &shown = *window.PanelTracklogs;
    // "sub" is the top here, so no "[..]" is offered and only its one file is listed.
    EXPECT_EQ(shown.ItemTexts(), QStringList{QStringLiteral("inner.gpx")});
    // The list is expected to take the panel's height, which a list of its own default size would
    // not reach.
    EXPECT_GE(shown.LsbTracklogs->height(), 400) << "the list fills the panel";

    {
        QFile gpx(root + QStringLiteral("/sub/inner.gpx"));
        ASSERT_TRUE(gpx.open(QIODevice::WriteOnly));
        // One track segment with two points. The layer opened from it is expected to hold two map
        // vectors.
        gpx.write("<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"test\"><trk><trkseg>"
                  "<trkpt lat=\"48.1\" lon=\"17.1\"/><trkpt lat=\"48.2\" lon=\"17.2\"/></trkseg></trk></gpx>");
    }
    shown.LsbTracklogs->setCurrentRow(0);
    shown.LsbTracklogsDblClick();
    // The file goes to the layers panel, which opens it and takes the left panel.
    const auto opened = std::find_if(window.KxDisplayMaps->Layers.begin(), window.KxDisplayMaps->Layers.end(),
                                     [](const auto &layer) { return layer->Name == QStringLiteral("inner.gpx"); });
    ASSERT_NE(opened, window.KxDisplayMaps->Layers.end());
    EXPECT_EQ(dynamic_cast<TMapVectorLayer &>(**opened).MapVectors.size(), 2u);
    EXPECT_TRUE(window.PanelLayers->isVisible());
    EXPECT_TRUE(messages.Messages.isEmpty());
    window.BtnTracklogs->click();

    // After this click the button must end unchecked, closing the panel before the settings are
    // cleared.
    window.BtnTracklogs->click();
    EXPECT_FALSE(window.BtnTracklogs->isChecked());
    // The settings and the online mode go back to their defaults for the tests that follow.
    ClearSettings();
    OnlineMode = true;
}

} // namespace
