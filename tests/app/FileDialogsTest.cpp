// Where saving proposes to write a layer, and where the file dialogs start: in the last
// folder used for their kind of file, kept in the settings.
#include "AppTestSupport.h"
#include "FrmMain.h"
#include "MapVectorLayer.h"
#include "RecentFolders.h"
#include "TileLoading.h"
#include "UnsavedWork.h"
#include "panels/LayersPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Canonical paths resolve symbolic links and redundant parts, so two folders compare equal however
// the dialog spells them.
QString Canonical(const QString &Folder) { return QDir(Folder).canonicalPath(); }

TEST(ProposedGpxFile, TheLayersOwnFileWithGpxWhereItCameFromElseTheLastFolderUsed)
{
    ClearSettings();
    QTemporaryDir from, opened, saved;
    // Each call builds a fresh layer with the given name and file name, then asks which file
    // saving would propose for it.
    auto proposed = [](const QString &Name, const QString &File) {
        TMapVectorLayer layer(nullptr, Name);
        layer.FileName = File;
        return ProposedGpxFile(layer);
    };
    const struct {
        const char *Name;
        QString File;
        QString Expected;
    } fromFiles[] = {
        {"visnjan.gpx", from.filePath(QStringLiteral("visnjan.gpx")), from.filePath(QStringLiteral("visnjan.gpx"))},
        {"visnjan.osm", from.filePath(QStringLiteral("visnjan.osm")), from.filePath(QStringLiteral("visnjan.gpx"))},
        {"trip.2024.GPX", from.filePath(QStringLiteral("trip.2024.GPX")), from.filePath(QStringLiteral("trip.2024.gpx"))},
        {"Morning run", from.filePath(QStringLiteral("visnjan.gpx")), from.filePath(QStringLiteral("visnjan.gpx"))},
    };
    // A layer read from an existing file keeps that file's folder and base name, with the
    // extension set to lower-case .gpx. The layer's own name is ignored, as "Morning run" shows.
    for (const auto &c : fromFiles)
        EXPECT_EQ(proposed(QString::fromUtf8(c.Name), c.File), c.Expected) << c.Name;

    // Made here, or from a folder that is gone: the last folder tracklogs were saved in, else
    // the last one files were opened from.
    EXPECT_EQ(proposed(QStringLiteral("Custom markers and tracks"), QString()),
              QStringLiteral("Custom markers and tracks.gpx"));
    // With no file and no folder remembered, only the name plus .gpx comes back. Once a map-files
    // folder is remembered it is used, and a slash in the name becomes a hyphen.
    RememberFolder(FileKind::MapFiles, opened.filePath(QStringLiteral("x.osm")));
    EXPECT_EQ(proposed(QStringLiteral("a/b"), QString()), opened.filePath(QStringLiteral("a-b.gpx")));
    // A remembered tracklogs folder wins over the map-files one, and a name that already ends in
    // .gpx gets no second extension.
    RememberFolder(FileKind::Tracklogs, saved.filePath(QStringLiteral("y.gpx")));
    EXPECT_EQ(proposed(QStringLiteral("route.gpx"), QString()), saved.filePath(QStringLiteral("route.gpx")));
    // A file whose folder no longer exists falls back to the remembered tracklogs folder and keeps
    // its base name.
    EXPECT_EQ(proposed(QStringLiteral("old.gpx"), from.filePath(QStringLiteral("gone/old.gpx"))),
              saved.filePath(QStringLiteral("old.gpx")));
    ClearSettings();
}

// Answers the file dialog that the next call opens, once it shows.
void OnFileDialog(const std::function<void(QFileDialog &)> &Act)
{
    // A timer polls every 10 ms because the dialog runs its own event loop and blocks the caller.
    // The timer fires inside that loop once the dialog is the active modal widget.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, Act] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            // The timer is stopped and scheduled for deletion before acting, so the action runs
            // once even when it closes the dialog.
            poll->stop();
            poll->deleteLater();
            Act(*dialog);
        }
    });
    poll->start(10);
}

TEST(FileDialogs, StartInTheLastFolderOfTheirKindAndRememberWhereTheyEnded)
{
    ClearSettings();
    // Offline, so the main window asks no server for tiles.
    OnlineMode = false;
    QTemporaryDir first, second;
    const QString picked = second.filePath(QStringLiteral("pick.gpx"));
    // The file must exist so the open dialog can pick it.
    QFile(picked).open(QIODevice::WriteOnly);
    // Both kinds start in the first folder; opening a file from the second folder later moves only
    // the map-files kind.
    RememberFolder(FileKind::MapFiles, first.filePath(QStringLiteral("x.gpx")));
    RememberFolder(FileKind::Screenshots, first.filePath(QStringLiteral("x.png")));
    MemorySecretStore secrets;
    TFrmMain window(&secrets);

    QString started;
    OnFileDialog([&](QFileDialog &Dialog) {
        started = Dialog.directory().canonicalPath();
        Dialog.selectFile(picked);
        static_cast<QDialog &>(Dialog).accept();
    });
    EXPECT_EQ(window.PanelLayers->AskFilesToOpen(), QStringList{picked});
    EXPECT_EQ(started, Canonical(first.path())) << "the open dialog";
    EXPECT_EQ(Canonical(LastFolder(FileKind::MapFiles)), Canonical(second.path()));

    QStringList chosen;
    OnFileDialog([&](QFileDialog &Dialog) {
        started = Dialog.directory().canonicalPath();
        chosen = Dialog.selectedFiles();
        Dialog.reject();
    });
    // The save dialog is rejected, so the returned file is empty. It still started in the proposed
    // file's folder with that file's name preselected.
    EXPECT_EQ(window.PanelLayers->AskSaveFile(second.filePath(QStringLiteral("visnjan.gpx"))).File, QString());
    EXPECT_EQ(started, Canonical(second.path())) << "the save dialog starts at the file it proposes";
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_TRUE(chosen.front().endsWith(QStringLiteral("/visnjan.gpx"))) << qPrintable(chosen.front());

    OnFileDialog([&](QFileDialog &Dialog) {
        started = Dialog.directory().canonicalPath();
        Dialog.reject();
    });
    // The screenshot dialog still starts in the first folder, since opening a map file changed
    // only the map-files kind.
    EXPECT_EQ(window.AskScreenshotFile(), QString());
    EXPECT_EQ(started, Canonical(first.path())) << "the screenshot dialog";
    ClearSettings();
    // Restored so that later tests run online, the default.
    OnlineMode = true;
}

} // namespace
