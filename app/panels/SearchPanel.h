#pragma once

#include "GeoTypes.h"
#include "PlaceSearch.h"
#include "SidePanel.h"

#include <QListWidgetItem>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class TKxDisplayMaps;
class TKxLabel;
class TKxListBox;
class TKxPopupMenu;
class TMapVectorLayer;
class TRoutePlannerHook;

// A list item that owns the place it shows.
class TSearchResultItem : public QListWidgetItem {
public:
    TSearchResultItem(const QString &Text, TSearchObject Place) : QListWidgetItem(Text), Place(std::move(Place)) {}
    TSearchObject Place;
};

// The places a search found: the list, their markers in "Places", and the way from a place
// to the map's centre or to the route. Closing the left panel ends the search: the box
// shows its placeholder again, the places leave the map and the map takes the keys.
class TFraSearch : public TSidePanel {
    Q_OBJECT
public:
    // What the panel asks of the main window.
    struct TWindowLink : TPanelWindowLink {
        // The route planner may be replaced while the window lives: asked each time.
        std::function<TRoutePlannerHook &()> RoutePlanner;
    };

    TFraSearch(QLineEdit &SearchBox, TMapVectorLayer &Places, TMapVectorLayer &Routing, TKxDisplayMaps &Map,
               TWindowLink Link, QWidget *parent = nullptr);

    // A position in any form the search box takes (degrees, UTM, MGRS, the chosen system's
    // easting and northing) is shown at once, with no request. Any other text asks
    // Nominatim (OpenStreetMap true) or the project's search, with the hosts of the
    // settings; the answer fills the panel later.
    void Search(const QString &Text, bool OpenStreetMap);
    void PanelClosed() override;

    void LsbResultsClick();
    void MniRouteStartClick();
    void MniRouteEndClick();
    void BtnClearVectorsClick();

    QStringList ItemTexts() const;
    TPlaceSearch &Requests() { return FRequests; }

    TKxLabel *LblStatus = nullptr;
    TKxListBox *LsbResults = nullptr;
    TKxPopupMenu *PmnResults = nullptr;
    QAction *MniRouteStart = nullptr;
    QAction *MniRouteEnd = nullptr;
    QPushButton *BtnClearVectors = nullptr;

    static constexpr float ResultZoom = 15;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowOutcome(TSearchService Service, const TSearchOutcome &Outcome);
    // The map goes to the typed position; its marker in "Places" is named by Text.
    void ShowTypedPosition(const QString &Text, double Lat, double Lon);
    // The chosen place; none shows the warning.
    const TSearchObject *SelectedPlace() const;
    // The selected place becomes a route point by Place's rule; the route is asked again.
    void PlaceRoutePoint(void (*Place)(TMapVectorLayer &Routing, TPointF At));

    QLineEdit &FSearchBox;
    TMapVectorLayer &FPlaces;
    TMapVectorLayer &FRouting;
    TKxDisplayMaps &FMap;
    TWindowLink FLink;
    TPlaceSearch FRequests;
};
