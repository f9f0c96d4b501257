#pragma once

#include "GeoTypes.h"
#include "MapLayers.h"
#include "MapRecords.h"
#include "TrackRasterizer.h"
#include "VectorLayerHost.h"
#include "ViewTransform.h"
#include "history/EditHistory.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QPainter;
class QTimer;
class QVariantAnimation;
class TKxFormatElevation;
class TMapVectorLayer;

// The map control: owns the layers, holds the view (centre, zoom, scale), paints the tiles
// around the centre, the vector layers above them and its own marks, and turns pointer and
// key input into movement and editing.
class TKxDisplayMaps : public QWidget, public TVectorLayerHost {
    Q_OBJECT
public:
    static constexpr int MaxClickZones = 1000;

    explicit TKxDisplayMaps(QWidget *Owner = nullptr);
    ~TKxDisplayMaps() override;

    // --- view ---
    void SetZoomRange(int MinZoom, int MaxZoom);
    void SetCenter(float Lon, float Lat, float Zoom);
    void ZoomIn();
    void ZoomOut();
    // Centres the rectangle in the part of the control nothing covers, at the largest zoom
    // that shows it whole there; one too large for any zoom of the range is shown at the
    // smallest, centred.
    void ZoomToExtents(const TRectF &Extents) override;
    // A widget that may lie over the control's left part (the window's left panel): while
    // it is shown, what the view fits in ends at its right edge. Not owned.
    void SetLeftCover(QWidget *Cover) { FLeftCover = Cover; }
    // Pixels at the control's left edge that the cover hides now.
    int CoveredLeft() const;
    int CurrZoomInt() const { return FCurrZoomInt; }
    void SetCurrZoomInt(int Value);

    // The linear degrees-to-pixels mapping of the last paint.
    TViewTransform ViewTransform() const;

    // --- painting ---
    // Paints the map with `painter`; a picture (ToScreen false) gets the attribution
    // instead of the zoom ruler and crosshair.
    virtual void PaintMap(QPainter &painter, bool ToScreen);
    // PNG or JPEG by the file name's extension; false when the picture cannot be written.
    bool SaveScreenShotToFile(const QString &FileName);
    void AddClickZone(const TRectF &Zone, TMapPointRecord *Marker);
    void ClearMemoryCache();
    // The main window's online switch: back online, tiles that failed are asked again.
    void OnlineModeChanged(bool Online);
    // Shared by the vector layers: its scratch is the size of the picture.
    TTrackRasterizer &TrackRasterizer() { return FTrackRasterizer; }
    // Number of paints so far; tiles remember the paint that last drew them.
    std::uint64_t PaintCount() const { return FPaintCount; }
    // How often the screen's picture of the vector layers was painted anew; a repaint that
    // changes nothing they show reuses the picture.
    std::uint64_t VectorPictureBuilds() const { return FVectorPictureBuilds; }
    // How often the picture was moved with the view instead, only what the move uncovered
    // painted anew.
    std::uint64_t VectorPictureShifts() const { return FVectorPictureShifts; }
    std::uint64_t VectorPictureScales() const { return FVectorPictureScales; }
    // The part of the view a paint of the vector layers draws: the whole control, or a
    // strip that a pan uncovered, from (0, 0) in the coordinates the part is painted in.
    // Layers place their points with PaintTransform and may leave out what lies wholly
    // outside the area.
    TViewTransform PaintTransform() const;
    QSizeF PaintAreaSize() const;

    TKxDisplayMapsOptions Options() const { return FDisplayMapsOptions; }
    void SetOptions(TKxDisplayMapsOptions Value);
    TMapLayer *ActiveLayout() const { return FActiveLayout; }
    void SetActiveLayout(TMapLayer *Value) { FActiveLayout = Value; }

    void ForgetPoints() override;
    void RepaintLayers() override { update(); }
    void LayerContentChanged() override;
    TKxFormatElevation *ElevationGrid() override { return Elevation.get(); }

    // --- selection and editing, over every visible vector layer ---
    void DrawMode(bool Enable);
    void ClearSelection();
    void SelectAllMarkers();
    void DeleteSelectedMarkers();
    void SelectMarkersInArea(const TRectF &Rect, bool Unselect);
    void SelectedMovePoints(double DiffLon, double DiffLat);

