#pragma once

#include "SettingsHook.h"

class QWidget;
class TFrmDownloadManager;
class TFrmSettings;
class TKxDisplayMaps;
class TSecretStore;

// The main window's settings commands: the settings dialog and the download manager, each
// made on first use and kept.
class TSettingsCommands : public TSettingsHook {
public:
    TSettingsCommands(TKxDisplayMaps &Map, TSecretStore &Secrets, QWidget *Parent);

    void OpenSettings() override;
    void OpenDownloadManager() override;

    // Null until the dialog was first asked for.
    TFrmSettings *Dialog() const { return FDialog; }

private:
    TKxDisplayMaps &FMap;
    TSecretStore &FSecrets;
    QWidget *FParent;
    TFrmSettings *FDialog = nullptr; // owned by the parent window
    TFrmDownloadManager *FDownloadManager = nullptr; // owned by the parent window
};
