// Pointer, wheel and key input of the map control, selection editing and the kinetic move.
#include "KxDisplayMaps.h"

#include "KineticAnimation.h"
#include "MapGeometry.h"
#include "MapVectorLayer.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr int KineticMoveMs = 300;
constexpr float ClickSlopPx = 3; // a right press that moves no further opens the menu

bool Within(float a, float b, float slop) { return std::fabs(a - b) <= slop; }

// The paint lays the tiles in rows of 256 pixels, each row linear in latitude between its
// edges, so a row's degrees per pixel differ from the next one's. A drag that took the
// degrees per pixel of the row under the centre for its whole length fell behind the
// pointer (or ran ahead of it) as soon as the centre crossed into another row. Measured in
// the rows' own pixels it follows the pointer exactly.
std::int64_t ClampedRow(std::int64_t Row, int Zoom)
{
    const std::int64_t last = (std::int64_t{1} << Zoom) - 1;
    return std::clamp<std::int64_t>(Row, 0, last);
}

// Latitude to the pixel row of the whole map at Zoom; beyond the first and last rows the
// edge rows go on linearly.
double LatToMapPixelY(double Lat, int Zoom)
{
    const std::int64_t row = ClampedRow(LatToTileY(Zoom, Lat), Zoom);
    const double north = TileYToLat(row, Zoom);
    const double south = TileYToLat(row + 1, Zoom);
    return (static_cast<double>(row) + (Lat - north) / (south - north)) * TileSize;
}

double MapPixelYToLat(double Y, int Zoom)
{
    const std::int64_t row = ClampedRow(static_cast<std::int64_t>(std::floor(Y / TileSize)), Zoom);
    const double north = TileYToLat(row, Zoom);
    const double south = TileYToLat(row + 1, Zoom);
    return north + (Y / TileSize - static_cast<double>(row)) * (south - north);
}
} // namespace

template <typename Fn>
void TKxDisplayMaps::ForEachVisibleVectorLayer(Fn &&fn)
{
    for (const auto &layer : Layers)
        if (auto *vectors = dynamic_cast<TMapVectorLayer *>(layer.get()); vectors && vectors->Visible)
            fn(*vectors);
}

void TKxDisplayMaps::DrawMode(bool Enable)
{
    if (Enable) {
        if (DefaultVectorLayer)
            History.StartDrawing(*DefaultVectorLayer);
        MoveType = TMapMoveType::mmtDrawLine;
    } else {
        MoveType = TMapMoveType::mmtMap;
    }
    update();
}

void TKxDisplayMaps::ClearSelection()
{
    ForEachVisibleVectorLayer([](TMapVectorLayer &layer) { layer.ClearSelection(); });
}

void TKxDisplayMaps::SelectAllMarkers()
{
    ForEachVisibleVectorLayer([](TMapVectorLayer &layer) { layer.SelectAllMarkers(); });
    update();
}

void TKxDisplayMaps::DeleteSelectedMarkers()
{
    ForgetPoints();
    std::vector<TMapVectorLayer *> visible;
    ForEachVisibleVectorLayer([&visible](TMapVectorLayer &layer) { visible.push_back(&layer); });
    History.DeleteSelected(visible);
    update();
}

void TKxDisplayMaps::SelectMarkersInArea(const TRectF &Rect, bool Unselect)
{
    ForEachVisibleVectorLayer([&](TMapVectorLayer &layer) { layer.SelectInArea(Rect, !Unselect); });
    update();
}

void TKxDisplayMaps::SelectedMovePoints(double DiffLon, double DiffLat)
{
    ForEachVisibleVectorLayer([&](TMapVectorLayer &layer) { layer.MoveSelected(DiffLon, DiffLat); });
    update();
}

void TKxDisplayMaps::UpdateMouseMoveLatLon(QPointF position)
{
    ViewTransform().PxToLonLat(position.x(), position.y(), MouseMoveLatLon);
}

TMapPointRecord *TKxDisplayMaps::ZoneAt(QPointF p) const
{
    for (int i = 0; i < ClickZonesCount; ++i) {
        const TRectF &z = ClickZones[static_cast<std::size_t>(i)].ZonePx;
        if (z.Left <= p.x() && p.x() < z.Right && z.Top <= p.y() && p.y() < z.Bottom)
            return ClickZones[static_cast<std::size_t>(i)].Point;
    }
    return nullptr;
}

