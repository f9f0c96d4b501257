#pragma once

#include "SettingsHook.h"

class QWidget;
class TFrmSettings;
class TKxDisplayMaps;
class TSecretStore;

// The main window's settings command: the settings dialog, made on first use and kept.
// The service menu and the update check stay as the base class has them.
class TSettingsCommands : public TSettingsHook {
public:
    TSettingsCommands(TKxDisplayMaps &Map, TSecretStore &Secrets, QWidget *Parent);

    void OpenSettings() override;

    // Null until the dialog was first asked for.
    TFrmSettings *Dialog() const { return FDialog; }

private:
    TKxDisplayMaps &FMap;
    TSecretStore &FSecrets;
    QWidget *FParent;
    TFrmSettings *FDialog = nullptr; // owned by the parent window
};
