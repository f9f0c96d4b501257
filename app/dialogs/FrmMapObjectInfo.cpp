/*
 * Shows a modal dialog for one map marker, where the name can be edited and the elevation and time
 * are only shown. FormShow fills the fields from Marker each time the dialog appears. Save writes
 * the name back through History when one is set, or straight into the marker otherwise.
 */
#include "FrmMapObjectInfo.h"

#include "KxFormatGpx.h"
#include "KxStyledWidgets.h"
#include "MapRecords.h"
#include "MapVectorLayer.h"
#include "NumberFormat.h"
#include "history/EditHistory.h"

#include <QScreen>

namespace {
// Makes right-aligned captions 89 pixels wide, ending just left of the edits that start at 96.
void AddLabel(QWidget *Parent, const QString &Text, int Left, int Top)
{
    auto *label = new TKxLabel(Text, Parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(Left, Top, 89, 17);
}
} // namespace

TFrmMapObjectInfo::TFrmMapObjectInfo(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Node properties"));
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);

    AddLabel(this, tr("Name"), 3, 34);
    EdtNodeName = new TKxEdit(this);
    EdtNodeName->setGeometry(96, 32, 201, 22);
    AddLabel(this, tr("Elevation"), 3, 58);
    EdtNodeEle = new TKxEdit(this);
    EdtNodeEle->setGeometry(96, 56, 201, 22);
    EdtNodeEle->setEnabled(false);
    AddLabel(this, tr("Time"), 3, 82);
    EdtNodeTime = new TKxEdit(this);
    EdtNodeTime->setGeometry(96, 80, 201, 22);
    EdtNodeTime->setEnabled(false);

    BtnOK = new TKxButton(tr("Save"), this);
    BtnOK->setGeometry(151, 130, 80, 22);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmMapObjectInfo::BtnOKClick);
    BtnCancel = new TKxButton(tr("Cancel"), this);
    BtnCancel->setGeometry(239, 130, 80, 22);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmMapObjectInfo::BtnCancelClick);
}

QString TFrmMapObjectInfo::ElevationText(float Ele)
{
    // An elevation of exactly 0 is shown as an empty field, the same as no elevation.
    return Ele != 0 ? FormatGeneral(static_cast<double>(Ele)) : QString();
}

// Likewise, a time of 0 gives an empty field.
QString TFrmMapObjectInfo::TimeText(double Time) { return Time != 0 ? TKxFormatGpx::DateTimeToIsoText(Time) : QString(); }

void TFrmMapObjectInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
    FormShow();
}

void TFrmMapObjectInfo::FormShow()
{
    // Marker may yield no marker, and then all three fields are emptied.
    const TMapMarkerRecord *marker = Marker.Get();
    EdtNodeName->setText(marker ? marker->Name : QString());
    EdtNodeEle->setText(marker ? ElevationText(marker->Ele) : QString());
    EdtNodeTime->setText(marker ? TimeText(marker->Time) : QString());
    EdtNodeName->setFocus();
    EdtNodeName->selectAll();
}

void TFrmMapObjectInfo::BtnOKClick()
{
    // Saving the name it already has is no edit of the user's work.
    TMapMarkerRecord *marker = Marker.Get();
    if (marker && marker->Name != EdtNodeName->text()) {
        // With History set, the rename goes through it; without History, the name is set directly
        // and the marker's layer, if it has one, is marked edited.
        if (History != nullptr) {
            History->RenameMarker(*marker, EdtNodeName->text());
        } else {
            marker->Name = EdtNodeName->text();
            if (marker->Layer)
                marker->Layer->MarkEdited();
        }
    }
    accept();
}

void TFrmMapObjectInfo::BtnCancelClick() { reject(); }
