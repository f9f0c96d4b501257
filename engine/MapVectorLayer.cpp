/*
 * Holds the data side of a vector layer: adding, inserting, updating, selecting, moving and
 * deleting markers and track points, handing the whole content out and back, and reading and
 * saving files. Edits end in MarkEdited, while selection-only changes end in MarkChanged, so only
 * edits make the layer Modified. Operations that free records first call ForgetPaintedPoints, and
 * for markers also MarkersRemoved, so the map drops its references before the records go. The map
 * is reached only through Host(), which may be null; then elevations are 0 and change notices go
 * nowhere. Track points are one list, and DeleteSelectedVectors and TrackSplit keep each track's
 * EndOfTrack mark in place.
 */
#include "MapVectorLayer.h"

#include "KxFormatGpx.h"
#include "VectorFileReader.h"

#include "KxDisplayMaps.h"
#include "HugePages.h"
#include "KxFormatElevation.h"
#include "MapGeometry.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
// A bad index is a caller error; it must never reach the list as memory corruption.
void CheckIndex(int Index, std::size_t Count, const char *Operation)
{
    // Negative indexes are rejected before the cast; InsertMarker passes count + 1, so with 3
    // markers index 3 passes there but throws in UpdateMarker.
    if (Index < 0 || static_cast<std::size_t>(Index) >= Count)
        throw std::out_of_range(std::string(Operation) + ": marker index " + std::to_string(Index)
                                + " out of range");
}
} // namespace

TMapVectorLayer::TMapVectorLayer(TKxDisplayMaps *DisplayMapsOwner, const QString &Name)
    : TMapLayer(DisplayMapsOwner)
{
    LayerType = TMapLayerType::mltVector;
    this->Name = Name;
}

// The layer list makes the control forget painted points before it frees a layer.
TMapVectorLayer::~TMapVectorLayer() = default;

TVectorLayerHost *TMapVectorLayer::Host() const { return DisplayMaps; }

float TMapVectorLayer::ElevationAt(float Lon, float Lat) const
{
    // Without a host or an elevation grid, every new point gets elevation 0.
    TKxFormatElevation *grid = Host() != nullptr ? Host()->ElevationGrid() : nullptr;
    return grid != nullptr ? grid->GetEleForLatLon(Lon, Lat) : 0;
}

// A layer without a map (a reader's on a worker thread) has nobody to tell: the flag stays
// set, and its changes cost one test each.
void TMapVectorLayer::NoticeChange() const
{
    // The flag is set before the host is told; MarkChanged calls this only while it is clear, so
    // later changes skip the call until TakeChangeNotice clears it.
    FChangeNoticed = true;
    if (Host() != nullptr)
        Host()->LayerContentChanged();
}

void TMapVectorLayer::ForgetPaintedPoints() const
{
    if (Host() != nullptr)
        Host()->ForgetPoints();
}

int TMapVectorLayer::AddMarker(float Lon, float Lat)
{
    auto marker = std::make_unique<TMapMarkerRecord>();
    marker->Layer = this;
    marker->LonLat = {Lon, Lat};
    marker->Ele = ElevationAt(Lon, Lat);
    MapMarkers.push_back(std::move(marker));
    MarkEdited();
    // The new record is last, so its index is size - 1.
    return static_cast<int>(MapMarkers.size()) - 1;
}

int TMapVectorLayer::AddVector(float Lon, float Lat, bool EndPoint)
{
    auto vector = std::make_unique<TMapVectorRecord>();
    vector->Layer = this;
    vector->LonLat = {Lon, Lat};
    vector->Ele = ElevationAt(Lon, Lat);
    vector->EndOfTrack = EndPoint;
    MapVectors.push_back(std::move(vector));
    MarkEdited();
    return static_cast<int>(MapVectors.size()) - 1;
}

