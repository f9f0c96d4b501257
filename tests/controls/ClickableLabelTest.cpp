/*
 * Checks a label that reports left clicks as a request to open its text as an address: which
 * presses and releases count, that with AutoOpen on the click also goes through the desktop's URL
 * handling, and that it looks blue and underlined. For each test the fixture routes https
 * addresses to UrlCatcher instead of a browser and removes the route in TearDown, so nothing
 * leaves the process.
 */
#include "KxClickableLabel.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for the desktop's browser: QDesktopServices hands it the addresses it would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Keeps every address handed over, in order, so tests can count the opens and compare them.
    QList<QUrl> Opened;
public slots:
    // Has to be a slot: setUrlHandler is given the method by name and calls it through Qt's
    // meta-object system.
    void Open(const QUrl &url) { Opened.append(url); }
};

class ClickableLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &Browser, "Open");
        Label.resize(120, 20);
        Label.show();
    }
    // Unsetting the handler keeps later tests from routing addresses to a catcher that no longer
    // exists.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    UrlCatcher Browser;
    TKxClickableLabel Label{QStringLiteral("https://example.org/about")};
};

TEST_F(ClickableLabelTest, OnlyALeftClickInsideCounts)
{
    Label.AutoOpen = false;
    struct Case {
        const char *Name;
        Qt::MouseButton Button;
        QPoint Press, Release;
        int Signals;
    };
    // The dragged case releases at x = 200, outside the 120-pixel-wide label, so the press alone
    // must not count.
    const Case cases[] = {
        {"left inside", Qt::LeftButton, {10, 10}, {10, 10}, 1},
        {"right inside", Qt::RightButton, {10, 10}, {10, 10}, 0},
        {"middle inside", Qt::MiddleButton, {10, 10}, {10, 10}, 0},
        {"left dragged out", Qt::LeftButton, {10, 10}, {200, 10}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QSignalSpy opened(&Label, &TKxClickableLabel::OpenURL);
        QTest::mousePress(&Label, c.Button, {}, c.Press);
        QTest::mouseRelease(&Label, c.Button, {}, c.Release);
        EXPECT_EQ(opened.count(), c.Signals);
    }
    // With AutoOpen off, clicks only raise the signal.
    EXPECT_TRUE(Browser.Opened.isEmpty()) << "AutoOpen off never opens the address";
}

TEST_F(ClickableLabelTest, AutoOpenHandsTheTextToTheDesktopAndTellsTheOwner)
{
    // ASSERT, because the rest of the test relies on AutoOpen being on by default.
    ASSERT_TRUE(Label.AutoOpen) << "on at creation";
    QSignalSpy opened(&Label, &TKxClickableLabel::OpenURL);
    QTest::mouseClick(&Label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(opened.count(), 1);
    ASSERT_EQ(Browser.Opened.size(), 1);
    EXPECT_EQ(Browser.Opened.first(), QUrl(QStringLiteral("https://example.org/about")));
}

TEST(KxClickableLabel, IsBlueAndUnderlined)
{
    TKxClickableLabel label(QStringLiteral("About..."));
    EXPECT_EQ(label.palette().color(QPalette::WindowText).rgba(), 0xFF0000FFu);
    EXPECT_TRUE(label.font().underline());
}

} // namespace

#include "ClickableLabelTest.moc"