    // --- kinetic move: two animations of 0.3 s ---
    void KineticMoveTo(float LonFrom, float LatFrom, float LonTo, float LatTo);
    // A mark on the screen's map at a place another control points at (the profile chart's
    // point under the pointer); none removes it. Never part of a screenshot.
    void SetProfileMark(std::optional<TPointF> Place);
    std::optional<TPointF> ProfileMark() const { return FProfileMark; }

signals:
    // The layer's records, selection or saved state changed: sent once the event that
    // changed them is handled, once per layer however many changes it made meanwhile. The
    // pointer is for the receiver's call only.
    void VectorLayerContentChanged(TMapVectorLayer *Layer);

public:
    // Shown by a right click without movement; not owned.
    QMenu *ContextMenu = nullptr;

    QString MapAttribution;
    TMapLayers Layers{this};
    // The user's edits of the vector layers, to undo and redo.
    TEditHistory History{Layers};
    TMapVectorLayer *DefaultVectorLayer = nullptr;
    bool ContextMenuActive = false;
    QString CacheFolder;
    std::int32_t CacheRefreshAfterDays = 0;
    std::int32_t CacheDeleteAfterDays = 0;
    float TileOpacity = 1.0f;
    std::unique_ptr<TKxFormatElevation> Elevation;

    TRectF ViewportLatLon;
    // The last rectangle dragged with Shift (the map zoomed to it): commands that work on
    // an area may take it instead of the view.
    std::optional<TRectF> ZoomedArea;
    float ViewportWidth = 0;
    float ViewportHeight = 0;
    TPointF MouseLatLon;
    TPointF MouseMoveLatLon;
    std::int32_t CurrTileX = 0;
    std::int32_t CurrTileY = 0;
    float CurrLat = 0;
    float CurrLon = 0;
    float CurrZoom = 0;
    float CurrLatPerPx = 0;
    float CurrLonPerPX = 0;
    std::int32_t CenterTileOffsetX = 0;
    std::int32_t CenterTileOffsetY = 0;
    std::int32_t ZoomMin = 0;
    std::int32_t ZoomMax = 0;

    std::array<TMapClickZone, MaxClickZones> ClickZones{};
    int ClickZonesCount = 0;
    TMapPointRecord *HoverMarker = nullptr; // the point under the pointer, or none
    TMapMoveType MoveType = TMapMoveType::mmtMap;

    bool EnableHQTiles = false;
    // Host of the map project's tile server: its JPEG templates become PNG with EnableHQTiles.
    QString HQTilesHost;
    bool ShowCrosshair = true;
    bool EnableKineticMove = false;

    // Decoded tile images kept in memory; beyond it the least recently painted tiles go.
    std::int64_t TileMemoryBudget = std::int64_t{256} * 1024 * 1024;

    std::int32_t StatsCacheCount = 0;
    std::int64_t StatsCacheSize = 0;

    QImage DefaultMarker; // drawn for every marker when not null
    std::int32_t DefaultMarkerOffX = 0;
    std::int32_t DefaultMarkerOffY = 0;

    TOnMapCenterChanged OnMapCenterChanged;
    TOnMapMouseMove OnMapMouseMove;
    TOnMapChangeNodeProperties OnMapChangeNodeProperties;
    // A tile layer asked a tile server: Answered is false when the server could not be
    // reached at all. On the main thread.
    std::function<void(const QString &Url, bool Answered)> OnTileServerContact;

    TRectF SelectedAreaPx;
    TRectF SelectedAreaLonLat;

    // Pointer press state.
    Qt::MouseButtons ButtonPressed;
    Qt::KeyboardModifiers ModifiersPressed;
    float TmpMouseX = 0;
    float TmpMouseY = 0;
    std::chrono::steady_clock::time_point TmpMouseTime;
    float TmpMouseLon = 0; // the centre at the press; 0 disarms dragging the map
    float TmpMouseLat = 0;
    float TmpMarkerLon = 0;
    float TmpMarkerLat = 0;
    bool MouseUpIgnore = false;

