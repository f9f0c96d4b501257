#include "KxDisplayMaps.h"
#include "MapGeometry.h"
#include "MapTileLayer.h"
#include "TileLoading.h"
#include "ViewTransform.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <climits>
#include <vector>

namespace {

TEST(MapView, SetCenterPlacesTheCentreInsideItsTile)
{
    TKxDisplayMaps map;
    map.SetZoomRange(8, 18);
    int centreChanges = 0;
    map.OnMapCenterChanged = [&](TKxDisplayMaps *sender) {
        EXPECT_EQ(sender, &map);
        ++centreChanges;
    };
    map.SetCenter(19.35242f, 48.54934f, 9);
    EXPECT_EQ(map.CurrZoomInt(), 9);
    EXPECT_EQ(map.CurrTileX, 283);
    EXPECT_EQ(map.CurrTileY, 176);
    EXPECT_EQ(map.CenterTileOffsetX, 134);
    EXPECT_EQ(map.CenterTileOffsetY, 206);
    EXPECT_NEAR(map.CurrLonPerPX, 0.00274658, 1e-8);
    EXPECT_NEAR(map.CurrLatPerPx, 0.00181308, 1e-8);
    EXPECT_EQ(centreChanges, 1);
}

TEST(MapView, ZoomIsClampedToTheRangeAndRoundedHalfToEven)
{
    TKxDisplayMaps map;
    map.SetCenter(19.35242f, 48.54934f, 9); // range still 0..0
    EXPECT_EQ(map.CurrZoomInt(), 0);
    EXPECT_EQ(map.CurrTileX, 0);
    EXPECT_EQ(map.CurrTileY, 0);
    EXPECT_FLOAT_EQ(map.CurrLonPerPX, 360.0f / 256);

    map.SetZoomRange(0, 18);
    map.SetCenter(19.35242f, 48.54934f, 12.5f);
    EXPECT_EQ(map.CurrZoomInt(), 12);
    EXPECT_FLOAT_EQ(map.CurrZoom, 12.5f);
    map.ZoomIn();
    EXPECT_FLOAT_EQ(map.CurrZoom, 13.5f);
    EXPECT_EQ(map.CurrZoomInt(), 14);
    map.SetCenter(0, 0, 30);
    EXPECT_EQ(map.CurrZoomInt(), 18);
}

TEST(MapView, ZoomToExtentsPicksTheLargestZoomThatShowsTheRectangle)
{
    TKxDisplayMaps map;
    map.resize(320, 320);
    map.SetZoomRange(0, 18);
    map.SetCenter(10, 10, 5);

    map.ZoomToExtents(NoExtents);
    EXPECT_FLOAT_EQ(map.CurrLon, 10.0f); // nothing to show: only a repaint
    EXPECT_EQ(map.CurrZoomInt(), 5);

    map.ZoomToExtents(TRectF{17.0f, 48.0f, 17.0f, 48.0f}); // a single point: zoom 20, clamped
    EXPECT_EQ(map.CurrZoomInt(), 18);
    EXPECT_FLOAT_EQ(map.CurrLon, 17.0f);

    map.ZoomToExtents(TRectF{-170.0f, 80.0f, 170.0f, -80.0f}); // fits at zoom 0 alone
    EXPECT_EQ(map.CurrZoomInt(), 0);

    // Slovakia in 320 pixels: zoom 6 shows 5.6 degrees of longitude per 256 pixels
    map.ZoomToExtents(TRectF{16.83f, 49.61f, 22.57f, 47.73f});
    EXPECT_EQ(map.CurrZoomInt(), 6);
    EXPECT_NEAR(map.CurrLon, 19.70f, 0.01f);
    EXPECT_NEAR(map.CurrLat, 48.67f, 0.01f);
}

// Too large for the smallest zoom of the range: shown at that zoom, centred on it, not
// at a close-up of some empty spot in its middle.
TEST(MapView, ExtentsTooLargeForTheRangeShowAtItsSmallestZoomCentred)
{
    TKxDisplayMaps map;
    map.resize(320, 320);
    map.SetZoomRange(8, 18);
    map.ZoomToExtents(TRectF{-170.0f, 80.0f, 150.0f, -60.0f}); // a world-wide OSM file
    EXPECT_EQ(map.CurrZoomInt(), 8);
    EXPECT_FLOAT_EQ(map.CurrLon, -10.0f);
    EXPECT_FLOAT_EQ(map.CurrLat, 10.0f);
}

// The window's left panel lies over the map: a rectangle is fitted into the part it leaves
// and centred there, and the view follows when the panel goes.
TEST(MapView, ExtentsFitThePartOfTheMapALeftCoverLeaves)
{
    QWidget window;
    window.resize(600, 300);
    TKxDisplayMaps map(&window);
    map.setGeometry(0, 0, 600, 300);
    QWidget cover(&window);
    cover.setGeometry(4, 0, 196, 300); // ends at x = 200
    map.SetLeftCover(&cover);
    map.SetZoomRange(0, 18);
    window.show();
    ASSERT_EQ(map.CoveredLeft(), 200);

    // 5.6 degrees fit 320 pixels at zoom 6 but not 400 at zoom 7.
    const TRectF slovakia{16.83f, 49.61f, 22.57f, 47.73f};
    map.ZoomToExtents(slovakia);
    (void)map.grab();
    const TViewTransform view = map.ViewTransform();
    EXPECT_EQ(map.CurrZoomInt(), 6);
    EXPECT_NEAR(view.LonToPx((slovakia.Left + slovakia.Right) / 2), 400, 1) << "the middle of what shows";
    EXPECT_GE(view.LonToPx(slovakia.Left), 200);
    EXPECT_LE(view.LonToPx(slovakia.Right), 600);

    cover.hide();
    map.ZoomToExtents(slovakia);
    (void)map.grab();
    EXPECT_NEAR(map.ViewTransform().LonToPx((slovakia.Left + slovakia.Right) / 2), 300, 1);
}

// Records the tiles a paint asks for.
class RecordingTileLayer : public TMapTileLayer {
public:
    using TMapTileLayer::TMapTileLayer;
    struct Visit {
        int x, y, z, counter;
    };
    std::vector<Visit> visits;
    void PaintTile(QPainter &, const QRectF &, int X, int Y, int Z, int TileCounter) override
    {
        visits.push_back({X, Y, Z, TileCounter});
    }
};

TEST(MapPaint, WalksRingsAroundTheCentreTileUntilARingShowsNothing)
{
    TKxDisplayMaps map;
    map.resize(256, 256);
    map.SetZoomRange(0, 18);
    // the middle of tile (283, 176) at zoom 9: offsets 128, 128, so the centre tile fills the control
    const float lon = static_cast<float>((TileXToLon(283, 9) + TileXToLon(284, 9)) / 2);
    const float lat = static_cast<float>((TileYToLat(176, 9) + TileYToLat(177, 9)) / 2);
    map.SetCenter(lon, lat, 9);
    ASSERT_EQ(map.CenterTileOffsetX, 128);
    ASSERT_EQ(map.CenterTileOffsetY, 128);
    auto *layer = map.Layers.AddNew<RecordingTileLayer>();
    (void)map.grab();

    ASSERT_EQ(layer->visits.size(), 9u);
    const std::vector<std::pair<int, int>> expected{{283, 176}, {284, 176}, {284, 175}, {283, 175}, {282, 175},
                                                    {282, 176}, {282, 177}, {283, 177}, {284, 177}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layer->visits[i].x, expected[i].first) << "visit " << i;
        EXPECT_EQ(layer->visits[i].y, expected[i].second) << "visit " << i;
        EXPECT_EQ(layer->visits[i].z, 9);
        EXPECT_EQ(layer->visits[i].counter, static_cast<int>(i) + 1);
    }

