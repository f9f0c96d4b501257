#include "OnlineServices.h"

#include "FrmMain.h"
#include "HTTPManager.h"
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

#include <QCoreApplication>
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
        ShowFailure(OsmAreaTooLargeText());
        return;
    }
    const QString url = OsmApiMapUrl(AppConfig().Hosts.OsmApi, Area);
    const std::uint64_t download = ++FNextDownload;
    auto &request = FDownloads[download] = std::make_unique<TServiceRequests>(2, HttpLaneDownload);
    FWindow.ShowMessageBar(QCoreApplication::translate("TOnlineServices", "Downloading OSM data..."), MessageBarKind::Notice, request.get(),
                           [this, download] { CancelDownload(download); });
    request->Get(url, [this, download, url](const TServiceAnswer &Answer) { OsmAreaAnswered(download, url, Answer); });
}

void TOnlineServices::CancelDownload(std::uint64_t Download)
{
    const auto found = FDownloads.find(Download);
    if (found == FDownloads.end())
        return;
    FWindow.HideMessageBar(found->second.get());
    FDownloads.erase(found); // the request goes with it: its answer is never handed over
}

void TOnlineServices::OsmAreaAnswered(std::uint64_t Download, const QString &Url, const TServiceAnswer &Answer)
{
    const auto found = FDownloads.find(Download);
    if (found == FDownloads.end())
        return;
    // The request has ended; its answer stays with us. Its message goes with it.
    const std::unique_ptr<TServiceRequests> request = std::move(found->second);
    FDownloads.erase(found);
    if (!Answer.Ok()) {
        FWindow.HideMessageBar(request.get());
        ShowFailure(ApiErrorText(Url, Answer));
        return;
    }
    FWindow.HideMessageBar(&FFailureMessage); // the download it was about has succeeded now
    FWindow.ShowMessageBar(QCoreApplication::translate("TOnlineServices", "Parsing OSM data..."), MessageBarKind::Notice, request.get());
    AddOsmLayer(Answer.Body);
    FWindow.HideMessageBar(request.get());
}

void TOnlineServices::ShowFailure(const QString &Text)
{
    FWindow.ShowMessageBar(Text, MessageBarKind::Error, &FFailureMessage);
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
