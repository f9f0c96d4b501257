/*
 * Builds the settings dialog's tabs and buttons, fills the widgets from the stored settings each
 * time it is shown, and writes them back on Save. FormShow reads each value from TConfigStore with
 * a default. SaveValues writes every field and syncs; BtnSaveClick then reloads the configuration
 * into the map with LoadConfig. FLoading keeps the change handlers from setting FChanged while
 * FormShow fills the fields, so FChanged only marks edits by the user to the folder, host or HQ
 * settings that need a restart. The proxy password is written only when typed, and only to the
 * secret store.
 */
#include "FrmSettings.h"

#include "CacheManagementPage.h"
#include "ConfigStore.h"
#include "FolderExpansion.h"
#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxStyledWidgets.h"
#include "LoadConfig.h"
#include "PositionFormatChoice.h"
#include "SecretStore.h"
#include "SettingsHook.h"
#include "TileLoading.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QShowEvent>
#include <QTabWidget>

namespace {
// Section names of the settings file, shared by reads and writes so both use the same keys.
const QString Options = QStringLiteral("Options");
const QString Folders = QStringLiteral("Folders");
const QString TileCache = QStringLiteral("TileCache");
const QString Tiles = QStringLiteral("Tiles");
const QString Display = QStringLiteral("Display");
const QString Hosts = QStringLiteral("Hosts");
const QString PasswordKey = QStringLiteral("ProxyPassword");

// Used both when a key is missing on reading and when a field does not parse on saving.
const int DefaultRefreshDays = 3;
const int DefaultDeleteDays = 30;

int EditInteger(const TKxEdit *Edit, int Fallback)
{
    bool ok = false;
    // For example, " 14 " gives 14 and "-5" gives -5, while "" or "abc" gives Fallback.
    const int value = Edit->text().trimmed().toInt(&ok);
    return ok ? value : Fallback;
}

// A port outside 0..65535 names no proxy; 0 leaves the choice to the system.
int EditPort(const TKxEdit *Edit)
{
    const int port = EditInteger(Edit, 0);
    // For example, "8080" is kept, while "70000", "-1" or "x" becomes 0.
    return port >= 0 && port <= 65535 ? port : 0;
}

// An emptied host would leave its requests without a server: it means the default.
void WriteHost(TConfigStore &Config, const QString &Name, const QString &Text)
{
    // Text of only spaces removes the key, so FormShow's read falls back to DefaultServerHost. Any
    // other text is stored trimmed.
    if (Text.trimmed().isEmpty())
        Config.Remove(Hosts, Name);
    else
        Config.WriteString(Hosts, Name, Text.trimmed());
}
} // namespace

