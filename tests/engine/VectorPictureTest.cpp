// The screen lays a kept picture of the vector layers over the tiles while nothing they
// show changed. A stale picture would show an old state of the data, so every kind of
// change must repaint it, and a reused picture must look and answer clicks as a full paint.
#include "KxDisplayMaps.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "PlaceByPixel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <functional>
#include <memory>

namespace {

// Every point of the scene is placed by pixel inside this square; the resize case shrinks the
// width by 40 to get a different size.
constexpr int MapSize = 300;

// Tiles that are all there, in one colour, without loading anything.
class TFlatTiles : public TMapTileLayer {
public:
    using TMapTileLayer::TMapTileLayer;
    // The colour is read on each paint, so changing it alters only the tiles and stands for a tile
    // arriving without touching any vector layer.
    QColor Colour = QColor(0xE0, 0xD8, 0xC0);
    // The tile indices are ignored, so every tile fills its whole rectangle with one colour and
    // nothing is ever waiting to load.
    void PaintTile(QPainter &painter, const QRectF &TileRect, int, int, int, int) override
    {
        painter.fillRect(TileRect, Colour);
    }
};

// A map over flat tiles with an editable layer (a track and a named marker) and a plain
// one above it (a track and a marker).
class TScene {
public:
    // The view is sized, zoomed and centred before the first grab, and that grab lays the view out
    // before any point is placed by pixel; the second grab at the end paints once, so the click
    // zones exist before any pointer event is sent.
    TScene()
    {
        map.resize(MapSize, MapSize);
        map.SetZoomRange(3, 18);
        map.SetCenter(19.0f, 48.5f, 12);
        map.ShowCrosshair = false;
        map.show();
        tiles = map.Layers.AddNew<TFlatTiles>();
        (void)Screen(); // the view, for placing points by pixel
        editable = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Custom"));
        editable->EditableTrack = true;
        map.DefaultVectorLayer = editable;
        Vector(*editable, {40, 200});
        Vector(*editable, {140, 230});
        Vector(*editable, {240, 200}, true);
        // The marker record is owned by the editable layer; this pointer stays usable only while
        // no change to that layer frees its markers.
        marker = &Marker(*editable, {100, 100}, QStringLiteral("Hut"));
        plain = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Track"));
        Vector(*plain, {30, 260});
        Vector(*plain, {270, 150}, true);
        Marker(*plain, {200, 100});
        (void)Screen(); // the click zones the pointer finds points by
    }
    ~TScene() { map.hide(); }

    // A grab paints through the widget, the path that may reuse the kept picture; both images are
    // converted to ARGB32 so they compare pixel by pixel with FullPaint.
    QImage Screen() { return map.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // The same map painted in full, without any kept picture.
    QImage FullPaint()
    {
        // The image is painted in premultiplied form and converted at the end, so its format
        // matches Screen.
        QImage image(map.size(), QImage::Format_ARGB32_Premultiplied);
        // The window colour is filled first as the background, as the widget shows it behind the
        // map.
        image.fill(map.palette().window().color());
        QPainter painter(&image);
        map.PaintMap(painter, false);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    // The pixel is turned into a place in the view as it is at the time of the call, so a later
    // move or zoom gives a different place.
    TPointF At(QPointF p) const { return PlaceOfPixel(map, p); }
    void Vector(TMapVectorLayer &layer, QPointF p, bool end = false) { AddVectorAtPixel(map, layer, p, end); }
    TMapMarkerRecord &Marker(TMapVectorLayer &layer, QPointF p, const QString &name = {})
    {
        return AddMarkerAtPixel(map, layer, p, name);
    }

    void Send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The global position comes from mapToGlobal, so both positions of the event agree, and
        // the event is delivered synchronously.
        QMouseEvent event(type, pos, map.mapToGlobal(pos), button, buttons, mods);
        QApplication::sendEvent(&map, &event);
    }
    void Move(QPointF p, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Send(QEvent::MouseMove, p, Qt::NoButton, held, m);
    }
    void Press(QPointF p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The pointer is moved first, so hover state is set as a real pointer would leave it
        // before the press.
        Move(p, Qt::NoButton, m);
        Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, m);
    }
    void Release(QPointF to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // This move carries the held left button, so the map sees a drag move before the release.
        Move(to, Qt::LeftButton, m);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, m);
    }
    void Drag(QPointF from, QPointF to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Press(from, m);
        Release(to, m);
    }
    // A click is a press and release at one point.
    void Click(QPointF p) { Drag(p, p); }
    void Key(int key, const QString &text, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The text goes with the key, which is how Ctrl+A is sent with "a".
        QKeyEvent event(QEvent::KeyPress, key, m, text);
        QApplication::sendEvent(&map, &event);
    }

    TKxDisplayMaps map;
    TFlatTiles *tiles = nullptr;
    TMapVectorLayer *editable = nullptr;
    TMapVectorLayer *plain = nullptr;
    TMapMarkerRecord *marker = nullptr;
};

