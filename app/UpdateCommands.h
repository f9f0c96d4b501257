#pragma once

#include "UpdateCheck.h"

#include <QString>

#include <functional>

// How the update check speaks to the user; tests put stand-ins in place of the boxes.
struct TUpdateDialogs {
    std::function<void(const QString &Text)> Warning;
    std::function<void(const QString &Text)> Information;
    std::function<bool(const QString &Question)> Confirm; // true for Yes
};

// Message boxes over the active window.
TUpdateDialogs MessageBoxUpdateDialogs();

// Tells the user what the check found. Silent (not Talkative): only a newer version is
// offered. On Yes its address opens in the browser: nothing is downloaded or run here.
void ShowUpdateResult(const TUpdateResult &Result, bool Talkative, const TUpdateDialogs &Dialogs);

// Starts a check of the configured update service for this program's release; the answer
// is shown when it arrives, without blocking the caller. One check runs at a time: asked
// again while one is under way (its answer not yet arrived, or its box still open), the
// check under way answers both, talkative when either asked to be.
void CheckForUpdate(bool Talkative, const TUpdateDialogs &Dialogs = MessageBoxUpdateDialogs());
void CheckForUpdate(bool Talkative, const QString &ServiceHost, const QString &Release, const TUpdateDialogs &Dialogs);
bool UpdateCheckUnderWay();
