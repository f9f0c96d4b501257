#include "KxDisplayMaps.h"

#include "DevicePixels.h"
#include "KxFormatElevation.h"
#include "MapGeometry.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "TileLoading.h"
#include "TileManager.h"

#include <QPaintEvent>
#include <QVariantAnimation>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {
// Halves go to the even neighbour, as everywhere in the view computations.
int RoundEven(double v) { return TruncToInt(std::nearbyint(v)); }

QPen SolidPen(QRgb argb, qreal width)
{
    QPen pen{QColor::fromRgba(argb)};
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
} // namespace

TKxDisplayMaps::TKxDisplayMaps(QWidget *Owner)
    : QWidget(Owner)
    , Elevation(std::make_unique<TKxFormatElevation>())
{
    resize(320, 320);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture); // pinch and pan go to Qt's default handling
    grabGesture(Qt::PanGesture);
    CreateKineticAnimations();
    TileLoadingShuttingDown = false; // a map made after an earlier one was destroyed loads again
    TPoolManager::RegisterSingletonOnDemandProc<TTileManager>([](TPoolManager &pool) {
        pool.SetConcurrentWorkersCount(8);
        pool.SetSpareWorkersCount(8);
    });
}

TKxDisplayMaps::~TKxDisplayMaps()
{
    delete KineticMoveLat;
    delete KineticMoveLon;
    KineticMoveLat = KineticMoveLon = nullptr;
    // Every worker has ended before any layer (and its store) is freed.
    TileLoadingShuttingDown = true;
    TPoolManager::TerminateSingletonInstances(true);
    Elevation.reset();
    Layers.Clear();
}

void TKxDisplayMaps::SetZoomRange(int MinZoom, int MaxZoom)
{
    ZoomMin = MinZoom;
    ZoomMax = MaxZoom;
}

void TKxDisplayMaps::SetCurrZoomInt(int Value)
{
    if (Value == FCurrZoomInt)
        return;
    FCurrZoomInt = Value;
    ClearMemoryCache();
}

void TKxDisplayMaps::SetCenter(float Lon, float Lat, float Zoom)
{
    CurrLat = Lat;
    CurrLon = Lon;
    if (ZoomMin > Zoom)
        Zoom = static_cast<float>(ZoomMin);
    if (!(ZoomMax >= Zoom))
        Zoom = static_cast<float>(ZoomMax);
    CurrZoom = Zoom;
    SetCurrZoomInt(RoundEven(Zoom));

    CurrTileX = LonToTileX(FCurrZoomInt, Lon);
    CurrTileY = LatToTileY(FCurrZoomInt, Lat);
    // A centre beyond the poles, or beyond what a column or row can count at a high zoom,
    // gets the last column or row: the edge after it is still asked for.
    const std::int64_t tileX = CurrTileX;
    const std::int64_t tileY = CurrTileY;
    const auto w0 = static_cast<float>(TileXToLon(tileX, FCurrZoomInt));
    const auto e0 = static_cast<float>(TileXToLon(tileX + 1, FCurrZoomInt));
    const auto n0 = static_cast<float>(TileYToLat(tileY, FCurrZoomInt));
    const auto s0 = static_cast<float>(TileYToLat(tileY + 1, FCurrZoomInt));
    if (e0 != w0)
        CenterTileOffsetX = RoundEven((CurrLon - w0) / (e0 - w0) * TileSize);
    if (s0 != n0)
        CenterTileOffsetY = RoundEven((CurrLat - n0) / (s0 - n0) * TileSize);
    CurrLonPerPX = std::fabs(w0 - e0) / TileSize;
    CurrLatPerPx = std::fabs(n0 - s0) / TileSize;

    update();
    if (OnMapCenterChanged)
        OnMapCenterChanged(this);
}

void TKxDisplayMaps::ZoomIn() { SetCenter(CurrLon, CurrLat, CurrZoom + 1); }

void TKxDisplayMaps::ZoomOut() { SetCenter(CurrLon, CurrLat, CurrZoom - 1); }

int TKxDisplayMaps::CoveredLeft() const
{
    if (FLeftCover == nullptr || !FLeftCover->isVisible() || !isVisible())
        return 0;
    const int right = mapFromGlobal(FLeftCover->mapToGlobal(QPoint(FLeftCover->width(), 0))).x();
    return std::clamp(right, 0, width());
}

