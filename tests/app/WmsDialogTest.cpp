// The "Open WMS" dialog against recorded capabilities served on the loopback address: the
// layer it adds, what it tells the user when it cannot, and the address it keeps.
#include "AppTestSupport.h"
#include "ListTexts.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxStyledWidgets.h"
#include "LoopbackServer.h"
#include "MapTileLayer.h"
#include "MessageCapture.h"
#include "OnlineServices.h"
#include "TestData.h"
#include "MbTilesStore.h"
#include "TileLoading.h"
#include "WmsCapabilities.h"
#include "dialogs/FrmOpenWMS.h"
#include "panels/LayersPanel.h"
#include "KxListBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <mutex>
#include <thread>

namespace {

// One page of the fake server: its status, its body, and how long it waits before answering.
struct Served {
    int Status = 200;
    std::string Body;
    int DelayMs = 0;
};

class WmsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        OnlineMode = false; // the new layer's tiles are not asked for
        // Handles every GET. It records the full target, path and query, under the mutex and looks
        // the page up by path alone, so any query gets the same page. Unknown paths get 404. The
        // sleep happens after the lock is released, so other requests and Asked() are not held up.
        // The type is always text/xml.
        server.Server().Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            Served answer{404, "no such page"};
            {
                std::lock_guard lock(mutex);
                asked.push_back(req.target);
                if (const auto it = pages.find(req.path); it != pages.end())
                    answer = it->second;
            }
            if (answer.DelayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(answer.DelayMs));
            res.status = answer.Status;
            res.set_content(answer.Body, "text/xml");
        });
        server.Start();
        // The window is shown and exposed before each test, so the dialog's visibility checks
        // reflect a real window.
        window = std::make_unique<TFrmMain>(&Secrets);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first, then settings are cleared and online mode restored.
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    // Replaces whatever was served at Path; later requests get the new answer.
    void Serve(const std::string &Path, Served Answer)
    {
        std::lock_guard lock(mutex);
        pages[Path] = std::move(Answer);
    }
    // Returns a copy taken under the lock, since the server's thread keeps appending.
    std::vector<std::string> Asked()
    {
        std::lock_guard lock(mutex);
        return asked;
    }
    QString Url(const std::string &Path) const { return QString::fromStdString(server.Url(Path)); }

    // The dialog as the layers panel's WMS picture opens it.
    TFrmOpenWMS &OpenDialog()
    {
        // The dialog is reached through OnlineServices after the panel's click. Both EXPECTs
        // record a failure without stopping the test.
        window->PanelLayers->ImgOpenWMSClick();
        TFrmOpenWMS *dialog = static_cast<TOnlineServices &>(*window->OnlineServices).FrmOpenWMS;
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        return *dialog;
    }
    // Types the address, clicks "Open as layer" and waits for the answer.
    TFrmOpenWMS &Open(const QString &Address)
    {
        TFrmOpenWMS &dialog = OpenDialog();
        dialog.EdtWMSUrl->setText(Address);
        QTest::mouseClick(dialog.BtnDownload, Qt::LeftButton);
        // Waits until the dialog no longer has a request under way, i.e. its answer has been
        // handled or dropped.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !dialog.RequestUnderWay(); }));
        return dialog;
    }
    int LayerCount() const { return window->KxDisplayMaps->Layers.Count(); }
    // Layer names as the layers panel lists them.
    QStringList ListedLayers() const { return ListedItems(*window->PanelLayers->LsbTracklogs); }

    LoopbackServer server;
    std::mutex mutex;
    std::map<std::string, Served> pages;
    std::vector<std::string> asked;
    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    // Lives as long as the fixture, so every test reads the messages of its own actions.
    MessageCapture messages;
};

