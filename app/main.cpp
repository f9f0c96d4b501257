/*
 * Answers a command-line information request without any window and exits; otherwise sets up the
 * application, opens the files named after the program path, and runs the event loop.
 */
#include "CommandLine.h"
#include "FrmMain.h"
#include "MessageBoxes.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> Status = AnswerInformationRequest(argc, argv))
        return *Status;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("Torvix"));
    InstallMessageBoxHandler();

    TFrmMain mainWindow;
    mainWindow.OpenFilesWhenShown(QApplication::arguments().mid(1));
    mainWindow.show();
    return QApplication::exec();
}
