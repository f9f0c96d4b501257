#include "LayerListItem.h"

#include "MapVectorLayer.h"

TLayerListBoxItem::TLayerListBoxItem(TMapLayer &Layer, QListWidget *List)
    : QListWidgetItem(Caption(Layer), List)
    , FLayer(Layer)
{
}

QString TLayerListBoxItem::Caption(const TMapLayer &Layer)
{
    if (const auto *vector = dynamic_cast<const TMapVectorLayer *>(&Layer))
        return QStringLiteral("%1 (%2/%3)").arg(Layer.Name).arg(vector->MapMarkers.size()).arg(vector->MapVectors.size());
    return Layer.Name;
}

bool TLayerListBoxItem::Listed(const TMapLayer &Layer)
{
    return dynamic_cast<const TMapVectorLayer *>(&Layer) != nullptr || Layer.LayerType == TMapLayerType::mtlWMS
           || Layer.LayerType == TMapLayerType::mtlMbTiles;
}