QByteArray ReadAll(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The query the dialog appends to the address exactly as entered.
const char *const GetCapabilities = "service=wms&version=1.1.1&request=GetCapabilities";

TEST_F(WmsDialog, EachRecordedServerBecomesATileLayerWhoseTilesAskForItsFirstNamedLayer)
{
    const struct {
        const char *File, *Title, *CacheName, *LayersValue, *FormatValue;
    } cases[] = {
        {"mapproxy_capabilities_1_1_1.xml", "Acme Corp. Map Server", "acme_corp._map_server", "ROADS_RIVERS", "image%2Fpng"},
        {"owslib_wms_JPLCapabilities.xml", "JPL Global Imagery Service", "jpl_global_imagery_service", "global_mosaic", "image%2Fpng"},
        {"owslib_wms_geoserver-cap.xml", "My GeoServer WMS", "my_geoserver_wms", "opengeo%3Apoi", "image%2Fpng"},
        {"owslib_wms_mesonet-caps.xml", "IEM WMS Service", "iem_wms_service", "nexrad_base_reflect", "image%2Fpng"},
        {"owslib_wms_mesonet-caps-130.xml", "IEM WMS Service", "iem_wms_service", "nexrad_base_reflect", "image%2Fpng"},
        {"owslib_wms_nationalatlas_getcapabilities_111.xml",
         "1 Million Scale WMS Layers from the National Atlas of the United States",
         "1_million_scale_wms_layers_from_the_national_atlas_of_the_united_states", "one_million", "image%2Fpng"},
    };
    for (const auto &c : cases) {
        REQUIRE_TESTDATA(path, QStringLiteral("wms/") + QString::fromLatin1(c.File));
        const std::string page = std::string("/wms/") + c.File;
        Serve(page, {200, ReadAll(path).toStdString()});
        const int before = LayerCount();
        // The trailing "?" lets the appended query start a query string.
        const QString address = Url(page) + QLatin1Char('?');
        TFrmOpenWMS &dialog = Open(address);

        EXPECT_EQ(Asked().back(), page + "?" + GetCapabilities) << c.File;
        EXPECT_TRUE(messages.Messages.isEmpty()) << c.File << ": " << qPrintable(messages.Messages.join('|'));
        ASSERT_EQ(LayerCount(), before + 1) << c.File;
        auto *layer = dynamic_cast<TMapTileLayer *>(window->KxDisplayMaps->Layers[before]);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(dialog.AddedLayer(), layer);
        EXPECT_EQ(layer->Name, QStringLiteral("WMS ") + QString::fromUtf8(c.Title)) << c.File;
        // mid(4) strips the "WMS " prefix, giving back the title the cache name is built from.
        EXPECT_EQ(layer->CacheName, WmsCacheName(layer->Name.mid(4), address, layer->LayerNameWMS)) << c.File;
        // The title-only name stays kept as the legacy cache name.
        EXPECT_EQ(layer->LegacyCacheName, QString::fromUtf8(c.CacheName)) << c.File;
        EXPECT_EQ(layer->LayerType, TMapLayerType::mtlWMS);
        EXPECT_EQ(layer->SourceURL, address);
        EXPECT_FALSE(layer->BaseLayer);
        // Tile 0,0,0 asks for the chosen layer and format, percent-encoded. For example,
        // "opengeo:poi" becomes "opengeo%3Apoi" and "image/png" becomes "image%2Fpng", at 256 by
        // 256 pixels.
        EXPECT_EQ(layer->BuildTileURL(0, 0, 0),
                  address + QStringLiteral("request=GetMap&service=WMS&version=1.1.1&layers=") + QString::fromLatin1(c.LayersValue)
                      + QStringLiteral("&styles=&srs=EPSG%3A4326&bbox=-180,-85.0511322021484,180,85.0511322021484"
                                       "&width=256&height=256&format=")
                      + QString::fromLatin1(c.FormatValue))
            << c.File;
        EXPECT_TRUE(ListedLayers().contains(layer->Name)) << c.File;
        // A success closes the dialog.
        EXPECT_FALSE(dialog.isVisible()) << "the dialog closes once the layer is there";
    }
}

TEST_F(WmsDialog, TheServiceTitleNamesTheLayerAndItsCache)
{
    const auto document = [](const char *Service) {
        return std::string("<?xml version=\"1.0\"?><WMT_MS_Capabilities version=\"1.1.1\"><Service>") + Service
            + "</Service><Capability><Request><GetMap><Format>image/png</Format></GetMap></Request>"
              "<Layer><Title>Topo</Title><Name>topo</Name></Layer></Capability></WMT_MS_Capabilities>";
    };
    const struct {
        const char *Service, *Name, *CacheName;
    } cases[] = {
        {"<Title>My Server</Title>", "WMS My Server", "my_server"},
        {"<Title></Title>", "WMS default", "default"},
    };
    // The same path is served again with a new body each pass, so each pass adds exactly one more
    // layer.
    for (const auto &c : cases) {
        Serve("/titled", {200, document(c.Service)});
        const int before = LayerCount();
        Open(Url("/titled?"));
        ASSERT_EQ(LayerCount(), before + 1) << c.Service;
        const auto &layer = static_cast<const TMapTileLayer &>(*window->KxDisplayMaps->Layers[before]);
        EXPECT_EQ(layer.Name, QString::fromLatin1(c.Name));
        // Only the prefix is checked, because the suffix depends on the server address.
        EXPECT_TRUE(layer.CacheName.startsWith(QString::fromLatin1(c.CacheName) + QLatin1Char('-'))) << qPrintable(layer.CacheName);
        EXPECT_EQ(layer.LayerNameWMS, QStringLiteral("topo"));
    }
}

// Two servers with one title (many keep a default one) get a cache each; a cache named by
// the title alone, as older versions named it, stays with the first layer that opens it.
TEST_F(WmsDialog, ServersOfOneTitleKeepTheirTilesApartAndAnOldCacheGoesToOneOfThem)
{
    const auto document = [](const char *Layer) {
        return std::string("<WMT_MS_Capabilities version=\"1.1.1\"><Service><Title>My Server</Title></Service>"
                           "<Capability><Request><GetMap><Format>image/png</Format></GetMap></Request><Layer><Name>")
            + Layer + "</Name></Layer></Capability></WMT_MS_Capabilities>";
    };
    Serve("/a", {200, document("topo")});
    Serve("/b", {200, document("topo")});
    QTemporaryDir caches;
    // Old and new caches go into one temporary folder, so the test can see the old file leave.
    window->KxDisplayMaps->CacheFolder = caches.path();
    const QString oldCache = TMbTilesStore::CachePath(caches.path(), QStringLiteral("my_server"));
    // Makes a cache under the title-only name, holding one tile at 3,4,5.
    TMbTilesStore::OpenCache(oldCache)->SaveTile(3, 4, 5, QByteArrayLiteral("tile of the first server"));

    const auto openLayer = [&](const std::string &Path) {
        const int before = LayerCount();
        Open(Url(Path + "?"));
        EXPECT_EQ(LayerCount(), before + 1);
        auto *layer = static_cast<TMapTileLayer *>(window->KxDisplayMaps->Layers[before]);
        // Opens the layer's tile cache, so CacheDB can be read below.
        layer->CacheInitMbTiles();
        return layer;
    };
    const auto cachedTile = [](TMapTileLayer &Layer) {
        // No open cache, or no tile at 3,4,5, gives an empty array.
        const auto hit = Layer.CacheDB ? Layer.CacheDB->LoadTile(3, 4, 5) : std::nullopt;
        return hit ? hit->Data : QByteArray();
    };
    TMapTileLayer *first = openLayer("/a");
    TMapTileLayer *second = openLayer("/b");
    // Both servers share a title and a layer name, and still get different cache files.
    EXPECT_NE(first->CacheFilePath(), second->CacheFilePath());
    EXPECT_EQ(cachedTile(*first), "tile of the first server") << "the old cache keeps working";
    EXPECT_TRUE(cachedTile(*second).isEmpty()) << "the other server starts a cache of its own";
    // The first layer took the old cache over under its new name. The old file is gone and the new
    // one exists.
    EXPECT_FALSE(QFile::exists(oldCache));
    EXPECT_TRUE(QFile::exists(first->CacheFilePath()));

    // The next session finds the first server's cache under its new name.
    TMapTileLayer *again = openLayer("/a");
    EXPECT_EQ(again->CacheFilePath(), first->CacheFilePath());
    EXPECT_EQ(cachedTile(*again), "tile of the first server");
}

TEST_F(WmsDialog, TheQueryIsAppendedToTheAddressAsEntered)
{
    REQUIRE_TESTDATA(path, "wms/owslib_wms_geoserver-cap.xml");
    const std::string body = ReadAll(path).toStdString();
    Serve("/geoserver/wms", {200, body});
    const struct {
        const char *Entered;
        std::string Asked;
        bool Layer;
    } cases[] = {
        {"/geoserver/wms?", std::string("/geoserver/wms?") + GetCapabilities, true},
        {"/geoserver/wms?map=a&", std::string("/geoserver/wms?map=a&") + GetCapabilities, true},
        // Without "?" the query is glued to the path, as the dialog's note warns.
        {"/geoserver/wms", std::string("/geoserver/wms") + GetCapabilities, false},
    };
    for (const auto &c : cases) {
        messages.Messages.clear();
        const int before = LayerCount();
        TFrmOpenWMS &dialog = Open(Url(c.Entered));
        EXPECT_EQ(Asked().back(), c.Asked) << c.Entered;
        EXPECT_EQ(LayerCount(), before + (c.Layer ? 1 : 0)) << c.Entered;
        EXPECT_EQ(messages.Messages, c.Layer ? QStringList{} : QStringList{QStringLiteral("Can't resolve WMS capabilities.")})
            << c.Entered;
        EXPECT_EQ(dialog.isVisible(), !c.Layer) << "the dialog stays open after a failure";
        // A dialog left open after a failure is closed, so the next case starts from the button
        // click.
        if (dialog.isVisible())
            QTest::mouseClick(dialog.BtnCancel, Qt::LeftButton);
    }
}

// Every case must give exactly one message, no new layer, a dialog still open and no added layer.
TEST_F(WmsDialog, AnswersThatMakeNoLayerAreToldAndAddNothing)
{
    const QString cannot = QStringLiteral("Can't resolve WMS capabilities.");
    const struct {
        const char *Name;
        Served Answer;
        QString Message;
    } cases[] = {
        {"empty answer", {200, ""}, cannot},
        {"no capabilities root", {200, "<html><body><h1>It works!</h1></body></html>"}, cannot},
        {"root without version", {200, "<WMT_MS_Capabilities><Service><Title>A</Title></Service></WMT_MS_Capabilities>"}, cannot},
        {"exception report",
         {200, "<?xml version=\"1.0\"?><ServiceExceptionReport version=\"1.1.1\"><ServiceException code=\"LayerNotDefined\">"
               "msWMSLoadGetMapParams(): WMS server error. Invalid layer(s) given.</ServiceException></ServiceExceptionReport>"},
         QStringLiteral("msWMSLoadGetMapParams(): WMS server error. Invalid layer(s) given.")},
        {"exception report with an error status",
         {400, "<ServiceExceptionReport version=\"1.1.1\"><ServiceException>Unknown service</ServiceException></ServiceExceptionReport>"},
         QStringLiteral("Unknown service")},
        {"capabilities with an error status",
         {500, "<WMT_MS_Capabilities version=\"1.1.1\"><Capability><Request><GetMap><Format>image/png</Format></GetMap>"
               "</Request><Layer><Name>a</Name></Layer></Capability></WMT_MS_Capabilities>"},
         cannot},
    };
    for (const auto &c : cases) {
        Serve("/odd", c.Answer);
        messages.Messages.clear();
        const int before = LayerCount();
        TFrmOpenWMS &dialog = Open(Url("/odd?"));
        EXPECT_EQ(messages.Messages, QStringList{c.Message}) << c.Name;
        EXPECT_EQ(LayerCount(), before) << c.Name;
        EXPECT_TRUE(dialog.isVisible()) << c.Name;
        EXPECT_EQ(dialog.AddedLayer(), nullptr) << c.Name;
    }

    QString closed;
    {
        // The server goes out of scope before the request, so the test treats its address as
        // unreachable.
        LoopbackServer gone;
        gone.Start();
        closed = QString::fromStdString(gone.Url("/wms?"));
    }
    messages.Messages.clear();
    const int before = LayerCount();
    Open(closed);
    EXPECT_EQ(messages.Messages, QStringList{cannot});
    EXPECT_EQ(LayerCount(), before);
}

// Checks the dialog's texts and size, then that closing and reopening gives the same dialog with
// the last typed address.
TEST_F(WmsDialog, TheDialogIsKeptWithTheAddressEnteredLast)
{
    TFrmOpenWMS &first = OpenDialog();
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Open WMS"));
    EXPECT_EQ(first.size(), QSize(360, 176));
    EXPECT_EQ(first.LblWMSUrl->text(), QStringLiteral("WMS server URL"));
    EXPECT_EQ(first.LblNote->text(), QStringLiteral("Don't forget ? at end of Url.\r\n\r\nCurrently displays first layer "
                                                    "of WMS. Let us know if you want more."));
    EXPECT_EQ(first.BtnDownload->text(), QStringLiteral("Open as layer"));
    EXPECT_TRUE(first.BtnDownload->isDefault());
    EXPECT_EQ(first.BtnCancel->text(), QStringLiteral("Close"));
    first.EdtWMSUrl->setText(QStringLiteral("http://wms.example.invalid/wms?"));
    QTest::mouseClick(first.BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(first.isVisible());

    TFrmOpenWMS &again = OpenDialog();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.EdtWMSUrl->text(), QStringLiteral("http://wms.example.invalid/wms?"));
}

TEST_F(WmsDialog, TheWindowWorksWhileTheServerThinksAndClosingTheDialogDropsTheAnswer)
{
    REQUIRE_TESTDATA(path, "wms/owslib_wms_mesonet-caps.xml");
    // The page waits 800 ms before answering.
    Serve("/slow", {200, ReadAll(path).toStdString(), 800});
    const int before = LayerCount();
    TFrmOpenWMS &dialog = OpenDialog();
    dialog.EdtWMSUrl->setText(Url("/slow?"));
    QTest::mouseClick(dialog.BtnDownload, Qt::LeftButton);
    bool ticked = false;
    // A 50 ms timer must fire within 500 ms, proving the event loop runs while the answer is
    // awaited.
    QTimer::singleShot(50, [&] { ticked = true; });
    EXPECT_TRUE(ProcessEventsUntil([&] { return ticked; }, 500)) << "the event loop runs while the answer is awaited";
    EXPECT_TRUE(dialog.RequestUnderWay());
    // Closing while the request is under way must drop its answer.
    QTest::mouseClick(dialog.BtnCancel, Qt::LeftButton);
    EXPECT_TRUE(ProcessEventsUntil([&] { return Asked().size() == 1; }));
    // Waits well past the 800 ms delay, so a late answer would have had time to make a layer or a
    // message.
    ProcessEventsFor(std::chrono::milliseconds(1200));
    EXPECT_EQ(LayerCount(), before) << "no layer appears after the dialog was closed";
    EXPECT_TRUE(messages.Messages.isEmpty());

    // Asked again, the answer makes its layer.
    Open(Url("/slow?"));
    EXPECT_EQ(LayerCount(), before + 1);
}

TEST_F(WmsDialog, ANewerRequestWinsOverOneStillUnderWay)
{
    REQUIRE_TESTDATA(slow, "wms/owslib_wms_mesonet-caps.xml");
    REQUIRE_TESTDATA(fast, "wms/owslib_wms_geoserver-cap.xml");
    // "/slow" waits 600 ms, "/fast" answers at once; two different titles tell the layers apart.
    Serve("/slow", {200, ReadAll(slow).toStdString(), 600});
    Serve("/fast", {200, ReadAll(fast).toStdString()});
    const int before = LayerCount();
    TFrmOpenWMS &dialog = OpenDialog();
    dialog.EdtWMSUrl->setText(Url("/slow?"));
    QTest::mouseClick(dialog.BtnDownload, Qt::LeftButton);
    // The second click comes only after the server has the first request, so both are truly under
    // way together.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Asked().size() == 1; })) << "the first request is with the server";
    dialog.EdtWMSUrl->setText(Url("/fast?"));
    QTest::mouseClick(dialog.BtnDownload, Qt::LeftButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !dialog.RequestUnderWay(); }));
    ProcessEventsFor(std::chrono::milliseconds(300));
    // Only the fast answer makes a layer, and no message is shown.
    ASSERT_EQ(LayerCount(), before + 1);
    EXPECT_EQ(window->KxDisplayMaps->Layers[before]->Name, QStringLiteral("WMS My GeoServer WMS"));
    EXPECT_TRUE(messages.Messages.isEmpty());
}

} // namespace
