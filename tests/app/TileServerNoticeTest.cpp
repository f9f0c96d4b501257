// Offline, the window says once which tile server it cannot reach and that cached tiles are
// shown, and says no more of it once that server answers.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxBitmapSpeedButton.h"
#include "KxDisplayMaps.h"
#include "LocalTileServer.h"
#include "LoopbackServer.h"
#include "MapTileLayer.h"
#include "TileLoading.h"
#include "TileServerNotice.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only a failed contact says anything; the notice names host:port from the URL and is taken back
// only by an answer from that same server.
TEST(TileServerNotice, SaidOnceNamingTheHostAndTakenBackWhenThatHostAnswers)
{
    QStringList said;
    int hidden = 0;
    // The first callback receives each text the notice says; the second counts how often it is
    // taken back.
    TTileServerNotice notice([&](const QString &Text) { said << Text; }, [&] { ++hidden; });
    // A success before any failure says nothing and takes nothing back.
    notice.Contact(QStringLiteral("https://tile.example:8080/3/4/5.png"), true);
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(hidden, 0) << "nothing to take back";

    // Three failures, two from one server and one from another, produce a single text naming the
    // first server; while a notice stands, more failures add nothing.
    notice.Contact(QStringLiteral("https://tile.example:8080/3/4/5.png"), false);
    notice.Contact(QStringLiteral("https://tile.example:8080/3/4/6.png"), false);
    notice.Contact(QStringLiteral("http://other.example/3/4/6.png"), false);
    EXPECT_EQ(said, QStringList{QStringLiteral("The tile server cannot be reached (tile.example:8080). Cached tiles are shown.")});
    notice.Contact(QStringLiteral("http://other.example/3/4/7.png"), true);
    EXPECT_EQ(hidden, 0) << "another server's answer says nothing of this one";
    // Only the named server's answer takes the notice back.
    notice.Contact(QStringLiteral("https://tile.example:8080/3/4/7.png"), true);
    EXPECT_EQ(hidden, 1);

    // Once the notice is taken back, a failure from another server is said again and names that
    // server.
    notice.Contact(QStringLiteral("http://other.example/3/4/8.png"), false);
    EXPECT_EQ(said.size(), 2);
    EXPECT_EQ(said.back(), QStringLiteral("The tile server cannot be reached (other.example). Cached tiles are shown."));
}

// True as soon as any tile in the layer's index has a bitmap.
bool AnyTileLoaded(const TMapTileLayer &Layer)
{
    for (const auto &[key, tile] : Layer.TileIndex)
        if (!tile->Bitmap.isNull())
            return true;
    return false;
}

TEST(TileServerNoticeInTheWindow, TheBarNamesTheUnreachableServerUntilATileArrives)
{
    // The loopback server is started only to obtain a free port and is destroyed at once, so
    // nothing listens on the port the settings name.
    int port = 0;
    {
        LoopbackServer gone;
        gone.Start();
        port = gone.Port();
    }
    ClearSettings();
    QTemporaryDir cacheFolder;
    {
        // The settings object is scoped so its destructor writes the values before the window
        // reads them.
        QSettings settings;
        const QString host = QStringLiteral("http://127.0.0.1:%1").arg(port);
        settings.setValue(QStringLiteral("Hosts/OsmTiles"), host);
        settings.setValue(QStringLiteral("Hosts/ProjectTiles"), host);
        settings.setValue(QStringLiteral("Folders/MapCache"), cacheFolder.path());
        settings.setValue(QStringLiteral("Options/CheckForUpdates"), QStringLiteral("0"));
    }
    MemorySecretStore secrets;
    TFrmMain window(&secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString notice = QStringLiteral("The tile server cannot be reached (127.0.0.1:%1). Cached tiles are shown.").arg(port);
    // Waits up to 10 seconds for the message bar to show.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.RctMessageBox->isVisible(); }, 10000));
    EXPECT_EQ(window.LblMessageBox->text(), notice) << qPrintable(window.LblMessageBox->text());

    // Back online: the first tile that arrives takes the notice away.
    TLocalTileServer server(RenderedTileSource());
    ASSERT_TRUE(server.Start(port));
    window.BtnOnline->click();
    window.BtnOnline->click();
    // The notice is checked only after a tile has arrived in the OSM layer.
    ASSERT_TRUE(ProcessEventsUntil([&] { return AnyTileLoaded(*window.LayerOsm); }, 20000));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !window.RctMessageBox->isVisible(); }, 5000));
    window.close();
    ClearSettings();
}

} // namespace