void TKxDisplayMaps::ZoomToExtents(const TRectF &Extents)
{
    const float lon = (Extents.Right - Extents.Left) / 2 + Extents.Left;
    const float lat = (Extents.Top - Extents.Bottom) / 2 + Extents.Bottom;
    if (IsNoExtents(Extents)) {
        update();
        return;
    }
    const float w = std::fabs(Extents.Right - Extents.Left);
    const float h = std::fabs(Extents.Bottom - Extents.Top);
    // A cover that leaves next to nothing is no place to fit anything in: then the whole
    // control counts.
    const int covered = width() - CoveredLeft() >= 64 ? CoveredLeft() : 0;
    const int visibleWidth = width() - covered;
    // Nothing fits: the smallest zoom shows the most of it.
    int zoom = ZoomMin;
    for (int z = 20; z >= std::clamp(ZoomMin, 0, 20); --z) {
        const std::int64_t tx = LonToTileX(z, lon);
        const double lonPerPx = std::fabs(TileXToLon(tx + 1, z) - TileXToLon(tx, z)) / TileSize;
        if (!(lonPerPx * visibleWidth > w))
            continue;
        const std::int64_t ty = LatToTileY(z, lat);
        const double latPerPx = std::fabs(TileYToLat(ty + 1, z) - TileYToLat(ty, z)) / TileSize;
        if (latPerPx * height() > h) {
            zoom = z;
            break;
        }
    }
    // The view's centre lies half the cover to the left of the uncovered part's centre, at
    // the scale of the tile the view will be centred in.
    float centreLon = lon;
    if (covered > 0) {
        const int z = std::clamp(std::clamp(zoom, ZoomMin, std::max(ZoomMin, ZoomMax)), 0, 30);
        const std::int64_t tx = LonToTileX(z, lon);
        const double lonPerPx = std::fabs(TileXToLon(tx + 1, z) - TileXToLon(tx, z)) / TileSize;
        centreLon = static_cast<float>(lon - covered / 2.0 * lonPerPx);
    }
    SetCenter(centreLon, lat, static_cast<float>(zoom));
}

TViewTransform TKxDisplayMaps::ViewTransform() const
{
    return TViewTransform(ViewportLatLon, static_cast<float>(width()), static_cast<float>(height()));
}

void TKxDisplayMaps::SetOptions(TKxDisplayMapsOptions Value)
{
    FDisplayMapsOptions = Value;
    update();
}

void TKxDisplayMaps::LayerContentChanged()
{
    if (std::exchange(FLayerChangesPosted, true))
        return;
    QMetaObject::invokeMethod(this, &TKxDisplayMaps::PassOnLayerChanges, Qt::QueuedConnection);
}

// Serials, not pointers: a receiver may delete a layer that is still to be passed on.
void TKxDisplayMaps::PassOnLayerChanges()
{
    FLayerChangesPosted = false;
    std::vector<std::uint64_t> changed;
    for (const auto &layer : Layers)
        if (const auto *vectors = dynamic_cast<const TMapVectorLayer *>(layer.get()); vectors && vectors->TakeChangeNotice())
            changed.push_back(vectors->Serial());
    for (const std::uint64_t serial : changed)
        if (auto *vectors = dynamic_cast<TMapVectorLayer *>(Layers.FindSerial(serial)))
            emit VectorLayerContentChanged(vectors);
}

void TKxDisplayMaps::ForgetPoints()
{
    HoverMarker = nullptr;
    ClickZonesCount = 0;
    // The kept zones name the same points: the next screen paint draws the layers anew.
    FVectorPictureZones.clear();
    FVectorPictureKey.Look.Layers.clear();
}

void TKxDisplayMaps::AddClickZone(const TRectF &Zone, TMapPointRecord *Marker)
{
    if (ClickZonesCount >= MaxClickZones)
        return;
    ClickZones[static_cast<std::size_t>(ClickZonesCount++)] = TMapClickZone{Zone, Marker};
}

void TKxDisplayMaps::OnlineModeChanged(bool Online)
{
    if (TTileManager::HasSingleton())
        TilePool().Failures()->NoteOnlineMode(Online);
    if (!Online)
        return;
    for (const auto &layer : Layers)
        if (auto *tiles = dynamic_cast<TMapTileLayer *>(layer.get()))
            tiles->RetryFailedTiles();
    update();
}

void TKxDisplayMaps::ClearMemoryCache()
{
    for (const auto &layer : Layers)
        if (auto *tiles = dynamic_cast<TMapTileLayer *>(layer.get()))
            tiles->DropTilesAwayFromZoom(FCurrZoomInt);
}

