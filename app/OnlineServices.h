#pragma once

#include "OnlineServicesHook.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class TFrmMain;
class TFrmOpenWMS;
class TServiceRequests;
struct TServiceAnswer;

// The main window's OpenStreetMap commands and the layers panel's WMS dialog: the area
// download into a new layer "OSM", the web editor and JOSM through the desktop's browser.
// Downloads run in the request pool's download lane; the window stays usable while the API
// answers, and the user can cancel a download from the message bar (or with Escape).
class TOnlineServices : public TOnlineServicesHook {
public:
    explicit TOnlineServices(TFrmMain &Window);
    ~TOnlineServices() override;

    void DownloadOsmArea(const TRectF &Area) override;
    void OpenOnlineOsmEditor(float Lon, float Lat, int Zoom) override;
    void JosmRemoteControl(const TRectF &Area) override;
    void OpenWmsDialog() override;

    bool DownloadUnderWay() const { return !FDownloads.empty(); }
    TFrmOpenWMS *FrmOpenWMS = nullptr; // made on first use, kept with the window

private:
    void OsmAreaAnswered(std::uint64_t Download, const QString &Url, const TServiceAnswer &Answer);
    void CancelDownload(std::uint64_t Download);
    void AddOsmLayer(const QByteArray &Data);
    void ShowFailure(const QString &Text);
    static QString ApiErrorText(const QString &Url, const TServiceAnswer &Answer);

    TFrmMain &FWindow;
    // Each download gets its own request: a second one does not supersede the first, as
    // every use adds its own layer.
    // Its request also names the download's message on the bar.
    std::map<std::uint64_t, std::unique_ptr<TServiceRequests>> FDownloads;
    std::uint64_t FNextDownload = 0;
    // Names the message of a download that failed: it stays until the user closes it or a
    // later download succeeds.
    const char FFailureMessage = 0;
};
