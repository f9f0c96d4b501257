#pragma once

#include "SettingsHook.h"

class QWidget;
class TFrmDownloadManager;
class TFrmServiceMenu;
class TFrmSettings;
class TKxDisplayMaps;
class TSecretStore;

// The main window's settings commands: the settings dialog, the download manager and the
// service menu, each made on first use and kept. The update check stays as the base class
// has it.
class TSettingsCommands : public TSettingsHook {
public:
    TSettingsCommands(TKxDisplayMaps &Map, TSecretStore &Secrets, QWidget *Parent);

    void OpenSettings() override;
    void OpenDownloadManager() override;
    void OpenServiceMenu() override;

    // Null until the dialog was first asked for.
    TFrmSettings *Dialog() const { return FDialog; }
    TFrmServiceMenu *ServiceMenu() const { return FServiceMenu; }

private:
    TKxDisplayMaps &FMap;
    TSecretStore &FSecrets;
    QWidget *FParent;
    TFrmSettings *FDialog = nullptr; // owned by the parent window
    TFrmDownloadManager *FDownloadManager = nullptr; // owned by the parent window
    TFrmServiceMenu *FServiceMenu = nullptr; // owned by the parent window; made on first use
};
