#pragma once

#include "GeoTypes.h"
#include "MapLayer.h"
#include "MapRecords.h"
#include "TrackChunks.h"
#include "TrackLevels.h"
#include "TrackPolyline.h"
#include "VectorLayerHost.h"
#include "VectorFileReader.h"
#include "VectorFileWriter.h"
#include "VectorSink.h"
#include "ViewTransform.h"

#include <QColor>
#include <QPolygonF>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

// Markers and tracks drawn above the tiles. Track points form one list in drawing order; a
// track ends at a point with EndOfTrack set, and the next point starts a new track.
//
// Every operation that frees points first tells the map control to forget its references
// to painted points (hover, click zones), so the control never follows a freed point.
//
// The control repaints the vector layers from a picture of them while nothing they show
// has changed; it learns of changes to the records from ContentVersion. Every method here
// that changes markers, points, their selection or names counts a change; code that
// changes the public records (MapVectors, MapMarkers and their fields) directly must call
// MarkChanged() itself, or the map keeps showing the old picture. The style fields below
// are compared by the control and need no call.
class TMapVectorLayer : public TMapLayer, public TVectorSink {
public:
    TMapVectorLayer(TKxDisplayMaps *DisplayMapsOwner, const QString &Name);
    ~TMapVectorLayer() override;

    // Grows with every change of the records. The layer's Serial tells it from a later one
    // made at the same address, whose versions start over.
    //
    // The first change after the map last passed on the layer's changes also tells the map
    // (TVectorLayerHost::LayerContentChanged), which passes them on once the current event
    // is handled: whatever shows the layer's counts, profile or saved state follows edits
    // at the cost of one test per change, not a call per point a reader adds.
    std::uint64_t ContentVersion() const { return FContentVersion; }
    void MarkChanged()
    {
        ++FContentVersion;
        if (!FChangeNoticed)
            NoticeChange();
    }
    // For the map that passes the changes on: whether the layer changed since it last asked.
    bool TakeChangeNotice() const { return std::exchange(FChangeNoticed, false); }

    // Whether the user's work in the layer changed since it was loaded or saved: markers
    // added, moved, renamed or deleted, tracks drawn, split or edited. Selecting does not
    // count. Code that edits the public records directly calls MarkEdited (it also marks
    // the change for painting).
    bool Modified() const { return FWorkState != FSavedWorkState; }
    void MarkEdited()
    {
        ++FEditVersion;
        FWorkState = FEditVersion;
        MarkChanged();
    }
    // Grows with every edit of the records, not with selection: what follows the points
    // themselves (a profile) is computed anew only when this changed.
    std::uint64_t EditVersion() const { return FEditVersion; }
    void MarkSaved() const
    {
        FSavedWorkState = FWorkState;
        if (!FChangeNoticed)
            NoticeChange();
    }
    // Names the state of the user's work the records hold. An undo puts back the state its
    // step started from, so undoing back to the saved state leaves nothing unsaved.
    std::uint64_t WorkState() const { return FWorkState; }
    void RestoreWorkState(std::uint64_t State)
    {
        FWorkState = State;
        if (!FChangeNoticed)
            NoticeChange();
    }
    // Grows whenever a marker of the layer is freed: a marker found again after a dialog is
    // trusted only while this stayed (TMarkerRef).
    std::uint64_t MarkerRemovals() const { return FMarkerRemovals; }

    // The file the layer was read from or last saved to; empty for a layer made here.
    QString FileName;

    // New points take their elevation from the control's elevation grid; both return the
    // new point's index.
    int AddMarker(float Lon, float Lat);
    int AddVector(float Lon, float Lat, bool EndPoint);
    // Index may be 0 .. marker count; throws std::out_of_range otherwise.
    int InsertMarker(int Index, float Lon, float Lat);
    // Moves the marker and resets its name, elevation and selection; Time stays.
    // Throws std::out_of_range for an index that names no marker.
    int UpdateMarker(int Index, float Lon, float Lat);
    void ClearMarkers() override;
    void ClearVectors() override;
    void VectorsEndPreviousTrack() override;

