#include "FrmMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace {

TEST(FrmMain, OpensWithItsCaptionAndClientArea)
{
    TFrmMain window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Torvix by VELMORA"));
    EXPECT_EQ(window.size(), QSize(1010, 580));
}

TEST(FrmMain, ClosingTheWindowEndsTheEventLoopCleanly)
{
    TFrmMain window;
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