void TKxDisplayMaps::mousePressEvent(QMouseEvent *event)
{
    if (ContextMenuActive)
        return;
    if (MoveType != TMapMoveType::mmtDrawLine)
        MoveType = TMapMoveType::mmtMap;
    const QPointF pos = event->position();
    const Qt::KeyboardModifiers mods = event->modifiers();
    TmpMouseTime = std::chrono::steady_clock::now();
    ButtonPressed = event->buttons();
    ModifiersPressed = mods;
    if (focusPolicy() != Qt::NoFocus && !hasFocus())
        setFocus(Qt::MouseFocusReason);

    TmpMouseX = static_cast<float>(pos.x());
    TmpMouseY = static_cast<float>(pos.y());
    TmpMouseLon = CurrLon;
    TmpMouseLat = CurrLat;
    UpdateMouseMoveLatLon(pos); // a touch press comes without a move before it
    MouseLatLon = MouseMoveLatLon;

    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (shift || ctrl) {
        MoveType = TMapMoveType::mmtAreaSelect;
        SelectedAreaLonLat = TRectF{MouseLatLon.X, MouseLatLon.Y, MouseLatLon.X, MouseLatLon.Y};
        SelectedAreaPx = TRectF{TmpMouseX, TmpMouseY, TmpMouseX, TmpMouseY};
    }
    if (!shift && !ctrl && !(ButtonPressed & Qt::MiddleButton)) {
        ClearSelection();
        update();
    }
    if (HoverMarker) {
        MoveType = TMapMoveType::mmtMarker;
        HoverMarker->Selected = shift ? true : !HoverMarker->Selected;
        if (HoverMarker->Layer)
            HoverMarker->Layer->MarkChanged();
        TmpMarkerLon = HoverMarker->LonLat.X;
        TmpMarkerLat = HoverMarker->LonLat.Y;
        // However many moves the drag takes, it is one step.
        std::vector<TMapVectorLayer *> visible;
        ForEachVisibleVectorLayer([&visible](TMapVectorLayer &layer) { visible.push_back(&layer); });
        History.BeginMove(visible);
        update();
    }
    if (!(ButtonPressed & Qt::RightButton))
        QWidget::mousePressEvent(event);
}