    // What the file readers use.
    TMapMarkerRecord &NewMarker(float Lon, float Lat) override;
    TMapVectorRecord &NewVector(float Lon, float Lat, bool EndPoint) override;
    void ReserveVectors(std::size_t Count) override;
    void SetOSMStyle(bool Value) override
    {
        OSMStyle = Value;
        MarkChanged();
    }
    void SetElevationProfile(bool Value) override { ElevationProfile = Value; }
    void SetDistanceKm(float Value) override { DistanceKm = Value; }
    const std::vector<std::unique_ptr<TMapMarkerRecord>> &Markers() const override { return MapMarkers; }
    const std::vector<std::unique_ptr<TMapVectorRecord>> &Vectors() const override { return MapVectors; }
    TVectorContent TakeContent() override;
    void RestoreContent(TVectorContent Content) override;
    // Ends a track just before Vector with a copy of it; a point of another layer, or one
    // that already ends its track, changes nothing.
    void TrackSplit(TMapVectorRecord *Vector);
    TRectF GetExtents() const override;
    bool HasElevationData() const;
    // The length of the layer's tracks: nothing across a track's end, nor from a point at
    // longitude or latitude 0, which stands for "no point". Counts every point, so it costs
    // a pass over the track.
    double TrackDistanceKm() const;

    // Tracks by their index in the layer (0 for the first, counting the tracks EndOfTrack
    // ends). A hidden track is not drawn, takes no part in selection nor in the profile,
    // and is saved as any other; hiding changes no user work, only what the map shows
    // (ContentVersion and TrackVisibilityVersion grow). Indexes beyond the last track are
    // ignored.
    std::size_t TrackCount() const;
    bool TrackVisible(std::size_t Track) const;
    void SetTrackVisible(std::size_t Track, bool Visible);
    TRectF TrackExtents(std::size_t Track) const;
    // False for a layer that never hid a track: painting it costs nothing more.
    bool HasHiddenTracks() const { return FHasHiddenTracks; }
    std::uint64_t TrackVisibilityVersion() const { return FTrackVisibilityVersion; }
    // Memory of the simplified copies a long layer is painted from when zoomed out.
    std::size_t SimplifiedCopyBytes() const { return FLevels.Bytes(); }

    // Selection operations of the map control. Markers always take part; track points only
    // while EditableTrack is set.
    void ClearSelection();
    void SelectAllMarkers();
    // Area is a geographic rectangle in any corner order; a point counts when
    // west <= lon < east and south <= lat < north.
    void SelectInArea(const TRectF &Area, bool Select);
    void MoveSelected(double DiffLon, double DiffLat);
    // Deletes the selected markers and, when the track is editable, the selected track points.
    void DeleteSelected();

    void Paint(QPainter &painter);

    // Painting in steps, for the map control to get the tracks of all its layers ready on
    // two threads at once and to draw all their lines in one pass. TrackJobs says whether
    // the layer's tracks can be prepared apart from painting for this painter and, if so,
    // readies the layer for the jobs it returns (1 or 2, each point range a job). Jobs of
    // different layers, or different jobs of one layer, may run at the same time; nothing
    // may change the layer meanwhile. PaintPrepared then paints the layer, its lines queued
    // in the control's rasterizer, which the caller flushes before it paints anything else.
    int TrackJobs(QPainter &painter);
    void RunTrackJob(int Job);
    void PaintPrepared(QPainter &painter);
    // Once the rasterizer drew the queued lines: a layer of very many tracks gives back
    // their prepared pieces, which would otherwise keep about as much memory as its points.
    void PreparedLinesDrawn();

    // Adds the click zones a paint of the whole view would leave, without painting: for a
    // picture that was moved with the view instead of painted anew.
    void AddClickZones();
    // For a picture moved with the view: how far a track point's handle reaches from its
    // point (0 without handles), and the areas of markers that came into the view or left
    // it since FormerView, in coordinates of the view.
    qreal HandleReach() const;
    void AddCrossingMarkerAreas(const TRectF &FormerView, std::vector<QRectF> &Areas) const;

    // Fills the layer from a file by the reader its extension selects and shows the result
    // on the map when the reader asks for it; throws EKxError, and then the layer holds
    // what ReadVectorFile says. Returns what the user should hear of the file besides.
    // Saving writes GPX unless told another format.
    TVectorFileRead LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName, TVectorSaveFormat Format = TVectorSaveFormat::Gpx) const;

    bool EditableTrack = false;
    bool ElevationProfile = true;
    // Built by the constexpr constructor: the layer's data code needs no GUI library.
    QColor EditableTrackBrush = QColor(0x00, 0x00, 0x80);
    QColor EditableTrackBrushSelected = QColor(0x00, 0x00, 0x00);
    TOnMapLayerMarkerPosChanged OnMapLayerMarkerPosChanged;
    std::vector<std::unique_ptr<TMapVectorRecord>> MapVectors;
    std::vector<std::unique_ptr<TMapMarkerRecord>> MapMarkers;
    bool OSMStyle = false;
    float DistanceKm = 0;
    TMapTrackColor TrackColor = TMapTrackColor::mtcAuto;
    QRgb FixedTrackColor = 0;

