#include "MapContextMenu.h"

#include "Degrees.h"
#include "KxDisplayMaps.h"
#include "KxPopupMenu.h"
#include "MapGeometry.h"
#include "MapVectorLayer.h"
#include "OnlineServicesHook.h"
#include "RoutePlannerHook.h"
#include "RoutePoints.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

TMapContextMenu::TMapContextMenu(TKxDisplayMaps &Map, TMapVectorLayer &Routing, TRoutePlannerHook &RoutePlanner,
                                 TOnlineServicesHook &OnlineServices, QWidget *MenuParent)
    : QObject(MenuParent)
    , FMap(Map)
    , FRouting(Routing)
    , FRoutePlanner(RoutePlanner)
    , FOnlineServices(OnlineServices)
{
    PmnMap = new TKxPopupMenu(MenuParent);
    CreateUndoItems();
    PmnMap->OnPopup = [this](TKxPopupMenu *) { PmnMapPopup(); };
    auto item = [this](QMenu *menu, const QString &caption, void (TMapContextMenu::*command)()) {
        QAction *action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    MniSetCenter = item(PmnMap, QStringLiteral("Center map here"), &TMapContextMenu::SetCenterHere);
    MniAddMarker = item(PmnMap, QStringLiteral("Add marker here"), &TMapContextMenu::AddMarkerHere);
    MniDrawMode = item(PmnMap, QStringLiteral("Draw track"), &TMapContextMenu::DrawTrack);
    PmnMap->addSeparator();
    MniRoutingStart = item(PmnMap, QStringLiteral("Start from here"), &TMapContextMenu::RoutingStart);
    MniRoutingMiddleAdd = item(PmnMap, QStringLiteral("Add stopover"), &TMapContextMenu::RoutingMiddleAdd);
    MniRoutingEnd = item(PmnMap, QStringLiteral("End to here"), &TMapContextMenu::RoutingEnd);
    PmnMap->addSeparator();
    MniTrack = PmnMap->addMenu(QStringLiteral("Editing"));
    MniTrackSplit = item(MniTrack, QStringLiteral("Split track"), &TMapContextMenu::SplitTrack);
    MniDownloadOSMArea = item(PmnMap, QStringLiteral("Download OSM area (beta)"), &TMapContextMenu::DownloadOsmArea);
    MniOSMEditor = PmnMap->addMenu(QStringLiteral("OSM editor"));
    MniOnlineOSMEditor = item(MniOSMEditor, QStringLiteral("Online OSM editor"), &TMapContextMenu::OnlineOsmEditor);
    MniJOSMRemoteControl = item(MniOSMEditor, QStringLiteral("JOSM remote control"), &TMapContextMenu::JosmRemoteControl);
    MniCurrTileZXY = item(PmnMap, QStringLiteral("Copy Z/X/Y"), &TMapContextMenu::CopyTileZXY);
    MniCurrLatLon = item(PmnMap, QStringLiteral("Copy Lat/Lon"), &TMapContextMenu::CopyLatLon);
}

QString TMapContextMenu::TileZXYText() const
{
    const int zoom = FMap.CurrZoomInt();
    return QStringLiteral("%1/%2/%3")
        .arg(zoom)
        .arg(LonToTileX(zoom, FMap.MouseLatLon.X))
        .arg(LatToTileY(zoom, FMap.MouseLatLon.Y));
}

QString TMapContextMenu::LatLonText() const
{
    QString text = RoundedDegrees(FMap.MouseLatLon.Y) + QLatin1Char(' ') + RoundedDegrees(FMap.MouseLatLon.X);
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

void TMapContextMenu::PmnMapPopup()
{
    MniCurrLatLon->setText(QStringLiteral("Copy ") + LatLonText());
    MniCurrTileZXY->setText(QStringLiteral("Copy ") + TileZXYText());
    MniTrackSplit->setEnabled(FMap.HoverMarker != nullptr
                              && FMap.HoverMarker->Typ == TMapPointType::mptVectorPoint);
    MniRoutingMiddleAdd->setEnabled(FRouting.MapVectors.size() > 2);
}

void TMapContextMenu::SetCenterHere()
{
    FMap.SetCenter(FMap.MouseLatLon.X, FMap.MouseLatLon.Y, static_cast<float>(FMap.CurrZoomInt()));
}

void TMapContextMenu::AddMarkerHere()
{
    if (FMap.DefaultVectorLayer == nullptr)
        return;
    FMap.History.AddMarker(*FMap.DefaultVectorLayer, FMap.MouseLatLon.X, FMap.MouseLatLon.Y);
    FMap.update();
}

void TMapContextMenu::DrawTrack() { FMap.DrawMode(true); }

void TMapContextMenu::RoutingStart()
{
    RouteStartAt(FRouting, FMap.MouseLatLon);
    RoutingChanged();
}

void TMapContextMenu::RoutingMiddleAdd()
{
    if (RouteStopoverAt(FRouting, FMap.MouseLatLon))
        RoutingChanged();
}

void TMapContextMenu::RoutingEnd()
{
    RouteEndAt(FRouting, FMap.MouseLatLon);
    RoutingChanged();
}

void TMapContextMenu::RoutingChanged()
{
    FRoutePlanner.ComputeRoute();
    FMap.update();
}

void TMapContextMenu::SplitTrack()
{
    auto *point = dynamic_cast<TMapVectorRecord *>(FMap.HoverMarker);
    if (point == nullptr || point->Layer == nullptr)
        return;
    FMap.History.SplitTrack(*point);
    FMap.update();
}

void TMapContextMenu::CopyTileZXY() { QGuiApplication::clipboard()->setText(TileZXYText()); }

void TMapContextMenu::CopyLatLon() { QGuiApplication::clipboard()->setText(LatLonText()); }

void TMapContextMenu::DownloadOsmArea() { FOnlineServices.DownloadOsmArea(FMap.ViewportLatLon); }

void TMapContextMenu::OnlineOsmEditor()
{
    FOnlineServices.OpenOnlineOsmEditor(FMap.MouseLatLon.X, FMap.MouseLatLon.Y, FMap.CurrZoomInt());
}

void TMapContextMenu::JosmRemoteControl() { FOnlineServices.JosmRemoteControl(FMap.ViewportLatLon); }