// Each test gets its own scene, so the state of one never carries into another.
class VectorPicture : public ::testing::Test, public TScene {};

// Pixels that differ by more than `tolerance` in a channel (src-over in two steps rounds
// differently by a unit), outside the zoom ruler, which only the screen shows.
::testing::AssertionResult LooksAlike(const QImage &screen, const QImage &full, int tolerance = 2)
{
    if (screen.size() != full.size())
        return ::testing::AssertionFailure() << "sizes differ";
    // The ruler band is 24 pixels wide and 60 high at the top right; at width 300 it covers x 276
    // to 299 and y 0 to 59.
    const QRect ruler(screen.width() - 24, 0, 24, 60);
    int differing = 0;
    QString first;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb a = screen.pixel(x, y), b = full.pixel(x, y);
            // Only red, green and blue are compared, alpha never; with a tolerance of 2, 0xE0
            // against 0xE2 passes and 0xE3 fails.
            if (ruler.contains(x, y) || (std::abs(qRed(a) - qRed(b)) <= tolerance
                                         && std::abs(qGreen(a) - qGreen(b)) <= tolerance
                                         && std::abs(qBlue(a) - qBlue(b)) <= tolerance))
                continue;
            // Only the first differing pixel is described, but counting goes on, so the message
            // gives the total.
            if (differing++ == 0)
                first = QStringLiteral("(%1, %2): %3 on screen, %4 painted in full")
                            .arg(x).arg(y).arg(QColor(a).name(), QColor(b).name());
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, first " << qPrintable(first);
}

TEST_F(VectorPicture, ARepaintThatChangesNothingTheLayersShowReusesThePicture)
{
    const QImage first = Screen();
    // The build count is taken after the first paint, so whatever follows that reuses the picture
    // leaves it unchanged.
    const std::uint64_t builds = map.VectorPictureBuilds();
    EXPECT_TRUE(LooksAlike(first, FullPaint()));

    EXPECT_EQ(Screen(), first);
    Move({150, 50}); // over no point
    // Hovering and Escape must leave the image the same as the first one.
    Move({100, 100}); // over a marker: hovering changes nothing the layers show
    Move({150, 50});
    Key(Qt::Key_Escape, {});
    EXPECT_EQ(Screen(), first);
    // Only the tiles change here, so the picture is reused, yet the screen must differ and still
    // match a full paint.
    tiles->Colour = Qt::white; // as when a tile arrives
    const QImage tileArrived = Screen();
    EXPECT_EQ(map.VectorPictureBuilds(), builds);
    EXPECT_NE(tileArrived, first);
    EXPECT_TRUE(LooksAlike(tileArrived, FullPaint()));

    // a screenshot is painted in full and leaves the kept picture alone
    (void)FullPaint();
    (void)Screen();
    EXPECT_EQ(map.VectorPictureBuilds(), builds);
}

