/*
 * Asks a WMS server for its capabilities through TServiceRequests and, from a usable answer,
 * creates a tile layer on the map, then closes with accept. BtnDownloadClick sends the request.
 * CapabilitiesAnswered either reports an error and leaves the dialog open, or fills in the new
 * layer. done cancels any pending request whenever the dialog closes. The added layer is kept by
 * serial, not by pointer, and AddedLayer looks it up again on each call.
 */
#include "FrmOpenWMS.h"

#include "KxDisplayMaps.h"
#include "KxStyledWidgets.h"
#include "MapTileLayer.h"
#include "UserMessages.h"
#include "WmsCapabilities.h"

#include <QPalette>

namespace {
constexpr QRgb NoteBackground = 0xFF808080; // the grey of the window's bars, under white text
}

TFrmOpenWMS::TFrmOpenWMS(TKxDisplayMaps &Map, std::function<void()> LayerAdded, QWidget *parent)
    : QDialog(parent), FMap(Map), FLayerAdded(std::move(LayerAdded))
{
    setObjectName(QStringLiteral("FrmOpenWMS"));
    setWindowTitle(tr("Open WMS"));
    // The size is fixed, and every widget below is placed with absolute geometry inside it.
    setFixedSize(360, 176);

    LblWMSUrl = new TKxLabel(tr("WMS server URL"), this);
    LblWMSUrl->setObjectName(QStringLiteral("LblWMSUrl"));
    LblWMSUrl->setGeometry(8, 8, 344, 17);
    EdtWMSUrl = new TKxEdit(this);
    EdtWMSUrl->setGeometry(8, 28, 344, 22);

    LblNote = new TKxLabel(tr("Don't forget ? at end of Url.\r\n\r\nCurrently displays first layer of WMS. "
                                          "Let us know if you want more."),
                           this);
    LblNote->setObjectName(QStringLiteral("LblNote"));
    LblNote->setGeometry(8, 58, 344, 72);
    LblNote->setWordWrap(true);
    LblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblNote->setMargin(4);
    LblNote->setAutoFillBackground(true);
    QPalette note = LblNote->palette();
    note.setColor(QPalette::WindowText, Qt::white);
    note.setColor(QPalette::Window, QColor::fromRgba(NoteBackground));
    LblNote->setPalette(note);

    BtnDownload = new TKxButton(tr("Open as layer"), this);
    BtnDownload->setGeometry(156, 142, 110, 26);
    BtnDownload->setDefault(true);
    BtnCancel = new TKxButton(tr("Close"), this);
    BtnCancel->setGeometry(272, 142, 80, 26);
    connect(BtnDownload, &QPushButton::clicked, this, &TFrmOpenWMS::BtnDownloadClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmOpenWMS::ShowDialog()
{
    open();
    EdtWMSUrl->setFocus();
}

void TFrmOpenWMS::BtnDownloadClick()
{
    const QString base = EdtWMSUrl->text();
    // Reset at once, so AddedLayer gives null until this request succeeds.
    FAddedLayer = 0;
    // A second click before the answer asks again; only the newer answer counts.
    FRequests.Get(WmsCapabilitiesUrl(base),
                  [this, base](const TServiceAnswer &Answer) { CapabilitiesAnswered(base, Answer); });
}

void TFrmOpenWMS::CapabilitiesAnswered(const QString &BaseUrl, const TServiceAnswer &Answer)
{
    // An exception report says why even under an error status; anything else that failed
    // has nothing worth reading.
    TWmsCapabilitiesRead read = ReadWmsCapabilities(Answer.Body);
    // A body that reads well but came with a failed status still counts as a failure, with the
    // general capabilities error as its text.
    if (read.Ok && !Answer.Ok()) {
        read.Ok = false;
        read.Error = WmsCapabilitiesError();
    }
    if (!read.Ok) {
        ShowUserMessage(TUserMessageKind::Error, read.Error); // the dialog stays open
        return;
    }
    const TWmsLayerChoice &choice = read.Choice;
    // The cache name is made from the title, the base address and the WMS layer name.
    // LegacyCacheName keeps a name made from the title alone.
    TMapTileLayer *layer = FMap.Layers.CreateTileLayer(QStringLiteral("WMS ") + choice.Title,
                                                       WmsCacheName(choice.Title, BaseUrl, choice.LayerName));
    layer->LegacyCacheName = WmsTitleCacheName(choice.Title);
    layer->LayerType = TMapLayerType::mtlWMS;
    layer->LayerNameWMS = read.Choice.LayerName;
    layer->LayerFormatWMS = read.Choice.Format;
    // Emptied before SourceURL takes the address exactly as the user typed it, not the
    // capabilities query built from it.
    layer->SourceURLSwitch.clear();
    layer->SourceURL = BaseUrl;
    layer->BaseLayer = false;
    // Only the serial is kept, so a layer deleted later is never reached through a stale pointer.
    FAddedLayer = layer->Serial();
    // The callback runs while the dialog is still open, before accept.
    if (FLayerAdded)
        FLayerAdded();
    FMap.update();
    accept();
}

TMapTileLayer *TFrmOpenWMS::AddedLayer() const
{
    // dynamic_cast yields null both when FindSerial finds nothing and when the serial names a
    // layer that is not a tile layer.
    return FAddedLayer != 0 ? dynamic_cast<TMapTileLayer *>(FMap.Layers.FindSerial(FAddedLayer)) : nullptr;
}

void TFrmOpenWMS::done(int Result)
{
    // Closed while the server has not answered: no layer appears behind the user's back.
    FRequests.Cancel();
    // The accept in CapabilitiesAnswered passes through here too; Cancel then has no request left
    // to stop.
    QDialog::done(Result);
}
