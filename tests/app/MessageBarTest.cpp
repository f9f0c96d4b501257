// The message bar shared by the window's operations: whose message shows, how a long one
// is shown whole, how the user closes it, and that text from outside stays plain text
// there and in message boxes.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "MessageBar.h"
#include "MessageBoxes.h"
#include "TileLoading.h"
#include "UserMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>

namespace {

class MessageBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears settings before the window is built so that nothing stored by an earlier test
        // shapes it.
        ClearSettings();
        // Offline, so no tile server is reached while the window is up; TearDown turns this back
        // on.
        OnlineMode = false;
        window = std::make_unique<TFrmMain>(&Secrets);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window is destroyed before settings are cleared, so any settings written while it
        // closes are cleared too and do not reach the next test.
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    TMessageBar &Bar() { return *window->RctMessageBox; }
    // Gives an empty string while the bar is hidden, so a label still holding the text of a closed
    // message is never taken for a shown one.
    QString Shown() const { return window->RctMessageBox->isVisible() ? window->LblMessageBox->text() : QString(); }
    // The tooltip may be rich text, where "&" reads "&amp;"; converting it to plain text lets it
    // be compared with the message as given.
    static QString ToolTipText(const QWidget &Widget)
    {
        return QTextDocumentFragment::fromHtml(Widget.toolTip()).toPlainText();
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    // Used only for their addresses, as the owners of messages: each member has its own address,
    // so the three keep their messages apart whatever their values.
    const int download = 0, search = 0, route = 0;
};

TEST_F(MessageBar, EachOperationTakesAwayOnlyItsOwnMessageAndTheNewestLeftShows)
{
    // Each message has an owner; the newest one still held shows, and hiding one owner's message
    // leaves the others.
    window->ShowMessageBar(QStringLiteral("Downloading OSM data..."), 2, &download);
    window->ShowMessageBar(QStringLiteral("Routing in progress..."), 2, &route);
    window->ShowMessageBar(QStringLiteral("Searching in progress..."), 2, &search);
    EXPECT_EQ(Shown(), QStringLiteral("Searching in progress..."));
    // Showing again for an owner replaces its earlier message and makes it the newest; after route
    // is hidden, download's text shows, not "Routing in progress...".
    window->ShowMessageBar(QStringLiteral("Route distance 12.5 km and time 0:20"), 2, &route); // the newest now
    EXPECT_EQ(Shown(), QStringLiteral("Route distance 12.5 km and time 0:20"));
    window->HideMessageBar(&search);
    EXPECT_EQ(Shown(), QStringLiteral("Route distance 12.5 km and time 0:20"));
    window->HideMessageBar(&route);
    EXPECT_EQ(Shown(), QStringLiteral("Downloading OSM data..."));
    window->HideMessageBar(&route); // gone already: nothing changes
    EXPECT_EQ(Shown(), QStringLiteral("Downloading OSM data..."));
    window->HideMessageBar(&download);
    EXPECT_FALSE(Bar().isVisible());
}

TEST_F(MessageBar, ALongMessageWrapsToAtMostThreeLinesAndItsWholeTextIsTheTooltip)
{
    window->ShowMessageBar(QStringLiteral("Searching in progress..."), 2);
    const int oneLine = Bar().height();
    // The exact height of one line with the test's font and style.
    EXPECT_EQ(oneLine, 21);
    EXPECT_EQ(Bar().toolTip().isEmpty(), false);
    EXPECT_EQ(ToolTipText(Bar()), QStringLiteral("Searching in progress..."));

    const QString twoLines = QStringLiteral("You requested too many nodes (limit is 50000). Either request a smaller "
                                            "area, or use planet.osm");
    window->ShowMessageBar(twoLines, 0);
    EXPECT_EQ(window->LblMessageBox->text(), twoLines);
    EXPECT_EQ(Bar().ShownLines().size(), 2);
    // Joining the lines with single spaces gives back the text, so the lines are split only at
    // spaces and lose no words.
    EXPECT_EQ(Bar().ShownLines().join(QLatin1Char(' ')), twoLines) << "cut into lines, nothing left out";
    EXPECT_GT(Bar().height(), oneLine) << "the bar grows with its text";
    // The bar is centred across the window's width.
    EXPECT_EQ(Bar().x(), (window->width() - Bar().width()) / 2);

    // A text longer than three lines shows three, the last cut short; a word longer than a
    // line is broken rather than cut off at both ends.
    const QString url = QStringLiteral("https://a.very.long.host.name.example/") + QString(120, QLatin1Char('x'));
    // Each repeat holds a URL of 120 'x' characters with no space, which is wider than one line of
    // the label.
    const QString tooLong = QStringLiteral("Nominatim cannot be reached (%1). ").arg(url).repeated(3);
    window->ShowMessageBar(tooLong, 0);
    const QStringList lines = Bar().ShownLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Nominatim cannot be reached")));
    // U+2026 is the ellipsis that marks where the third line was cut.
    EXPECT_TRUE(lines[2].endsWith(QChar(0x2026)));
    // Every line fits the label's width, so the long URL was broken across lines rather than
    // running past the edge.
    for (const QString &line : lines)
        EXPECT_LE(window->LblMessageBox->fontMetrics().horizontalAdvance(line), window->LblMessageBox->width());
    EXPECT_EQ(ToolTipText(Bar()), tooLong);
    EXPECT_EQ(ToolTipText(*window->LblMessageBox), tooLong);
    EXPECT_GE(Bar().height(), 3 * window->LblMessageBox->fontMetrics().lineSpacing());
}

// An error stays while other operations come and go, until the user closes it: with the
// bar's button, which cancels an operation that can be, or with Escape, which closes all.
TEST_F(MessageBar, AnErrorStaysUntilTheUserClosesIt)
{
    window->ShowMessageBar(QStringLiteral("Nominatim cannot be reached (nominatim.example)."), 0, &search);
    window->ShowMessageBar(QStringLiteral("Routing in progress..."), 2, &route);
    window->HideMessageBar(&route);
    EXPECT_EQ(Shown(), QStringLiteral("Nominatim cannot be reached (nominatim.example)."));

    // The button's tooltip follows the top message: "Close" for an error, "Cancel" for one that
    // has a cancel callback.
    QToolButton *close = Bar().CloseButton();
    ASSERT_TRUE(close->isVisible());
    EXPECT_EQ(close->toolTip(), QStringLiteral("Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(Bar().isVisible());

    int cancelled = 0;
    // The fourth argument runs when the user cancels this message.
    window->ShowMessageBar(QStringLiteral("Downloading OSM data..."), 2, &download, [&] { ++cancelled; });
    window->ShowMessageBar(QStringLiteral("The answer could not be read."), 0, &search);
    // The click removes only the error on top; download's message shows again and its callback is
    // not run.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(cancelled, 0) << "closing an error cancels nothing";
    EXPECT_EQ(Shown(), QStringLiteral("Downloading OSM data..."));
    EXPECT_EQ(close->toolTip(), QStringLiteral("Cancel"));

    window->ShowMessageBar(QStringLiteral("The answer could not be read."), 0, &search);
    // Escape clears every message, runs download's cancel callback once and drops it from the bar.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(cancelled, 1) << "Escape cancels what can be cancelled";
    EXPECT_FALSE(Bar().Holds(&download));
}

// "Layer <a> & <b> not found" keeps its names: nothing from outside is read as markup.
TEST_F(MessageBar, TextFromServersIsShownAsItIsInTheBarAndInMessageBoxes)
{
    // Read as HTML, the angle brackets would become tags and "&" an entity, and the names would
    // vanish.
    const QString text = QStringLiteral("Layer <a> & <b> not found");
    window->ShowMessageBar(text, 0);
    EXPECT_EQ(window->LblMessageBox->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->LblMessageBox->text(), text);
    EXPECT_EQ(ToolTipText(Bar()), text);

    // The message handler is replaced for this test; the one it held is kept and put back at the
    // end.
    const TUserMessageHandler previous = SetUserMessageHandler({});
    InstallMessageBoxHandler();
    for (const TUserMessageKind kind : {TUserMessageKind::Information, TUserMessageKind::Warning, TUserMessageKind::Error}) {
        Qt::TextFormat format = Qt::AutoText;
        QString boxText;
        // ShowUserMessage blocks in the box's modal loop, where this zero-delay timer fires. It
        // reads the box's format and text and accepts it so that the call returns. If no box
        // appears, format stays AutoText and the check below fails.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                format = box->textFormat();
                boxText = box->text();
                box->accept();
            }
        });
        ShowUserMessage(kind, text);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(boxText, text);
    }
    SetUserMessageHandler(previous);
}

