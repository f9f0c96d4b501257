// Screens scaled by 125 %, 150 % or 200 % have more pixels than the control has
// coordinates. Everything the map paints must land where QPainter itself puts it on such a
// screen, at the screen's sharpness.
#include "KxDisplayMaps.h"
#include "MapGeometry.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int Width = 240;
constexpr int Height = 180;

// A tile whose every 16th row and column is dark: a tile a pixel off shows at once.
QImage GridTile()
{
    QImage tile(256, 256, QImage::Format_ARGB32_Premultiplied);
    tile.fill(0xFFE8E0C8);
    QPainter painter(&tile);
    painter.setPen(QColor(0x40, 0x50, 0x60));
    for (int i = 0; i < 256; i += 16) {
        painter.drawLine(i, 0, i, 255);
        painter.drawLine(0, i, 255, i);
    }
    return tile;
}

QImage MarkerPicture()
{
    QImage marker(24, 32, QImage::Format_ARGB32_Premultiplied);
    marker.fill(0xFFC02020);
    QPainter painter(&marker);
    painter.fillRect(6, 6, 12, 12, Qt::white);
    return marker;
}

// Everything the map paints: loaded tiles, a winding track, markers with the marker
// picture and labels, an editable track with handles (one selected), and the screen's
// crosshair and zoom ruler.
class ScaledDisplay : public ::testing::TestWithParam<qreal> {
protected:
    void SetUp() override
    {
        map.resize(Width, Height);
        map.SetZoomRange(0, 18);
        map.SetCenter(19.0f, 48.5f, 12);
        map.DefaultMarker = MarkerPicture();
        map.DefaultMarkerOffX = -12;
        map.DefaultMarkerOffY = -31;
        (void)Shot(1, QImage::Format_ARGB32_Premultiplied, false); // computes the view

        TMapTileLayer *tiles = map.Layers.CreateTileLayer(QStringLiteral("base"), QStringLiteral("base"));
        tiles->BaseLayer = true;
        const QImage tile = GridTile();
        const int z = map.CurrZoomInt();
        for (int x = map.CurrTileX - 2; x <= map.CurrTileX + 2; ++x)
            for (int y = map.CurrTileY - 2; y <= map.CurrTileY + 2; ++y) {
                auto loaded = std::make_unique<TMapTile>(&map, tiles, x, y, z);
                loaded->Loaded = TMapTileLoadedState::mtlsCache;
                loaded->Bitmap = tile;
                tiles->TileIndex[{x, y, z}] = std::move(loaded);
            }

        const TRectF view = map.ViewportLatLon;
        auto lonAt = [&](double f) { return static_cast<float>(view.Left + (view.Right - view.Left) * f); };
        auto latAt = [&](double f) { return static_cast<float>(view.Top + (view.Bottom - view.Top) * f); };
        auto *tracks = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("tracks"));
        constexpr int points = 3000;
        for (int i = 0; i < points; ++i) {
            const double t = static_cast<double>(i) / points;
            tracks->AddVector(lonAt(-0.2 + 1.4 * t), latAt(0.5 + 0.35 * std::sin(t * 11)), i == points / 2);
        }
        tracks->AddMarker(lonAt(0.3), latAt(0.4));
        tracks->MapMarkers.back()->Name = QStringLiteral("Summit");
        tracks->AddMarker(lonAt(0.7), latAt(0.75));
        tracks->MapMarkers.back()->Selected = true;
        tracks->MarkChanged();

        auto *editable = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("edited"));
        editable->EditableTrack = true;
        editable->TrackColor = TMapTrackColor::mtcFixed;
        editable->FixedTrackColor = 0xFF8000C0;
        for (int i = 0; i < 6; ++i)
            editable->AddVector(lonAt(0.15 + 0.14 * i), latAt(i % 2 ? 0.2 : 0.3), false);
        editable->MapVectors[2]->Selected = true;
        editable->MarkChanged();
    }

    // The map painted at Ratio screen pixels per coordinate.
    QImage Shot(qreal Ratio, QImage::Format Format, bool ToScreen)
    {
        QImage picture(static_cast<int>(std::ceil(Width * Ratio)), static_cast<int>(std::ceil(Height * Ratio)),
                       Format);
        picture.setDevicePixelRatio(Ratio);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            map.PaintMap(painter, ToScreen);
        }
        return picture.convertToFormat(QImage::Format_ARGB32);
    }

    TKxDisplayMaps map;
};

