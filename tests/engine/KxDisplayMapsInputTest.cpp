/*
 * Drives TKxDisplayMaps through mouse, wheel and key events sent straight to the widget, and
 * checks the pan, zoom, selection, context-menu, kinetic-move and drawing state that follow. The
 * MapInput fixture shows a 300 by 300 map at zoom 12 with one vector layer as the default, paints
 * it once, and wraps event building in Press, Move, Release, Drag and Key helpers. At reads
 * coordinates from the view of the last paint, so tests repaint after they change the centre, the
 * size or the markers. QtWarnings gathers Qt's messages while it lives, so a test can require that
 * none were logged.
 */
#include "KxDisplayMaps.h"
#include "MapGeometry.h"
#include "MapVectorLayer.h"

#include "EventWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <string>

namespace {

// Collects Qt's warnings while it lives, but those of the offscreen platform, which has no
// window manager to raise a popup or grab the keyboard for it.
class QtWarnings {
public:
    // Keeps the handler that was installed before, so the destructor can put it back. Texts is
    // static, so every instance shares one list.
    QtWarnings() { FPrevious = qInstallMessageHandler(&QtWarnings::Collect); }
    ~QtWarnings() { qInstallMessageHandler(FPrevious); }
    static inline QStringList Texts;

private:
    static void Collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Keeps warnings, critical and fatal messages, and drops the offscreen platform's notices,
        // which start with this fixed text.
        if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith(QStringLiteral("This plugin does not support")))
            Texts << text;
    }
    // The handler replaced in the constructor. Qt returns null here when its default was in place,
    // and installing null restores that default.
    QtMessageHandler FPrevious = nullptr;
};

class MapInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.resize(300, 300);
        map.SetZoomRange(3, 18);
        map.SetCenter(19.0f, 48.5f, 12);
        layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Custom"));
        map.DefaultVectorLayer = layer;
        map.show();
        // At and the hover checks need a painted view, so the map is painted once before any test
        // sends events.
        Paint();
    }
    // grab renders the widget into a pixmap that is thrown away; only the paint's effect on the
    // map's state is wanted.
    void Paint() { (void)map.grab(); }

    void Send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The global position comes from mapToGlobal, so the screen and local coordinates of the
        // event agree.
        QMouseEvent event(type, pos, map.mapToGlobal(pos), button, buttons, mods);
        QApplication::sendEvent(&map, &event);
    }
    void Press(QPointF p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The pressed button is also the only button held.
        Send(QEvent::MouseButtonPress, p, b, b, m);
    }
    void Move(QPointF p, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Send(QEvent::MouseMove, p, Qt::NoButton, held, m);
    }
    void Release(QPointF p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // After a release no button is held.
        Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton, m);
    }
    void Drag(QPointF from, QPointF to, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The pointer is moved to the start first, so the map knows what lies under it before the
        // press.
        Move(from, Qt::NoButton, m);
        Press(from, b, m);
        // The whole distance arrives in one motion event.
        Move(to, b, m);
        Release(to, b, m);
    }
    void Key(int key, const QString &text = {}, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, m, text);
        QApplication::sendEvent(&map, &event);
    }
    // The geographic position of a control pixel in the last painted view.
    TPointF At(QPointF p) const
    {
        TPointF lonLat;
        map.ViewTransform().PxToLonLat(p.x(), p.y(), lonLat);
        return lonLat;
    }
    TMapMarkerRecord &Marker(QPointF p)
    {
        const TPointF at = At(p);
        const int i = layer->AddMarker(at.X, at.Y);
        // Repaints, so later pointer events and At meet a view that already holds the new marker.
        Paint();
        return *layer->MapMarkers[static_cast<std::size_t>(i)];
    }

    TKxDisplayMaps map;
    TMapVectorLayer *layer = nullptr;
};

TEST_F(MapInput, ALeftDragMovesTheMapWithThePointer)
{
    const float lon = map.CurrLon, lat = map.CurrLat;
    Drag({150, 150}, {250, 100});
    // The centre moves against the pointer. 100 pixels right shifts the longitude back by 100
    // pixels' worth, and 50 pixels up shifts the latitude by 50 pixels' worth.
    EXPECT_NEAR(map.CurrLon, lon - 100 * map.CurrLonPerPX, 1e-6);
    EXPECT_NEAR(map.CurrLat, lat - 50 * map.CurrLatPerPx, 1e-6);
    EXPECT_EQ(map.MoveType, TMapMoveType::mmtMap);
}