TFrmSettings::TFrmSettings(TKxDisplayMaps &Map, TSecretStore &Secrets, TSettingsHook &Hook, QWidget *parent)
    : QDialog(parent), FMap(Map), FSecrets(Secrets), FHook(Hook)
{
    setWindowTitle(tr("Settings..."));
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    TabControl = new QTabWidget(this);
    TabControl->setGeometry(8, 8, 457, 417);
    TabControl->addTab(CreateGlobalTab(), tr("Global"));
    TabControl->addTab(CreateVisualTab(), tr("Visual"));
    TabControl->addTab(CreateConnectionTab(), tr("Connection"));
    // The cache page is given the map's cache folder when it is built.
    TabControl->addTab(new TCacheManagementPage(FMap.CacheFolder, this), tr("Tile caches"));

    // The buttons sit 8 below the tab control, which starts at 8 and is 417 high, and reach to 6
    // above the bottom.
    const int buttonTop = 8 + 417 + 8;
    const int buttonHeight = ClientHeight - buttonTop - 6;
    BtnDownloadManager = new TKxButton(tr("Download manager"), this);
    BtnDownloadManager->setGeometry(8, buttonTop, 130, buttonHeight);
    BtnCancel = new TKxButton(tr("Cancel"), this);
    BtnCancel->setGeometry(ClientWidth - 8 - 80, buttonTop, 80, buttonHeight);
    BtnSave = new TKxButton(tr("Save"), this);
    // Save is placed left of Cancel, with a gap of 8.
    BtnSave->setGeometry(BtnCancel->x() - 8 - 80, buttonTop, 80, buttonHeight);
    BtnSave->setDefault(true);
    // Only Save is auto-default, so Enter saves from any field.
    BtnSave->setAutoDefault(true);
    BtnCancel->setAutoDefault(false);
    BtnDownloadManager->setAutoDefault(false);

    connect(BtnSave, &QPushButton::clicked, this, &TFrmSettings::BtnSaveClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmSettings::BtnCancelClick);
    connect(BtnDownloadManager, &QPushButton::clicked, this, &TFrmSettings::BtnDownloadManagerClick);
    // These senders must already exist here; they are made while the tabs above are added.
    connect(ImgFoldersUserTracklogs, &TKxImage::clicked, this, &TFrmSettings::ImgFoldersUserTracklogsClick);
    connect(ImgFoldersMapCache, &TKxImage::clicked, this, &TFrmSettings::ImgFoldersMapCacheClick);
    connect(ImgFoldersMapEle, &TKxImage::clicked, this, &TFrmSettings::ImgFoldersMapEleClick);
    // Edits to the folder fields mark a change that needs a restart.
    for (TKxEdit *edit : {EdtFoldersUserTracklogs, EdtFoldersMapCache, EdtFoldersMapEle})
        connect(edit, &QLineEdit::textChanged, this, &TFrmSettings::EdtChange);
    // The tile hosts shape the catalogue's addresses, which are made at start only; the
    // services read theirs at each request.
    for (const QString &name : {QStringLiteral("OsmTiles"), QStringLiteral("ProjectTiles")})
        connect(HostEdit(name), &QLineEdit::textChanged, this, &TFrmSettings::EdtChange);
    connect(ChbTilesHQ, &QCheckBox::toggled, this, &TFrmSettings::ChbTilesHQChange);
    connect(ChbDPCEnabled, &QCheckBox::toggled, this, &TFrmSettings::ChbDPCEnabledChange);
    // textEdited fires only when the user types, not on the clear() in FormShow, so
    // FPasswordEdited marks real input.
    connect(EdtProxyPassword, &QLineEdit::textEdited, this, [this] { FPasswordEdited = true; });

    AskFolder = [this](const QString &Start) {
        return QFileDialog::getExistingDirectory(this, tr("Choose folder"), Start);
    };
}

