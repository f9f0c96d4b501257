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
// Downloads run on the request pool; the window stays usable while the API answers.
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
    void AddOsmLayer(const QByteArray &Data);
    static QString ApiErrorText(const QString &Url, const TServiceAnswer &Answer);

    TFrmMain &FWindow;
    // Each download gets its own request: a second one does not supersede the first, as
    // every use adds its own layer.
    std::map<std::uint64_t, std::unique_ptr<TServiceRequests>> FDownloads;
    std::uint64_t FNextDownload = 0;
};