private:
    // The edit history takes records out and puts them back itself.
    friend class TLayerRecords;

    std::uint64_t FContentVersion = 0;
    std::uint64_t FEditVersion = 0;
    std::uint64_t FWorkState = 0; // the edit version whose work the records hold
    mutable std::uint64_t FSavedWorkState = 0; // saving a layer does not change it
    std::uint64_t FMarkerRemovals = 0;
    mutable bool FChangeNoticed = false;
    bool FHasHiddenTracks = false;
    std::uint64_t FTrackVisibilityVersion = 0;
    // The first point of each track, made again when the records were edited.
    mutable std::vector<std::size_t> FTrackStarts;
    mutable std::uint64_t FTrackStartsEdits = ~std::uint64_t{0};
    mutable std::size_t FTrackStartsPoints = 0;
    const std::vector<std::size_t> &TrackStarts() const;
    // The points [first, end) of a track; empty for an index beyond the last track.
    std::pair<std::size_t, std::size_t> TrackRange(std::size_t Track) const;
    void FindHiddenTracks();
    void NoticeChange() const;
    void MarkersRemoved() { ++FMarkerRemovals; }

    // The map that shows the layer, seen only as what the layer's data code needs of it.
    TVectorLayerHost *Host() const;
    float ElevationAt(float Lon, float Lat) const;
    bool TakesPartInSelection(const TMapPointRecord &Point) const;
    void ForgetPaintedPoints() const;
    void DeleteSelectedVectors();

    QColor TrackColorOf(int TrackIndex) const;
    void PaintTracks(QPainter &painter, const TViewTransform &View);
    static TRectF HandleZone(float X, float Y);
    TRectF MarkerZone(float X, float Y, float &LabelOffset) const;
    bool InPaintArea(const TRectF &Zone, float Margin) const;
    void PaintHandle(QPainter &painter, TMapVectorRecord &Point, float X, float Y);
    void PaintMarkers(QPainter &painter, const TViewTransform &View);
    void PaintLabel(QPainter &painter, const QString &Name, float X, float Y, float Offset);
    bool InsideView(const TPointF &LonLat) const;

    // Reused by every paint: it grows to the longest track once, and later paints of the
    // same data allocate nothing for their polylines.
    // One track's reduced polyline, or the part of it that one half of the points holds.
    struct TTrackPiece {
        int Track = 0;
        bool Ends = false; // ended by its last point, not by the end of the half
        QPolygonF Points;
    };
    static constexpr std::size_t ParallelPreparationPoints = 200000;
    qreal TrackWidth() const { return OSMStyle ? 1 : 8; }
    // In pixels of a picture with Scale of them per painter coordinate.
    QRectF TrackVisibleArea(qreal Scale) const;
    // Points of the view scaled by Scale: the pieces are in the picture's pixels.
    // Level: the simplified copy whose points Begin .. End - 1 are painted, or null for the
    // records themselves.
    void PrepareTracks(const TViewTransform &View, qreal Scale, const QRectF &Visible, const TTrackLevels::TLevel *Level,
                       std::size_t Begin, std::size_t End, TTrackPolyline &Line, std::vector<TTrackPiece> &Pieces) const;
    void QueuePreparedTracks();

    TTrackChunks FChunks; // made before the jobs start, read by them
    TTrackLevels FLevels; // likewise
    TTrackPolyline FPolyline;
    TTrackPolyline FPolylineSecond;
    std::vector<TTrackPiece> FPieces[2];
    // What TrackJobs fixed for the jobs, which run off the main thread and must not ask
    // the control.
    TViewTransform FJobView;
    qreal FJobScale = 1; // pixels of the picture per painter coordinate
    QRectF FJobVisible;
    const TTrackLevels::TLevel *FJobLevel = nullptr; // the copy the jobs paint, or none
    std::size_t FJobMiddle = 0; // the second job's first point, or the end for a single job
    int FJobCount = 0;
};
