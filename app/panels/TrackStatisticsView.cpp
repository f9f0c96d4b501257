/*
 * Shows the figures of one vector layer and a row for each of its tracks. The layer is kept only
 * as a serial and looked up on the map at each use. ShowLayer and FollowLayer call Refresh, which
 * asks the statistics cache for an answer and redraws only when the answer object changes. The
 * cache's Ready signal calls Refresh again once computed figures exist. The static *Text helpers
 * turn each value into its label text, and any value that is missing or not finite becomes the
 * dash.
 */
#include "TrackStatisticsView.h"

#include "KxDisplayMaps.h"
#include "KxFormatGpx.h"
#include "LayerStatisticsCache.h"
#include "LoadConfig.h"
#include "MapVectorLayer.h"
#include "ResourcePictures.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Shared by every helper and by the constructor as the text of a value that is not known yet or
// cannot be known.
const QString Unknown = QStringLiteral("\u2013"); // "–"

// Names are only marked for translation here and translated with tr where they are shown. The
// order must match FigureValues, because the constructor makes one row per name and ShowFigures
// fills row i with value i.
const char *const FigureNames[] = {
    QT_TRANSLATE_NOOP("TTrackStatisticsView", "Distance"),   QT_TRANSLATE_NOOP("TTrackStatisticsView", "Points"),
    QT_TRANSLATE_NOOP("TTrackStatisticsView", "Start"),      QT_TRANSLATE_NOOP("TTrackStatisticsView", "End"),
    QT_TRANSLATE_NOOP("TTrackStatisticsView", "Duration"),   QT_TRANSLATE_NOOP("TTrackStatisticsView", "Moving time"),
    QT_TRANSLATE_NOOP("TTrackStatisticsView", "Avg. speed"), QT_TRANSLATE_NOOP("TTrackStatisticsView", "Max. speed"),
    QT_TRANSLATE_NOOP("TTrackStatisticsView", "Ascent"),     QT_TRANSLATE_NOOP("TTrackStatisticsView", "Descent"),
    QT_TRANSLATE_NOOP("TTrackStatisticsView", "Lowest"),     QT_TRANSLATE_NOOP("TTrackStatisticsView", "Highest")};

// An empty optional, NaN or an infinity all count as unknown.
bool Known(const std::optional<double> &Value) { return Value && std::isfinite(*Value); }

// The values of FigureNames for Statistics.
QStringList FigureValues(const TTrackStatistics &s)
{
    // Twelve texts in the order of FigureNames. The point count is always printed as a number,
    // even when it is zero.
    return {TTrackStatisticsView::DistanceText(s.DistanceKm),
            QString::number(s.Points),
            TTrackStatisticsView::TimeText(s.StartTime),
            TTrackStatisticsView::TimeText(s.EndTime),
            TTrackStatisticsView::DurationText(s.DurationS),
            TTrackStatisticsView::DurationText(s.MovingS),
            TTrackStatisticsView::SpeedText(s.AvgSpeedKmh),
            TTrackStatisticsView::SpeedText(s.MaxSpeedKmh),
            TTrackStatisticsView::MetresText(s.AscentM),
            TTrackStatisticsView::MetresText(s.DescentM),
            TTrackStatisticsView::MetresText(s.MinEleM),
            TTrackStatisticsView::MetresText(s.MaxEleM)};
}

