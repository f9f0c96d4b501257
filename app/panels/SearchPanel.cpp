/*
 * Shows place searches in a side panel: a typed position goes straight to the map, while other
 * text becomes a Nominatim or project request whose answer ShowOutcome applies. Results fill the
 * list and, as markers, the "Places" layer. A selected result can centre the map or become a route
 * start or end in the routing layer, after which the route planner is asked again. A pending
 * request is cancelled when a typed position or closing the panel would make its answer stale.
 */
#include "SearchPanel.h"

#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "KxPopupMenu.h"
#include "KxStyledWidgets.h"
#include "LoadConfig.h"
#include "MapVectorLayer.h"
#include "PositionParser.h"
#include "RoutePlannerHook.h"
#include "RoutePoints.h"
#include "UserMessages.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace {
// The layout is fixed in pixels and placed in resizeEvent rather than by a layout manager.
constexpr int Margin = 4;
constexpr int ListTop = 27;
constexpr int ButtonHeight = 25;

TPointF PositionOf(const TSearchObject &Place)
{
    return TPointF{static_cast<float>(Place.Lon), static_cast<float>(Place.Lat)};
}
} // namespace

TFraSearch::TFraSearch(QLineEdit &SearchBox, TMapVectorLayer &Places, TMapVectorLayer &Routing, TKxDisplayMaps &Map,
                       TWindowLink Link, QWidget *parent)
    : TSidePanel(parent)
    , FSearchBox(SearchBox)
    , FPlaces(Places)
    , FRouting(Routing)
    , FMap(Map)
    , FLink(std::move(Link))
{
    resize(185, 520);
    LblStatus = new TKxLabel(QString(), this);
    LsbResults = new TKxListBox(this);
    LsbResults->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click anywhere in the list, on a place or beside the places, asks for the place.
    LsbResults->viewport()->installEventFilter(this);
    PmnResults = new TKxPopupMenu(this);
    MniRouteStart = PmnResults->addAction(tr("Start routing from here"));
    MniRouteEnd = PmnResults->addAction(tr("End to here"));
    connect(MniRouteStart, &QAction::triggered, this, &TFraSearch::MniRouteStartClick);
    connect(MniRouteEnd, &QAction::triggered, this, &TFraSearch::MniRouteEndClick);
    LsbResults->PopupMenu = PmnResults;
    BtnClearVectors = new TKxButton(tr("Clear from the map"), this);
    connect(BtnClearVectors, &QPushButton::clicked, this, &TFraSearch::BtnClearVectorsClick);
}

void TFraSearch::resizeEvent(QResizeEvent *event)
{
    TSidePanel::resizeEvent(event);
    const int w = std::max(0, width() - 2 * Margin);
    LblStatus->setGeometry(Margin, 6, std::max(0, width() - 30), 17);
    // At 185×520 the button top is max(27, 520−25−4) = 491 and the list is 491−4−27 = 460 high.
    // Very short panels keep the button at ListTop and give the list height 0.
    const int buttonTop = std::max(ListTop, height() - ButtonHeight - Margin);
    LsbResults->setGeometry(0, ListTop, width(), std::max(0, buttonTop - Margin - ListTop));
    BtnClearVectors->setGeometry(Margin, buttonTop, w, ButtonHeight);
}

bool TFraSearch::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the list's viewport counts as a click. The event is still
    // passed on, so the list handles it too.
    if (watched == LsbResults->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        LsbResultsClick();
    return TSidePanel::eventFilter(watched, event);
}

void TFraSearch::Search(const QString &Text, bool OpenStreetMap)
{
    // Only text that doesn't parse as a position, or is out of range, reaches the request code
    // below.
    const TTypedPosition typed = ParsePosition(Text, AppConfig().PositionStyle);
    if (typed.Kind == TTypedKind::Position)
        return ShowTypedPosition(Text.trimmed(), typed.Lat, typed.Lon);
    if (typed.Kind == TTypedKind::OutOfRange) {
        FLink.ShowMessageBar(tr("%1 is not a position on the globe: a value is out of range.").arg(Text.trimmed()),
                             MessageBarKind::Error);
        return;
    }
    const TServerHosts &hosts = AppConfig().Hosts;
    const TSearchService service = OpenStreetMap ? TSearchService::Nominatim : TSearchService::Project;
    // The project search also receives the map's current centre.
    const QString url = OpenStreetMap ? NominatimSearchUrl(hosts.NominatimSearch, Text)
                                      : ProjectSearchUrl(hosts.ProjectSearch, Text, FMap.CurrLat, FMap.CurrLon);
    FLink.ShowMessageBar(tr("Searching in progress..."), MessageBarKind::Notice);
    // A busy request is not cancelled here; superseding it is left to TPlaceSearch.
    FRequests.Search(service, url, [this, service](const TSearchOutcome &Outcome) { ShowOutcome(service, Outcome); });
}

