/*
 * Tests of how vector layers draw and how their data behaves. The drawing tests place track points
 * and markers by pixel on a 200 x 200 map with no tiles and paint it into an image. They check
 * pixel colours, the click zones the map records while painting, and where labels go. The data
 * tests use layers with no map and cover extents, elevation, track splitting, marker updates and
 * inserts, and selection, once with an editable track and once with a locked one.
 */
#include "MapVectorLayer.h"

#include "KxDisplayMaps.h"
#include "KxFormatElevation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <stdexcept>

namespace {

constexpr int MapSize = 200;
constexpr QRgb White = 0xFFFFFFFF;

// The colour a pixel gets when `colour` is painted at `opacity` over `background`.
QColor Over(QRgb colour, double opacity, QRgb background = White)
{
    auto mix = [&](int c, int b) { return static_cast<int>(c * opacity + b * (1 - opacity) + 0.5); };
    return QColor(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                  mix(qBlue(colour), qBlue(background)));
}

::testing::AssertionResult PixelIs(const QImage &image, int x, int y, const QColor &expected, int tolerance = 6)
{
    const QColor got = image.pixelColor(x, y);
    if (std::abs(got.red() - expected.red()) <= tolerance && std::abs(got.green() - expected.green()) <= tolerance
        && std::abs(got.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << qPrintable(got.name())
                                         << ", expected " << qPrintable(expected.name());
}

// The plain mean of the three channels, rounded down by integer division.
int Brightness(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; }

// Pixels of `region` that differ from the background, and their bounding box.
struct TChange {
    int count = 0;
    QRect box;
};

// Both edges of region are included, as QRect's right() and bottom() are. The box is the union of
// the changed pixels and stays an empty QRect when none changed.
TChange ChangedPixels(const QImage &image, const QRect &region, QRgb background)
{
    TChange change;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixel(x, y) != background) {
                ++change.count;
                change.box |= QRect(x, y, 1, 1);
            }
    return change;
}

// A 200 x 200 map without tiles, centred on 17 E 48 N at zoom 12, with one vector layer.
// Points are placed by pixel through the view of a first paint.
class VectorLayerOnMap : public ::testing::Test {
protected:
    VectorLayerOnMap()
    {
        maps.resize(MapSize, MapSize);
        maps.SetZoomRange(0, 18);
        maps.SetCenter(17.0f, 48.0f, 12);
        // The layer is added after this paint, so the paint only sets the view that At converts
        // through.
        Render();
        layer = maps.Layers.AddNew<TMapVectorLayer>(QStringLiteral("test"));
    }

    QImage Render(QRgb background = White)
    {
        QImage image(MapSize, MapSize, QImage::Format_ARGB32);
        image.fill(background);
        QPainter painter(&image);
        maps.PaintMap(painter, false);
        return image;
    }

    TPointF At(int x, int y) const
    {
        TPointF p;
        maps.ViewTransform().PxToLonLat(x, y, p);
        return p;
    }
    // AddVector returns the new point's index; end closes the track at this point.
    TMapVectorRecord *VectorAt(int x, int y, bool end = false)
    {
        const TPointF p = At(x, y);
        return layer->MapVectors[static_cast<std::size_t>(layer->AddVector(p.X, p.Y, end))].get();
    }
    TMapMarkerRecord *MarkerAt(int x, int y, const QString &name = {})
    {
        const TPointF p = At(x, y);
        TMapMarkerRecord *m = layer->MapMarkers[static_cast<std::size_t>(layer->AddMarker(p.X, p.Y))].get();
        m->Name = name;
        return m;
    }
    // The second point ends the track, so tracks made by separate calls are never joined.
    void HorizontalTrack(int y)
    {
        VectorAt(20, y);
        VectorAt(180, y, true);
    }

    TKxDisplayMaps maps;
    TMapVectorLayer *layer = nullptr;
};

TEST_F(VectorLayerOnMap, TracksTakeColoursByIndexAndBreakAtEndPoints)
{
    HorizontalTrack(20);     // lime
    HorizontalTrack(50);     // blue
    VectorAt(100, 65, true); // a one-point track: takes red, a dot
    HorizontalTrack(80);     // yellow
    HorizontalTrack(110);    // the fifth track: lime again
    VectorAt(100, 150);      // a lone point after the last end: blue, a dot
    const QImage image = Render();

    // Tracks are drawn at half opacity, hence every expected colour is Over(..., 0.5).
    EXPECT_TRUE(PixelIs(image, 100, 20, Over(0xFF00FF00, 0.5)));
    EXPECT_TRUE(PixelIs(image, 100, 50, Over(0xFF0000FF, 0.5)));
    EXPECT_TRUE(PixelIs(image, 100, 80, Over(0xFFFFFF00, 0.5)));
    EXPECT_TRUE(PixelIs(image, 100, 110, Over(0xFF00FF00, 0.5)));
    // A track of one point is a dot, not nothing (a receiver that never moved).
    EXPECT_TRUE(PixelIs(image, 100, 65, Over(0xFFFF0000, 0.5)));
    EXPECT_TRUE(PixelIs(image, 100, 150, Over(0xFF0000FF, 0.5)));
    // No line joins one track's end to the next track's start.
    for (const QPoint blank : {QPoint(100, 35), QPoint(100, 72), QPoint(100, 95), QPoint(100, 143)})
        EXPECT_TRUE(PixelIs(image, blank.x(), blank.y(), QColor(White), 0)) << blank.x() << "," << blank.y();
}

TEST_F(VectorLayerOnMap, ColourRulesAndMapLineThickness)
{
    struct Case {
        bool osmStyle;
        TMapTrackColor rule;
        QRgb expected;
        bool thin;
    };
    const Case cases[] = {
        {false, TMapTrackColor::mtcOSM, 0xFF000000, false},
        {false, TMapTrackColor::mtcFixed, 0xFFFF00FF, false},
        {true, TMapTrackColor::mtcFixed, 0xFF000000, true}, // map lines ignore the colour rule
        {true, TMapTrackColor::mtcAuto, 0xFF000000, true},
    };
    HorizontalTrack(100);
    for (const Case &c : cases) {
        // The trace value is the rule's number, plus 10 when the layer has map style.
        SCOPED_TRACE(static_cast<int>(c.rule) + 10 * c.osmStyle);
        layer->OSMStyle = c.osmStyle;
        layer->TrackColor = c.rule;
        layer->FixedTrackColor = 0xFFFF00FF;
        const QImage image = Render();
        if (c.thin) {
            // A 1-pixel line on a pixel boundary shares itself between the two rows.
            const QColor row = image.pixelColor(100, 99);
            EXPECT_LT(row.red(), 230);
            EXPECT_EQ(row.red(), row.green());
            EXPECT_EQ(row.green(), row.blue());
            EXPECT_TRUE(PixelIs(image, 100, 102, QColor(White), 0));
            EXPECT_TRUE(PixelIs(image, 100, 97, QColor(White), 0));
        } else {
            // A normal track line covers at least rows 100 to 103 in the rule's colour.
            EXPECT_TRUE(PixelIs(image, 100, 100, Over(c.expected, 0.5)));
            EXPECT_TRUE(PixelIs(image, 100, 103, Over(c.expected, 0.5)));
        }
    }
}

TEST_F(VectorLayerOnMap, HandlesAreClickZonesOnlyOnEditableLayers)
{
    TMapVectorRecord *selected = VectorAt(50, 100);
    selected->Selected = true;
    TMapVectorRecord *plain = VectorAt(100, 100);
    VectorAt(250, 100, true); // outside the view: part of the line, but no handle

    const QImage image = Render();
    // A layer whose track is not editable records no click zone.
    EXPECT_EQ(maps.ClickZonesCount, 0);

    layer->EditableTrack = true;
    const QImage editable = Render();
    ASSERT_EQ(maps.ClickZonesCount, 2);
    EXPECT_EQ(maps.ClickZones[0].Point, selected);
    // A handle's zone is 4 x 4 pixels centred on its point: 50 ± 2 by 100 ± 2.
    EXPECT_EQ(maps.ClickZones[0].ZonePx, (TRectF{48, 98, 52, 102}));
    EXPECT_EQ(maps.ClickZones[1].Point, plain);
    EXPECT_EQ(maps.ClickZones[1].ZonePx, (TRectF{98, 98, 102, 102}));
    // The half-transparent line lies over the handles: a selected one shows dark through it,
    // an unselected one is only an outline.
    EXPECT_TRUE(PixelIs(editable, 50, 100, Over(0xFF00FF00, 0.5, 0xFF000000)));
    EXPECT_TRUE(PixelIs(editable, 100, 100, Over(0xFF00FF00, 0.5)));
    EXPECT_TRUE(PixelIs(image, 50, 100, Over(0xFF00FF00, 0.5)));
}

TEST_F(VectorLayerOnMap, MarkerOnTheViewportEdgeIsNotDrawnAndGetsNoZone)
{
    // Markers exactly on each of the four viewport edges must be left out; only the one at 100,
    // 100 gets a zone, 8 x 8 around it.
    const TRectF view = maps.ViewportLatLon;
    for (const TPointF edge : {TPointF{view.Left, maps.CurrLat}, TPointF{view.Right, maps.CurrLat},
                               TPointF{maps.CurrLon, view.Top}, TPointF{maps.CurrLon, view.Bottom}})
        layer->AddMarker(edge.X, edge.Y);
    const TMapMarkerRecord *inside = MarkerAt(100, 100);

    const QImage image = Render();
    ASSERT_EQ(maps.ClickZonesCount, 1);
    EXPECT_EQ(maps.ClickZones[0].Point, inside);
    EXPECT_EQ(maps.ClickZones[0].ZonePx, (TRectF{96, 96, 104, 104}));
    // The left one's circle would reach 4 pixels into the map.
    EXPECT_EQ(ChangedPixels(image, QRect(3, 94, 4, 12), White).count, 0);
}

TEST_F(VectorLayerOnMap, LabelIsBlackTextWithWhiteHaloCentredBelowTheMarker)
{
    constexpr QRgb grey = 0xFF808080;
    MarkerAt(100, 40, QStringLiteral("Torvix"));
    MarkerAt(30, 160); // no name: no label
    const QImage image = Render(grey);

    int halo = 0, text = 0;
    // Light pixels count as halo and dark ones as text within the area below the marker.
    for (int y = 46; y < 100; ++y)
        for (int x = 48; x <= 152; ++x) {
            halo += Brightness(image.pixel(x, y)) > 200;
            text += Brightness(image.pixel(x, y)) < 60;
        }
    EXPECT_GT(halo, 20);
    EXPECT_GT(text, 10);
    // The label's changed pixels must be centred under the marker at x 100 and must start 47 to 52
    // pixels down.
    const TChange label = ChangedPixels(image, QRect(40, 46, 120, 60), grey);
    EXPECT_NEAR(label.box.center().x(), 100, 3);
    EXPECT_GE(label.box.top(), 47); // label rectangle starts 10 below, the halo reaches 2 higher
    EXPECT_LE(label.box.top(), 52);
    // The marker with no name may change nothing below its own circle.
    EXPECT_EQ(ChangedPixels(image, QRect(15, 166, 30, 30), grey).count, 0);
}

TEST_F(VectorLayerOnMap, LongLabelWrapsInsideItsBox)
{
    MarkerAt(100, 100, QStringLiteral("Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod "
                                      "tempor incididunt ut labore et dolore magna aliqua"));
    const QImage image = Render();
    const TChange label = ChangedPixels(image, QRect(3, 106, MapSize - 6, MapSize - 109), White); // inside the frame
    // Box (50, 110) - (150, 158), widened by the 2-pixel halo.
    EXPECT_GE(label.box.left(), 48);
    EXPECT_LE(label.box.right(), 152);
    EXPECT_LE(label.box.bottom(), 160);
    EXPECT_GT(label.box.height(), 30); // more than one line
}

TEST_F(VectorLayerOnMap, SelectedMarkerGetsCornerMarksAroundItsZone)
{
    MarkerAt(60, 100)->Selected = true;
    MarkerAt(140, 100);
    const QImage image = Render();

    ASSERT_EQ(maps.ClickZonesCount, 2);
    EXPECT_EQ(maps.ClickZones[0].ZonePx, (TRectF{56, 96, 64, 104})); // recorded before enlarging
    // Marks around (52, 92) - (68, 108): four corners, nothing in the middle of the sides.
    const QPoint marks[] = {{52, 95}, {52, 105}, {67, 95}, {67, 105}, {56, 91}, {56, 107}, {64, 91}, {64, 107}};
    const QPoint gaps[] = {{52, 100}, {67, 100}, {60, 91}, {60, 107}};
    // dx 0 checks the selected marker at 60 and dx 80 the other one at 140 with the same offsets:
    // only the selected one has dark corner marks, and both leave the side middles white.
    for (int dx : {0, 80}) {
        const bool selected = dx == 0;
        for (const QPoint p : marks)
            EXPECT_EQ(Brightness(image.pixel(p.x() + dx, p.y())) < 80, selected) << p.x() + dx << "," << p.y();
        for (const QPoint p : gaps)
            EXPECT_TRUE(PixelIs(image, p.x() + dx, p.y(), QColor(White), 0));
    }
}

TEST_F(VectorLayerOnMap, DefaultMarkerPictureSetsTheZone)
{
    QImage pin(10, 20, QImage::Format_ARGB32);
    pin.fill(0xFFFF0000);
    // The 10 x 20 picture at offset -5, -20 puts its top-left at 95, 80; the zone's right and
    // bottom are the last pixel, 104 and 99.
    maps.DefaultMarker = pin;
    maps.DefaultMarkerOffX = -5;
    maps.DefaultMarkerOffY = -20;
    MarkerAt(100, 100);
    const QImage image = Render();

    ASSERT_EQ(maps.ClickZonesCount, 1);
    EXPECT_EQ(maps.ClickZones[0].ZonePx, (TRectF{95, 80, 104, 99}));
    // The picture is drawn at 0.8 opacity.
    EXPECT_TRUE(PixelIs(image, 100, 90, Over(0xFFFF0000, 0.8)));
    EXPECT_TRUE(PixelIs(image, 100, 101, QColor(White), 0)); // no circle
}

// Each operation frees the selected marker, the selected point, or both. The map must then hold no
// click zone and no hover record. The two clears at the end of the loop empty the layer for the
// next operation.
TEST_F(VectorLayerOnMap, FreeingPointsMakesTheControlForgetThem)
{
    const std::pair<const char *, std::function<void()>> operations[] = {
        {"ClearMarkers", [this] { layer->ClearMarkers(); }},
        {"ClearVectors", [this] { layer->ClearVectors(); }},
        {"DeleteSelected", [this] { layer->DeleteSelected(); }},
    };
    layer->EditableTrack = true;
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        MarkerAt(50, 50)->Selected = true;
        VectorAt(100, 100)->Selected = true;
        Render();
        ASSERT_EQ(maps.ClickZonesCount, 2);
        // The hover record is set to the point of the second recorded zone.
        maps.HoverMarker = maps.ClickZones[1].Point;
        operation();
        EXPECT_EQ(maps.ClickZonesCount, 0);
        EXPECT_EQ(maps.HoverMarker, nullptr);
        layer->ClearMarkers();
        layer->ClearVectors();
    }
}

TEST_F(VectorLayerOnMap, NewPointsTakeTheirElevationFromTheGrid)
{
    // A 2 x 1 grid of cells starting at 17 E 48 N: heights 250 and 260 m.
    constexpr std::int32_t west = 17 * 1200, south = 48 * 1200;
    // The header fields are written little-endian at the offsets shown, and two int16 heights
    // follow the header.
    QByteArray bytes(TKxFormatElevation::HeaderSize + 4, '\0');
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    p[0] = 1;
    qToLittleEndian<std::uint16_t>(1200, p + 1);
    qToLittleEndian<std::int32_t>(west, p + 3);
    qToLittleEndian<std::int32_t>(south, p + 7);
    qToLittleEndian<std::int32_t>(west + 1, p + 11);
    qToLittleEndian<std::int32_t>(south, p + 15);
    p[19] = 1;
    qToLittleEndian<std::int16_t>(250, p + 20);
    qToLittleEndian<std::int16_t>(260, p + 22);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("grid.ele")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    maps.Elevation->LoadFromFile(file.fileName());

    // Half a unit past south is the middle of the cell row; the +1.5 is the middle of the second
    // cell.
    const float lat = (south + 0.5f) / 1200;
    const float secondCell = (west + 1.5f) / 1200;
    EXPECT_EQ(layer->MapMarkers[layer->AddMarker(secondCell, lat)]->Ele, 260);
    EXPECT_EQ(layer->MapVectors[layer->AddVector((west + 0.5f) / 1200, lat, false)]->Ele, 250);
    EXPECT_EQ(layer->MapVectors[layer->AddVector(10, 10, false)]->Ele, 0); // outside the grid
    // InsertMarker must give Ele 0 even inside the grid, unlike AddMarker.
    EXPECT_EQ(layer->MapMarkers[layer->InsertMarker(0, secondCell, lat)]->Ele, 0);
}

// --- layer data without a map control ---

TEST(VectorLayerData, GetExtentsSpansMarkersAndTrackPoints)
{
    TMapVectorLayer layer(nullptr, QStringLiteral("x"));
    // A layer with no points gives NoExtents, and one marker gives a rectangle of zero size.
    EXPECT_EQ(layer.GetExtents(), NoExtents);
    layer.AddMarker(17, 48);
    EXPECT_EQ(layer.GetExtents(), (TRectF{17, 48, 17, 48}));
    layer.AddVector(16, 49, false);
    layer.AddVector(18, 47, true);
    EXPECT_EQ(layer.GetExtents(), (TRectF{16, 49, 18, 47}));
}

TEST(VectorLayerData, HasElevationDataNeedsMoreThanThreeTrackPoints)
{
    TMapVectorLayer layer(nullptr, QStringLiteral("x"));
    for (int i = 0; i < 3; ++i)
        layer.AddVector(17, 48 + 0.01f * i, false);
    EXPECT_FALSE(layer.HasElevationData());
    layer.AddVector(17, 48.1f, false);
    EXPECT_TRUE(layer.HasElevationData());
}

// A split at B in A B C(end) D inserts a copy of B marked as an end after A, giving A B'(end) B
// C(end) D, so B itself starts the second track. A split at the first point gives A'(end) A B
// C(end) D. An end point, another layer's point or null changes nothing.
TEST(VectorLayerData, TrackSplit)
{
    // Track A B C(end) D; each case splits at one point and expects the EndOfTrack marks.
    struct Case {
        const char *name;
        int splitAt; // -1: a point of another layer, -2: no point
        std::vector<bool> ends;
        int copyOf; // index in the original list of the inserted end point, -1 none
    };
    const Case cases[] = {
        {"middle point", 1, {false, true, false, true, false}, 1},
        {"first point", 0, {true, false, false, true, false}, 0},
        {"end point", 2, {false, false, true, false}, -1},
        {"point of another layer", -1, {false, false, true, false}, -1},
        {"no point", -2, {false, false, true, false}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMapVectorLayer layer(nullptr, QStringLiteral("x")), other(nullptr, QStringLiteral("y"));
        for (int i = 0; i < 4; ++i)
            layer.AddVector(10.0f + i, 40.0f + i, i == 2);
        other.AddVector(11, 41, false);
        std::vector<TMapVectorRecord *> original;
        for (const auto &v : layer.MapVectors) {
            // Each point gets its own Ele, so the copy's Ele shows which point it copies; every
            // point is selected, so the copy must come out unselected.
            v->Ele = 100.0f + static_cast<float>(original.size());
            v->Time = 45000.5;
            v->Selected = true;
            original.push_back(v.get());
        }
        TMapVectorRecord *target = c.splitAt >= 0 ? original[static_cast<std::size_t>(c.splitAt)]
                                   : c.splitAt == -1 ? other.MapVectors[0].get()
                                                     : nullptr;
        layer.TrackSplit(target);

        ASSERT_EQ(layer.MapVectors.size(), c.ends.size());
        for (std::size_t i = 0; i < c.ends.size(); ++i)
            EXPECT_EQ(layer.MapVectors[i]->EndOfTrack, c.ends[i]) << i;
        if (c.copyOf < 0)
            continue;
        const auto at = static_cast<std::size_t>(c.copyOf);
        const TMapVectorRecord &copy = *layer.MapVectors[at];
        const TMapVectorRecord &source = *original[at];
        EXPECT_EQ(layer.MapVectors[at + 1].get(), &source); // the second track starts at the point itself
        EXPECT_EQ(copy.LonLat, source.LonLat);
        EXPECT_EQ(copy.Ele, source.Ele);
        EXPECT_EQ(copy.Time, source.Time);
        EXPECT_EQ(copy.Layer, &layer);
        EXPECT_FALSE(copy.Selected);
    }
}

// Index 0 on an empty list, 1 with one marker and -1 all throw std::out_of_range. A good index is
// returned; the name, Ele and selection are reset, and Time is kept.
TEST(VectorLayerData, UpdateMarkerResetsNameElevationAndSelection)
{
    TMapVectorLayer layer(nullptr, QStringLiteral("x"));
    EXPECT_THROW(layer.UpdateMarker(0, 1, 2), std::out_of_range);
    layer.AddMarker(17, 48);
    TMapMarkerRecord &m = *layer.MapMarkers[0];
    m.Name = QStringLiteral("Peak");
    m.Ele = 1500;
    m.Time = 45000.25;
    m.Selected = true;

    EXPECT_EQ(layer.UpdateMarker(0, 18, 49), 0);
    EXPECT_EQ(m.LonLat, (TPointF{18, 49}));
    EXPECT_TRUE(m.Name.isEmpty());
    EXPECT_EQ(m.Ele, 0);
    EXPECT_FALSE(m.Selected);
    EXPECT_EQ(m.Time, 45000.25);
    EXPECT_THROW(layer.UpdateMarker(1, 1, 2), std::out_of_range);
    EXPECT_THROW(layer.UpdateMarker(-1, 1, 2), std::out_of_range);
}

// Positions 0 to the current count are accepted: [1] becomes [0, 1] by inserting at 0, then [0, 1,
// 2] by inserting at 2. After that 4 exceeds the count of 3 and throws, as does -1.
TEST(VectorLayerData, InsertMarkerAcceptsPositionsUpToTheCount)
{
    TMapVectorLayer layer(nullptr, QStringLiteral("x"));
    layer.AddMarker(1, 1);
    EXPECT_EQ(layer.InsertMarker(0, 0, 0), 0);
    EXPECT_EQ(layer.InsertMarker(2, 2, 2), 2);
    EXPECT_THROW(layer.InsertMarker(4, 3, 3), std::out_of_range);
    EXPECT_THROW(layer.InsertMarker(-1, 3, 3), std::out_of_range);
    ASSERT_EQ(layer.MapMarkers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layer.MapMarkers[static_cast<std::size_t>(i)]->LonLat.X, static_cast<float>(i));
        EXPECT_EQ(layer.MapMarkers[static_cast<std::size_t>(i)]->Layer, &layer);
    }
}

// One marker and one track point side by side; track points follow only an editable layer.
class VectorLayerSelection : public ::testing::TestWithParam<bool> {
protected:
    VectorLayerSelection()
    {
        layer.EditableTrack = GetParam();
        layer.AddMarker(10, 40);
        layer.AddVector(10, 40, false);
    }
    TMapMarkerRecord &Marker() { return *layer.MapMarkers[0]; }
    TMapVectorRecord &Vector() { return *layer.MapVectors[0]; }
    bool Editable() const { return GetParam(); }