// Where the paint puts the centre, in pixels of the whole map at the current zoom.
QPoint CentrePixel(const TKxDisplayMaps &map)
{
    // Tile index times TileSize, plus the offset inside that tile, gives the centre's pixel on the
    // whole map.
    return {map.CurrTileX * TileSize + map.CenterTileOffsetX, map.CurrTileY * TileSize + map.CenterTileOffsetY};
}

// Seen under Xvfb as "the first drag after the menu lags": the second drag crossed into the
// next row of tiles, whose degrees per pixel then served for its whole length (63 of 80
// pixels). The press and every motion arrived; the menu only happened to come between.
TEST_F(MapInput, ADragFollowsThePointerExactlyAcrossRowsOfTilesAndAfterTheMenu)
{
    // This size and zoom 4, with the drag below, make the drag cross into the next row of tiles.
    map.resize(1010, 532);
    map.SetCenter(19.352421f, 48.549339f, 4);
    Paint();
    QMenu menu;
    menu.addAction(QStringLiteral("Center map here"));
    map.ContextMenu = &menu;
    auto drag = [this] {
        Move({366, 163});
        Press({366, 163});
        // Four steps of 30 by 20 pixels end at 486,243, a total of 120 by 80 pixels.
        for (int step = 1; step <= 4; ++step)
            Move({366 + 30.0 * step, 163 + 20.0 * step}, Qt::LeftButton);
        Release({486, 243});
        Paint();
    };
    for (const char *when : {"first drag", "after the menu", "once more"}) {
        SCOPED_TRACE(when);
        const QPoint before = CentrePixel(map);
        drag();
        const QPoint moved = before - CentrePixel(map);
        EXPECT_EQ(moved.x(), 120);
        // X must match exactly, while y may be one pixel off.
        EXPECT_NEAR(moved.y(), 80, 1) << "the map follows the pointer, whichever rows of tiles it crosses";
        // The right click comes only after the first drag, so the second pass checks a drag right
        // after the menu has closed.
        if (std::string(when) == "first drag") {
            Move({500, 300});
            Press({500, 300}, Qt::RightButton);
            Release({500, 300}, Qt::RightButton);
            ASSERT_TRUE(menu.isVisible());
            // Escape goes to the menu itself, and the map's menu flag must clear when the menu
            // closes.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&menu, &escape);
            ASSERT_FALSE(menu.isVisible());
            ASSERT_FALSE(map.ContextMenuActive);
        }
    }
}

TEST_F(MapInput, AMapCentredOnLongitudeZeroCannotBeDragged)
{
    map.SetCenter(0.0f, 48.5f, 12);
    Paint();
    Drag({150, 150}, {250, 150});
    EXPECT_EQ(map.CurrLon, 0.0f);
}

TEST_F(MapInput, AQuickFlickCarriesTheMapOnByThreeTenthsOfTheExtraDistance)
{
    map.EnableKineticMove = true;
    const float lon = map.CurrLon;
    Move({50, 150});
    Press({50, 150});
    Move({250, 150}, Qt::LeftButton);
    map.TmpMouseTime = std::chrono::steady_clock::now() - std::chrono::milliseconds(100); // f = 3.0
    Release({250, 150});
    // Waits up to 3000 ms for the latitude animation to stop before the final centre is read.
    ASSERT_TRUE(ProcessEventsUntil([&] { return map.KineticMoveLat->state() == QAbstractAnimation::Stopped; }, 3000));
    // 200 pixels of drag plus 0.3 * (3 - 1) * 200 = 120 more
    EXPECT_NEAR(map.CurrLon, lon - 320 * map.CurrLonPerPX, 2 * map.CurrLonPerPX);
}

