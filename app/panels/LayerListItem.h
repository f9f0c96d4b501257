#pragma once

#include <QListWidgetItem>

#include <cstdint>

class TMapLayer;

// A row of the layers list: the layer it stands for (not owned) and its text. The panel
// deletes the row with its layer; code that must find the layer again after a dialog keeps
// its serial, never the row.
class TLayerListBoxItem : public QListWidgetItem {
public:
    TLayerListBoxItem(TMapLayer &Layer, bool MarkUnsaved, QListWidget *List);
    TMapLayer &Layer() const { return FLayer; }
    std::uint64_t Serial() const { return FSerial; }

    // "Name (markers/points)" for a vector layer, the bare name for a tile layer; a vector
    // layer with unsaved work of the user's (MarkUnsaved) begins with UnsavedMark.
    static QString Caption(const TMapLayer &Layer, bool MarkUnsaved);
    // Whether the list shows the layer: every vector layer, and the tile layers the user
    // opened (WMS servers, MBTiles files), not those of the built-in catalogue.
    static bool Listed(const TMapLayer &Layer);

    static constexpr char16_t UnsavedMark = u'\u2022'; // "•"

private:
    TMapLayer &FLayer;
    const std::uint64_t FSerial;
};