// Same look: each pixel finds its colour in the reference within a pixel's reach, so
// edges shaded a little differently pass and a line or tile out of place does not.
void ExpectSameLook(const QImage &picture, const QImage &reference)
{
    ASSERT_EQ(picture.size(), reference.size());
    auto distance = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    int different = 0;
    for (int y = 1; y < reference.height() - 1; ++y)
        for (int x = 1; x < reference.width() - 1; ++x) {
            int best = 255;
            for (int dy = -1; dy <= 1 && best > 48; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    best = std::min(best, distance(picture.pixel(x, y), reference.pixel(x + dx, y + dy)));
            different += best > 48;
        }
    const int pixels = reference.width() * reference.height();
    EXPECT_LT(different, pixels / 200) << different << " of " << pixels << " pixels differ";
}

// Sharp: the track's pixels are those QPainter gives a pen of the scaled width, not fewer
// (drawn at the control's scale) nor more (drawn coarse and blown up).
TEST_P(ScaledDisplay, EverythingLinesUpWithQtsOwnDrawingAtTheScreensScale)
{
    const qreal ratio = GetParam();
    // Qt draws every piece itself into a picture the tracks cannot be drawn on directly.
    for (bool toScreen : {false, true}) {
        SCOPED_TRACE(toScreen ? "screen" : "screenshot");
        const QImage expected = Shot(ratio, QImage::Format_ARGB32, toScreen);
        const QImage painted = Shot(ratio, QImage::Format_ARGB32_Premultiplied, toScreen);
        ExpectSameLook(painted, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledDisplay, ::testing::Values(1.0, 1.25, 1.5, 2.0));

// The widget itself on a screen scaled by 2 (the suite runs a second time with
// QT_SCALE_FACTOR=2): its back buffer has the screen's pixels, so tiles are scaled once
// and tracks are as sharp as in a picture that Qt paints at that scale. At zoom 0 and
// without the crosshair the screen shows what a screenshot shows.
TEST(ScaledScreen, TheControlPaintsInTheScreensPixels)
{
    TKxDisplayMaps map;
    const qreal ratio = map.devicePixelRatioF();
    if (ratio == 1.0)
        GTEST_SKIP() << "needs a scaled screen";
    map.resize(Width, Height);
    map.ShowCrosshair = false;
    map.SetCenter(19.0f, 48.5f, 0);
    (void)map.grab(); // computes the view
    TMapTileLayer *tiles = map.Layers.CreateTileLayer(QStringLiteral("base"), QStringLiteral("base"));
    auto world = std::make_unique<TMapTile>(&map, tiles, 0, 0, 0);
    world->Loaded = TMapTileLoadedState::mtlsCache;
    world->Bitmap = GridTile();
    tiles->TileIndex[{0, 0, 0}] = std::move(world);
    auto *tracks = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("tracks"));
    const TRectF view = map.ViewportLatLon;
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        tracks->AddVector(static_cast<float>(view.Left + (view.Right - view.Left) * t),
                          static_cast<float>(view.Top + (view.Bottom - view.Top) * (0.5 + 0.3 * std::sin(t * 9))),
                          false);
    }

    const QImage screen = map.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage expected(screen.size(), QImage::Format_ARGB32);
    expected.setDevicePixelRatio(ratio);
    expected.fill(map.palette().window().color());
    {
        QPainter painter(&expected);
        map.PaintMap(painter, false);
    }
    ExpectSameLook(screen, expected.convertToFormat(QImage::Format_ARGB32));
}

// Tiles keep their picture scaled to the screen's pixels: laid over the screen, it gives the
// very pixels that scaling the tile at each paint gives, at any opacity and over a tile
// below it, and a tile given a new image shows the new one.
TEST(ScaledTiles, TilesKeptAtTheScreensScaleShowAsTilesScaledAtEachPaint)
{
    TKxDisplayMaps map;
    map.resize(Width, Height);
    map.SetZoomRange(0, 18);
    map.SetCenter(19.0f, 48.5f, 12);
    map.TileOpacity = 0.7f;
    QImage warmUp(Width, Height, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&warmUp);
        map.PaintMap(painter, false); // computes the view
    }
    QImage overlayTile = GridTile().transformed(QTransform().rotate(90));
    overlayTile.fill(0x60306090);
    std::vector<TMapTile *> loaded;
    for (const QString name : {QStringLiteral("base"), QStringLiteral("overlay")}) {
        TMapTileLayer *tiles = map.Layers.CreateTileLayer(name, name);
        tiles->BaseLayer = name == QStringLiteral("base");
        const int z = map.CurrZoomInt();
        for (int x = map.CurrTileX - 3; x <= map.CurrTileX + 3; ++x)
            for (int y = map.CurrTileY - 3; y <= map.CurrTileY + 3; ++y) {
                auto tile = std::make_unique<TMapTile>(&map, tiles, x, y, z);
                tile->Loaded = TMapTileLoadedState::mtlsCache;
                tile->Bitmap = tiles->BaseLayer ? GridTile() : overlayTile;
                loaded.push_back(tile.get());
                tiles->TileIndex[{x, y, z}] = std::move(tile);
            }
    }
    // The screen's picture at the ratio, and a picture of as many pixels painted through a
    // scaled painter, where every tile is scaled as it is drawn.
    auto paint = [&map](qreal Ratio, bool Kept) {
        QImage picture(static_cast<int>(Width * Ratio), static_cast<int>(Height * Ratio),
                       QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(Kept ? Ratio : 1.0);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            if (!Kept)
                painter.scale(Ratio, Ratio);
            map.PaintMap(painter, false);
        }
        picture.setDevicePixelRatio(1.0);
        return picture;
    };
    TMapTile &centre = *loaded[3 * 7 + 3];
    for (const qreal ratio : {1.5, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        // A paint makes a few copies and scales the other tiles as it draws them.
        EXPECT_EQ(paint(ratio, true), paint(ratio, false));
        for (int i = 0; i < 50 && centre.ImageBytes() == centre.Bitmap.sizeInBytes(); ++i)
            (void)paint(ratio, true);
        if (ratio == 2.0) // at 1.5 a tile on an odd coordinate starts between pixels: scaled each paint
            EXPECT_GT(centre.ImageBytes(), centre.Bitmap.sizeInBytes()) << "no copy kept, or not counted";
        EXPECT_EQ(paint(ratio, true), paint(ratio, false));

        centre.Bitmap = overlayTile;
        centre.Bitmap.fill(0xFF20A040);
        EXPECT_EQ(paint(ratio, true), paint(ratio, false)) << "the copy of the former image shows";
        centre.Bitmap = GridTile();
    }
}

} // namespace
