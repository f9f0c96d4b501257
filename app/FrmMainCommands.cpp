// The main window's commands: the search box, the screenshot, the about dialog, settings,
// the map's context menu and the window's keys.
#include "FrmMain.h"

#include "KxClickableLabel.h"
#include "KxBitmapSpeedButton.h"
#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxPopupMenu.h"
#include "LayerChooser.h"
#include "MapContextMenu.h"
#include "OfflineDownloads.h"
#include "RecentFolders.h"
#include "UserMessages.h"
#include "dialogs/FrmAbout.h"
#include "panels/LayersPanel.h"
#include "panels/SearchPanel.h"

#include <QCoreApplication>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
// The file the user chose, with the extension of the chosen kind when it has none.
QString AskScreenshotFileByDialog(QWidget *Parent)
{
    const QString png = QCoreApplication::translate("TFrmMain", "PNG screenshot (*.png)");
    const QString jpeg = QCoreApplication::translate("TFrmMain", "JPEG screenshot (*.jpg)");
    QString filter = png;
    QString file = QFileDialog::getSaveFileName(Parent, QString(), LastFolder(FileKind::Screenshots),
                                                png + QStringLiteral(";;") + jpeg, &filter);
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += filter == jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png");
    RememberFolder(FileKind::Screenshots, file);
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
    OfflineDownloads = std::make_unique<TOfflineDownloads>(*KxDisplayMaps, this);
    MapMenu->OnDownloadForOffline = [this] {
        if (OfflineDownloads)
            OfflineDownloads->PrepareFromMapMenu();
    };
    ConnectKeys();
}

// The desktop's keys, wherever the focus is in the window: open files as the layers panel
// does, save the layer selected there, and close (asking about unsaved work first).
void TFrmMain::ConnectKeys()
{
    auto key = [this](const QKeySequence &Keys, auto Command) {
        auto *action = new QAction(this);
        action->setShortcut(Keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, Command);
        addAction(action);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { PanelLayers->OpenFile(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { PanelLayers->ImgSaveClick(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { KxDisplayMaps->History.Undo(); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { KxDisplayMaps->History.Redo(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { KxDisplayMaps->History.Redo(); });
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
        ShowUserMessage(TUserMessageKind::Error, tr("Cannot write file \"%1\".").arg(file));
}

void TFrmMain::LblAboutClick()
{
    if (FrmAbout == nullptr)
        FrmAbout = new TFrmAbout(*Settings, this);
    FrmAbout->exec();
}
