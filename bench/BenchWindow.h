#pragma once

// A benchmark that shows the program's main window starts it as the tests do: offscreen
// with a full-HD screen unless another platform is named, in private XDG folders, with the settings of a program that
// was started once before (a first start would open the modal download offer at the first
// paint, and nothing would ever close it).

#include "FirstStart.h"

#include <QApplication>

#include <cstdlib>
#include <string>

class TBenchWindowStart {
public:
    TBenchWindowStart(int &argc, char **argv) : FApp((OffscreenUnlessNamed(), argc), argv)
    {
        QApplication::setOrganizationName(QStringLiteral("Velmora"));
        QApplication::setApplicationName(QStringLiteral("Torvix"));
        SettingsAsAfterFirstStart();
    }

private:
    void OffscreenUnlessNamed() const
    {
        const char *named = std::getenv("QT_QPA_PLATFORM");
        if (!named || std::string(named) == "offscreen")
            setenv("QT_QPA_PLATFORM", FHome.OffscreenPlatform().c_str(), 1);
    }

    TPrivateHome FHome; // made before the application, which reads the folders
    QApplication FApp;
};
