// The main window's commands: the search box, the screenshot, the about dialog, settings,
// and the map's context menu.
#include "FrmMain.h"

#include "KxClickableLabel.h"
#include "KxBitmapSpeedButton.h"
#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxPopupMenu.h"
#include "LayerChooser.h"
#include "MapContextMenu.h"
#include "UserMessages.h"
#include "dialogs/FrmAbout.h"
#include "panels/LayersPanel.h"
#include "panels/SearchPanel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
// The file the user chose, with the extension of the chosen kind when it has none.
QString AskScreenshotFileByDialog(QWidget *Parent)
{
    const QString png = QStringLiteral("PNG screenshot (*.png)");
    const QString jpeg = QStringLiteral("JPEG screenshot (*.jpg)");
    QString filter = png;
    QString file = QFileDialog::getSaveFileName(Parent, QString(), QString(), png + QStringLiteral(";;") + jpeg, &filter);
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += filter == jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png");
    return file;
}
} // namespace

void TFrmMain::ConnectCommands()
{
    connect(EdtSearch, &QLineEdit::returnPressed, this, &TFrmMain::SearchClick);
    connect(ImgSearch, &TKxImage::clicked, this, &TFrmMain::SearchClick);
    connect(ImgOpen, &TKxImage::clicked, this, [this] { PanelLayers->OpenFile(); });
    connect(ImgSave, &TKxImage::clicked, this, &TFrmMain::ImgSaveClick);
    connect(BtnSettings, &QToolButton::clicked, this, [this] { Settings->OpenSettings(); });
    AskScreenshotFile = [this] { return AskScreenshotFileByDialog(this); };

    MapMenu = new TMapContextMenu(*KxDisplayMaps, *LayerRouting, *RoutePlanner, *OnlineServices, this);
    KxDisplayMaps->ContextMenu = MapMenu->PmnMap;
}

// The placeholder is no search: an empty box (or its text typed in) does nothing.
void TFrmMain::SearchClick()
{
    const QString text = EdtSearch->text();
    if (text.trimmed().isEmpty() || text == EdtSearch->placeholderText())
        return;
    PanelSearch->Search(text, Chooser->RbtLayerOSM()->isChecked());
}

void TFrmMain::ImgSaveClick()
{
    const QString file = AskScreenshotFile ? AskScreenshotFile() : QString();
    if (file.isEmpty())
        return;
    if (!KxDisplayMaps->SaveScreenShotToFile(file))
        ShowUserMessage(TUserMessageKind::Error, QStringLiteral("Cannot write file \"%1\".").arg(file));
}

void TFrmMain::LblAboutClick()
{
    if (FrmAbout == nullptr)
        FrmAbout = new TFrmAbout(*Settings, this);
    FrmAbout->exec();
}
