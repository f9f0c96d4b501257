/*
 * Builds the map's right-click menu and carries out its commands at the map position under the
 * mouse. Before each showing, PmnMapPopup writes the current coordinates into the copy captions
 * and enables splitting and stopovers only when they can apply. Routing commands edit the Routing
 * layer through the route-point helpers, then ask the planner to recompute and repaint the map.
 * Marker and track edits go through the map's History. The online commands hand the mouse position
 * or the visible area to the online-services hook.
 */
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
    // Adds a caption to the given menu, wires its triggered signal to a member command and returns
    // the action, so captions and enabled states can be changed before each popup.
    auto item = [this](QMenu *menu, const QString &caption, void (TMapContextMenu::*command)()) {
        QAction *action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    MniSetCenter = item(PmnMap, tr("Center map here"), &TMapContextMenu::SetCenterHere);
    MniAddMarker = item(PmnMap, tr("Add marker here"), &TMapContextMenu::AddMarkerHere);
    MniDrawMode = item(PmnMap, tr("Draw track"), &TMapContextMenu::DrawTrack);
    PmnMap->addSeparator();
    MniRoutingStart = item(PmnMap, tr("Start from here"), &TMapContextMenu::RoutingStart);
    MniRoutingMiddleAdd = item(PmnMap, tr("Add stopover"), &TMapContextMenu::RoutingMiddleAdd);
    MniRoutingEnd = item(PmnMap, tr("End to here"), &TMapContextMenu::RoutingEnd);
    PmnMap->addSeparator();
    MniTrack = PmnMap->addMenu(tr("Editing"));
    MniTrackSplit = item(MniTrack, tr("Split track"), &TMapContextMenu::SplitTrack);
    MniDownloadOSMArea = item(PmnMap, tr("Download OSM area (beta)"), &TMapContextMenu::DownloadOsmArea);
    MniDownloadOffline = PmnMap->addAction(tr("Download for offline use..."));
    // The callback is optional: with none set the item does nothing.
    connect(MniDownloadOffline, &QAction::triggered, this, [this] {
        if (OnDownloadForOffline)
            OnDownloadForOffline();
    });
    MniOSMEditor = PmnMap->addMenu(tr("OSM editor"));
    MniOnlineOSMEditor = item(MniOSMEditor, tr("Online OSM editor"), &TMapContextMenu::OnlineOsmEditor);
    MniJOSMRemoteControl = item(MniOSMEditor, tr("JOSM remote control"), &TMapContextMenu::JosmRemoteControl);
    MniCurrTileZXY = item(PmnMap, tr("Copy Z/X/Y"), &TMapContextMenu::CopyTileZXY);
    MniCurrLatLon = item(PmnMap, tr("Copy Lat/Lon"), &TMapContextMenu::CopyLatLon);
}

QString TMapContextMenu::TileZXYText() const
{
    // The tile is taken at the integer zoom, X from longitude and Y from latitude, giving
    // "zoom/x/y".
    const int zoom = FMap.CurrZoomInt();
    return QStringLiteral("%1/%2/%3")
        .arg(zoom)
        .arg(LonToTileX(zoom, FMap.MouseLatLon.X))
        .arg(LatToTileY(zoom, FMap.MouseLatLon.Y));
}

QString TMapContextMenu::LatLonText() const
{
    // Every comma in the position text becomes a point, so the caption and the clipboard get
    // points whatever the text used.
    QString text = PositionText(FMap.MouseLatLon).Whole();
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

void TMapContextMenu::PmnMapPopup()
{
    MniCurrLatLon->setText(tr("Copy %1").arg(LatLonText()));
    MniCurrTileZXY->setText(tr("Copy %1").arg(TileZXYText()));
    // Splitting is offered only while the hovered marker is a vector point.
    MniTrackSplit->setEnabled(FMap.HoverMarker != nullptr
                              && FMap.HoverMarker->Typ == TMapPointType::mptVectorPoint);
    // A stopover is offered only when the routing layer holds more than two vectors.
    MniRoutingMiddleAdd->setEnabled(FRouting.MapVectors.size() > 2);
}

void TMapContextMenu::SetCenterHere()
{
    // Recentres at the current zoom rounded to an integer, so a fractional zoom snaps to a whole
    // level.
    FMap.SetCenter(FMap.MouseLatLon.X, FMap.MouseLatLon.Y, static_cast<float>(FMap.CurrZoomInt()));
}

void TMapContextMenu::AddMarkerHere()
{
    // Without a default vector layer the command does nothing.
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
    // The route is recomputed only when the helper reports that it added a stopover.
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
    // Every change to start, stopovers or end recomputes the route before the repaint, so the
    // drawn route follows the new points.
    FRoutePlanner.ComputeRoute();
    FMap.update();
}

void TMapContextMenu::SplitTrack()
{
    // The enabled check tested only the marker's type; here the marker must really be a vector
    // record that belongs to a layer, otherwise nothing happens.
    auto *point = dynamic_cast<TMapVectorRecord *>(FMap.HoverMarker);
    if (point == nullptr || point->Layer == nullptr)
        return;
    FMap.History.SplitTrack(*point);
    FMap.update();
}

void TMapContextMenu::CopyTileZXY() { QGuiApplication::clipboard()->setText(TileZXYText()); }

void TMapContextMenu::CopyLatLon() { QGuiApplication::clipboard()->setText(LatLonText()); }

// Sends the whole visible area, unlike the online editor, which gets only the mouse point and
// zoom.
void TMapContextMenu::DownloadOsmArea() { FOnlineServices.DownloadOsmArea(FMap.ViewportLatLon); }

void TMapContextMenu::OnlineOsmEditor()
{
    FOnlineServices.OpenOnlineOsmEditor(FMap.MouseLatLon.X, FMap.MouseLatLon.Y, FMap.CurrZoomInt());
}

void TMapContextMenu::JosmRemoteControl() { FOnlineServices.JosmRemoteControl(FMap.ViewportLatLon); }
