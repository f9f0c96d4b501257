/*
 * Resets the search box, the places markers and the map's focus when the left panel closes. It
 * holds only references, so all three must outlive it.
 */
#include "SearchResultsPanel.h"

#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"

#include <QLineEdit>

TSearchResultsPanel::TSearchResultsPanel(QLineEdit &SearchBox, TMapVectorLayer &Places, TKxDisplayMaps &Map,
                                         QWidget *parent)
    : TSidePanel(parent)
    , FSearchBox(SearchBox)
    , FPlaces(Places)
    , FMap(Map)
{
}

void TSearchResultsPanel::PanelClosed()
{
    FSearchBox.clear(); // the placeholder shows again
    FPlaces.ClearMarkers();
    FMap.setFocus();
    FMap.update();
}
