#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the main window asks of the settings dialog, the service menu, the update check and
// the download manager. The window installs TSettingsCommands, which opens them; this base
// only writes each request down, which is what tests of the callers look at.
class TSettingsHook {
public:
    virtual ~TSettingsHook() = default;
    virtual void OpenSettings() { Requests << QStringLiteral("settings"); }
    virtual void OpenServiceMenu() { Requests << QStringLiteral("service menu"); }
    virtual void OpenDownloadManager() { Requests << QStringLiteral("download manager"); }
    // Talkative: the user asked, so "no update" and failures are said too.
    virtual void CheckForUpdate(bool Talkative)
    {
        if (UpdateCheck)
            UpdateCheck(Talkative);
        else
            Requests << (Talkative ? QStringLiteral("update check, talkative") : QStringLiteral("update check"));
    }

    QStringList Requests;
    // The update check, when the main window has one.
    std::function<void(bool Talkative)> UpdateCheck;
};
