#pragma once

#include "ServiceRequest.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class TKxDisplayMaps;
class TKxEdit;
class TMapTileLayer;

// "Open WMS": asks a WMS server for its capabilities and adds its first named layer to the
// map as a tile layer. The request runs on the request pool, so the window stays usable
// while the server thinks; the dialog is made once and keeps the address entered last.
class TFrmOpenWMS : public QDialog {
    Q_OBJECT
public:
    // LayerAdded runs after a layer was added (the layers panel rebuilds its list).
    TFrmOpenWMS(TKxDisplayMaps &Map, std::function<void()> LayerAdded, QWidget *parent = nullptr);

    // Shows the dialog modally without waiting for it, the address field focused.
    void ShowDialog();
    void BtnDownloadClick();
    bool RequestUnderWay() const { return FRequests.Busy(); }
    // The layer made by the last successful request, until the next one; null once it is
    // gone (found again by its serial: the layer may be deleted while the dialog is kept).
    TMapTileLayer *AddedLayer() const;

    QLabel *LblWMSUrl = nullptr;
    TKxEdit *EdtWMSUrl = nullptr;
    QLabel *LblNote = nullptr;
    QPushButton *BtnDownload = nullptr;
    QPushButton *BtnCancel = nullptr;

protected:
    void done(int Result) override;

private:
    void CapabilitiesAnswered(const QString &BaseUrl, const TServiceAnswer &Answer);

    TKxDisplayMaps &FMap;
    std::function<void()> FLayerAdded;
    TServiceRequests FRequests;
    std::uint64_t FAddedLayer = 0;
};
