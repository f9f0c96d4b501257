#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TKxClickableLabel;
class TSettingsHook;

// The product, its release and the sources of the data it shows, with the way to a newer
// release.
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    TFrmAbout(TSettingsHook &Settings, QWidget *parent = nullptr);

    // "0.1.0" becomes "0.1.0.0": releases are counted in four numbers.
    static QString ReleaseText(const QString &Version);

    QLabel *LblProduct = nullptr;
    QLabel *LblRelease = nullptr;
    QPlainTextEdit *MemCredits = nullptr;
    TKxClickableLabel *LblCheckForUpdate = nullptr;
    QPushButton *BtnClose = nullptr;
};
