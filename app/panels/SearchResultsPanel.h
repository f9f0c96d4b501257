#pragma once

#include "SidePanel.h"

class QLineEdit;
class TKxDisplayMaps;
class TMapVectorLayer;

// The list of places a search found. When the left panel closes, the search is over: the
// box shows its placeholder again, the places leave the map and the map takes the keys.
// The search service fills the list when it exists.
class TSearchResultsPanel : public TSidePanel {
    Q_OBJECT
public:
    TSearchResultsPanel(QLineEdit &SearchBox, TMapVectorLayer &Places, TKxDisplayMaps &Map, QWidget *parent = nullptr);
    void PanelClosed() override;

private:
    QLineEdit &FSearchBox;
    TMapVectorLayer &FPlaces;
    TKxDisplayMaps &FMap;
};