void TKxDisplayMaps::mouseMoveEvent(QMouseEvent *event)
{
    if (ContextMenuActive)
        return;
    const QPointF pos = event->position();
    const auto x = static_cast<float>(pos.x());
    const auto y = static_cast<float>(pos.y());
    UpdateMouseMoveLatLon(pos);

    const Qt::MouseButtons buttons = event->buttons();
    const bool anyButton = buttons & (Qt::LeftButton | Qt::MiddleButton | Qt::RightButton);
    if (anyButton) {
        switch (MoveType) {
        case TMapMoveType::mmtMap:
            if (TmpMouseLon != 0 && TmpMouseLat != 0
                && (!(buttons & Qt::RightButton) || !Within(x, TmpMouseX, ClickSlopPx)
                    || !Within(y, TmpMouseY, ClickSlopPx))) {
                // Columns are all alike: only the rows need their own pixels.
                const int zoom = FCurrZoomInt;
                const double lat = MapPixelYToLat(LatToMapPixelY(TmpMouseLat, zoom) - (y - TmpMouseY), zoom);
                SetCenter(TmpMouseLon - (x - TmpMouseX) * CurrLonPerPX, static_cast<float>(lat),
                          static_cast<float>(zoom));
            }
            break;
        case TMapMoveType::mmtAreaSelect:
            SelectedAreaLonLat.Right = MouseMoveLatLon.X;
            SelectedAreaLonLat.Bottom = MouseMoveLatLon.Y;
            SelectedAreaPx = TRectF{TmpMouseX, TmpMouseY, x, y};
            update();
            break;
        case TMapMoveType::mmtMarker:
            if (HoverMarker && HoverMarker->Selected) {
                const double targetLon = TmpMarkerLon + (x - TmpMouseX) * double{CurrLonPerPX};
                const double targetLat = TmpMarkerLat - (y - TmpMouseY) * double{CurrLatPerPx};
                SelectedMovePoints(targetLon - HoverMarker->LonLat.X, targetLat - HoverMarker->LonLat.Y);
            }
            break;
        case TMapMoveType::mmtDrawLine:
            break;
        }
    }
    if (OnMapMouseMove)
        OnMapMouseMove(this);
    if (!anyButton)
        HoverMarker = ZoneAt(pos);

    if (MoveType == TMapMoveType::mmtDrawLine)
        setCursor(Qt::CrossCursor);
    else if (!anyButton && HoverMarker)
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void TKxDisplayMaps::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    const QPointF pos = event->position();
    const auto x = static_cast<float>(pos.x());
    const auto y = static_cast<float>(pos.y());
    if (MouseUpIgnore) {
        MouseUpIgnore = false;
        return;
    }
    if ((ButtonPressed & Qt::RightButton) && Within(x, TmpMouseX, ClickSlopPx) && Within(y, TmpMouseY, ClickSlopPx)) {
        ContextMenuActive = true;
        TmpMouseLon = 0;
        TmpMouseLat = 0;
        ButtonPressed = {};
        if (ContextMenu) {
            // The menu takes the clicks that close it, so its closing ends the menu state.
            // The menu may have been replaced since the last click: hook whichever is shown.
            connect(ContextMenu, &QMenu::aboutToHide, this, &TKxDisplayMaps::ContextMenuClosed, Qt::UniqueConnection);
            ContextMenu->popup(mapToGlobal(QPointF(TmpMouseX, TmpMouseY).toPoint()));
        }
        return;
    }
    if (ContextMenuActive && !ButtonPressed && event->button() == Qt::LeftButton) {
        ContextMenuActive = false;
        return;
    }
    ContextMenuActive = false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (MoveType) {
    case TMapMoveType::mmtDrawLine:
        if (event->button() == Qt::LeftButton && DefaultVectorLayer) {
            TPointF at = MouseMoveLatLon;
            ViewTransform().PxToLonLat(x, y, at); // the point goes where the button came up
            History.AddTrackPoint(*DefaultVectorLayer, at.X, at.Y);
            update();
        }
        break;
    case TMapMoveType::mmtAreaSelect: {
        MoveType = TMapMoveType::mmtMap;
        const bool shift = mods & Qt::ShiftModifier;
        const bool ctrl = mods & Qt::ControlModifier;
        if (x != TmpMouseX && y != TmpMouseY) {
            if (shift && !ctrl) {
                ZoomedArea = SelectedAreaLonLat;
                ZoomToExtents(SelectedAreaLonLat);
            }
            else
                SelectMarkersInArea(SelectedAreaLonLat, shift && ctrl);
        }
        break;
    }
    default:
        if (MoveType == TMapMoveType::mmtMarker)
            History.EndMove();
        if (MoveType == TMapMoveType::mmtMarker && HoverMarker) {
            if (HoverMarker->LonLat.X != TmpMarkerLon && HoverMarker->LonLat.Y != TmpMarkerLat && HoverMarker->Layer
                && HoverMarker->Layer->OnMapLayerMarkerPosChanged)
                HoverMarker->Layer->OnMapLayerMarkerPosChanged(this);
        } else if (MoveType == TMapMoveType::mmtMap && TmpMouseLon != 0 && TmpMouseLat != 0
                   && (event->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
            const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - TmpMouseTime).count();
            const float dx = x - TmpMouseX;
            const float dy = y - TmpMouseY;
            if (t > 70 && t < 500 && (std::fabs(dx) > 100 || std::fabs(dy) > 100)) {
                const auto f = static_cast<float>((500 - t) * 2.5 / 500 + 1);
                // From where the drag left the map, on along the rows' own pixels.
                const int zoom = FCurrZoomInt;
                const double pressedY = LatToMapPixelY(TmpMouseLat, zoom);
                KineticMoveTo(TmpMouseLon - dx * CurrLonPerPX, static_cast<float>(MapPixelYToLat(pressedY - dy, zoom)),
                              TmpMouseLon - f * dx * CurrLonPerPX,
                              static_cast<float>(MapPixelYToLat(pressedY - f * dy, zoom)));
            }
        }
        break;
    }
    ButtonPressed = {};
    if (MoveType != TMapMoveType::mmtDrawLine)
        MoveType = TMapMoveType::mmtMap;
}

void TKxDisplayMaps::ContextMenuClosed()
{
    ContextMenuActive = false;
}

