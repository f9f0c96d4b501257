/*
 * Tests how a save target is chosen and how a vector layer is written in each format. SaveFilter
 * gives the dialog's three filters, and SaveFormatFor and TSaveTarget turn a file name and filter
 * into a format. SaveLayerTo writes the layer, and AskSaveTarget runs the file dialog to produce
 * the target. Each written file is read back through LoadFromFile, so the whole round trip is
 * checked and not only the bytes. The dialog test drives a real modal QFileDialog from a
 * zero-delay timer, so it needs a running QApplication and the widget-based dialog.
 */
#include "panels/SaveFormats.h"

#include "MapVectorLayer.h"
#include "MessageCapture.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QTemporaryDir>

namespace {

TEST(SaveFormats, TheTypedExtensionElseTheChosenFilterChoosesTheWriter)
{
    // Splitting on ";;", Qt's separator between filters, makes filters[i] the text the dialog
    // shows at index i.
    const QStringList filters = SaveFilter().split(QStringLiteral(";;"));
    ASSERT_EQ(filters, (QStringList{QStringLiteral("GPX tracklog (*.gpx)"), QStringLiteral("KML (*.kml)"),
                                    QStringLiteral("GeoJSON (*.geojson *.json)")}));
    // A known extension wins over the filter in either letter case, as "walk.GeoJSON" under KML
    // shows, and ".json" counts as GeoJSON. A name with no extension, or an unknown one such as
    // ".txt", takes the filter's format.
    const struct {
        const char *File;
        int Filter;
        TVectorSaveFormat Format;
    } cases[] = {
        {"/t/walk", 0, TVectorSaveFormat::Gpx},        {"/t/walk", 1, TVectorSaveFormat::Kml},
        {"/t/walk", 2, TVectorSaveFormat::GeoJson},    {"/t/walk.kml", 0, TVectorSaveFormat::Kml},
        {"/t/walk.GeoJSON", 1, TVectorSaveFormat::GeoJson}, {"/t/walk.gpx", 2, TVectorSaveFormat::Gpx},
        {"/t/walk.json", 0, TVectorSaveFormat::GeoJson}, {"/t/walk.txt", 1, TVectorSaveFormat::Kml},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SaveFormatFor(QString::fromUtf8(c.File), filters[c.Filter]), c.Format) << c.File << " " << c.Filter;
    // With no filter given, the extension alone decides, and a name without one falls back to GPX.
    EXPECT_EQ(TSaveTarget(QStringLiteral("a.kml")).Format, TVectorSaveFormat::Kml) << "a bare name";
    EXPECT_EQ(TSaveTarget(QStringLiteral("a")).Format, TVectorSaveFormat::Gpx);
}

TEST(SaveFormats, ALayerSavedInEachFormatOpensAgainAsItWas)
{
    QTemporaryDir dir;
    // One marker named "Hut" and three track points, with only the middle one passed true; after
    // reloading, index 1 must carry EndOfTrack, so that flag has to survive every format.
    TMapVectorLayer layer(nullptr, QStringLiteral("walk"));
    layer.MapMarkers[static_cast<std::size_t>(layer.AddMarker(17.1f, 48.1f))]->Name = QStringLiteral("Hut");
    layer.AddVector(17.1f, 48.1f, false);
    layer.AddVector(17.2f, 48.2f, true);
    layer.AddVector(17.3f, 48.3f, false);
    const struct {
        const char *File;
        TVectorSaveFormat Format;
        QByteArray Start;
    } cases[] = {
        {"walk-gpx", TVectorSaveFormat::Gpx, "<?xml"}, // the name stays as entered
        {"walk.kml", TVectorSaveFormat::Kml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml"},
        {"walk.geojson", TVectorSaveFormat::GeoJson, "{\"type\":\"FeatureCollection\""},
    };
    for (const auto &c : cases) {
        const QString file = dir.filePath(QString::fromUtf8(c.File));
        // SaveLayerTo writes to the path exactly as given, so "walk-gpx" is found without any
        // extension added.
        ASSERT_TRUE(SaveLayerTo(layer, {file, c.Format})) << c.File;
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().startsWith(c.Start)) << c.File;
        TMapVectorLayer back(nullptr, QStringLiteral("back"));
        // The reader must recognise each format from the file itself, even the GPX one that has no
        // extension.
        back.LoadFromFile(file);
        ASSERT_EQ(back.MapMarkers.size(), 1u) << c.File;
        EXPECT_EQ(back.MapMarkers[0]->Name, QStringLiteral("Hut")) << c.File;
        ASSERT_EQ(back.MapVectors.size(), 3u) << c.File;
        EXPECT_TRUE(back.MapVectors[1]->EndOfTrack) << c.File;
    }
    // A folder that does not exist makes SaveLayerTo return false and report exactly one message,
    // which MessageCapture collects.
    MessageCapture messages;
    EXPECT_FALSE(SaveLayerTo(layer, {dir.filePath(QStringLiteral("no/such/folder.kml")), TVectorSaveFormat::Kml}));
    EXPECT_EQ(messages.Messages.size(), 1);
}

// The dialog as a user works it: a filter picked from the list, a name typed, Save.
TSaveTarget SaveThroughDialog(const QString &Folder, int Filter, const QString &Name)
{
    // AskSaveTarget blocks in the dialog's modal loop, and the zero-delay timer is what runs the
    // user's steps once that loop processes events. An ASSERT inside the lambda only leaves the
    // lambda.
    QTimer::singleShot(0, [Filter, Name] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // "fileTypeCombo" and "fileNameEdit" are object names of widgets inside Qt's own file
        // dialog; a native dialog has no such children, and the asserts then fail.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // setCurrentIndex emits no activated signals, and the dialog acts on those, so both are
        // invoked by hand after it.
        types->setCurrentIndex(Filter);
        // What the list sends when the user picks an entry.
        QMetaObject::invokeMethod(types, "activated", Q_ARG(int, Filter));
        QMetaObject::invokeMethod(types, "textActivated", Q_ARG(QString, types->itemText(Filter)));
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(Name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    return AskSaveTarget(nullptr, Folder);
}

TEST(SaveFormats, TheDialogGivesKmlAndGeoJsonNamesTheirExtensionAndKeepsGpxNamesAsEntered)
{
    QTemporaryDir dir;
    const struct {
        int Filter;
        const char *Typed;
        const char *File;
        TVectorSaveFormat Format;
    } cases[] = {
        {0, "walk", "walk", TVectorSaveFormat::Gpx},
        {1, "walk", "walk.kml", TVectorSaveFormat::Kml},
        {2, "walk", "walk.geojson", TVectorSaveFormat::GeoJson},
        {0, "walk.kml", "walk.kml", TVectorSaveFormat::Kml},
        {1, "walk.gpx", "walk.gpx", TVectorSaveFormat::Gpx},
    };
    // Typed "walk" gets ".kml" or ".geojson" under those filters but stays "walk" under GPX. A
    // typed extension is kept and sets the format even against the filter, so "walk.gpx" under KML
    // gives GPX.
    for (const auto &c : cases) {
        const TSaveTarget target = SaveThroughDialog(dir.path(), c.Filter, QString::fromUtf8(c.Typed));
        EXPECT_EQ(target.File, dir.filePath(QString::fromUtf8(c.File))) << c.Typed << " " << c.Filter;
        EXPECT_EQ(target.Format, c.Format) << c.Typed << " " << c.Filter;
    }
}

} // namespace