    TMapVectorLayer layer{nullptr, QStringLiteral("x")};
};

TEST_P(VectorLayerSelection, ClearAndSelectAll)
{
    Marker().Selected = Vector().Selected = true;
    layer.ClearSelection();
    EXPECT_FALSE(Marker().Selected);
    // A locked layer's ClearSelection leaves its track point selected.
    EXPECT_EQ(Vector().Selected, !Editable());

    Vector().Selected = false;
    layer.SelectAllMarkers();
    EXPECT_TRUE(Marker().Selected);
    EXPECT_FALSE(Vector().Selected); // markers only
}

// Areas are {Left, Top, Right, Bottom} and the point is 10, 40. The west and south edges count as
// inside, the east and north edges do not. Swapped corners are put in order first, and false
// deselects what the same area selected.
TEST_P(VectorLayerSelection, SelectInAreaIsHalfOpenAndTakesCornersInAnyOrder)
{
    struct Case {
        TRectF area;
        bool inside;
    };
    const Case cases[] = {
        {{10, 41, 11, 40}, true},  // on the west and south edges
        {{9, 41, 10, 40}, false},  // on the east edge
        {{9, 40, 11, 39}, false},  // on the north edge
        {{11, 39, 9, 41}, true},   // east/west and north/south swapped
    };
    for (const Case &c : cases) {
        layer.SelectInArea(c.area, true);
        EXPECT_EQ(Marker().Selected, c.inside);
        EXPECT_EQ(Vector().Selected, c.inside && Editable());
        layer.SelectInArea(c.area, false);
        EXPECT_FALSE(Marker().Selected);
        EXPECT_FALSE(Vector().Selected);
    }
}

TEST_P(VectorLayerSelection, MoveSelectedMovesOnlySelectedPoints)
{
    layer.AddMarker(20, 50);
    Marker().Selected = Vector().Selected = true;
    layer.MoveSelected(0.5, -0.25);
    EXPECT_EQ(Marker().LonLat, (TPointF{10.5f, 39.75f}));
    EXPECT_EQ(layer.MapMarkers[1]->LonLat, (TPointF{20, 50}));
    // A locked layer's point stays where it was even though it is selected.
    EXPECT_EQ(Vector().LonLat, (Editable() ? TPointF{10.5f, 39.75f} : TPointF{10, 40}));
}

TEST_P(VectorLayerSelection, DeleteSelectedKeepsTrackEnds)
{
    // Tracks A B C(end) and D E(end); deleting the end C must not join B to D.
    layer.ClearVectors();
    for (int i = 0; i < 5; ++i)
        layer.AddVector(static_cast<float>(i), 40, i == 2 || i == 4);
    layer.AddMarker(11, 41);
    Marker().Selected = true;
    layer.MapVectors[2]->Selected = true;
    layer.MapVectors[4]->Selected = true;
    // With A B C(end) D E(end), deleting C and E leaves B as the end of the first track and D as
    // the end of the second; a locked layer deletes the marker but keeps all five points.
    layer.DeleteSelected();

    ASSERT_EQ(layer.MapMarkers.size(), 1u);
    EXPECT_EQ(layer.MapMarkers[0]->LonLat.X, 11);
    if (!Editable()) {
        EXPECT_EQ(layer.MapVectors.size(), 5u);
        return;
    }
    ASSERT_EQ(layer.MapVectors.size(), 3u);
    const float lons[] = {0, 1, 3};
    const bool ends[] = {false, true, true};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layer.MapVectors[i]->LonLat.X, lons[i]);
        EXPECT_EQ(layer.MapVectors[i]->EndOfTrack, ends[i]) << i;
    }
}

// The names shown for the two instances: Editable for true and Locked for false.
INSTANTIATE_TEST_SUITE_P(EditableOrNot, VectorLayerSelection, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Editable" : "Locked"; });

} // namespace