TEST(MessageText, WrappingBreaksBetweenWordsKeepsLineBreaksAndCutsTheThirdLine)
{
    QFont font;
    // The width fits exactly "aaaa bbbb", so a third four-letter word moves to the next line.
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("aaaa bbbb"));
    const struct {
        QString Text;
        QStringList Lines;
    } cases[] = {
        {QStringLiteral("aaaa bbbb"), {QStringLiteral("aaaa bbbb")}},
        {QStringLiteral("aaaa bbbb cccc"), {QStringLiteral("aaaa bbbb"), QStringLiteral("cccc")}},
        {QStringLiteral("first\nsecond"), {QStringLiteral("first"), QStringLiteral("second")}},
        {QStringLiteral("first\r\nsecond"), {QStringLiteral("first"), QStringLiteral("second")}},
    };
    // Both "\n" and "\r\n" end a line, and neither is kept in the lines.
    for (const auto &c : cases)
        EXPECT_EQ(WrapMessageText(c.Text, font, width, 3), c.Lines) << qPrintable(c.Text);

    // With a limit of two lines, the second line begins with the third word and ends in an
    // ellipsis, because the words after it do not fit.
    const QStringList cut = WrapMessageText(QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg"), font, width, 2);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[0], QStringLiteral("aaaa bbbb"));
    EXPECT_TRUE(cut[1].endsWith(QChar(0x2026)));
    EXPECT_TRUE(cut[1].startsWith(QStringLiteral("cccc")));
}

} // namespace
