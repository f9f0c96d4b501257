#pragma once

#include <QDialog>

class TKxButton;
class TKxEdit;
class TMapMarkerRecord;

// A marker's name, elevation and time; only the name can be changed.
class TFrmMapObjectInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 328;
    static constexpr int ClientHeight = 159;

    explicit TFrmMapObjectInfo(QWidget *parent = nullptr);

    // The marker shown; set before showing, not owned. Null shows empty fields and saves
    // nothing.
    TMapMarkerRecord *Marker = nullptr;

    // Exact texts of the two read-only fields.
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
