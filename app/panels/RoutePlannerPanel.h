#pragma once

#include "RoutePlannerHook.h"
#include "ServiceRequest.h"
#include "SidePanel.h"

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TMapVectorLayer;
struct TServerHosts;

// The route planner: the routing service and vehicle, the fastest choice, and the route
// between the routing layer's markers (start first, end last, stopovers between), asked
// again at every change of the points or the options. The request runs on the request pool;
// a newer one supersedes the one under way.
class TFraRoutePlanner : public TSidePanel, public TRoutePlannerHook {
    Q_OBJECT
public:
    // What the planner needs of the main window.
    struct TWindowLink : TPanelWindowLink {
        std::function<void()> RebuildLayerList;
        std::function<void()> RepaintMap;
        std::function<const TServerHosts &()> Hosts;
    };

    TFraRoutePlanner(TMapVectorLayer &Routing, QAbstractButton &Button, TWindowLink Link, QWidget *parent = nullptr);

    void PanelShown() override;
    void PanelClosed() override;
    // The base map's profile: selecting it is a change of the routing type.
    void SelectProfile(int Index) override;
    // The window's request after the points changed.
    void ComputeRoute() override;

    void CmbRoutingTypeChange();
    void ChbRoutingFastestChange();
    void BtnClearVectorsClick();
    bool RequestUnderWay() const { return FRequests.Busy(); }

    QComboBox *CmbRoutingType = nullptr;
    QCheckBox *ChbRoutingFastest = nullptr;
    QLabel *LblWithoutStopOver = nullptr;
    QPushButton *BtnClearVectors = nullptr;

private:
    void UpdateOptionControls();
    void RequestRoute();
    void ApplyAnswer(const QString &Url, int TypeIndex, const TServiceAnswer &Answer);
    void ShowFailure(const QString &Text);

    TMapVectorLayer &FRouting;
    QAbstractButton &FButton;
    TWindowLink FLink;
    TServiceRequests FRequests;
};
