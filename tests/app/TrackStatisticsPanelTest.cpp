// The layers panel's statistics on the real main window: the figures of a real hike, the
// tracks as rows with their eyes and zooms, and "–" where the file has no times.
#include "AppTestSupport.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "KxPopupMenu.h"
#include "MapVectorLayer.h"
#include "TestData.h"
#include "TileLoading.h"
#include "panels/LayerListItem.h"
#include "panels/LayersPanel.h"
#include "panels/TrackStatisticsView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

namespace {

class TrackStatisticsPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        AppConfig() = TAppConfig();
        OnlineMode = false;
        window = std::make_unique<TFrmMain>(&Secrets);
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    TFraLayers &Panel() { return *window->PanelLayers; }
    TTrackStatisticsView &View() { return *Panel().FraStatistics; }
    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }

    // Opens the file and selects its layer, as the user does.
    TMapVectorLayer *OpenAndSelect(const QString &File)
    {
        Panel().OpenFiles({File});
        auto *layer = dynamic_cast<TMapVectorLayer *>(Map().Layers[Map().Layers.Count() - 1]);
        for (int i = 0; i < Panel().LsbTracklogs->count(); ++i) {
            auto *item = static_cast<TLayerListBoxItem *>(Panel().LsbTracklogs->item(i));
            if (&item->Layer() == layer)
                Panel().LsbTracklogs->setCurrentItem(item);
        }
        return layer;
    }
    // "Name: value" of each figure, one a line.
    std::string FigureTexts()
    {
        QStringList texts;
        for (const auto &row : View().Figures)
            texts << row.Name->text() + QStringLiteral(": ") + row.Value->text();
        return texts.join(QLatin1Char('\n')).toStdString();
    }
    std::string Row(int Track)
    {
        return View().LsvTracks->topLevelItem(Track)->text(TTrackStatisticsView::ColTrack).toStdString();
    }
    // A click on the row's cell of Column, where the user sees it.
    void ClickRow(int Track, int Column)
    {
        QTreeWidget &tracks = *View().LsvTracks;
        const QRect cell = tracks.visualRect(tracks.model()->index(Track, Column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(tracks.viewport(), Qt::LeftButton, {}, cell.center());
    }
    QString WriteFile(const QString &Name, const QByteArray &Content)
    {
        const QString path = Folder.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Content);
        return path;
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    QTemporaryDir Folder;
};

// A real hike of three tracks, the first without times; the figures are those of
// torvix-load --statistics on the same file, written for people.
TEST_F(TrackStatisticsPanel, ARealHikesFiguresAndTracks)
{
    REQUIRE_TESTDATA(file, "gpx/gpxpy_korita-zbevnica.gpx");
    TMapVectorLayer *layer = OpenAndSelect(file);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(View().isVisible());
    EXPECT_EQ(View().LblTitle->text(), QStringLiteral("Statistics"));
    EXPECT_EQ(FigureTexts(), "Distance: 14.9 km\n"
                             "Points: 871\n"
                             "Start: 2010-10-03 09:36\n"
                             "End: 2010-10-03 13:19\n"
                             "Duration: 3:38:13\n"
                             "Moving time: 1:47:19\n"
                             "Avg. speed: 3.0 km/h\n"
                             "Max. speed: 5.3 km/h\n"
                             "Ascent: 792 m\n"
                             "Descent: 800 m\n"
                             "Lowest: 722 m\n"
                             "Highest: 1051 m");
    ASSERT_EQ(View().LsvTracks->topLevelItemCount(), 3);
    EXPECT_EQ(Row(0), "Track 1\n8.64 km\u2009\u00b7\u2009\u2013\u2009\u00b7\u2009\u2191494 m");
    EXPECT_EQ(Row(1), "Track 2\n2.28 km\u2009\u00b7\u20091:15:52\u2009\u00b7\u2009\u2191212 m");
    EXPECT_EQ(Row(2), "Track 3\n3.98 km\u2009\u00b7\u20092:22:21\u2009\u00b7\u2009\u219185 m");
}

// The eye hides the track from the map and the profile, and shows it again; a click on
// the rest of the row zooms the map to the track.
TEST_F(TrackStatisticsPanel, EyesHideTracksAndRowsZoomToThem)
{
    REQUIRE_TESTDATA(file, "gpx/gpxpy_korita-zbevnica.gpx");
    TMapVectorLayer *layer = OpenAndSelect(file);
    ASSERT_NE(layer, nullptr);
    TKxMapTrackProfile &profile = *window->KxMapTrackProfile;
    ASSERT_EQ(profile.ActiveLayout(), layer);
    const float wholeKm = profile.Measures.Right;
    const QImage shown = View().LsvTracks->topLevelItem(1)->icon(TTrackStatisticsView::ColEye).pixmap(16).toImage();

    ClickRow(1, TTrackStatisticsView::ColEye);
    EXPECT_FALSE(layer->TrackVisible(1));
    EXPECT_TRUE(layer->TrackVisible(0));
    EXPECT_NE(View().LsvTracks->topLevelItem(1)->icon(TTrackStatisticsView::ColEye).pixmap(16).toImage(), shown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile.Measures.Right < wholeKm - 2; }, 2000))
        << "the profile leaves the track out once the change is passed on";
    EXPECT_NEAR(profile.Measures.Right, wholeKm - 2.282f, 0.01f);
    EXPECT_EQ(View().LsvTracks->topLevelItemCount(), 3) << "the figures stay those of every track";

    ClickRow(1, TTrackStatisticsView::ColEye);
    EXPECT_TRUE(layer->TrackVisible(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile.Measures.Right > wholeKm - 0.01f; }, 2000));

    const TRectF track = layer->TrackExtents(1);
    const int layerZoom = Map().CurrZoomInt();
    ClickRow(1, TTrackStatisticsView::ColTrack);
    const TRectF view = Map().ViewportLatLon;
    EXPECT_GT(Map().CurrZoomInt(), layerZoom) << "the track is smaller than the layer";
    EXPECT_TRUE(view.Left <= track.Left && track.Right <= view.Right && view.Bottom <= track.Bottom
                && track.Top <= view.Top);
}