    QVariantAnimation *KineticMoveLat = nullptr; // owned as children
    QVariantAnimation *KineticMoveLon = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void PaintTiles(QPainter &painter);
    void TrimTileMemory();
    void CreateKineticAnimations();
    void ContextMenuClosed();
    void KineticMoveProcess(QVariantAnimation *Sender);
    void UpdateMouseMoveLatLon(QPointF position);
    TMapPointRecord *ZoneAt(QPointF position) const;
    template <typename Fn>
    void ForEachVisibleVectorLayer(Fn &&fn);
    void PaintVectorLayers(QPainter &painter, bool ToScreen);
    void PaintVectorLayersNow(QPainter &painter);
    void PaintVectorPicture(QPainter &painter);
    void RebuildVectorPicture(QPainter &painter);
    bool ShiftVectorPicture(QPainter &painter);
    bool ScaleVectorPicture();
    void PaintInFullOnceResting();
    void RepaintVectorPicturePart(const QRect &Part, const QFont &Font);
    void MakeVectorPictureKey(const QPainter &painter);
    void PaintScreenMarks(QPainter &painter);
    void PaintProfileMark(QPainter &painter);

    // Everything the painting of one vector layer reads besides its records, whose changes
    // the version counts (the counts catch additions made without MarkChanged).
    struct TVectorLayerKey {
        TMapVectorLayer *Layer = nullptr;
        std::uint64_t Serial = 0;
        std::uint64_t Version = 0;
        std::size_t Vectors = 0;
        std::size_t Markers = 0;
        bool EditableTrack = false;
        bool OSMStyle = false;
        TMapTrackColor TrackColor = TMapTrackColor::mtcAuto;
        QRgb FixedTrackColor = 0;
        QRgb HandleColour = 0;
        QRgb SelectedHandleColour = 0;
        friend bool operator==(const TVectorLayerKey &, const TVectorLayerKey &) = default;
    };
    // What the picture of the vector layers was painted from: while it stays equal, the
    // picture and the click zones it left are what painting the layers again would give.
    // While only the place differs, the picture can move with the view.
    struct TVectorPicturePlace {
        TRectF Viewport;
        float Lon = 0, Lat = 0;
        friend bool operator==(const TVectorPicturePlace &, const TVectorPicturePlace &) = default;
    };
    struct TVectorPictureLook {
        QSize Size;
        qreal PixelRatio = 1;
        float Zoom = 0, LonPerPx = 0, LatPerPx = 0;
        int FirstClickZone = 0;
        qint64 MarkerPicture = 0;
        std::int32_t MarkerOffX = 0, MarkerOffY = 0;
        QFont Font;
        std::vector<TVectorLayerKey> Layers; // the visible vector layers, in painting order
        friend bool operator==(const TVectorPictureLook &, const TVectorPictureLook &) = default;
    };
    struct TVectorPictureKey {
        TVectorPicturePlace Place;
        TVectorPictureLook Look;
        friend bool operator==(const TVectorPictureKey &, const TVectorPictureKey &) = default;
    };

    std::int32_t FCurrZoomInt = 0;
    std::uint64_t FPaintCount = 0;
    TTrackRasterizer FTrackRasterizer;
    QImage FBackBuffer; // the screen is painted here first, so tracks can be drawn into it directly
    // Most repaints (a tile arriving, the pointer moving) change no vector layer and not the
    // view: the layers' picture is then laid over the tiles as it is.
    QImage FVectorPicture;
    QImage FSparePicture; // what a wheel step in scales the picture into, kept for the next step
    TVectorPictureKey FVectorPictureKey;
    TVectorPictureKey FNextVectorPictureKey; // built on every screen paint; kept to reuse its storage
    std::vector<TMapClickZone> FVectorPictureZones;
    std::uint64_t FVectorPictureBuilds = 0;
    std::uint64_t FVectorPictureShifts = 0;
    TRectF FPictureOrigin;   // the viewport the picture was last painted in full for
    QPoint FPictureMoved;    // by how much it was moved since, in coordinates of the view
    bool FPictureExact = true;
    // A wheel step waits for the next paint, which shows the picture scaled; since then the
    // picture is a scaled one until it is painted in full.
    bool FZoomStepPending = false;
    bool FPictureScaled = false;
    std::uint64_t FVectorPictureScales = 0;
    std::vector<QRectF> FCrossingMarkerAreas; // scratch of a move
    QTimer *FPictureSettle = nullptr; // a child, made on the first rounded move
    // While a part of the picture is painted: its place in the view and its size.
    bool FPaintingPart = false;
    QPoint FPartOrigin;
    QSizeF FPartSize;
    TKxDisplayMapsOptions FDisplayMapsOptions;
    TMapLayer *FActiveLayout = nullptr;
    bool FLayerChangesPosted = false;
    void PassOnLayerChanges();
    QPointer<QWidget> FLeftCover;
    std::optional<TPointF> FProfileMark;
};
