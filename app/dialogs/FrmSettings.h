#pragma once

#include <QDialog>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class TKxButton;
class TKxDisplayMaps;
class TPositionFormatChoice;
class TKxEdit;
class TKxImage;
class TSecretStore;
class TSettingsHook;

// Edits the stored settings; saving applies them to the running program at once, and says
// so when some of them wait for the next start. Every show reloads the controls from the
// settings, so whatever was left with Cancel is gone.
class TFrmSettings : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 476;
    static constexpr int ClientHeight = 461;

    TFrmSettings(TKxDisplayMaps &Map, TSecretStore &Secrets, TSettingsHook &Hook, QWidget *parent = nullptr);

    void FormShow();
    void BtnSaveClick();
    void BtnCancelClick();
    void BtnDownloadManagerClick();
    void ImgFoldersUserTracklogsClick();
    void ImgFoldersMapCacheClick();
    void ImgFoldersMapEleClick();
    void EdtChange();
    void ChbTilesHQChange();
    void ChbDPCEnabledChange();

    // Some edited value waits for the next start.
    bool Changed() const { return FChanged; }

    // The folder browser: gets where it starts ("" for the system's choice) and answers the
    // chosen folder, "" when cancelled. Tests answer it themselves.
    std::function<QString(const QString &Start)> AskFolder;

    QTabWidget *TabControl = nullptr;

    // "Global".
    QCheckBox *ChbOptionsCheckForUpdates = nullptr;
    TKxEdit *EdtFoldersUserTracklogs = nullptr;
    TKxImage *ImgFoldersUserTracklogs = nullptr;
    TKxEdit *EdtFoldersMapCache = nullptr;
    TKxImage *ImgFoldersMapCache = nullptr;
    TKxEdit *EdtFoldersMapEle = nullptr;
    TKxImage *ImgFoldersMapEle = nullptr;
    TKxEdit *EdtTileCacheRefreshDays = nullptr;
    TKxEdit *EdtTileCacheDeleteDays = nullptr;
    QLabel *LblTileCacheDelete = nullptr;
    QLabel *LblTileCacheDeleteDays = nullptr;

    // "Visual".
    QCheckBox *ChbDisplayShowCrosshair = nullptr;
    QCheckBox *ChbDisplayKineticMove = nullptr;
    TKxEdit *EdtStatisticsPauseSeconds = nullptr;
    TKxEdit *EdtStatisticsHysteresisMetres = nullptr;
    TPositionFormatChoice *PositionFormat = nullptr;
    QCheckBox *ChbTilesHQ = nullptr;
    // Shown for the look of the group only: never loaded, stored or read.
    QCheckBox *ChbDPCEnabled = nullptr;
    QLabel *LblDPCEnabled = nullptr;
    std::vector<QWidget *> DPCControls;

    // "Connection".
    QCheckBox *ChbProxyEnable = nullptr;
    TKxEdit *EdtProxyHost = nullptr;
    TKxEdit *EdtProxyPort = nullptr;
    TKxEdit *EdtProxyPassword = nullptr;
    // The section "Hosts", one edit per server, in the order of ServerHostSettings.
    std::vector<std::pair<QString, TKxEdit *>> EdtHosts;
    TKxEdit *HostEdit(const QString &Name) const;

    TKxButton *BtnDownloadManager = nullptr;
    TKxButton *BtnSave = nullptr;
    TKxButton *BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *CreateGlobalTab();
    QWidget *CreateVisualTab();
    QWidget *CreateConnectionTab();
    QGroupBox *CreateDPCGroup();
    void PickFolder(TKxEdit *Edit);
    bool SaveValues(); // false when the settings file could not be written
    void SetChanged();

    TKxDisplayMaps &FMap;
    TSecretStore &FSecrets;
    TSettingsHook &FHook;
    bool FLoading = false;
    bool FChanged = false;
    // The password field is empty on show; only a typed password reaches the secret store.
    bool FPasswordEdited = false;
};
