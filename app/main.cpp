#include "FrmMain.h"
#include "MessageBoxes.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("Torvix"));
    InstallMessageBoxHandler();

    TFrmMain mainWindow;
    mainWindow.OpenFilesWhenShown(QApplication::arguments().mid(1));
    mainWindow.show();
    return QApplication::exec();
}