int TMapVectorLayer::InsertMarker(int Index, float Lon, float Lat)
{
    CheckIndex(Index, MapMarkers.size() + 1, "InsertMarker"); // Index == count appends
    // Unlike AddMarker, no elevation is looked up for an inserted marker.
    auto marker = std::make_unique<TMapMarkerRecord>();
    marker->Layer = this;
    marker->LonLat = {Lon, Lat};
    MapMarkers.insert(MapMarkers.begin() + Index, std::move(marker));
    MarkEdited();
    return Index;
}

int TMapVectorLayer::UpdateMarker(int Index, float Lon, float Lat)
{
    CheckIndex(Index, MapMarkers.size(), "UpdateMarker");
    TMapMarkerRecord &marker = *MapMarkers[static_cast<std::size_t>(Index)];
    marker.LonLat = {Lon, Lat};
    marker.Layer = this;
    marker.Selected = false;
    // Elevation is reset to 0, not looked up from the grid.
    marker.Ele = 0;
    marker.Name.clear();
    MarkEdited();
    return Index;
}

void TMapVectorLayer::ClearMarkers()
{
    // The map forgets the painted points and the removal count grows before the records are freed,
    // so neither the control nor a TMarkerRef follows a freed marker.
    ForgetPaintedPoints();
    MarkersRemoved();
    MapMarkers.clear();
    MarkEdited();
}

void TMapVectorLayer::ClearVectors()
{
    ForgetPaintedPoints();
    MapVectors.clear();
    // With no points left, no track can be hidden.
    FHasHiddenTracks = false;
    MarkEdited();
}

void TMapVectorLayer::VectorsEndPreviousTrack()
{
    // With no points there is nothing to end, and no edit is counted.
    if (MapVectors.empty())
        return;
    MapVectors.back()->EndOfTrack = true;
    MarkEdited();
}

void TMapVectorLayer::TrackSplit(TMapVectorRecord *Vector)
{
    // A point that already ends its track would only gain a one-point track if split.
    if (Vector == nullptr || Vector->EndOfTrack)
        return;
    // The pointer is searched in this layer's list, so a point of another layer is not found and
    // nothing changes.
    const auto at = std::find_if(MapVectors.begin(), MapVectors.end(),
                                 [Vector](const auto &p) { return p.get() == Vector; });
    if (at == MapVectors.end())
        return;
    auto end = std::make_unique<TMapVectorRecord>();
    end->Layer = Vector->Layer;
    end->LonLat = Vector->LonLat;
    end->Ele = Vector->Ele;
    end->Time = Vector->Time;
    end->EndOfTrack = true;
    end->Hidden = Vector->Hidden;
    // The copy goes before Vector: A B C(end) split at B becomes A B'(end) B C(end), so both
    // tracks meet at the same position.
    MapVectors.insert(at, std::move(end));
    MarkEdited();
    if (Host() != nullptr)
        Host()->RepaintLayers();
}

TRectF TMapVectorLayer::GetExtents() const
{
    // Each side takes the first point's value while it still holds NoExtentsValue; a layer without
    // points returns NoExtents unchanged.
    TRectF r = NoExtents;
    auto include = [&r](const TPointF &p) {
        if (p.X < r.Left || r.Left == NoExtentsValue)
            r.Left = p.X;
        if (p.X > r.Right || r.Right == NoExtentsValue)
            r.Right = p.X;
        if (p.Y < r.Bottom || r.Bottom == NoExtentsValue)
            r.Bottom = p.Y;
        if (p.Y > r.Top || r.Top == NoExtentsValue)
            r.Top = p.Y;
    };
    for (const auto &m : MapMarkers)
        include(m->LonLat);
    for (const auto &v : MapVectors)
        include(v->LonLat);
    return r;
}

double TMapVectorLayer::TrackDistanceKm() const
{
    double km = 0;
    TPointF previous;
    for (const auto &point : MapVectors) {
        // Points (10,50), (11,50 end), (20,40) add only the first segment, because the end point
        // leaves previous at TPointF{} and the jump to (20,40) counts nothing.
        if (previous.X != 0 && previous.Y != 0)
            km += GeoDistanceKm(previous.X, previous.Y, point->LonLat.X, point->LonLat.Y);
        previous = point->EndOfTrack ? TPointF{} : point->LonLat;
    }
    return km;
}

