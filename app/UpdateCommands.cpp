#include "UpdateCommands.h"

#include "LoadConfig.h"
#include "MessageBoxes.h"
#include "ProgramTexts.h"
#include "dialogs/FrmAbout.h"

#include <QDesktopServices>

#include <memory>

TUpdateDialogs MessageBoxUpdateDialogs()
{
    // The offer carries the version as the service wrote it: the boxes show text as it is.
    return {
        [](const QString &text) { PlainMessageBox(QMessageBox::Warning, text); },
        [](const QString &text) { PlainMessageBox(QMessageBox::Information, text); },
        [](const QString &question) {
            return PlainMessageBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No)
                == QMessageBox::Yes;
        },
    };
}

void ShowUpdateResult(const TUpdateResult &Result, bool Talkative, const TUpdateDialogs &Dialogs)
{
    switch (Result.Outcome) {
    case TUpdateOutcome::Failed:
        if (Talkative)
            Dialogs.Warning(ProgramText(TProgramText::UpdateCheckFailed));
        return;
    case TUpdateOutcome::Latest:
        if (Talkative)
            Dialogs.Information(ProgramText(TProgramText::UpdateLatest));
        return;
    case TUpdateOutcome::NewVersion:
        if (Dialogs.Confirm(ProgramText(TProgramText::UpdateFound).replace(QLatin1String("%s"), Result.Latest)))
            QDesktopServices::openUrl(Result.UpdateUrl);
        return;
    }
}

namespace {
// The one check under way. Its token lives in the request's handler: when the pool ends
// before the answer (the window closed), the token goes with the request and the check is
// no longer under way.
struct TRunningCheck {
    bool Talkative = false;
    TUpdateDialogs Dialogs;
    std::weak_ptr<void> Token;
    bool Answered = true;
};

TRunningCheck &RunningCheck()
{
    static TRunningCheck check;
    return check;
}
} // namespace

bool UpdateCheckUnderWay()
{
    const TRunningCheck &check = RunningCheck();
    return !check.Answered && !check.Token.expired();
}

void CheckForUpdate(bool Talkative, const QString &ServiceHost, const QString &Release, const TUpdateDialogs &Dialogs)
{
    TRunningCheck &check = RunningCheck();
    if (UpdateCheckUnderWay()) {
        // The check under way takes this one over; the user who asked hears its answer.
        if (Talkative && !check.Talkative) {
            check.Talkative = true;
            check.Dialogs = Dialogs;
        }
        return;
    }
    auto token = std::make_shared<char>('\0');
    check = {Talkative, Dialogs, token, false};
    StartUpdateCheck(ServiceHost, Release, [token](const TUpdateResult &result) {
        TRunningCheck &running = RunningCheck();
        if (running.Token.lock() != token)
            return;
        // Still under way while its boxes are open: a click meanwhile asks nothing new.
        const TUpdateDialogs dialogs = running.Dialogs;
        ShowUpdateResult(result, running.Talkative, dialogs);
        if (running.Token.lock() == token)
            running.Answered = true;
    });
}

void CheckForUpdate(bool Talkative, const TUpdateDialogs &Dialogs)
{
    CheckForUpdate(Talkative, AppConfig().Hosts.UpdateService, TFrmAbout::ReleaseText(QStringLiteral(TORVIX_VERSION)),
                   Dialogs);
}
