/*
 * Opens the settings dialog, the download manager and the service menu as modal windows, making
 * each on its first call with the main window as parent and reusing it afterwards. Each call first
 * runs the base class's handler, and the settings dialog gets this object as its hook.
 */
#include "SettingsCommands.h"

#include "FrmDownloadManager.h"
#include "FrmServiceMenu.h"
#include "FrmSettings.h"
#include "KxDisplayMaps.h"

TSettingsCommands::TSettingsCommands(TKxDisplayMaps &Map, TSecretStore &Secrets, QWidget *Parent)
    : FMap(Map), FSecrets(Secrets), FParent(Parent)
{
}

void TSettingsCommands::OpenSettings()
{
    TSettingsHook::OpenSettings(); // the request stays on record
    if (FDialog == nullptr)
        FDialog = new TFrmSettings(FMap, FSecrets, *this, FParent);
    FDialog->exec();
}

void TSettingsCommands::OpenDownloadManager()
{
    TSettingsHook::OpenDownloadManager();
    if (FDownloadManager == nullptr)
        FDownloadManager = new TFrmDownloadManager(FParent);
    FDownloadManager->exec();
}

void TSettingsCommands::OpenServiceMenu()
{
    TSettingsHook::OpenServiceMenu(); // the request stays on record
    if (FServiceMenu == nullptr)
        FServiceMenu = new TFrmServiceMenu(*FMap.Elevation, FParent);
    FServiceMenu->exec();
}
