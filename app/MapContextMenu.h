#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class TKxDisplayMaps;
class TKxPopupMenu;
class TMapVectorLayer;
class TOnlineServicesHook;
class TRoutePlannerHook;

// The map's context menu and its commands. "The point" of every command is where the right
// button went down (the map's MouseLatLon). Captions and enabled states are set each time
// just before the menu shows.
class TMapContextMenu : public QObject {
    Q_OBJECT
public:
    TMapContextMenu(TKxDisplayMaps &Map, TMapVectorLayer &Routing, TRoutePlannerHook &RoutePlanner,
                    TOnlineServicesHook &OnlineServices, QWidget *MenuParent);

    void PmnMapPopup();

    // The first entries, "Undo <what>" and "Redo <what>" (MapContextMenuUndo.cpp).
    void CreateUndoItems();
    void UpdateUndoItems();
    void Undo();
    void Redo();
    void SetCenterHere();
    void AddMarkerHere();
    void DrawTrack();
    void RoutingStart();
    void RoutingMiddleAdd();
    void RoutingEnd();
    void SplitTrack();
    void CopyTileZXY();
    void CopyLatLon();
    void DownloadOsmArea();
    void OnlineOsmEditor();
    void JosmRemoteControl();

    // The texts the copy commands put on the clipboard, as their captions show them.
    QString TileZXYText() const;
    QString LatLonText() const;

    TKxPopupMenu *PmnMap = nullptr; // a child of the menu parent
    QAction *MniUndo = nullptr;
    QAction *MniRedo = nullptr;
    QAction *MniSetCenter = nullptr;
    QAction *MniAddMarker = nullptr;
    QAction *MniDrawMode = nullptr;
    QAction *MniRoutingStart = nullptr;
    QAction *MniRoutingMiddleAdd = nullptr;
    QAction *MniRoutingEnd = nullptr;
    QMenu *MniTrack = nullptr;
    QAction *MniTrackSplit = nullptr;
    QAction *MniDownloadOSMArea = nullptr;
    QAction *MniDownloadOffline = nullptr;
    // "Download for offline use...": the window's downloads take it from here.
    std::function<void()> OnDownloadForOffline;
    QMenu *MniOSMEditor = nullptr;
    QAction *MniOnlineOSMEditor = nullptr;
    QAction *MniJOSMRemoteControl = nullptr;
    QAction *MniCurrTileZXY = nullptr;
    QAction *MniCurrLatLon = nullptr;

private:
    void RoutingChanged();

    TKxDisplayMaps &FMap;
    TMapVectorLayer &FRouting;
    TRoutePlannerHook &FRoutePlanner;
    TOnlineServicesHook &FOnlineServices;
};
