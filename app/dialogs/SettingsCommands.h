#pragma once

#include "SettingsHook.h"

class QWidget;
class TFrmServiceMenu;
class TFrmSettings;
class TKxDisplayMaps;
class TSecretStore;

// The main window's settings command: the settings dialog, made on first use and kept.
// The service menu, made on first use and kept too. The update check stays as the base
// class has it.
class TSettingsCommands : public TSettingsHook {
public:
    TSettingsCommands(TKxDisplayMaps &Map, TSecretStore &Secrets, QWidget *Parent);

    void OpenSettings() override;
    void OpenServiceMenu() override;

    // Null until the dialog was first asked for.
    TFrmSettings *Dialog() const { return FDialog; }
    TFrmServiceMenu *ServiceMenu() const { return FServiceMenu; }

private:
    TKxDisplayMaps &FMap;
    TSecretStore &FSecrets;
    QWidget *FParent;
    TFrmSettings *FDialog = nullptr; // owned by the parent window
    TFrmServiceMenu *FServiceMenu = nullptr; // owned by the parent window; made on first use
};
