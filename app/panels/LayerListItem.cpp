/*
 * A list entry for a map layer that keeps a reference to the layer and its serial. Its caption
 * adds a vector layer's marker and vector counts, and an unsaved mark.
 */
#include "LayerListItem.h"

#include "MapVectorLayer.h"

TLayerListBoxItem::TLayerListBoxItem(TMapLayer &Layer, bool MarkUnsaved, QListWidget *List)
    : QListWidgetItem(Caption(Layer, MarkUnsaved), List)
    , FLayer(Layer)
    , FSerial(Layer.Serial())
{
}

QString TLayerListBoxItem::Caption(const TMapLayer &Layer, bool MarkUnsaved)
{
    const auto *vector = dynamic_cast<const TMapVectorLayer *>(&Layer);
    if (vector == nullptr)
        return Layer.Name;
    // A layer named Walk with 3 markers and 120 vectors reads Walk (3/120).
    const QString caption =
        QStringLiteral("%1 (%2/%3)").arg(Layer.Name).arg(vector->MapMarkers.size()).arg(vector->MapVectors.size());
    // The mark appears only when the caller asks for it and the layer is modified.
    return MarkUnsaved && vector->Modified() ? QChar(UnsavedMark) + QLatin1Char(' ') + caption : caption;
}

bool TLayerListBoxItem::Listed(const TMapLayer &Layer)
{
    // Vector, WMS and MBTiles layers are listed; other layer types are not.
    return dynamic_cast<const TMapVectorLayer *>(&Layer) != nullptr || Layer.LayerType == TMapLayerType::mtlWMS
           || Layer.LayerType == TMapLayerType::mtlMbTiles;
}
