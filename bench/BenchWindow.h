#pragma once

// A benchmark that shows the program's main window starts it as the tests do: offscreen
// unless a platform is named, in private XDG folders, with the settings of a program that
// was started once before (a first start would open the modal download offer at the first
// paint, and nothing would ever close it).

#include "FirstStart.h"

#include <QApplication>

#include <cstdlib>

class TBenchWindowStart {
public:
    TBenchWindowStart(int &argc, char **argv) : FApp((OffscreenUnlessNamed(), argc), argv)
    {
        QApplication::setOrganizationName(QStringLiteral("Velmora"));
        QApplication::setApplicationName(QStringLiteral("Torvix"));
        SettingsAsAfterFirstStart();
    }

private:
    static void OffscreenUnlessNamed()
    {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    TPrivateHome FHome; // made before the application, which reads the folders
    QApplication FApp;
};