// Without times and elevations every figure that needs them is "–", never 0; a deleted
// layer leaves nothing behind.
TEST_F(TrackStatisticsPanel, UnknownValuesAreDashes)
{
    const QString file = WriteFile(QStringLiteral("plain.gpx"),
                                   "<gpx version=\"1.1\" creator=\"t\"><trk><trkseg>"
                                   "<trkpt lat=\"48.1\" lon=\"19.1\"/><trkpt lat=\"48.11\" lon=\"19.1\"/>"
                                   "</trkseg></trk></gpx>");
    ASSERT_NE(OpenAndSelect(file), nullptr);
    EXPECT_EQ(FigureTexts(), "Distance: 1.11 km\nPoints: 2\nStart: \u2013\nEnd: \u2013\nDuration: \u2013\n"
                             "Moving time: \u2013\nAvg. speed: \u2013\nMax. speed: \u2013\nAscent: \u2013\n"
                             "Descent: \u2013\nLowest: \u2013\nHighest: \u2013");
    EXPECT_EQ(Row(0), "Track 1\n1.11 km\u2009\u00b7\u2009\u2013\u2009\u00b7\u2009\u2013");
    const QString dash = QStringLiteral("\u2013");

    Panel().MniLayerCloseClick();
    EXPECT_EQ(View().LsvTracks->topLevelItemCount(), 0);
    EXPECT_EQ(View().Figures[0].Value->text(), dash);
}

// The chart's menu chooses what it plots; the pointer on the chart marks its place on the
// map, and the pointer on the map near the track marks its place on the chart.
TEST_F(TrackStatisticsPanel, TheChartsAxesAndPointers)
{
    REQUIRE_TESTDATA(file, "gpx/gpxpy_korita-zbevnica.gpx");
    ASSERT_NE(OpenAndSelect(file), nullptr);
    TKxMapTrackProfile &chart = *window->KxMapTrackProfile;
    ASSERT_TRUE(chart.isVisible());
    auto choose = [this](const QString &Caption) {
        for (QAction *action : window->PmnTrackProfile->actions())
            if (action->text() == Caption) {
                action->trigger();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(choose(QStringLiteral("Along the time")));
    EXPECT_EQ(chart.XAxisType, TMapTrackProfileAxisType::tpatTime);
    // From the first time to the last, the first track without times left out.
    EXPECT_NEAR(chart.Measures.Right, (13 * 60 + 19 + 31 / 60.0) - (9 * 60 + 36 + 30 / 60.0), 0.02);
    ASSERT_TRUE(choose(QStringLiteral("Speed")));
    EXPECT_EQ(chart.YAxisType, TMapTrackProfileAxisType::tpatSpeed);
    EXPECT_FLOAT_EQ(chart.Measures.Bottom, 0);
    ASSERT_TRUE(choose(QStringLiteral("Along the distance")));
    ASSERT_TRUE(choose(QStringLiteral("Elevation")));
    EXPECT_NEAR(chart.Measures.Right, 14.9, 0.05);

    const TMapTrackProfileElement element = chart.ScreenXValues[chart.ScreenXValues.size() / 3];
    QTest::mouseMove(&chart, QPoint(element.ScreenX, chart.height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Map().ProfileMark().has_value(); }, 2000));
    EXPECT_EQ(*Map().ProfileMark(), element.LonLat);
    QTest::mouseMove(window->KxDisplayMaps, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Map().ProfileMark().has_value(); }, 2000));

    // Where the map draws the same point.
    const TViewTransform view = Map().ViewTransform();
    const QPoint onMap(qRound(view.LonToPxExact(element.LonLat.X)), qRound(view.LatToPxExact(element.LonLat.Y)));
    ASSERT_TRUE(Map().rect().contains(onMap));
    QTest::mouseMove(window->KxDisplayMaps, onMap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.HoveredElement() != nullptr; }, 2000));
    const TViewTransform after = Map().ViewTransform();
    const TPointF hovered = chart.HoveredElement()->LonLat;
    EXPECT_LE(std::hypot(after.LonToPxExact(hovered.X) - onMap.x(), after.LatToPxExact(hovered.Y) - onMap.y()), 12);
}

TEST(TrackStatisticsTexts, FiguresForPeople)
{
    EXPECT_EQ(TTrackStatisticsView::DistanceText(0.853), QStringLiteral("0.85 km"));
    EXPECT_EQ(TTrackStatisticsView::DistanceText(123.45), QStringLiteral("123.5 km"));
    EXPECT_EQ(TTrackStatisticsView::DurationText(3599.6), QStringLiteral("1:00:00"));
    EXPECT_EQ(TTrackStatisticsView::DurationText(90061), QStringLiteral("25:01:01"));
    EXPECT_EQ(TTrackStatisticsView::DurationText(std::nullopt), QStringLiteral("\u2013"));
    EXPECT_EQ(TTrackStatisticsView::SpeedText(0.0), QStringLiteral("0.0 km/h"));
    EXPECT_EQ(TTrackStatisticsView::MetresText(-12.4), QStringLiteral("-12 m"));
    EXPECT_EQ(TTrackStatisticsView::TimeText(45000.5), QStringLiteral("2023-03-15 12:00"));
}

} // namespace
