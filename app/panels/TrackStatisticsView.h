#pragma once

#include "TrackStatistics.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TKxDisplayMaps;
class TLayerStatisticsCache;
class TMapVectorLayer;

// The "Statistics" part of the layers panel: the figures of one vector layer and its
// tracks as rows (name; distance, duration, ascent, each with its unit), each with an eye that shows or hides
// the track and a click that zooms the map to it. It only shows what the engine computes
// (TLayerStatisticsCache); values the points give no times or elevations for are "–".
//
// The layer is kept by its serial and found again on the map at every use.
class TTrackStatisticsView : public QWidget {
    Q_OBJECT
public:
    TTrackStatisticsView(TKxDisplayMaps &Map, QWidget *Parent = nullptr);
    ~TTrackStatisticsView() override;

    // The layer to show; none shows nothing.
    void ShowLayer(const TMapVectorLayer *Layer);
    // Passed on by the map after Layer changed: the figures follow when it is the one shown.
    void FollowLayer(const TMapVectorLayer &Layer);
    std::uint64_t LayerSerial() const { return FSerial; }

    // The track rows' commands, as a click on the eye or on the rest of a row does them.
    void ToggleTrack(int Track);
    void ZoomToTrack(int Track);

    // The figures' texts; "–" for an unknown value.
    static QString DistanceText(double Km);
    static QString DurationText(const std::optional<double> &Seconds);
    static QString SpeedText(const std::optional<double> &Kmh);
    static QString MetresText(const std::optional<double> &Metres);
    static QString AscentText(const std::optional<double> &Metres); // "↑494 m"
    static QString TimeText(const std::optional<double> &Days);
    static QString TrackName(int Track); // "Track N", N from 1
    // "Track N" and, on a second line, its distance, duration and ascent.
    static QString TrackRowText(int Track, const TTrackStatistics &Statistics);

    // The rows of the layer's figures, in order: name and value.
    struct TFigureRow {
        QLabel *Name = nullptr;
        QLabel *Value = nullptr;
    };
    std::vector<TFigureRow> Figures;
    QLabel *LblTitle = nullptr;
    QTreeWidget *LsvTracks = nullptr;
    QPixmap ImgVisible;
    QPixmap ImgInvisible;

    enum TTrackColumn { ColEye, ColTrack };

private:
    void Refresh();
    void ShowFigures(const TTrackStatistics *Layer);
    void ShowTracks(const TLayerStatistics &Statistics);
    void UpdateEyes(const TMapVectorLayer &Layer);
    void TrackClicked(QTreeWidgetItem *Item, int Column);
    TMapVectorLayer *Layer() const;

    TKxDisplayMaps &FMap;
    std::unique_ptr<TLayerStatisticsCache> FCache;
    std::uint64_t FSerial = 0;
    std::shared_ptr<const TLayerStatistics> FShown;
};
