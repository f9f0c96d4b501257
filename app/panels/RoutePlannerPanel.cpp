#include "RoutePlannerPanel.h"

#include "MapVectorLayer.h"
#include "RouteRequest.h"
#include "ServerHosts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFraRoutePlanner::TFraRoutePlanner(TMapVectorLayer &Routing, QAbstractButton &Button, TWindowLink Link, QWidget *parent)
    : TSidePanel(parent)
    , FRouting(Routing)
    , FButton(Button)
    , FLink(std::move(Link))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 28, 6, 6); // the close picture sits above, in the top right corner
    CmbRoutingType = new QComboBox(this);
    CmbRoutingType->setObjectName(QStringLiteral("CmbRoutingType"));
    for (const TRoutingType &type : RoutingTypes)
        CmbRoutingType->addItem(tr(type.Caption));
    CmbRoutingType->setCurrentIndex(-1); // the base map's choice or the first show picks one
    ChbRoutingFastest = new QCheckBox(tr("Fastest (highways)"), this);
    ChbRoutingFastest->setObjectName(QStringLiteral("ChbRoutingFastest"));
    ChbRoutingFastest->setChecked(true);
    LblWithoutStopOver = new QLabel(tr("Currently without stopover support"), this);
    LblWithoutStopOver->setObjectName(QStringLiteral("LblWithoutStopOver"));
    LblWithoutStopOver->setWordWrap(true);
    BtnClearVectors = new QPushButton(tr("Clear from the map"), this);
    BtnClearVectors->setObjectName(QStringLiteral("BtnClearVectors"));
    layout->addWidget(CmbRoutingType);
    layout->addWidget(ChbRoutingFastest);
    layout->addWidget(LblWithoutStopOver);
    layout->addWidget(BtnClearVectors);
    layout->addStretch();
    UpdateOptionControls();

    connect(CmbRoutingType, &QComboBox::currentIndexChanged, this, [this] { CmbRoutingTypeChange(); });
    connect(ChbRoutingFastest, &QCheckBox::toggled, this, [this] { ChbRoutingFastestChange(); });
    connect(BtnClearVectors, &QPushButton::clicked, this, [this] { BtnClearVectorsClick(); });
}

// Setting the state does not click: the button's own handler does not run again.
void TFraRoutePlanner::PanelShown()
{
    FButton.setChecked(true);
    if (CmbRoutingType->currentIndex() < 0) {
        // Showing the panel changes no route: the first item is only made visible.
        const QSignalBlocker quiet(CmbRoutingType);
        CmbRoutingType->setCurrentIndex(0);
        TRoutePlannerHook::SelectProfile(0);
        UpdateOptionControls();
    }
}

void TFraRoutePlanner::PanelClosed()
{
    FButton.setChecked(false);
}

void TFraRoutePlanner::SelectProfile(int Index)
{
    TRoutePlannerHook::SelectProfile(Index);
    CmbRoutingType->setCurrentIndex(Index); // runs the change when it is one
}

void TFraRoutePlanner::ComputeRoute()
{
    TRoutePlannerHook::ComputeRoute(); // counts the window's requests
    RequestRoute();
}

void TFraRoutePlanner::CmbRoutingTypeChange()
{
    TRoutePlannerHook::SelectProfile(CmbRoutingType->currentIndex());
    UpdateOptionControls();
    RequestRoute();
}

void TFraRoutePlanner::ChbRoutingFastestChange()
{
    RequestRoute();
}

void TFraRoutePlanner::BtnClearVectorsClick()
{
    // An answer still on its way belongs to points that are gone.
    if (FRequests.Busy()) {
        FRequests.Cancel();
        FLink.HideMessageBar();
    }
    FRouting.ClearMarkers();
    FRouting.ClearVectors();
    FLink.RepaintMap();
}

void TFraRoutePlanner::UpdateOptionControls()
{
    const int index = CmbRoutingType->currentIndex();
    ChbRoutingFastest->setEnabled(RoutingOffersFastest(index));
    LblWithoutStopOver->setVisible(RoutingIgnoresStopovers(index));
}

void TFraRoutePlanner::RequestRoute()
{
    if (FRouting.MapMarkers.size() < 2)
        return;
    FLink.DockPanel(this);
    FLink.ShowMessageBar(tr("Routing in progress..."), MessageBarKind::Notice);

    const int index = CmbRoutingType->currentIndex();
    std::vector<TPointF> points;
    points.reserve(FRouting.MapMarkers.size());
    for (const auto &marker : FRouting.MapMarkers)
        points.push_back(marker->LonLat);
    const bool fastest = ChbRoutingFastest->isEnabled() && ChbRoutingFastest->isChecked();
    const TServerHosts &hosts = FLink.Hosts();
    const QString url = RouteRequestUrl(RoutingTypeAt(index), points, fastest, hosts.YoursRouting, hosts.ProjectRouting);
    FRequests.Get(url, [this, url, index](const TServiceAnswer &Answer) { ApplyAnswer(url, index, Answer); });
}

void TFraRoutePlanner::ApplyAnswer(const QString &Url, int TypeIndex, const TServiceAnswer &Answer)
{
    // Points cleared while the request was under way have no route any more.
    if (FRouting.MapMarkers.size() < 2) {
        FLink.HideMessageBar();
        return;
    }
    const TRoutingService service = RoutingTypeAt(TypeIndex).Service;
    const QString failure = ServiceFailureText(RoutingServiceName(service), Url, Answer);
    const std::optional<TRouteResult> route =
        failure.isEmpty() ? ReadRouteAnswer(Answer.Body, service) : std::nullopt;

    // Each answer replaces the route: a failed one leaves none, not the route of points
    // that have since moved.
    FRouting.ClearVectors();
    if (route) {
        for (const TPointF &point : route->Points)
            FRouting.AddVector(point.X, point.Y, false);
    }
    FRouting.VectorsEndPreviousTrack();
    FLink.RebuildLayerList();
    FLink.RepaintMap();

    if (!failure.isEmpty())
        ShowFailure(failure);
    else if (!route)
        ShowFailure(UnreadableAnswerText());
    else if (route->DistanceKm > 0) {
        // The program's number format: "." as the window fixed it at start.
        const QString distance = QLocale().toString(static_cast<double>(route->DistanceKm), 'f', 1);
        FLink.ShowMessageBar(tr("Route distance %1 km and time %2").arg(distance, route->Time), MessageBarKind::Notice);
    } else
        FLink.HideMessageBar();
}

void TFraRoutePlanner::ShowFailure(const QString &Text)
{
    FLink.ShowMessageBar(Text, MessageBarKind::Error);
}