void TKxDisplayMaps::PaintMap(QPainter &painter, bool ToScreen)
{
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    ClickZonesCount = 0;
    ++FPaintCount;

    ViewportLatLon.Top = CurrLat + h * CurrLatPerPx / 2;
    ViewportLatLon.Bottom = CurrLat - h * CurrLatPerPx / 2;
    ViewportLatLon.Left = CurrLon - w * CurrLonPerPX / 2;
    ViewportLatLon.Right = CurrLon + w * CurrLonPerPX / 2;
    ViewportWidth = ViewportLatLon.Right - ViewportLatLon.Left;
    ViewportHeight = ViewportLatLon.Bottom - ViewportLatLon.Top;

    PaintTiles(painter);
    TrimTileMemory();
    PaintVectorLayers(painter, ToScreen);

    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(SolidPen(0xFF808080, 2));
    painter.drawRect(QRectF(QPointF(1, 1), QPointF(w - 1, h - 1)));

    if (ToScreen) {
        PaintScreenMarks(painter);
        PaintProfileMark(painter);
    } else {
        painter.setOpacity(1.0);
        painter.setPen(QColor::fromRgba(0xFF000000));
        painter.drawText(QRectF(QPointF(6, 6), QPointF(w - 6, h - 6)), Qt::AlignRight | Qt::AlignBottom,
                         MapAttribution);
    }

    if (MoveType == TMapMoveType::mmtAreaSelect) {
        painter.setOpacity(0.5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(SolidPen(0xFFFF0000, 2));
        painter.drawRect(QRectF(QPointF(SelectedAreaPx.Left, SelectedAreaPx.Top),
                                QPointF(SelectedAreaPx.Right, SelectedAreaPx.Bottom)));
        painter.setOpacity(1.0);
    }
}

void TKxDisplayMaps::TrimTileMemory()
{
    struct Candidate {
        TMapTileLayer *layer;
        const TMapTile *tile;
    };
    std::int64_t held = 0;
    std::vector<Candidate> candidates;
    for (const auto &layer : Layers)
        if (auto *tiles = dynamic_cast<TMapTileLayer *>(layer.get()))
            for (const auto &[key, tile] : tiles->TileIndex)
                if (tile->Loaded != TMapTileLoadedState::mtlsNotLoaded) {
                    held += tile->ImageBytes();
                    if (tile->LastPaint != FPaintCount) // never what this paint drew
                        candidates.push_back({tiles, tile.get()});
                }
    if (held <= TileMemoryBudget)
        return;
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate &a, const Candidate &b) { return a.tile->LastPaint < b.tile->LastPaint; });
    for (const Candidate &c : candidates) {
        if (held <= TileMemoryBudget)
            break;
        held -= c.tile->ImageBytes();
        c.layer->DropTile(TMapTileRecord{c.tile->X, c.tile->Y, c.tile->Z});
    }
}

// Positions are counted in 64 bits: the centre tile may be the last column or row a
// 32-bit number names (a centre at a pole, or a high zoom), and the walk goes beyond it.
void TKxDisplayMaps::PaintTiles(QPainter &painter)
{
    const std::int64_t w = width();
    const std::int64_t h = height();
    const std::int64_t ox = RoundEven(w / 2.0 - CenterTileOffsetX);
    const std::int64_t oy = RoundEven(h / 2.0 - CenterTileOffsetY);
    // Wherever the map has a tile under the centre, the centre lies in it or at most a
    // tile from it, and the walk reaches about half a control beyond the right and bottom
    // edges. Beyond the poles the centre can lie any distance from the tile that stands
    // for it: then no tile further than that from the control is walked.
    const std::int64_t reachRight = w + (w + 1) / 2 + 2 * TileSize;
    const std::int64_t reachBottom = h + (h + 1) / 2 + 2 * TileSize;
    const int zoom = RoundEven(CurrZoom);
    painter.setPen(SolidPen(0xFFC0C0C0, 1));   // placeholder frames
    painter.setBrush(QColor::fromRgba(0xFF000000)); // placeholder texts

    std::vector<TMapTileLayer *> tileLayers;
    for (const auto &layer : Layers)
        if (auto *tiles = dynamic_cast<TMapTileLayer *>(layer.get()); tiles && tiles->Visible)
            tileLayers.push_back(tiles);

    int counter = 0;
    const std::int64_t cx = CurrTileX, cy = CurrTileY;
    auto visit = [&](std::int64_t x, std::int64_t y) {
        const std::int64_t dx = (x - cx) * TileSize;
        const std::int64_t dy = (y - cy) * TileSize;
        // The right and bottom tests compare without the origin: tiles up to ox / oy pixels
        // beyond those edges are painted and requested too.
        if (!(dx + ox + TileSize >= 0 && dy + oy + TileSize >= 0 && dx <= w && dy <= h && dx + ox <= reachRight
              && dy + oy <= reachBottom))
            return false;
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
            return true; // in view, but no tile has that number
        ++counter;
        const QRectF rect(static_cast<qreal>(dx + ox), static_cast<qreal>(dy + oy), TileSize, TileSize);
        for (TMapTileLayer *layer : tileLayers)
            layer->PaintTile(painter, rect, static_cast<int>(x), static_cast<int>(y), zoom, counter);
        return true;
    };

    visit(cx, cy);
    for (std::int64_t r = 1;; ++r) {
        bool any = false;
        for (std::int64_t y = cy + r - 1; y >= cy - r; --y) // up the east column
            any |= visit(cx + r, y);
        for (std::int64_t x = cx + r - 1; x >= cx - r; --x) // west along the north row
            any |= visit(x, cy - r);
        for (std::int64_t y = cy - r + 1; y <= cy + r; ++y) // down the west column
            any |= visit(cx - r, y);
        for (std::int64_t x = cx - r + 1; x <= cx + r; ++x) // east along the south row
            any |= visit(x, cy + r);
        if (!any)
            break;
    }    for (const auto &layer : Layers)
        if (auto *tiles = dynamic_cast<TMapTileLayer *>(layer.get()))
            tiles->AfterPaint(FPaintCount);
}