// Fewer points make no useful profile.
bool TMapVectorLayer::HasElevationData() const { return MapVectors.size() > 3; }

bool TMapVectorLayer::TakesPartInSelection(const TMapPointRecord &Point) const
{
    if (Point.Typ == TMapPointType::mptMarker)
        return true;
    // Any point not typed as a marker is read as a track record.
    return EditableTrack && !static_cast<const TMapVectorRecord &>(Point).Hidden;
}

// Runs on every press on the map: a layer with nothing selected keeps its painted picture.
void TMapVectorLayer::ClearSelection()
{
    bool changed = false;
    auto clear = [&changed](TMapPointRecord &p) {
        changed |= p.Selected;
        p.Selected = false;
    };
    for (const auto &m : MapMarkers)
        clear(*m);
    if (EditableTrack)
        for (const auto &v : MapVectors)
            clear(*v);
    if (changed)
        MarkChanged();
}

void TMapVectorLayer::SelectAllMarkers()
{
    for (const auto &m : MapMarkers)
        m->Selected = true;
    MarkChanged();
}

void TMapVectorLayer::SelectInArea(const TRectF &Area, bool Select)
{
    // Corners may come in any order: Left 10, Right 5 gives west 5 and east 10.
    const float west = std::min(Area.Left, Area.Right);
    const float east = std::max(Area.Left, Area.Right);
    const float south = std::min(Area.Top, Area.Bottom);
    const float north = std::max(Area.Top, Area.Bottom);
    auto apply = [&](TMapPointRecord &p) {
        const TPointF &q = p.LonLat;
        if (west <= q.X && q.X < east && south <= q.Y && q.Y < north)
            p.Selected = Select;
    };
    for (const auto &m : MapMarkers)
        apply(*m);
    if (EditableTrack)
        for (const auto &v : MapVectors)
            if (!v->Hidden)
                apply(*v);
    // Selecting counts as a change for painting but not as an edit, so Modified stays as it was.
    MarkChanged();
}

// Every visible layer is asked while a point is dragged: only one that moved something
// holds changed work.
void TMapVectorLayer::MoveSelected(double DiffLon, double DiffLat)
{
    bool moved = false;
    auto move = [&](TMapPointRecord &p) {
        // Selected track points stay put unless the track is editable and the point is not hidden.
        if (!p.Selected || !TakesPartInSelection(p))
            return;
        // The offset is added in double and the result narrowed back to float.
        p.LonLat.X = static_cast<float>(p.LonLat.X + DiffLon);
        p.LonLat.Y = static_cast<float>(p.LonLat.Y + DiffLat);
        moved = true;
    };
    for (const auto &m : MapMarkers)
        move(*m);
    for (const auto &v : MapVectors)
        move(*v);
    if (moved)
        MarkEdited();
    else
        MarkChanged();
}

void TMapVectorLayer::DeleteSelected()
{
    auto selected = [](const auto &p) { return p->Selected; };
    const bool markers = std::any_of(MapMarkers.begin(), MapMarkers.end(), selected);
    // Without EditableTrack, selected track points are neither looked at nor deleted.
    const bool vectors = EditableTrack && std::any_of(MapVectors.begin(), MapVectors.end(), selected);
    if (!markers && !vectors)
        return;
    // Only reached when something will be freed, so a press that deletes nothing leaves the
    // control's points alone.
    ForgetPaintedPoints();
    if (markers)
        MarkersRemoved();
    // Erasing with no marker selected removes nothing.
    std::erase_if(MapMarkers, selected);
    if (vectors)
        DeleteSelectedVectors();
    MarkEdited();
}

void TMapVectorLayer::DeleteSelectedVectors()
{
    // A deleted end point hands its end mark to the last surviving point of its track;
    // otherwise that track would run on into the next one.
    TMapVectorRecord *lastKept = nullptr;
    // For A B(end) C D(end) with B selected: A is kept, B passes its end mark to A, and the reset
    // at B stops C from taking anything from A's track; a track deleted whole has no lastKept and
    // passes nothing on.
    for (const auto &p : MapVectors) {
        if (!p->Selected)
            lastKept = p.get();
        else if (p->EndOfTrack && lastKept != nullptr)
            lastKept->EndOfTrack = true;
        if (p->EndOfTrack)
            lastKept = nullptr;
    }
    std::erase_if(MapVectors, [](const auto &p) { return p->Selected; });
}

