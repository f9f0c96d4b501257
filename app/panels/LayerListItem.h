#pragma once

#include <QListWidgetItem>

class TMapLayer;

// A row of the layers list: the layer it stands for (not owned) and its text.
class TLayerListBoxItem : public QListWidgetItem {
public:
    TLayerListBoxItem(TMapLayer &Layer, QListWidget *List);
    TMapLayer &Layer() const { return FLayer; }

    // "Name (markers/points)" for a vector layer, the bare name for a tile layer.
    static QString Caption(const TMapLayer &Layer);
    // Whether the list shows the layer: every vector layer, and the tile layers the user
    // opened (WMS servers, MBTiles files), not those of the built-in catalogue.
    static bool Listed(const TMapLayer &Layer);

private:
    TMapLayer &FLayer;
};
