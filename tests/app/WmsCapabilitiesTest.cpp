// Reading a WMS server's capabilities into the layer the map asks it for, on recorded
// answers of real servers and on small documents that show one rule each.
#include "TestData.h"
#include "WmsCapabilities.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// An unreadable file gives an empty array, which ReadWmsCapabilities rejects. Its error text then
// shows in the failed ASSERT.
QByteArray ReadAll(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps Body in an XML declaration and a root element. The closing tag repeats only the root's
// name up to its first space, e.g. "</WMT_MS_Capabilities>". If the root has no space, indexOf
// gives -1 and left(-1) keeps the whole text, as the "no version" case relies on.
QByteArray Capabilities(const char *Body, const char *Root = "WMT_MS_Capabilities version=\"1.1.1\"")
{
    const QByteArray root(Root);
    return "<?xml version=\"1.0\"?>\n<" + root + ">" + Body + "</" + root.left(root.indexOf(' ')) + ">";
}

// Each recorded file must read as Ok and give the service title, its cache name, the first layer
// that has a name, and an image format it serves.
TEST(WmsCapabilities, RecordedServersGiveTheirFirstNamedLayerAndAnImageFormatTheyServe)
{
    const struct {
        const char *File, *Title, *CacheName, *Layer, *Format;
    } cases[] = {
        // GetMap lists image/gif first: the scan of the document's last Format would pick image/jpeg by chance.
        {"wms/mapproxy_capabilities_1_1_1.xml", "Acme Corp. Map Server", "acme_corp._map_server", "ROADS_RIVERS", "image/png"},
        // image/jpeg first, then image/png; the first layer has no name.
        {"wms/owslib_wms_JPLCapabilities.xml", "JPL Global Imagery Service", "jpl_global_imagery_service", "global_mosaic", "image/png"},
        {"wms/owslib_wms_geoserver-cap.xml", "My GeoServer WMS", "my_geoserver_wms", "opengeo:poi", "image/png"},
        {"wms/owslib_wms_mesonet-caps.xml", "IEM WMS Service", "iem_wms_service", "nexrad_base_reflect", "image/png"},
        {"wms/owslib_wms_mesonet-caps-130.xml", "IEM WMS Service", "iem_wms_service", "nexrad_base_reflect", "image/png"},
        {"wms/owslib_wms_nationalatlas_getcapabilities_111.xml",
         "1 Million Scale WMS Layers from the National Atlas of the United States",
         "1_million_scale_wms_layers_from_the_national_atlas_of_the_united_states", "one_million", "image/png"},
    };
    for (const auto &c : cases) {
        // Declares path for the named test file, relative to the test data.
        REQUIRE_TESTDATA(path, QString::fromLatin1(c.File));
        const TWmsCapabilitiesRead read = ReadWmsCapabilities(ReadAll(path));
        ASSERT_TRUE(read.Ok) << c.File << ": " << qPrintable(read.Error);
        EXPECT_EQ(read.Choice.Title, QString::fromUtf8(c.Title)) << c.File;
        EXPECT_EQ(WmsTitleCacheName(read.Choice.Title), QString::fromUtf8(c.CacheName)) << c.File;
        EXPECT_EQ(read.Choice.LayerName, QString::fromUtf8(c.Layer)) << c.File;
        EXPECT_EQ(read.Choice.Format, QString::fromUtf8(c.Format)) << c.File;
    }
}

// Only the Service title, the first Layer Name and the formats listed under GetMap count.
TEST(WmsCapabilities, TitlesNamesAndFormatsComeFromTheirOwnPlaces)
{
    // A style's name and the service's name are no layer names; formats outside GetMap
    // (exceptions, feature info) are not image formats to ask tiles in.
    const QByteArray document = Capabilities(
        "<Service><Name>OGC:WMS</Name><Title>My Server</Title></Service>"
        "<Capability><Request>"
        "<GetCapabilities><Format>image/png</Format></GetCapabilities>"
        "<GetMap><Format>application/vnd.ogc.se_xml</Format><Format>image/gif</Format>"
        "<Format>image/jpeg</Format></GetMap>"
        "<GetFeatureInfo><Format>image/png</Format></GetFeatureInfo></Request>"
        "<Exception><Format>application/vnd.ogc.se_xml</Format></Exception>"
        "<Layer><Title>Root</Title><Style><Name>default</Name><Title>Default</Title></Style>"
        "<Layer queryable=\"1\"><Title>Roads &amp; rivers</Title><Name>roads&amp;rivers</Name></Layer>"
        "<Layer><Name>later</Name></Layer></Layer></Capability>");
    const TWmsCapabilitiesRead read = ReadWmsCapabilities(document);
    ASSERT_TRUE(read.Ok) << qPrintable(read.Error);
    EXPECT_EQ(read.Choice.Title, QStringLiteral("My Server"));
    EXPECT_EQ(WmsTitleCacheName(read.Choice.Title), QStringLiteral("my_server"));
    // The root Layer has only a Title and the Style's Name is not a layer name, so the first named
    // layer wins, with "&amp;" decoded. "later" comes second.
    EXPECT_EQ(read.Choice.LayerName, QStringLiteral("roads&rivers"));
    // GetMap offers se_xml, gif and jpeg. png appears only under other requests, so jpeg is chosen
    // by preference.
    EXPECT_EQ(read.Choice.Format, QStringLiteral("image/jpeg"));
}

TEST(WmsCapabilities, AnEmptyFirstTitleGivesTheDefaultName)
{
    // An empty, self-closed or blank service title gives "default"; the layer's title "Second" is
    // not used in its place.
    for (const char *title : {"<Title></Title>", "<Title/>", "<Title>  </Title>"}) {
        const TWmsCapabilitiesRead read = ReadWmsCapabilities(Capabilities(
            (std::string("<Service>") + title + "</Service><Capability><Request><GetMap><Format>image/png</Format>"
                                                "</GetMap></Request><Layer><Title>Second</Title><Name>a</Name></Layer></Capability>")
                .c_str()));
        ASSERT_TRUE(read.Ok) << title;
        EXPECT_EQ(read.Choice.Title, QStringLiteral("default")) << title;
        EXPECT_EQ(WmsTitleCacheName(read.Choice.Title), QStringLiteral("default")) << title;
    }
}

// The declared ISO-8859-1 encoding turns the byte \xE4 into "ä". The wms: prefix, the 1.3.0 root
// and the comment before the root do not stop the reading.
TEST(WmsCapabilities, NamespacedAndLatin1DocumentsAreRead)
{
    const QByteArray document =
        "<?xml version='1.0' encoding=\"ISO-8859-1\"?>\n<!-- a comment -->\n"
        "<wms:WMS_Capabilities version=\"1.3.0\" xmlns:wms=\"http://www.opengis.net/wms\">"
        "<wms:Service><wms:Title>K\xE4rnten Karten</wms:Title></wms:Service><wms:Capability><wms:Request>"
        "<wms:GetMap><wms:Format>image/webp</wms:Format></wms:GetMap></wms:Request>"
        "<wms:Layer><wms:Name>top</wms:Name></wms:Layer></wms:Capability></wms:WMS_Capabilities>";
    const TWmsCapabilitiesRead read = ReadWmsCapabilities(document);
    ASSERT_TRUE(read.Ok) << qPrintable(read.Error);
    EXPECT_EQ(read.Choice.Title, QString::fromUtf8("K\u00e4rnten Karten"));
    // Lower-casing reaches the non-ASCII "ä" as well.
    EXPECT_EQ(WmsTitleCacheName(read.Choice.Title), QString::fromUtf8("k\u00e4rnten_karten"));
    EXPECT_EQ(read.Choice.LayerName, QStringLiteral("top"));
    // With neither png nor jpeg on offer, webp is taken as the first image format.
    EXPECT_EQ(read.Choice.Format, QStringLiteral("image/webp"));
}

// Every failure gives the generic text, except exception reports. Their message is returned
// trimmed, and CDATA content is read literally.
TEST(WmsCapabilities, WhatCannotMakeALayerSaysWhy)
{
    const QString cannot = QStringLiteral("Can't resolve WMS capabilities.");
    const struct {
        const char *Name;
        QByteArray Document;
        QString Error;
    } cases[] = {
        {"empty", QByteArray(), cannot},
        {"an HTML page", "<html><head><title>Welcome</title></head><body><p>Hello</p></body></html>", cannot},
        {"plain text", "Service unavailable", cannot},
        {"no version", Capabilities("<Service><Title>A</Title></Service>", "WMT_MS_Capabilities"), cannot},
        {"empty version",
         Capabilities("<Service><Title>A</Title></Service><Capability><Request><GetMap><Format>image/png</Format>"
                      "</GetMap></Request><Layer><Name>a</Name></Layer></Capability>",
                      "WMT_MS_Capabilities version=\"\""),
         cannot},
        {"no named layer",
         Capabilities("<Capability><Request><GetMap><Format>image/png</Format></GetMap></Request>"
                      "<Layer><Title>A</Title></Layer></Capability>"),
         cannot},
        {"no image format",
         Capabilities("<Capability><Request><GetMap><Format>application/pdf</Format></GetMap></Request>"
                      "<Layer><Name>a</Name></Layer></Capability>"),
         cannot},
        {"cut short", Capabilities("<Capability><Request><GetMap><Format>image/png</Format>").left(90), cannot},
        {"exception report",
         "<?xml version='1.0' encoding=\"UTF-8\"?>\n<ServiceExceptionReport version=\"1.1.1\">\n"
         "<ServiceException code=\"InvalidFormat\">\n  Unknown map: wrong.map\n</ServiceException>\n"
         "</ServiceExceptionReport>",
         QStringLiteral("Unknown map: wrong.map")},
        {"exception report in CDATA",
         "<ServiceExceptionReport version=\"1.3.0\"><ServiceException> <![CDATA[Layer <a> & <b> not found]]>"
         "</ServiceException></ServiceExceptionReport>",
         QStringLiteral("Layer <a> & <b> not found")},
        {"empty exception report", "<ServiceExceptionReport version=\"1.1.1\"/>", cannot},
    };
    for (const auto &c : cases) {
        const TWmsCapabilitiesRead read = ReadWmsCapabilities(c.Document);
        EXPECT_FALSE(read.Ok) << c.Name;
        EXPECT_EQ(read.Error, c.Error) << c.Name;
    }
}

// Servers that keep a default title get caches of their own, each still named readably.
TEST(WmsCacheNames, TheTitleNamesTheCacheAndTheServerAndLayerTellItApart)
{
    // The name is the title-based name, a hyphen and eight hex characters. The suffix changes when
    // either the base address or the layer changes.
    const QString maps = QStringLiteral("https://maps.example/wms?");
    const QString other = QStringLiteral("https://other.example/wms?");
    const struct {
        QString Title, Base, Layer;
        const char *Name;
    } cases[] = {
        {QStringLiteral("My Server"), maps, QStringLiteral("topo"), "my_server-ad96c1a3"},
        {QStringLiteral("My Server"), other, QStringLiteral("topo"), "my_server-cf3b1f92"},
        {QStringLiteral("My Server"), maps, QStringLiteral("roads"), "my_server-80c24252"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WmsCacheName(c.Title, c.Base, c.Layer), QString::fromLatin1(c.Name));

    // A title of any length leaves room in a file name; a character is never cut in half.
    const QString longTitle = QString(63, QLatin1Char('a')) + QString::fromUtf8("🗺") + QString(300, QLatin1Char('b'));
    const QString name = WmsCacheName(longTitle, maps, QStringLiteral("topo"));
    EXPECT_EQ(name, QString(63, QLatin1Char('a')) + QStringLiteral("-ad96c1a3"));
    // The name plus eight more bytes stays below 255 bytes in UTF-8.
    EXPECT_LT(name.toUtf8().size() + 8, 255);
}

TEST(WmsCapabilities, ImageFormatsArePreferredPngThenJpegThenAnyImage)
{
    // png ranks first, then jpeg, then any image. Matching ignores case, and the format's own text
    // is returned.
    const struct {
        QStringList Formats;
        QString Chosen;
    } cases[] = {
        {{"image/gif", "image/jpeg", "image/png"}, "image/png"},
        {{"image/png; mode=8bit", "image/gif", "image/jpeg"}, "image/jpeg"},
        {{"application/pdf", "image/png; mode=8bit", "image/gif"}, "image/png; mode=8bit"},
        {{"IMAGE/PNG"}, "IMAGE/PNG"},
        {{"application/pdf", "text/html"}, ""},
        {{}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseWmsImageFormat(c.Formats), c.Chosen) << qPrintable(c.Formats.join(','));
}

} // namespace