    layer->Visible = false;
    layer->visits.clear();
    (void)map.grab();
    EXPECT_TRUE(layer->visits.empty());
}

// A centre at a pole or beyond (a layer or a search result there) and the ends of the
// zoom range: nothing overflows (the suite runs under UBSan), and a paint walks a handful
// of tiles, not every row between the centre's tile and the view.
TEST(MapView, APoleOrAnExtremeZoomKeepsTheTileWalkSmall)
{
    struct Case {
        float lon, lat, zoom;
        int zoomMin, zoomMax;
    };
    const Case cases[] = {
        {0, -90, 18, 0, 18},          {0, 90, 18, 0, 18},           {19, 95, 9, 0, 18},
        {19, -95, 18, 0, 18},         {19, 95, 18, 0, 18},          {180, -90, 30, 0, 30},
        {-180, 90, 30, 0, 30},        {179.99f, 89.99f, 18, 0, 18}, {0, 90, 60, 0, 60},
        {3e38f, -3e38f, 18, 0, 18},   {-3e38f, 3e38f, 18, 0, 18},   {19, 48.5f, 3e9f, INT_MAX, INT_MAX},
        {19, -90, -3e9f, INT_MIN, INT_MIN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "lon " << c.lon << " lat " << c.lat << " zoom " << c.zoom);
        TKxDisplayMaps map;
        map.resize(300, 300);
        map.SetZoomRange(c.zoomMin, c.zoomMax);
        auto *layer = map.Layers.AddNew<RecordingTileLayer>();
        map.SetCenter(c.lon, c.lat, c.zoom);
        (void)map.grab();
        EXPECT_LE(layer->visits.size(), 49u);
        layer->visits.clear();
        map.ZoomToExtents(TRectF{c.lon, c.lat, c.lon, c.lat}); // a layer of one point there
        (void)map.grab();
        EXPECT_LE(layer->visits.size(), 49u);
    }
}

class MapPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.resize(300, 300);
        map.SetZoomRange(0, 18);
        map.SetCenter(static_cast<float>((TileXToLon(283, 9) + TileXToLon(284, 9)) / 2),
                      static_cast<float>((TileYToLat(176, 9) + TileYToLat(177, 9)) / 2), 9);
        map.MapAttribution = QStringLiteral("(c) map data contributors");
        map.CacheFolder = dir.path();
    }
    QImage Screen() { return map.grab().toImage(); }
    QImage Picture()
    {
        const QString path = dir.filePath(QStringLiteral("shot.png"));
        EXPECT_TRUE(map.SaveScreenShotToFile(path));
        return QImage(path);
    }
    static bool IsGreenish(QRgb c) { return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40; }
    static bool IsDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

    QTemporaryDir dir;
    TKxDisplayMaps map;
};

TEST_F(MapPicture, ScreenShowsZoomRulerAndCrosshairButPicturesDoNot)
{
    const QImage screen = Screen();
    const QImage picture = Picture();
    ASSERT_EQ(picture.size(), QSize(300, 300));
    // top ruler line of zoom 9: x from 300 - 81/25 - 8 to 292 at y 8
    EXPECT_TRUE(IsGreenish(screen.pixel(290, 8)));
    EXPECT_FALSE(IsGreenish(picture.pixel(290, 8)));
    // crosshair: vertical mark at x = 150 + 16, from y = 160 to 166
    EXPECT_TRUE(IsGreenish(screen.pixel(166, 163)));
    EXPECT_FALSE(IsGreenish(picture.pixel(166, 163)));
    map.ShowCrosshair = false;
    EXPECT_FALSE(IsGreenish(Screen().pixel(166, 163)));
}

TEST_F(MapPicture, PicturesCarryTheAttributionAtTheBottomRight)
{
    const QImage picture = Picture();
    int darkPixels = 0;
    for (int y = 270; y < 294; ++y)
        for (int x = 150; x < 294; ++x)
            darkPixels += IsDark(picture.pixel(x, y));
    EXPECT_GT(darkPixels, 30);
    int darkOnScreen = 0;
    const QImage screen = Screen();
    for (int y = 270; y < 294; ++y)
        for (int x = 150; x < 294; ++x)
            darkOnScreen += IsDark(screen.pixel(x, y));
    EXPECT_EQ(darkOnScreen, 0);
}

TEST_F(MapPicture, BaseLayersFrameMissingTilesInSilverAndOverlaysDrawNothing)
{
    // The tiles are asked for but never fetched: tests stay on this machine.
    const bool wasOnline = OnlineMode.exchange(false);
    struct Restore {
        bool online;
        ~Restore() { OnlineMode = online; }
    } restore{wasOnline};
    TMapTileLayer *overlay = map.Layers.CreateTileLayer(QStringLiteral("o"), QStringLiteral("o"));
    overlay->SourceURL = QStringLiteral("http://overlay.test/$Zoom/$X/$Y.png");
    QImage shot = Screen();
    EXPECT_NE(shot.pixel(22, 100), 0xFFC0C0C0u);

    TMapTileLayer *base = map.Layers.CreateTileLayer(QStringLiteral("b"), QStringLiteral("b"));
    base->SourceURL = QStringLiteral("http://base.test/$Zoom/$X/$Y.png");
    base->BaseLayer = true;
    shot = Screen();
    // the centre tile's left edge lies at 150 - 128 = 22
    EXPECT_EQ(shot.pixel(22, 100), 0xFFC0C0C0u);
    EXPECT_EQ(shot.pixel(100, 22), 0xFFC0C0C0u);
    // the map's grey frame
    EXPECT_EQ(qRed(shot.pixel(1, 100)), 0x80);
}

TEST_F(MapPicture, AreaSelectionDrawsAHalfTransparentRedRectangle)
{
    map.MoveType = TMapMoveType::mmtAreaSelect;
    map.SelectedAreaPx = TRectF{50, 60, 200, 220};
    const QRgb edge = Screen().pixel(50, 120);
    EXPECT_GT(qRed(edge), qGreen(edge) + 60);
    map.MoveType = TMapMoveType::mmtMap;
    const QRgb none = Screen().pixel(50, 120);
    EXPECT_LT(qRed(none), qGreen(none) + 60);
}

} // namespace