void TKxDisplayMaps::PaintScreenMarks(QPainter &painter)
{
    const float w = static_cast<float>(width());
    painter.setPen(SolidPen(0xFF008000, 2));
    painter.setOpacity(0.7);
    // Lines below the control, or reaching further left than its edge, show no more of
    // themselves: however high the zoom, the ruler costs at most a line per 4 pixels.
    const std::int64_t zoom = FCurrZoomInt;
    for (std::int64_t k = zoom; k >= 1; --k) {
        const double y = 8.0 + 4.0 * static_cast<double>(zoom - k);
        if (y > height() + 2)
            break;
        const double left = std::max(w - static_cast<double>(k) * static_cast<double>(k) / 25.0 - 8.0, -2.0);
        painter.drawLine(QPointF(left, y), QPointF(w - 8.0f, y));
    }
    if (ShowCrosshair) {
        const int cx = RoundEven(width() / 2.0);
        const int cy = RoundEven(height() / 2.0);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                painter.drawLine(QPointF(cx + 16 * sx, cy + 10 * sy), QPointF(cx + 16 * sx, cy + 16 * sy));
                painter.drawLine(QPointF(cx + 10 * sx, cy + 16 * sy), QPointF(cx + 14 * sx, cy + 16 * sy));
            }
    }
    painter.setOpacity(1.0);
}

void TKxDisplayMaps::SetProfileMark(std::optional<TPointF> Place)
{
    if (Place == FProfileMark)
        return;
    FProfileMark = Place;
    update();
}

// A ring, white around red, readable over any map and any track colour.
void TKxDisplayMaps::PaintProfileMark(QPainter &painter)
{
    if (!FProfileMark)
        return;
    const TViewTransform view = ViewTransform();
    const QPointF at(view.LonToPxExact(FProfileMark->X), view.LatToPxExact(FProfileMark->Y));
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(SolidPen(0xFFFFFFFF, 5));
    painter.drawEllipse(at, 7, 7);
    painter.setPen(SolidPen(0xFFE00000, 3));
    painter.drawEllipse(at, 7, 7);
    painter.restore();
}

bool TKxDisplayMaps::SaveScreenShotToFile(const QString &FileName)
{
    QImage picture(width(), height(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        PaintMap(painter, false);
    }
    return picture.save(FileName);
}

// The back buffer has the screen's own pixels: on a scaled screen tiles are scaled once,
// smoothly, straight to them, and tracks are drawn as sharp as the screen shows them.
void TKxDisplayMaps::paintEvent(QPaintEvent *)
{
    QPainter screen(this);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = DevicePixels(size(), ratio);
    if (FBackBuffer.size() != pixels || FBackBuffer.devicePixelRatio() != ratio) {
        FBackBuffer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        FBackBuffer.setDevicePixelRatio(ratio);
    }
    {
        FBackBuffer.fill(palette().window().color()); // every pixel, the part one at the edge too
        QPainter painter(&FBackBuffer);
        PaintMap(painter, true);
    }
    screen.drawImage(0, 0, FBackBuffer);
}

void TKxDisplayMaps::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void TKxDisplayMaps::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TKxDisplayMaps::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
