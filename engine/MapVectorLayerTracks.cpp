// A vector layer's tracks one by one: how many, where each lies, and which the user hid.
#include "MapVectorLayer.h"

#include <algorithm>

// The start list is cached and keyed by both the edit version and the point count, so a change to
// either one rebuilds it.
const std::vector<std::size_t> &TMapVectorLayer::TrackStarts() const
{
    if (FTrackStartsEdits == EditVersion() && FTrackStartsPoints == MapVectors.size())
        return FTrackStarts;
    FTrackStartsEdits = EditVersion();
    FTrackStartsPoints = MapVectors.size();
    FTrackStarts.clear();
    // A track starts at point 0 and after each point flagged EndOfTrack. Flags F,T,F,F give starts
    // {0,2}, and a flag on the last point adds no start.
    bool starts = true;
    for (std::size_t i = 0; i < MapVectors.size(); ++i) {
        if (starts)
            FTrackStarts.push_back(i);
        starts = MapVectors[i]->EndOfTrack;
    }
    return FTrackStarts;
}

std::pair<std::size_t, std::size_t> TMapVectorLayer::TrackRange(std::size_t Track) const
{
    const std::vector<std::size_t> &starts = TrackStarts();
    if (Track >= starts.size())
        return {0, 0};
    // The range is half-open, and the last track ends at the point count. An out-of-range Track
    // gives the empty {0,0}.
    return {starts[Track], Track + 1 < starts.size() ? starts[Track + 1] : MapVectors.size()};
}

std::size_t TMapVectorLayer::TrackCount() const { return TrackStarts().size(); }

bool TMapVectorLayer::TrackVisible(std::size_t Track) const
{
    const auto [first, end] = TrackRange(Track);
    // A track's visibility is read from its first point only. Empty or out-of-range tracks count
    // as visible.
    return first == end || !MapVectors[first]->Hidden;
}

void TMapVectorLayer::SetTrackVisible(std::size_t Track, bool Visible)
{
    const auto [first, end] = TrackRange(Track);
    // When nothing would change it returns early, so neither version is bumped.
    if (first == end || MapVectors[first]->Hidden == !Visible)
        return;
    for (std::size_t i = first; i < end; ++i) {
        MapVectors[i]->Hidden = !Visible;
        // What cannot be seen must not be moved or deleted with the selection.
        if (!Visible)
            MapVectors[i]->Selected = false;
    }
    // Showing a track may leave others hidden, so the points are scanned again. Hiding one surely
    // leaves a hidden track.
    if (Visible)
        FindHiddenTracks();
    else
        FHasHiddenTracks = true;
    ++FTrackVisibilityVersion;
    MarkChanged();
}

void TMapVectorLayer::FindHiddenTracks()
{
    FHasHiddenTracks = std::any_of(MapVectors.begin(), MapVectors.end(), [](const auto &p) { return p->Hidden; });
}

TRectF TMapVectorLayer::TrackExtents(std::size_t Track) const
{
    const auto [first, end] = TrackRange(Track);
    TRectF r = NoExtents;
    for (std::size_t i = first; i < end; ++i) {
        const TPointF &p = MapVectors[i]->LonLat;
        // The first point seeds the rectangle. An empty track returns NoExtents, and Top holds the
        // largest Y.
        if (i == first) {
            r = {p.X, p.Y, p.X, p.Y};
            continue;
        }
        r.Left = std::min(r.Left, p.X);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::min(r.Bottom, p.Y);
        r.Top = std::max(r.Top, p.Y);
    }
    return r;
}
