#include "FrmMain.h"

TFrmMain::TFrmMain(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Torvix by VELMORA"));
    setCentralWidget(new QWidget(this));
    resize(InitialClientWidth, InitialClientHeight); // the client area, without the frame
}