TEST_F(MapInput, SlowShortOrTooQuickDragsEndWithoutKineticMove)
{
    map.EnableKineticMove = true;
    struct Case {
        int ms;
        float dx;
    };
    // The cases are 600 ms (too slow), 50 ms (too quick) and 90 pixels (too short). Each must end
    // with the animation stopped and the map moved only by the drag itself. The start longitude is
    // read again for each case, because the map is not reset between them.
    for (const Case c : {Case{600, 200}, Case{50, 200}, Case{100, 90}}) {
        const float lon = map.CurrLon;
        Move({50, 150});
        Press({50, 150});
        Move({50 + c.dx, 150}, Qt::LeftButton);
        map.TmpMouseTime = std::chrono::steady_clock::now() - std::chrono::milliseconds(c.ms);
        Release({50 + c.dx, 150});
        EXPECT_EQ(map.KineticMoveLat->state(), QAbstractAnimation::Stopped) << c.ms << " ms, " << c.dx << " px";
        EXPECT_NEAR(map.CurrLon, lon - c.dx * map.CurrLonPerPX, 1e-6);
    }
}

TEST_F(MapInput, ARightClickWithoutMovementArmsTheMenuUntilTheNextLeftRelease)
{
    Move({100, 100});
    Press({100, 100}, Qt::RightButton);
    // A release a pixel or two from the press still counts as a click without movement.
    Release({101, 102}, Qt::RightButton);
    EXPECT_TRUE(map.ContextMenuActive);
    EXPECT_EQ(map.TmpMouseLon, 0.0f);

    const float lon = map.CurrLon;
    // While the menu is armed, a left press and drag leave the map where it is; the left release
    // then disarms it.
    Press({100, 100}); // ignored while the menu is up
    Move({200, 100}, Qt::LeftButton);
    EXPECT_EQ(map.CurrLon, lon);
    Release({200, 100});
    EXPECT_FALSE(map.ContextMenuActive);

    // a right drag pans and opens nothing
    Drag({100, 100}, {150, 100}, Qt::RightButton);
    EXPECT_FALSE(map.ContextMenuActive);
    EXPECT_NEAR(map.CurrLon, lon - 50 * map.CurrLonPerPX, 1e-6);
}

TEST_F(MapInput, ClosingTheContextMenuEndsTheMenuStateWithoutAWarning)
{
    // The first menu is opened twice before switching, to cover reopening the same menu and
    // changing menus.
    QMenu first, second;
    first.addAction(QStringLiteral("Center map here"));
    second.addAction(QStringLiteral("Add marker here"));
    // Texts is static and outlives each QtWarnings, so it is cleared before collecting starts.
    QtWarnings::Texts.clear();
    QtWarnings warnings;
    for (QMenu *menu : {&first, &first, &second}) {
        map.ContextMenu = menu;
        Move({100, 100});
        Press({100, 100}, Qt::RightButton);
        Release({100, 100}, Qt::RightButton);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_TRUE(map.ContextMenuActive);
        // Hiding the menu directly, without choosing an action, must also end the menu state.
        menu->hide();
        EXPECT_FALSE(map.ContextMenuActive);
    }
    EXPECT_TRUE(QtWarnings::Texts.isEmpty()) << QtWarnings::Texts.join(QLatin1Char('\n')).toStdString();

    // A press after the menu closed drags the map again.
    const float lon = map.CurrLon;
    Drag({100, 100}, {150, 100});
    EXPECT_NEAR(map.CurrLon, lon - 50 * map.CurrLonPerPX, 1e-6);
}