TEST(VectorPictureChanges, EveryKindOfChangeRepaintsTheLayers)
{
    struct TCase {
        const char *What;
        // Prepare runs before the image used as the starting point is taken, so its own effect is
        // not counted as the change.
        std::function<void(TScene &)> Prepare; // before the picture the change is measured against
        std::function<void(TScene &)> Change;
    };
    const auto ctrlA = [](TScene &s) { s.Key(Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier); };
    const TCase cases[] = {
        // a drag's press selects the point; the move alone must show
        {"drag a marker", [](TScene &s) { s.Press({100, 100}); },
         [](TScene &s) {
             s.Release({130, 80});
             // The centre is still the 19.0 set by the scene, which shows that the drag moved the
             // point and not the map.
             EXPECT_EQ(s.map.CurrLon, 19.0f) << "the map moved, not the point";
         }},
        {"drag a track point", [](TScene &s) { s.Press({140, 230}); },
         [](TScene &s) {
             s.Release({150, 260});
             EXPECT_EQ(s.map.CurrLon, 19.0f) << "the map moved, not the point";
         }},
        {"select a point by a press", {}, [](TScene &s) { s.Press({100, 100}); }},
        {"select all with Ctrl+A", {}, ctrlA},
        {"select in an area", {}, [](TScene &s) { s.Drag({20, 180}, {260, 240}, Qt::ControlModifier); }},
        {"delete the selection", ctrlA, [](TScene &s) { s.Key(Qt::Key_Delete, {}); }},
        {"a click unselects", ctrlA, [](TScene &s) { s.Click({150, 30}); }},
        {"add points in drawing mode", [](TScene &s) { s.map.DrawMode(true); },
         [](TScene &s) {
             s.Click({60, 40});
             s.Click({120, 60});
         }},
        {"split a track", {}, [](TScene &s) { s.editable->TrackSplit(s.editable->MapVectors[1].get()); }},
        {"fixed track colour", {},
         [](TScene &s) {
             s.plain->TrackColor = TMapTrackColor::mtcFixed;
             s.plain->FixedTrackColor = 0xFFFF00FF;
         }},
        {"map line style", {}, [](TScene &s) { s.plain->OSMStyle = true; }},
        {"handle colour", {}, [](TScene &s) { s.editable->EditableTrackBrush = Qt::red; }},
        {"editable track", {}, [](TScene &s) { s.plain->EditableTrack = true; }},
        {"hide a layer", {}, [](TScene &s) { s.editable->Visible = false; }},
        {"open a second layer", {},
         [](TScene &s) {
             auto *opened = s.map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Opened"));
             s.Vector(*opened, {20, 20});
             s.Vector(*opened, {280, 280}, true);
         }},
        {"replace a layer by a new one", {},
         [](TScene &s) {
             s.map.Layers.Remove(s.plain);
             s.plain = s.map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Track"));
             s.Vector(*s.plain, {30, 40});
             s.Vector(*s.plain, {270, 150}, true);
             s.Marker(*s.plain, {200, 100});
         }},
        {"rename a marker with MarkChanged", {},
         [](TScene &s) {
             s.marker->Name = QStringLiteral("Chalet");
             s.editable->MarkChanged();
         }},
        {"append a record without MarkChanged", {},
         [](TScene &s) {
             // The record goes straight into the marker list with no MarkChanged call, yet it must
             // still show.
             auto extra = std::make_unique<TMapMarkerRecord>();
             extra->Layer = s.plain;
             extra->LonLat = s.At({60, 150});
             s.plain->MapMarkers.push_back(std::move(extra));
         }},
        {"marker picture", {},
         [](TScene &s) {
             QImage pin(9, 12, QImage::Format_ARGB32_Premultiplied);
             pin.fill(Qt::darkRed);
             s.map.DefaultMarker = pin;
         }},
        {"marker picture offset",
         [](TScene &s) {
             // A picture is set first, so changing only its offset has something visible to move.
             s.map.DefaultMarker = QImage(9, 12, QImage::Format_ARGB32_Premultiplied);
             s.map.DefaultMarker.fill(Qt::darkRed);
         },
         [](TScene &s) { s.map.DefaultMarkerOffY = -12; }},
        {"move the view", {},
         [](TScene &s) { s.map.SetCenter(s.map.CurrLon + 7 * s.map.CurrLonPerPX, s.map.CurrLat, s.map.CurrZoom); }},
        {"zoom", {}, [](TScene &s) { s.map.ZoomIn(); }},
        {"resize", {}, [](TScene &s) { s.map.resize(MapSize - 40, MapSize); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh scene for each case keeps changes from piling up between cases.
        TScene s;
        if (c.Prepare)
            c.Prepare(s);
        const QImage before = s.Screen();
        // A rebuild or a shift of the picture both count as an update, so a change may be shown
        // either way.
        const std::uint64_t updates = s.map.VectorPictureBuilds() + s.map.VectorPictureShifts();
        c.Change(s);
        const QImage after = s.Screen();
        EXPECT_GT(s.map.VectorPictureBuilds() + s.map.VectorPictureShifts(), updates);
        const QImage full = s.FullPaint();
        EXPECT_TRUE(LooksAlike(after, full));
        // The old image must not already look like the new full paint, or the case would prove
        // nothing; a resize makes the sizes differ, and that alone passes.
        EXPECT_FALSE(before.size() == full.size() && LooksAlike(before, full)) << "the change shows nothing";
    }
}

TEST_F(VectorPicture, AReusedPictureLeavesTheClickZonesOfAFullPaint)
{
    // A selected marker, announced by MarkChanged, makes the picture under test hold a selection.
    marker->Selected = true;
    editable->MarkChanged();
    (void)Screen();
    const std::uint64_t builds = map.VectorPictureBuilds();
    (void)Screen();
    // The second grab must reuse the picture built by the first.
    ASSERT_EQ(map.VectorPictureBuilds(), builds);
    // Only the first ClickZonesCount entries are taken as the zones of the last paint.
    const std::vector<TMapClickZone> reused(map.ClickZones.begin(), map.ClickZones.begin() + map.ClickZonesCount);
    (void)FullPaint();
    const std::vector<TMapClickZone> full(map.ClickZones.begin(), map.ClickZones.begin() + map.ClickZonesCount);

    // Three handles of the editable track, since the plain layer is not editable, and one marker
    // on each layer.
    ASSERT_EQ(reused.size(), 5u); // three handles and two markers
    ASSERT_EQ(reused.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(reused[i].ZonePx, full[i].ZonePx) << "zone " << i;
        EXPECT_EQ(reused[i].Point, full[i].Point) << "zone " << i;
    }
    // and the pointer finds the points through them
    Move({100, 100});
    // The hover marker is found through the zones of the reused picture.
    EXPECT_EQ(map.HoverMarker, marker);
}

} // namespace