void TKxDisplayMaps::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event); // the second press of a double click
    if (auto *marker = dynamic_cast<TMapMarkerRecord *>(HoverMarker)) {
        if (OnMapChangeNodeProperties)
            OnMapChangeNodeProperties(this, marker);
        return;
    }
    if (MoveType == TMapMoveType::mmtDrawLine) {
        DrawMode(false);
        return;
    }
    MouseUpIgnore = true;
    CurrLon = MouseMoveLatLon.X;
    CurrLat = MouseMoveLatLon.Y;
    ZoomIn();
}

void TKxDisplayMaps::wheelEvent(QWheelEvent *event)
{
    // A horizontal scroll or a touchpad tilt carries no vertical turn: it is not a zoom.
    if (event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    UpdateMouseMoveLatLon(event->position());
    const int step = event->angleDelta().y() > 0 ? 1 : -1;
    FZoomStepPending = true;
    SetCenter(MouseMoveLatLon.X, MouseMoveLatLon.Y, static_cast<float>(static_cast<double>(FCurrZoomInt) + step));
    event->accept();
}

void TKxDisplayMaps::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    // Keys the map does not use go on to the window, whose own keys work while the map
    // has the focus.
    bool used = true;
    switch (event->key()) {
    case Qt::Key_Left:
        KineticMoveTo(CurrLon, CurrLat, CurrLon - 512 * CurrLonPerPX, CurrLat);
        break;
    case Qt::Key_Right:
        KineticMoveTo(CurrLon, CurrLat, CurrLon + 512 * CurrLonPerPX, CurrLat);
        break;
    case Qt::Key_Up:
        KineticMoveTo(CurrLon, CurrLat, CurrLon, CurrLat + 512 * CurrLatPerPx);
        break;
    case Qt::Key_Down:
        KineticMoveTo(CurrLon, CurrLat, CurrLon, CurrLat - 512 * CurrLatPerPx);
        break;
    case Qt::Key_Delete:
        DeleteSelectedMarkers();
        break;
    case Qt::Key_Escape:
        // Escape ends drawing and nothing else; outside drawing it is the window's key.
        used = MoveType == TMapMoveType::mmtDrawLine;
        DrawMode(false);
        break;
    default:
        used = false;
        break;
    }
    if (event->text() == QStringLiteral("+")) {
        ZoomIn();
        used = true;
    } else if (event->text() == QStringLiteral("-")) {
        ZoomOut();
        used = true;
    }
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        SelectAllMarkers();
        used = true;
    }
    event->setAccepted(used);
}

void TKxDisplayMaps::CreateKineticAnimations()
{
    auto *lat = new TKineticAnimation(this);
    auto *lon = new TKineticAnimation(this);
    KineticMoveLat = lat;
    KineticMoveLon = lon;
    for (TKineticAnimation *animation : {lat, lon}) {
        animation->setDuration(KineticMoveMs);
        animation->OnProcess = [this, animation] { KineticMoveProcess(animation); };
    }
}

void TKxDisplayMaps::KineticMoveTo(float LonFrom, float LatFrom, float LonTo, float LatTo)
{
    if (!EnableKineticMove) {
        SetCenter(LonFrom, LatFrom, static_cast<float>(FCurrZoomInt));
        return;
    }
    KineticMoveLat->stop();
    KineticMoveLat->setStartValue(LatFrom);
    KineticMoveLat->setEndValue(LatTo);
    KineticMoveLon->stop();
    KineticMoveLon->setStartValue(LonFrom);
    KineticMoveLon->setEndValue(LonTo);
    KineticMoveLon->start();
    KineticMoveLat->start();
}

void TKxDisplayMaps::KineticMoveProcess(QVariantAnimation *Sender)
{
    if (Sender != KineticMoveLat)
        return;
    // The elapsed seconds, not the fraction of the duration, drive the move: a finished
    // move ends 0.3 of the way to its target, which gives arrow keys and flicks their feel.
    const double tLat = KineticMoveLat->currentTime() / 1000.0;
    const double tLon = KineticMoveLon->currentTime() / 1000.0;
    const float lonFrom = KineticMoveLon->startValue().toFloat();
    const float lonTo = KineticMoveLon->endValue().toFloat();
    const float latFrom = KineticMoveLat->startValue().toFloat();
    const float latTo = KineticMoveLat->endValue().toFloat();
    SetCenter(static_cast<float>(lonFrom + (lonTo - lonFrom) * tLon), static_cast<float>(latFrom + (latTo - latFrom) * tLat),
              static_cast<float>(FCurrZoomInt));
}