TEST_F(MapInput, ModifierDragsSelectUnselectOrZoom)
{
    TMapMarkerRecord &inside = Marker({100, 100});
    TMapMarkerRecord &outside = Marker({250, 250});

    // A Ctrl drag selects the markers inside the rectangle and leaves the move type at mmtMap.
    Drag({80, 80}, {120, 120}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(inside.Selected);
    EXPECT_FALSE(outside.Selected);
    EXPECT_EQ(map.MoveType, TMapMoveType::mmtMap);

    // Ctrl with Shift over the same rectangle unselects.
    Drag({80, 80}, {120, 120}, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(inside.Selected);

    const int zoom = map.CurrZoomInt();
    // A Shift drag zooms in on the rectangle.
    Drag({60, 60}, {160, 140}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_GT(map.CurrZoomInt(), zoom);

    // a modifier click without movement changes nothing
    const float lon = map.CurrLon;
    // Repaints after the zoom, so the zero-length Shift drag starts from the current view.
    Paint();
    Drag({20, 20}, {20, 20}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(map.CurrLon, lon);
}

TEST_F(MapInput, DraggingASelectedMarkerMovesEverySelectedPointOfEveryLayer)
{
    auto *other = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Other"));
    TMapMarkerRecord &a = Marker({100, 100});
    const TPointF bAt = At({200, 200});
    other->AddMarker(bAt.X, bAt.Y);
    Paint();
    TMapMarkerRecord &b = *other->MapMarkers[0];
    b.Selected = true;
    int moved = 0;
    // The layer's callback must run once for the whole drag, with this map as sender.
    layer->OnMapLayerMarkerPosChanged = [&](TKxDisplayMaps *sender) {
        EXPECT_EQ(sender, &map);
        ++moved;
    };

    Move({100, 100});
    ASSERT_EQ(map.HoverMarker, &a);
    Press({100, 100}, Qt::LeftButton, Qt::ShiftModifier); // Shift adds a to the selection
    Move({130, 120}, Qt::LeftButton, Qt::ShiftModifier);
    Release({130, 120}, Qt::LeftButton, Qt::ShiftModifier);

    // The pointer moved 30 pixels right and 20 down, so every selected marker, on either layer,
    // shifts by this much.
    const float dLon = 30 * map.CurrLonPerPX, dLat = -20 * map.CurrLatPerPx;
    EXPECT_NEAR(a.LonLat.X - At({100, 100}).X, dLon, 1e-5);
    EXPECT_NEAR(a.LonLat.Y - At({100, 100}).Y, dLat, 1e-5);
    EXPECT_NEAR(b.LonLat.X - bAt.X, dLon, 1e-5);
    EXPECT_NEAR(b.LonLat.Y - bAt.Y, dLat, 1e-5);
    EXPECT_EQ(moved, 1);
}

TEST_F(MapInput, APlainPressOnAMarkerSelectsItAlone)
{
    TMapMarkerRecord &a = Marker({100, 100});
    TMapMarkerRecord &b = Marker({200, 200});
    b.Selected = true;
    Move({100, 100});
    // A plain press clears every other selection; a Ctrl press then toggles b and leaves a
    // selected.
    Press({100, 100});
    Release({100, 100});
    EXPECT_TRUE(a.Selected);
    EXPECT_FALSE(b.Selected);
    Move({200, 200});
    Press({200, 200}, Qt::LeftButton, Qt::ControlModifier); // Ctrl toggles
    Release({200, 200}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(a.Selected);
    EXPECT_TRUE(b.Selected);
}

TEST_F(MapInput, ADoubleClickOnEmptyMapZoomsInThereWithoutKineticMove)
{
    map.EnableKineticMove = true;
    const int zoom = map.CurrZoomInt();
    const TPointF target = At({200, 100});
    Move({200, 100});
    Press({200, 100});
    Release({200, 100});
    // Follows Qt's order for a double click: press, release, double click, release.
    Send(QEvent::MouseButtonDblClick, {200, 100}, Qt::LeftButton, Qt::LeftButton);
    Release({200, 100});
    EXPECT_EQ(map.CurrZoomInt(), zoom + 1);
    EXPECT_FLOAT_EQ(map.CurrLon, target.X);
    EXPECT_FLOAT_EQ(map.CurrLat, target.Y);
    // After the trailing release, MouseUpIgnore is clear again and no kinetic move runs.
    EXPECT_FALSE(map.MouseUpIgnore);
    EXPECT_EQ(map.KineticMoveLat->state(), QAbstractAnimation::Stopped);
}

TEST_F(MapInput, ADoubleClickOnAMarkerAsksForItsProperties)
{
    TMapMarkerRecord &a = Marker({120, 120});
    TMapMarkerRecord *asked = nullptr;
    // The callback receives the marker under the pointer, and the zoom stays as it was.
    map.OnMapChangeNodeProperties = [&](TKxDisplayMaps *, TMapMarkerRecord *node) { asked = node; };
    const int zoom = map.CurrZoomInt();
    Move({120, 120});
    Press({120, 120});
    Release({120, 120});
    Send(QEvent::MouseButtonDblClick, {120, 120}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(asked, &a);
    EXPECT_EQ(map.CurrZoomInt(), zoom);
}

TEST_F(MapInput, WheelZoomsByOneLevelAndCentresOnThePointer)
{
    const TPointF target = At({60, 240});
    Move({60, 240});
    // An angle delta of 0,120 is one notch up.
    QWheelEvent up({60, 240}, map.mapToGlobal(QPointF(60, 240)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&map, &up);
    EXPECT_EQ(map.CurrZoomInt(), 13);
    EXPECT_FLOAT_EQ(map.CurrLon, target.X);

    // At the top of the zoom range the wheel cannot zoom further but still centres on the pointer.
    map.SetCenter(19.0f, 48.5f, 18);
    Paint();
    const TPointF edge = At({10, 10});
    QWheelEvent atMax({10, 10}, map.mapToGlobal(QPointF(10, 10)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&map, &atMax);
    EXPECT_EQ(map.CurrZoomInt(), 18);
    EXPECT_FLOAT_EQ(map.CurrLon, edge.X);
}

TEST_F(MapInput, AWheelTurnWithoutVerticalDeltaDoesNotZoom)
{
    const float lon = map.CurrLon, lat = map.CurrLat;
    Move({60, 240});
    // Horizontal or zero deltas neither zoom nor move the map.
    for (const QPoint delta : {QPoint(120, 0), QPoint(-120, 0), QPoint(0, 0)}) {
        QWheelEvent sideways({60, 240}, map.mapToGlobal(QPointF(60, 240)), {}, delta, Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
        QApplication::sendEvent(&map, &sideways);
        EXPECT_EQ(map.CurrZoomInt(), 12) << delta.x();
        EXPECT_EQ(map.CurrLon, lon);
        EXPECT_EQ(map.CurrLat, lat);
    }
}

TEST_F(MapInput, KeysMoveZoomSelectAndDelete)
{
    const float lon = map.CurrLon;
    // With kinetic moves off, an arrow key leaves the map where it is.
    Key(Qt::Key_Left); // kinetic moves off: the map stays
    EXPECT_EQ(map.CurrLon, lon);
    Key(Qt::Key_Plus, QStringLiteral("+"));
    EXPECT_EQ(map.CurrZoomInt(), 13);
    Key(Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(map.CurrZoomInt(), 12);

    Marker({100, 100});
    Marker({150, 150});
    layer->AddVector(19.0f, 48.5f, false);
    // Ctrl+A selects every marker but no track point.
    Key(Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    EXPECT_TRUE(layer->MapMarkers[0]->Selected && layer->MapMarkers[1]->Selected);
    EXPECT_FALSE(layer->MapVectors[0]->Selected); // markers only
    // Delete removes the selected markers and clears the hover pointer.
    Key(Qt::Key_Delete);
    EXPECT_TRUE(layer->MapMarkers.empty());
    EXPECT_EQ(layer->MapVectors.size(), 1u);
    EXPECT_EQ(map.HoverMarker, nullptr);

    map.EnableKineticMove = true;
    Key(Qt::Key_Right);
    ASSERT_TRUE(ProcessEventsUntil([&] { return map.KineticMoveLat->state() == QAbstractAnimation::Stopped; }, 3000));
    // With kinetic moves on, Right carries the map 0.3 of 512 pixels.
    EXPECT_NEAR(map.CurrLon, lon + 0.3f * 512 * map.CurrLonPerPX, map.CurrLonPerPX); // about 154 pixels
}

TEST_F(MapInput, DrawingModeAddsTrackPointsUntilEscapeOrDoubleClick)
{
    layer->AddVector(18.0f, 48.0f, false);
    map.DrawMode(true);
    // Entering draw mode ends the open track, so drawn points start a new one.
    EXPECT_TRUE(layer->MapVectors.back()->EndOfTrack); // the next point starts a new track
    Move({100, 100});
    Press({100, 100});
    Release({110, 104}); // the point goes where the button came up
    ASSERT_EQ(layer->MapVectors.size(), 2u);
    EXPECT_FLOAT_EQ(layer->MapVectors[1]->LonLat.X, At({110, 104}).X);
    EXPECT_FLOAT_EQ(layer->MapVectors[1]->LonLat.Y, At({110, 104}).Y);
    EXPECT_EQ(map.MoveType, TMapMoveType::mmtDrawLine);
    Key(Qt::Key_Escape);
    EXPECT_EQ(map.MoveType, TMapMoveType::mmtMap);

    map.DrawMode(true);
    // A double click also leaves draw mode.
    Send(QEvent::MouseButtonDblClick, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(map.MoveType, TMapMoveType::mmtMap);
}

} // namespace