void TFraSearch::ShowOutcome(TSearchService Service, const TSearchOutcome &Outcome)
{
    // Each answer docks the panel again and replaces the list and the "Places" markers.
    FLink.DockPanel(this);
    LsbResults->clear();
    FPlaces.ClearMarkers();
    const std::vector<TSearchObject> &places = Outcome.Answer.Places;
    if (!Outcome.Failure.isEmpty()) {
        LblStatus->clear(); // no count of an earlier search over an empty list
    } else if (Outcome.Answer.Kind == TSearchAnswerKind::Places) {
        LblStatus->setText(tr("Found %n results", nullptr, int(places.size())));
        for (std::size_t i = 0; i < places.size(); ++i) {
            const TSearchObject &place = places[i];
            // The map goes to the first place only; the rest just get items and markers.
            if (i == 0)
                FMap.SetCenter(static_cast<float>(place.Lon), static_cast<float>(place.Lat), ResultZoom);
            LsbResults->addItem(new TSearchResultItem(SearchItemText(Service, place), place));
            FPlaces.AddMarker(static_cast<float>(place.Lon), static_cast<float>(place.Lat));
        }
    }
    LsbResults->update();
    FMap.update();
    if (Outcome.Failure.isEmpty())
        FLink.HideMessageBar();
    else
        FLink.ShowMessageBar(Outcome.Failure, MessageBarKind::Error);
}

void TFraSearch::ShowTypedPosition(const QString &Text, double Lat, double Lon)
{
    // A pending answer would otherwise overwrite the typed position.
    if (FRequests.Busy()) // its answer would replace the position
        FRequests.Cancel();
    FLink.HideMessageBar();
    FLink.DockPanel(this);
    LsbResults->clear();
    LblStatus->clear();
    FPlaces.ClearMarkers();
    TSearchObject place;
    place.Name = Text;
    place.Lat = Lat;
    place.Lon = Lon;
    LsbResults->addItem(new TSearchResultItem(Text, place));
    const TPointF at = PositionOf(place);
    // AddMarker returns the new marker's index, which is used to name the marker. MarkChanged
    // follows because the name is set after the add.
    FPlaces.MapMarkers[static_cast<std::size_t>(FPlaces.AddMarker(at.X, at.Y))]->Name = Text;
    FPlaces.MarkChanged();
    FMap.SetCenter(at.X, at.Y, ResultZoom);
    FMap.update();
}

const TSearchObject *TFraSearch::SelectedPlace() const
{
    const QList<QListWidgetItem *> selected = LsbResults->selectedItems();
    if (selected.isEmpty()) {
        ShowUserMessage(TUserMessageKind::Warning, tr("No item selected"));
        return nullptr;
    }
    // The cast holds because every item added in this file is a TSearchResultItem.
    return &static_cast<const TSearchResultItem *>(selected.front())->Place;
}

void TFraSearch::LsbResultsClick()
{
    if (const TSearchObject *place = SelectedPlace())
        FMap.SetCenter(static_cast<float>(place->Lon), static_cast<float>(place->Lat), ResultZoom);
}

void TFraSearch::MniRouteStartClick() { PlaceRoutePoint(&RouteStartAt); }

void TFraSearch::MniRouteEndClick() { PlaceRoutePoint(&RouteEndAt); }

// Place is RouteStartAt or RouteEndAt. With no selection, only the warning shows and the route is
// not asked again.
void TFraSearch::PlaceRoutePoint(void (*Place)(TMapVectorLayer &Routing, TPointF At))
{
    const TSearchObject *place = SelectedPlace();
    if (!place)
        return;
    Place(FRouting, PositionOf(*place));
    FMap.update();
    // The planner is fetched through the link each time, as it may be replaced.
    FLink.RoutePlanner().ComputeRoute();
}

// Clears only the "Places" layer; route points in the routing layer stay.
void TFraSearch::BtnClearVectorsClick()
{
    FPlaces.ClearMarkers();
    FPlaces.ClearVectors();
    FMap.update();
}

void TFraSearch::PanelClosed()
{
    // The bar is hidden only when a request was cancelled, so other messages stay.
    if (FRequests.Busy()) { // the user left the search: its answer would open the panel again
        FRequests.Cancel();
        FLink.HideMessageBar();
    }
    FSearchBox.clear(); // the placeholder shows again
    FPlaces.ClearMarkers();
    FMap.setFocus();
    FMap.update();
}

// Returns the list's texts in display order.
QStringList TFraSearch::ItemTexts() const
{
    QStringList texts;
    for (int i = 0; i < LsbResults->count(); ++i)
        texts << LsbResults->item(i)->text();
    return texts;
}
