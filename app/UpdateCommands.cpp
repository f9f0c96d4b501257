#include "UpdateCommands.h"

#include "LoadConfig.h"
#include "ProgramTexts.h"
#include "dialogs/FrmAbout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

TUpdateDialogs MessageBoxUpdateDialogs()
{
    const auto title = [] { return QApplication::applicationDisplayName(); };
    return {
        [title](const QString &text) {
            QMessageBox::warning(QApplication::activeWindow(), title(), text, QMessageBox::Ok);
        },
        [title](const QString &text) {
            QMessageBox::information(QApplication::activeWindow(), title(), text, QMessageBox::Ok);
        },
        [title](const QString &question) {
            return QMessageBox::question(QApplication::activeWindow(), title(), question,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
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

void CheckForUpdate(bool Talkative, const QString &ServiceHost, const QString &Release, const TUpdateDialogs &Dialogs)
{
    StartUpdateCheck(ServiceHost, Release, [Talkative, Dialogs](const TUpdateResult &result) {
        ShowUpdateResult(result, Talkative, Dialogs);
    });
}

void CheckForUpdate(bool Talkative, const TUpdateDialogs &Dialogs)
{
    CheckForUpdate(Talkative, AppConfig().Hosts.UpdateService, TFrmAbout::ReleaseText(QStringLiteral(TORVIX_VERSION)),
                   Dialogs);
}
