/*
 * Checks the fading popup used as a tooltip and how speed buttons drive it. Popup centres it above
 * its owner, or below when the owner touches the top of the screen, and fades it in from
 * transparent; a second call, or empty text, does nothing, and ClosePopup stops the fade. The
 * button tests cut both 2000 ms delays to 40 ms and send enter and leave events directly. The
 * first tooltip waits for the delay, a neighbour entered while one is showing opens at once, and
 * after the quiet time the delay applies again.
 */
#include "EventWait.h"
#include "KxBitmapSpeedButton.h"
#include "ToolTipPopup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

namespace {

using namespace std::chrono_literals;

TEST(ToolTipPopup, FadesInAboveItsOwnerAndOpensOnlyOnce)
{
    QWidget owner;
    owner.setGeometry(200, 300, 80, 28);
    owner.show();
    TToolTipPopup popup(&owner);
    popup.SetText(QStringLiteral("Route planner"));

    popup.Popup();
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_LT(popup.windowOpacity(), 0.5) << "the fade starts transparent";
    // QRect's bottom is inclusive, so bottom + 1 equal to the owner's top means the popup ends on
    // the row just above it.
    EXPECT_EQ(popup.geometry().bottom() + 1, owner.geometry().top());
    // One pixel of tolerance allows for rounding when an odd width is centred.
    EXPECT_NEAR(popup.geometry().center().x(), owner.geometry().center().x(), 1);
    EXPECT_GT(popup.width(), popup.fontMetrics().horizontalAdvance(popup.Text()));

    // Waits for the fade to reach full opacity, for at most 2 s, so the second Popup below finds
    // an open popup that is no longer fading.
    ASSERT_TRUE(ProcessEventsUntil([&] { return popup.windowOpacity() == 1.0; }, 2000ms));
    popup.Popup();
    EXPECT_EQ(popup.windowOpacity(), 1.0) << "opening an open popup does not start the fade again";

    popup.ClosePopup();
    EXPECT_FALSE(popup.IsOpen());
}

// A full-screen window's bar lies at the top edge of the screen: above it the popup would be
// out of sight.
TEST(ToolTipPopup, GoesBelowAnOwnerWithNoRoomAbove)
{
    QWidget owner;
    // At y = 0 there is no room above the owner.
    owner.setGeometry(200, 0, 80, 28);
    owner.show();
    TToolTipPopup popup(&owner);
    popup.SetText(QStringLiteral("Settings"));
    popup.Popup();
    EXPECT_EQ(popup.geometry().top(), owner.geometry().bottom() + 1);
    EXPECT_NEAR(popup.geometry().center().x(), owner.geometry().center().x(), 1);
}

TEST(ToolTipPopup, StopsTheFadeWhenClosed)
{
    QWidget owner;
    owner.setGeometry(200, 300, 80, 28);
    owner.show();
    TToolTipPopup popup(&owner);
    popup.SetText(QStringLiteral("Layers"));
    popup.Popup();
    popup.ClosePopup();
    const qreal opacity = popup.windowOpacity();
    // Waits the whole fade plus 100 ms; the opacity must stay where the close left it.
    ProcessEventsFor(TToolTipPopup::FadeMs * 1ms + 100ms);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(popup.windowOpacity(), opacity);
}

TEST(ToolTipPopup, EmptyTextNeverOpens)
{
    QWidget owner;
    owner.show();
    TToolTipPopup popup(&owner);
    popup.Popup();
    EXPECT_FALSE(popup.IsOpen());
}

// Two neighbouring buttons on a bar, with both delays cut short so the test needs no long waits.
class SpeedButtonToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bar.setGeometry(100, 300, 400, 28);
        for (TKxBitmapSpeedButton *button : {&RoutePlanner, &Layers}) {
            // The 2000 ms defaults are asserted before they are shortened, so a change of default
            // still shows up here.
            ASSERT_EQ(button->ToolTipTimer().interval(), 2000);
            ASSERT_EQ(button->NoToolTipTimer().interval(), 2000);
            button->ToolTipTimer().setInterval(ShortDelay);
            button->NoToolTipTimer().setInterval(ShortDelay);
        }
        RoutePlanner.SetToolTip(QStringLiteral("Route planner"));
        Layers.SetToolTip(QStringLiteral("Layers"));
        Layers.move(90, 0);
        Bar.show();
    }

    static void Enter(QWidget &button)
    {
        // The events are sent straight to the button, so where the real pointer is plays no part.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&button, &enter);
    }
    static void Leave(QWidget &button)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
    }
    static bool Open(const TKxBitmapSpeedButton &button) { return button.ToolTipPopup()->IsOpen(); }

    static constexpr std::chrono::milliseconds ShortDelay = 40ms;
    QWidget Bar;
    TKxBitmapSpeedButton RoutePlanner{&Bar};
    TKxBitmapSpeedButton Layers{&Bar};
};

TEST_F(SpeedButtonToolTipTest, FirstTooltipWaitsForTheDelay)
{
    Enter(RoutePlanner);
    // Right after entering nothing is open yet, and the button is not yet in the showing state.
    EXPECT_FALSE(Open(RoutePlanner));
    EXPECT_FALSE(RoutePlanner.ShowingToolTip());
    ASSERT_TRUE(ProcessEventsUntil([&] { return Open(RoutePlanner); }, 2000ms));
    EXPECT_TRUE(RoutePlanner.ShowingToolTip());

    Leave(RoutePlanner);
    EXPECT_FALSE(Open(RoutePlanner));
}

TEST_F(SpeedButtonToolTipTest, PointerGoneBeforeTheDelayShowsNothing)
{
    Enter(RoutePlanner);
    Leave(RoutePlanner);
    ProcessEventsFor(ShortDelay * 3);
    EXPECT_FALSE(Open(RoutePlanner));
    EXPECT_FALSE(RoutePlanner.ShowingToolTip());
}

TEST_F(SpeedButtonToolTipTest, NeighbourShowsAtOnceUntilTheNoTooltipDelayPasses)
{
    Enter(RoutePlanner);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Open(RoutePlanner); }, 2000ms));
    Leave(RoutePlanner);
    Enter(Layers);
    // No delay, because RoutePlanner was showing a tooltip when the pointer moved on.
    EXPECT_TRUE(Open(Layers)) << "no wait while the tool bar is showing tooltips";
    EXPECT_TRUE(Layers.ShowingToolTip());

    // The popup that is still open keeps its button in the showing state.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !RoutePlanner.ShowingToolTip(); }, 2000ms));
    EXPECT_TRUE(Layers.ShowingToolTip());

    Leave(Layers);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Layers.ShowingToolTip(); }, 2000ms));
    Enter(RoutePlanner);
    // Once both buttons have left the showing state, entering waits for the full delay again.
    EXPECT_FALSE(Open(RoutePlanner)) << "after the quiet time the delay applies again";
    Leave(RoutePlanner);
}

TEST_F(SpeedButtonToolTipTest, ButtonWithoutTextNeverOpensItsTooltip)
{
    RoutePlanner.SetToolTip(QString());
    Enter(RoutePlanner);
    ProcessEventsFor(ShortDelay * 3);
    EXPECT_FALSE(Open(RoutePlanner));
    Leave(RoutePlanner);
}

TEST_F(SpeedButtonToolTipTest, HidingTheButtonClosesItsTooltip)
{
    Enter(RoutePlanner);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Open(RoutePlanner); }, 2000ms));
    // Hiding closes the popup at once, without any event processing.
    RoutePlanner.hide();
    EXPECT_FALSE(Open(RoutePlanner));
}

} // namespace
