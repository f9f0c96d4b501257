// Shared main of the test suites: an offscreen QApplication and a private set of XDG
// folders, so no test reads or writes the user's own settings, caches or data.
#include "FirstStart.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

int main(int argc, char **argv)
{
    const TPrivateHome home;
    setenv("QT_QPA_PLATFORM", home.OffscreenPlatform().c_str(), 1);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("Torvix"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