// A track row's tooltip: all its figures, one a line.
QString FiguresText(const TTrackStatistics &s)
{
    // Pairs name i with value i, e.g. "Distance: 12.3 km".
    const QStringList values = FigureValues(s);
    QStringList lines;
    for (int i = 0; i < values.size(); ++i)
        lines << QStringLiteral("%1: %2").arg(TTrackStatisticsView::tr(FigureNames[i]), values[i]);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TTrackStatisticsView::TTrackStatisticsView(TKxDisplayMaps &Map, QWidget *Parent)
    : QWidget(Parent), FMap(Map), FCache(std::make_unique<TLayerStatisticsCache>())
{
    // Loaded once here; UpdateEyes reuses both pixmaps for every row's icon.
    ImgVisible = ResourcePicture(QStringLiteral("Visible"));
    ImgInvisible = ResourcePicture(QStringLiteral("Invisible"));

    // The panel is narrow: a size a pixel smaller than the window's leaves room for the values.
    QFont small;
    small.setPixelSize(11);
    setFont(small);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(2);
    LblTitle = new QLabel(tr("Statistics"), this);
    QFont bold = LblTitle->font();
    bold.setBold(true);
    LblTitle->setFont(bold);
    layout->addWidget(LblTitle);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < static_cast<int>(std::size(FigureNames)); ++i) {
        // Each value shows the dash until the first Refresh with a layer.
        TFigureRow row{new QLabel(tr(FigureNames[i]), this), new QLabel(Unknown, this)};
        // Plain text, so a value is never read as rich text.
        row.Value->setTextFormat(Qt::PlainText);
        grid->addWidget(row.Name, i, 0);
        grid->addWidget(row.Value, i, 1);
        Figures.push_back(row);
    }
    // The value column takes the width the names leave.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    // Two lines a track: its name, then its figures each with its unit ("km", "h:mm:ss",
    // "m" up), which need no header and fit the panel's width.
    LsvTracks = new QTreeWidget(this);
    LsvTracks->setColumnCount(2);
    LsvTracks->setHeaderHidden(true);
    LsvTracks->setRootIsDecorated(false);
    LsvTracks->setIconSize(QSize(16, 16));
    LsvTracks->setSelectionMode(QAbstractItemView::SingleSelection);
    LsvTracks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *header = LsvTracks->header();
    header->setMinimumSectionSize(18);
    // The eye column shrinks to its icon, while the stretched last section gives the name and
    // figures the rest of the width.
    header->setSectionResizeMode(ColEye, QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    connect(LsvTracks, &QTreeWidget::itemClicked, this, &TTrackStatisticsView::TrackClicked);
    layout->addWidget(LsvTracks, 1);

    // Answers for a layer the view has since left carry another serial and are ignored.
    connect(FCache.get(), &TLayerStatisticsCache::Ready, this, [this](std::uint64_t Serial) {
        if (Serial == FSerial)
            Refresh();
    });
}

TTrackStatisticsView::~TTrackStatisticsView() = default;

TMapVectorLayer *TTrackStatisticsView::Layer() const
{
    // A serial of zero means no layer. A serial that now names a layer of another kind also gives
    // null.
    return FSerial != 0 ? dynamic_cast<TMapVectorLayer *>(FMap.Layers.FindSerial(FSerial)) : nullptr;
}

void TTrackStatisticsView::ShowLayer(const TMapVectorLayer *Layer)
{
    // Clearing FShown makes the next answer count as new and redraw, even if the cache hands back
    // the same object.
    FSerial = Layer != nullptr ? Layer->Serial() : 0;
    FShown.reset();
    Refresh();
}

void TTrackStatisticsView::FollowLayer(const TMapVectorLayer &Layer)
{
    // Changes to any other layer are ignored.
    if (Layer.Serial() == FSerial)
        Refresh();
}

// Figures computed for an earlier state of the layer stay until the new ones arrive.
void TTrackStatisticsView::Refresh()
{
    // The layer may have left the map since it was chosen; the view then empties itself.
    const TMapVectorLayer *layer = Layer();
    if (layer == nullptr) {
        FShown.reset();
        ShowFigures(nullptr);
        LsvTracks->clear();
        return;
    }
    // The current configuration is passed in on every refresh rather than once.
    FCache->SetOptions(AppConfig().TrackStatistics);
    const TLayerStatisticsCache::TAnswer answer = FCache->Statistics(*layer);
    // Compares pointers: while the cache answers with the same object, the rows are not cleared
    // and rebuilt, so their selection stays.
    if (answer.Statistics != nullptr && answer.Statistics != FShown) {
        FShown = answer.Statistics;
        ShowFigures(&FShown->Layer);
        ShowTracks(*FShown);
    }
    // Done on every refresh, since visibility can change while the statistics stay the same.
    UpdateEyes(*layer);
}

void TTrackStatisticsView::ShowFigures(const TTrackStatistics *Layer)
{
    // With no layer the list stays empty and is never indexed.
    const QStringList values = Layer != nullptr ? FigureValues(*Layer) : QStringList();
    for (std::size_t i = 0; i < Figures.size(); ++i)
        Figures[i].Value->setText(Layer != nullptr ? values[static_cast<int>(i)] : Unknown);
}

void TTrackStatisticsView::ShowTracks(const TLayerStatistics &Statistics)
{
    LsvTracks->clear();
    QList<QTreeWidgetItem *> rows;
    // Row i stands for track i of the layer. UpdateEyes and TrackClicked rely on this, as they use
    // the row's index as the track number.
    for (std::size_t i = 0; i < Statistics.Tracks.size(); ++i) {
        const TTrackStatistics &track = Statistics.Tracks[i];
        auto *row = new QTreeWidgetItem;
        row->setText(ColTrack, TrackRowText(static_cast<int>(i), track));
        row->setToolTip(ColTrack, FiguresText(track));
        row->setToolTip(ColEye, tr("Show or hide the track"));
        rows << row;
    }
    LsvTracks->addTopLevelItems(rows);
}

void TTrackStatisticsView::UpdateEyes(const TMapVectorLayer &Layer)
{
    for (int i = 0; i < LsvTracks->topLevelItemCount(); ++i)
        LsvTracks->topLevelItem(i)->setIcon(ColEye, QIcon(Layer.TrackVisible(static_cast<std::size_t>(i)) ? ImgVisible
                                                                                                           : ImgInvisible));
}

void TTrackStatisticsView::TrackClicked(QTreeWidgetItem *Item, int Column)
{
    // Gives -1 for an item that is not a top-level row; both commands reject negative numbers.
    const int track = LsvTracks->indexOfTopLevelItem(Item);
    if (Column == ColEye)
        ToggleTrack(track);
    else
        ZoomToTrack(track);
}

void TTrackStatisticsView::ToggleTrack(int Track)
{
    TMapVectorLayer *layer = Layer();
    // Out-of-range numbers do nothing, so a row left from an older layer state cannot reach a
    // missing track.
    if (layer == nullptr || Track < 0 || static_cast<std::size_t>(Track) >= layer->TrackCount())
        return;
    const auto track = static_cast<std::size_t>(Track);
    // Flips the track's visibility, then redraws the icons and updates the map.
    layer->SetTrackVisible(track, !layer->TrackVisible(track));
    UpdateEyes(*layer);
    FMap.update();
}

void TTrackStatisticsView::ZoomToTrack(int Track)
{
    const TMapVectorLayer *layer = Layer();
    if (layer == nullptr || Track < 0)
        return;
    const TRectF extents = layer->TrackExtents(static_cast<std::size_t>(Track));
    // A track without extents leaves the map as it is.
    if (!IsNoExtents(extents))
        FMap.ZoomToExtents(extents);
}

QString TTrackStatisticsView::DistanceText(double Km)
{
    if (!std::isfinite(Km))
        return Unknown;
    // Below 10 km two decimals, otherwise one: 3.456 gives "3.46 km" and 12.34 gives "12.3 km".
    return QStringLiteral("%1 km").arg(Km, 0, 'f', Km < 10 ? 2 : 1);
}

QString TTrackStatisticsView::DurationText(const std::optional<double> &Seconds)
{
    if (!Known(Seconds) || *Seconds < 0)
        return Unknown;
    // Rounded to whole seconds, with hours unpadded and not wrapped at a day: 3725.6 becomes 3726,
    // which gives "1:02:06", and 90000 gives "25:00:00".
    const auto whole = static_cast<long long>(std::llround(*Seconds));
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600)
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString TTrackStatisticsView::SpeedText(const std::optional<double> &Kmh)
{
    // One decimal, e.g. 4.26 gives "4.3 km/h".
    return Known(Kmh) ? QStringLiteral("%1 km/h").arg(*Kmh, 0, 'f', 1) : Unknown;
}

QString TTrackStatisticsView::MetresText(const std::optional<double> &Metres)
{
    // Whole metres, e.g. 493.6 gives "494 m".
    return Known(Metres) ? QStringLiteral("%1 m").arg(*Metres, 0, 'f', 0) : Unknown;
}

QString TTrackStatisticsView::AscentText(const std::optional<double> &Metres)
{
    // The dash has no arrow; a known value reuses MetresText with the arrow in front.
    return Known(Metres) ? QStringLiteral("\u2191%1").arg(MetresText(Metres)) : Unknown; // "↑"
}

QString TTrackStatisticsView::TimeText(const std::optional<double> &Days)
{
    if (!Known(Days))
        return Unknown;
    // To the minute: seconds would not fit the panel, and nobody starts a hike on one.
    const QString text = TKxFormatGpx::DateTimeToIsoText(*Days);
    // Keeps the first 16 characters, date and hours:minutes, and puts a space where the "T"
    // stands. A text shorter than that counts as unknown.
    return text.size() < 16 ? Unknown : text.left(16).replace(QLatin1Char('T'), QLatin1Char(' '));
}

QString TTrackStatisticsView::TrackRowText(int Track, const TTrackStatistics &Statistics)
{
    // The name on the first line, then distance, duration and ascent, each of which may be the
    // dash.
    return QStringLiteral("%1\n%2\u2009\u00b7\u2009%3\u2009\u00b7\u2009%4") // thin spaces around "·"
        .arg(TrackName(Track), DistanceText(Statistics.DistanceKm), DurationText(Statistics.DurationS),
             AscentText(Statistics.AscentM));
}

// Track numbers count from zero but are shown from one: 0 gives "Track 1".
QString TTrackStatisticsView::TrackName(int Track) { return tr("Track %1").arg(Track + 1); }