TMapMarkerRecord &TMapVectorLayer::NewMarker(float Lon, float Lat)
{
    // The reference stays valid while the record is in the list, because the list holds owning
    // pointers and growing it moves only the pointers.
    return *MapMarkers[static_cast<std::size_t>(AddMarker(Lon, Lat))];
}

TMapVectorRecord &TMapVectorLayer::NewVector(float Lon, float Lat, bool EndPoint)
{
    return *MapVectors[static_cast<std::size_t>(AddVector(Lon, Lat, EndPoint))];
}

void TMapVectorLayer::ReserveVectors(std::size_t Count)
{
    // Size 1000, capacity 1024, Count 100: wanted is 1100, so the list reserves max(1100, 2048) =
    // 2048.
    const std::size_t wanted = MapVectors.size() + Count;
    if (wanted <= MapVectors.capacity())
        return;
    // Readers that learn their size block by block call this over and over: growing at
    // least twofold keeps their copies as few as a growing list's.
    MapVectors.reserve(std::max(wanted, 2 * MapVectors.capacity()));
    // The advice covers only the spare slots behind the used ones: spare slot count times the size
    // of one owning pointer.
    AdviseHugePages(MapVectors.data() + MapVectors.size(), (MapVectors.capacity() - MapVectors.size()) * sizeof(MapVectors[0]));
}

TVectorContent TMapVectorLayer::TakeContent()
{
    // The records leave the layer: the map must not keep pointing at them.
    ForgetPaintedPoints();
    MarkersRemoved();
    TVectorContent content;
    content.Markers = std::move(MapMarkers);
    content.Vectors = std::move(MapVectors);
    // A moved-from vector is only valid with unspecified contents, so both lists are emptied
    // explicitly.
    MapMarkers.clear();
    MapVectors.clear();
    FHasHiddenTracks = false;
    content.OSMStyle = OSMStyle;
    content.ElevationProfile = ElevationProfile;
    content.DistanceKm = DistanceKm;
    // The records left the layer, which counts as an edit.
    MarkEdited();
    return content;
}

void TMapVectorLayer::RestoreContent(TVectorContent Content)
{
    ForgetPaintedPoints();
    MarkersRemoved();
    MapMarkers = std::move(Content.Markers);
    MapVectors = std::move(Content.Vectors);
    // The hidden flag is worked out again from the restored points' Hidden fields.
    FindHiddenTracks();
    OSMStyle = Content.OSMStyle;
    ElevationProfile = Content.ElevationProfile;
    DistanceKm = Content.DistanceKm;
    MarkEdited();
}

// What a file brings is no work of the user's: a layer that held none holds none after it,
// whether the file was read or refused.
TVectorFileRead TMapVectorLayer::LoadFromFile(const QString &FileName)
{
    // Readers add points through NewMarker and NewVector, which mark edits; the state taken here
    // lets a layer that was unmodified be marked saved again.
    const bool modified = Modified();
    TVectorFileRead read;
    try {
        read = ReadVectorFile(FileName, *this);
    } catch (...) {
        // A failed read also leaves an unmodified layer unmodified, and the exception still
        // reaches the caller.
        if (!modified)
            MarkSaved();
        throw;
    }
    // FileName changes only after a successful read.
    this->FileName = FileName;
    if (!modified)
        MarkSaved();
    if (read.ZoomToExtents && Host() != nullptr)
        Host()->ZoomToExtents(GetExtents());
    return read;
}

void TMapVectorLayer::SaveToFile(const QString &FileName, TVectorSaveFormat Format) const
{
    SaveVectorFile(*this, FileName, Format);
    // If SaveVectorFile throws, this line is not reached and the layer stays modified.
    MarkSaved();
}
