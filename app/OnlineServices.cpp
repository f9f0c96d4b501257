#include "OnlineServices.h"

#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxError.h"
#include "KxFormatOSM.h"
#include "LoadConfig.h"
#include "MapVectorLayer.h"
#include "OsmArea.h"
#include "ServiceRequest.h"
#include "UserMessages.h"
#include "dialogs/FrmOpenWMS.h"
#include "panels/LayersPanel.h"
#include "panels/SidePanel.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
const QString OsmApiService = QStringLiteral("OpenStreetMap API");
} // namespace

TOnlineServices::TOnlineServices(TFrmMain &Window) : FWindow(Window) {}

TOnlineServices::~TOnlineServices() = default;

void TOnlineServices::DownloadOsmArea(const TRectF &Area)
{
    if (OsmAreaTooLarge(Area)) {
        FWindow.ShowMessageBar(OsmAreaTooLargeText(), MessageBarKind::Error);
        return;
    }
    const QString url = OsmApiMapUrl(AppConfig().Hosts.OsmApi, Area);
    const std::uint64_t download = ++FNextDownload;
    auto &request = FDownloads[download] = std::make_unique<TServiceRequests>();
    FWindow.ShowMessageBar(QStringLiteral("Downloading OSM data..."), MessageBarKind::Notice);
    request->Get(url, [this, download, url](const TServiceAnswer &Answer) { OsmAreaAnswered(download, url, Answer); });
}

void TOnlineServices::OsmAreaAnswered(std::uint64_t Download, const QString &Url, const TServiceAnswer &Answer)
{
    FDownloads.erase(Download); // the request has ended; its answer stays with us
    if (!Answer.Ok()) {
        FWindow.ShowMessageBar(ApiErrorText(Url, Answer), MessageBarKind::Error);
        return;
    }
    FWindow.ShowMessageBar(QStringLiteral("Parsing OSM data..."), MessageBarKind::Notice);
    AddOsmLayer(Answer.Body);
    if (DownloadUnderWay())
        FWindow.ShowMessageBar(QStringLiteral("Downloading OSM data..."), MessageBarKind::Notice);
    else
        FWindow.HideMessageBar();
}

// The view stays where the user asked for the area: the layer is not zoomed to.
void TOnlineServices::AddOsmLayer(const QByteArray &Data)
{
    TKxDisplayMaps &map = *FWindow.KxDisplayMaps;
    auto *layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("OSM"));
    QString failure;
    try {
        ParseOSM(Data, *layer);
    } catch (const EKxError &e) {
        failure = e.Message(); // what was read before the error stays in the layer
    }
    layer->MarkSaved(); // downloaded data is no work of the user's
    if (FWindow.PanelLayers != nullptr)
        FWindow.PanelLayers->RebuildList();
    map.update();
    if (!failure.isEmpty())
        ShowUserMessage(TUserMessageKind::Error, failure);
}

// The API says why it refused in a line of plain text ("You requested too many nodes
// ..."); a page of markup or nothing at all leaves only the status to tell.
QString TOnlineServices::ApiErrorText(const QString &Url, const TServiceAnswer &Answer)
{
    const QString text = QString::fromUtf8(Answer.Body).simplified();
    if (Answer.Status != 0 && !text.isEmpty() && !text.startsWith(QLatin1Char('<')))
        return text;
    return ServiceFailureText(OsmApiService, Url, Answer);
}

void TOnlineServices::OpenOnlineOsmEditor(float Lon, float Lat, int Zoom)
{
    QDesktopServices::openUrl(QUrl(OsmEditorUrl(AppConfig().Hosts.OsmWeb, Zoom, Lat, Lon)));
}

void TOnlineServices::JosmRemoteControl(const TRectF &Area)
{
    QDesktopServices::openUrl(QUrl(JosmLoadAndZoomUrl(AppConfig().Hosts.JosmRemote, Area)));
}

void TOnlineServices::OpenWmsDialog()
{
    if (FrmOpenWMS == nullptr)
        FrmOpenWMS = new TFrmOpenWMS(
            *FWindow.KxDisplayMaps,
            [window = &FWindow] {
                if (window->PanelLayers != nullptr)
                    window->PanelLayers->RebuildList();
            },
            &FWindow);
    FrmOpenWMS->ShowDialog();
}
