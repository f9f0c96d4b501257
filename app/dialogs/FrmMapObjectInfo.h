#pragma once

#include "MarkerRef.h"

#include <QDialog>

class TEditHistory;
class TKxButton;
class TKxEdit;

// A marker's name, elevation and time; only the name can be changed.
class TFrmMapObjectInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 328;
    static constexpr int ClientHeight = 159;

    explicit TFrmMapObjectInfo(QWidget *parent = nullptr);

    // The marker shown; set before showing. It is found again when the fields are filled and
    // when Save is pressed: a marker freed while the dialog is open (a search or route answer
    // cleared its layer) is never written, and Save then changes nothing. None shows empty
    // fields.
    TMarkerRef Marker;
    TEditHistory *History = nullptr; // a new name becomes a step of it; not owned

    // Exact texts of the two read-only fields; a value the marker does not have (0) shows
    // nothing.
    static QString ElevationText(float Ele);
    static QString TimeText(double Time);

    void FormShow();
    void BtnOKClick();
    void BtnCancelClick();

    TKxEdit *EdtNodeName = nullptr;
    TKxEdit *EdtNodeEle = nullptr;
    TKxEdit *EdtNodeTime = nullptr;
    TKxButton *BtnOK = nullptr;
    TKxButton *BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