void TFrmSettings::showEvent(QShowEvent *event)
{
    // A shown dialog never keeps what the last one left unsaved.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFrmSettings::FormShow()
{
    // While FLoading is set, the setText and setChecked calls below do not count as changes.
    FLoading = true;
    FChanged = false;
    const TConfigStore config;

    ChbOptionsCheckForUpdates->setChecked(config.ReadBool(Options, QStringLiteral("CheckForUpdates"), true));
    // Where the folders are on this system: a value kept in the older "%HOME%\..." form
    // is shown, and saved, as the path it stands for.
    const QString home = UserDataFolder();
    EdtFoldersMapCache->setText(
        ExpandFolder(config.ReadString(Folders, QStringLiteral("MapCache"), DefaultMapCacheFolder()), home));
    EdtFoldersMapEle->setText(
        ExpandFolder(config.ReadString(Folders, QStringLiteral("MapEle"), DefaultMapEleFolder()), home));
    // No default: an unset tracklog folder shows an empty field.
    EdtFoldersUserTracklogs->setText(config.ReadString(Folders, QStringLiteral("UserTracklogs"), QString()));
    EdtTileCacheRefreshDays->setText(
        QString::number(config.ReadInteger(TileCache, QStringLiteral("RefreshDays"), DefaultRefreshDays)));
    EdtTileCacheDeleteDays->setText(
        QString::number(config.ReadInteger(TileCache, QStringLiteral("DeleteDays"), DefaultDeleteDays)));
    ChbProxyEnable->setChecked(config.ReadBool(Options, QStringLiteral("ProxyEnable"), false));
    EdtProxyHost->setText(config.ReadString(Options, QStringLiteral("ProxyServer"), QString()));
    EdtProxyPort->setText(QString::number(config.ReadInteger(Options, QStringLiteral("ProxyPort"), 0)));
    // Never shown back: the field only takes a new password.
    EdtProxyPassword->clear();
    FPasswordEdited = false;
    ChbTilesHQ->setChecked(config.ReadBool(Tiles, QStringLiteral("HQ"), false));
    ChbDisplayShowCrosshair->setChecked(config.ReadBool(Display, QStringLiteral("ShowCrosshair"), true));
    ChbDisplayKineticMove->setChecked(config.ReadBool(Display, QStringLiteral("KineticMove"), true));
    // These two come from the already loaded AppConfig. SaveValues writes them under Options.
    EdtStatisticsPauseSeconds->setText(QString::number(AppConfig().TrackStatistics.PauseSeconds));
    EdtStatisticsHysteresisMetres->setText(QString::number(AppConfig().TrackStatistics.HysteresisMetres));
    PositionFormat->Show(
        TPositionStyle::FromSetting(config.ReadString(Display, QStringLiteral("PositionFormat"), QStringLiteral("Degrees"))));
    for (const auto &[name, edit] : EdtHosts)
        edit->setText(config.ReadString(Hosts, name, DefaultServerHost(name)));

    // Called directly so the DPC controls match the box after loading, whether or not toggled
    // fired.
    ChbDPCEnabledChange();
    // The dialog always opens on the first tab.
    TabControl->setCurrentIndex(0);
    FLoading = false;
}

TKxEdit *TFrmSettings::HostEdit(const QString &Name) const
{
    for (const auto &[name, edit] : EdtHosts)
        if (name == Name)
            return edit;
    return nullptr;
}

bool TFrmSettings::SaveValues()
{
    // The position format is checked before anything is written, so a refusal leaves the file
    // untouched.
    if (const QString refusal = PositionFormat->Refusal(); !refusal.isEmpty()) {
        ShowUserMessage(TUserMessageKind::Error, refusal);
        return false;
    }
    TConfigStore config;
    config.WriteBool(Options, QStringLiteral("CheckForUpdates"), ChbOptionsCheckForUpdates->isChecked());
    config.WriteString(Folders, QStringLiteral("MapCache"), EdtFoldersMapCache->text());
    config.WriteString(Folders, QStringLiteral("MapEle"), EdtFoldersMapEle->text());
    config.WriteString(Folders, QStringLiteral("UserTracklogs"), EdtFoldersUserTracklogs->text());
    // Fields that do not parse save the defaults; for example, an empty refresh field saves 3.
    config.WriteInteger(TileCache, QStringLiteral("RefreshDays"), EditInteger(EdtTileCacheRefreshDays, DefaultRefreshDays));
    config.WriteInteger(TileCache, QStringLiteral("DeleteDays"), EditInteger(EdtTileCacheDeleteDays, DefaultDeleteDays));
    config.WriteBool(Options, QStringLiteral("ProxyEnable"), ChbProxyEnable->isChecked());
    config.WriteString(Options, QStringLiteral("ProxyServer"), EdtProxyHost->text());
    config.WriteInteger(Options, QStringLiteral("ProxyPort"), EditPort(EdtProxyPort));
    config.WriteBool(Tiles, QStringLiteral("HQ"), ChbTilesHQ->isChecked());
    config.WriteBool(Display, QStringLiteral("ShowCrosshair"), ChbDisplayShowCrosshair->isChecked());
    config.WriteBool(Display, QStringLiteral("KineticMove"), ChbDisplayKineticMove->isChecked());
    config.WriteString(Display, QStringLiteral("PositionFormat"), PositionFormat->Style().Setting());
    // A default-constructed TTrackStatisticsOptions gives the fallbacks for fields that do not
    // parse.
    const TTrackStatisticsOptions statistics;
    config.WriteInteger(Options, QStringLiteral("StatisticsPauseSeconds"),
                        EditInteger(EdtStatisticsPauseSeconds, static_cast<int>(statistics.PauseSeconds)));
    config.WriteInteger(Options, QStringLiteral("StatisticsHysteresisMetres"),
                        EditInteger(EdtStatisticsHysteresisMetres, static_cast<int>(statistics.HysteresisMetres)));
    for (const auto &[name, edit] : EdtHosts)
        WriteHost(config, name, edit->text());
    // A file that cannot be written keeps nothing of this save: the user hears of it while
    // the values are still in the dialog.
    if (!config.Sync()) {
        ShowUserMessage(TUserMessageKind::Error,
                        tr("The settings could not be saved to %1. Check that its folder can be written "
                                       "and the disk is not full.")
                            .arg(QDir::toNativeSeparators(config.FileName())));
        return false;
    }

    // The password goes to the secret store alone, never to the settings file; a store that
    // refuses it must not pass for success.
    if (FPasswordEdited && !(FSecrets.Available() && FSecrets.Write(PasswordKey, EdtProxyPassword->text())))
        ShowUserMessage(TUserMessageKind::Warning, tr("Cannot store the proxy password"));
    return true;
}

void TFrmSettings::BtnSaveClick()
{
    // Unsaved, the dialog stays open with the user's values, to try again or cancel.
    if (!SaveValues())
        return;
    // LoadConfig reads the file just synced into the map and AppConfig, and the update check below
    // reads AppConfig.
    LoadConfig(FMap, FSecrets);
    // The check runs whenever the settings are applied with it switched on, so ticking the
    // box takes effect now rather than at the next start.
    if (AppConfig().CheckForUpdates && OnlineMode)
        FHook.CheckForUpdate(false);
    FMap.update();
    // FChanged is set by edits to the folder or host fields and by the HQ box.
    if (FChanged)
        ShowUserMessage(TUserMessageKind::Information, tr("Some settings needs restart application"));
    accept();
}

void TFrmSettings::BtnCancelClick()
{
    reject();
}

void TFrmSettings::BtnDownloadManagerClick()
{
    FHook.OpenDownloadManager();
}

void TFrmSettings::PickFolder(TKxEdit *Edit)
{
    // The picker starts at the field's folder, expanded, only if that folder exists; otherwise it
    // gets an empty start.
    const QString current = ExpandFolder(Edit->text(), UserDataFolder());
    const QString start = !current.isEmpty() && QFileInfo(current).isDir() ? current : QString();
    // Without AskFolder, or when the user cancels, the field keeps its text.
    const QString chosen = AskFolder ? AskFolder(start) : QString();
    if (!chosen.isEmpty())
        Edit->setText(QDir::toNativeSeparators(chosen));
}

void TFrmSettings::ImgFoldersUserTracklogsClick()
{
    PickFolder(EdtFoldersUserTracklogs);
}

void TFrmSettings::ImgFoldersMapCacheClick()
{
    PickFolder(EdtFoldersMapCache);
}

void TFrmSettings::ImgFoldersMapEleClick()
{
    PickFolder(EdtFoldersMapEle);
}

void TFrmSettings::SetChanged()
{
    // FormShow's setText calls also fire textChanged; FLoading keeps those from counting as
    // changes.
    if (!FLoading)
        FChanged = true;
}

void TFrmSettings::EdtChange()
{
    SetChanged();
}

void TFrmSettings::ChbTilesHQChange()
{
    SetChanged();
}

void TFrmSettings::ChbDPCEnabledChange()
{
    // Every control in DPCControls follows the box's checked state.
    for (QWidget *control : DPCControls)
        control->setEnabled(ChbDPCEnabled->isChecked());
}
