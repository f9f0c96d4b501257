// A track the user hid is not drawn, not selected and not in the profile; the tracks after
// it keep their colours, and the screen's kept picture follows the switch.
#include "KxDisplayMaps.h"
#include "KxMapTrackProfile.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "PlaceByPixel.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

class TWhiteTiles : public TMapTileLayer {
public:
    using TMapTileLayer::TMapTileLayer;
    void PaintTile(QPainter &painter, const QRectF &TileRect, int, int, int, int) override
    {
        painter.fillRect(TileRect, Qt::white);
    }
};

// Three horizontal tracks at rows 60, 150 and 240; the middle one has enough points to be
// prepared in two halves.
class HiddenTracks : public ::testing::Test {
protected:
    HiddenTracks()
    {
        map.resize(300, 300);
        map.SetZoomRange(3, 18);
        map.SetCenter(19.0f, 48.5f, 12);
        map.ShowCrosshair = false;
        map.show();
        map.Layers.AddNew<TWhiteTiles>();
        (void)Screen();
        layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("tracks"));
        AddVectorAtPixel(map, *layer, {20, 60});
        AddVectorAtPixel(map, *layer, {280, 60}, true);
        constexpr int longTrack = 250000;
        for (int i = 0; i < longTrack; ++i)
            AddVectorAtPixel(map, *layer, {20 + 260.0 * i / longTrack, 150}, i == longTrack - 1);
        AddVectorAtPixel(map, *layer, {20, 240});
        AddVectorAtPixel(map, *layer, {280, 240}, true);
    }
    ~HiddenTracks() override { map.hide(); }

    QImage Screen() { return map.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // The colour of each track's row in the middle of the map.
    std::vector<QRgb> Rows()
    {
        const QImage screen = Screen();
        return {screen.pixel(150, 60), screen.pixel(150, 150), screen.pixel(150, 240)};
    }

    TKxDisplayMaps map;
    TMapVectorLayer *layer = nullptr;
};

bool Mostly(QRgb Colour, int Red, int Green, int Blue)
{
    return std::abs(qRed(Colour) - Red) < 40 && std::abs(qGreen(Colour) - Green) < 40
           && std::abs(qBlue(Colour) - Blue) < 40;
}

TEST_F(HiddenTracks, AreNotDrawnAndTheOthersKeepTheirColours)
{
    ASSERT_EQ(layer->TrackCount(), 3u);
    std::vector<QRgb> rows = Rows();
    EXPECT_TRUE(Mostly(rows[0], 128, 255, 128)); // lime at half opacity
    EXPECT_TRUE(Mostly(rows[1], 128, 128, 255)); // blue
    EXPECT_TRUE(Mostly(rows[2], 255, 128, 128)); // red
    EXPECT_FALSE(layer->HasHiddenTracks());

    layer->SetTrackVisible(1, false);
    EXPECT_FALSE(layer->TrackVisible(1));
    EXPECT_TRUE(layer->HasHiddenTracks());
    rows = Rows();
    EXPECT_TRUE(Mostly(rows[0], 128, 255, 128));
    EXPECT_EQ(rows[1], qRgb(255, 255, 255));
    EXPECT_TRUE(Mostly(rows[2], 255, 128, 128));

    // The same where QPainter strokes the lines: a picture the rasterizer cannot draw into.
    QImage stroked(map.size(), QImage::Format_RGB888);
    {
        QPainter painter(&stroked);
        map.PaintMap(painter, false);
    }
    EXPECT_EQ(stroked.pixel(150, 150), qRgb(255, 255, 255));
    EXPECT_TRUE(Mostly(stroked.pixel(150, 240), 255, 128, 128));

    layer->SetTrackVisible(1, true);
    EXPECT_FALSE(layer->HasHiddenTracks());
    EXPECT_TRUE(Mostly(Rows()[1], 128, 128, 255));
}

TEST_F(HiddenTracks, TakeNoPartInSelection)
{
    layer->EditableTrack = true;
    layer->SelectInArea({-180, 90, 180, -90}, true);
    layer->SetTrackVisible(0, false); // hiding lets go of what was selected
    EXPECT_FALSE(layer->MapVectors[0]->Selected);
    layer->SelectInArea({-180, 90, 180, -90}, true);
    EXPECT_FALSE(layer->MapVectors[0]->Selected);
    const std::size_t points = layer->MapVectors.size();
    layer->DeleteSelected();
    EXPECT_EQ(layer->MapVectors.size(), 2u) << "of " << points;
    EXPECT_FALSE(layer->TrackVisible(0));
    // Out of range: nothing happens.
    layer->SetTrackVisible(7, false);
    EXPECT_TRUE(layer->TrackVisible(7));
    EXPECT_TRUE(IsNoExtents(layer->TrackExtents(7)));
}

TEST(HiddenTrackProfile, LeavesTheTrackOut)
{
    TMapVectorLayer layer(nullptr, QStringLiteral("t"));
    auto add = [&layer](float Lat, float Ele, bool End) { layer.NewVector(17.0f, Lat, End).Ele = Ele; };
    add(48.00f, 300, false);
    add(48.01f, 350, true);
    add(48.10f, 900, false);
    add(48.12f, 800, true);
    add(48.20f, 400, false);
    add(48.21f, 320, true);
    TKxMapTrackProfile chart;
    chart.resize(500, 180);
    chart.SetActiveLayout(&layer);
    EXPECT_FLOAT_EQ(chart.Measures.Top, 900);
    const float all = chart.Measures.Right;

    layer.SetTrackVisible(1, false);
    chart.FollowLayer();
    EXPECT_FLOAT_EQ(chart.Measures.Top, 400);
    EXPECT_FLOAT_EQ(chart.Measures.Bottom, 300);
    EXPECT_NEAR(chart.Measures.Right, all - 0.02f * 111.19493f, 0.01f);
    for (const TMapTrackProfileElement &e : chart.ScreenXValues)
        EXPECT_NE(e.YValue, 900);
}

} // namespace
