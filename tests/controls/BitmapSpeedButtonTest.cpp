/*
 * Checks the speed button used on the main window's grey top bar: its default size and font, where
 * the picture sits for each alignment, how the size hint leaves room for the caption, and where
 * the picture comes from. It also checks how a named group keeps at most one sibling pressed,
 * whether a pressed caption can be read against its background, and that the system tooltip gives
 * way to the button's own popup. The group, readability and tooltip tests put real buttons on the
 * bar from GreyBar, show it and then click, grab or send events to it.
 */
#include "KxBitmapSpeedButton.h"
#include "ToolTipPopup.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

using Button = TKxBitmapSpeedButton;

// The main window's top bar: grey, white text.
std::unique_ptr<QWidget> GreyBar()
{
    // The bar is handed back as an owning pointer. Buttons created with it as parent are deleted
    // along with it by Qt's parent ownership, which is why the tests create them with new and
    // never delete them.
    auto bar = std::make_unique<QWidget>();
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFF808080));
    bar->setPalette(palette);
    // The bar is 28 pixels high, the same as a button's default height, so a button set to 28
    // fills it from top to bottom.
    bar->setGeometry(100, 300, 600, 28);
    return bar;
}

TEST(KxBitmapSpeedButton, StartsAsATwentyEightPixelSquareWithABoldUnderlinedCaption)
{
    Button button;
    EXPECT_EQ(button.size(), QSize(28, 28));
    EXPECT_TRUE(button.font().bold());
    EXPECT_TRUE(button.font().underline());
    EXPECT_EQ(button.ImageAlign(), Button::iaCenter);
}

TEST(KxBitmapSpeedButton, ImageAreaFollowsTheAlignment)
{
    struct Case {
        Button::TImageAlign Align;
        QRectF Area;
    };
    // A 100 x 40 button with the 24 x 24 picture and 2 pixels of padding.
    const Case cases[] = {
        {Button::iaLeft, {0, 0, 28, 40}},  {Button::iaRight, {72, 0, 28, 40}}, {Button::iaTop, {0, 0, 100, 28}},
        {Button::iaBottom, {0, 12, 100, 28}}, {Button::iaCenter, {0, 0, 100, 40}},
    };
    Button button;
    button.resize(100, 40);
    // Worked cases for the 100 x 40 button: iaLeft gives 2 + 24 + 2 = 28 wide at full height.
    // iaRight puts the same column at 100 - 28 = 72. iaBottom starts the 28-high strip at 40 - 28
    // = 12. iaCenter takes the whole button.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Align);
        button.SetImageAlign(c.Align);
        EXPECT_EQ(button.ImageArea(), c.Area);
    }
    button.SetImageAlign(Button::iaLeft);
    // The padding applies on both sides of the 24-pixel picture, so 5 gives 5 + 24 + 5 = 34.
    button.SetImagePadding(5);
    EXPECT_EQ(button.ImageArea().width(), 34);
}

// The main window sizes each button to its hint: the caption must fit beside the picture.
TEST(KxBitmapSpeedButton, SizeHintMakesRoomForPictureAndCaption)
{
    Button button;
    button.setText(QStringLiteral("Route planner"));
    button.SetImageAlign(Button::iaLeft);
    // The caption is measured with the button's own bold, underlined font, so the expected width
    // follows whatever font the button really uses.
    const int caption = button.fontMetrics().horizontalAdvance(button.text());
    // 28 is the picture column to the left of the caption; the hint may add margins, so the check
    // is only a lower bound.
    EXPECT_GE(button.sizeHint().width(), 28 + caption);
    EXPECT_GE(button.sizeHint().height(), 28);

    button.SetTextVisible(false);
    // With the text hidden, the hint shrinks back to the bare picture square, whatever the caption
    // says.
    EXPECT_EQ(button.sizeHint(), QSize(28, 28));
}

TEST(KxBitmapSpeedButton, ThePictureComesFromTheBitmapOrANamedResource)
{
    Button button;
    QPixmap bitmap(10, 10);
    bitmap.fill(Qt::green);
    button.SetBitmap(bitmap);
    EXPECT_EQ(button.Picture().size(), QSize(10, 10));
    button.SetImageStyleLookup(QStringLiteral("BtnLayers"));
    // Switching the image type makes Picture come from the named resource instead of the bitmap.
    // The 24 x 24 result tells it apart from the 10 x 10 bitmap.
    button.SetImageType(Button::itStyleLookup);
    EXPECT_EQ(button.Picture().size(), QSize(24, 24));
}

TEST(KxBitmapSpeedButton, AGroupKeepsAtMostOneButtonPressed)
{
    auto bar = GreyBar();
    std::map<std::string, Button *> buttons;
    for (const char *name : {"Route planner", "Layers", "Tracklogs", "Online mode", "Settings"}) {
        auto *button = new Button(bar.get());
        button->setText(QString::fromLatin1(name));
        button->setCheckable(true);
        buttons[name] = button;
    }
    // Only the first three buttons share the group. Online mode and Settings must be unaffected by
    // its clicks.
    for (const char *name : {"Route planner", "Layers", "Tracklogs"})
        buttons[name]->SetGroupName(QStringLiteral("ToolBar"));
    buttons["Online mode"]->setChecked(true);
    buttons["Settings"]->setCheckable(false);
    QWidget elsewhere;
    // This button is on another parent but uses the same group name and is pressed. It must stay
    // pressed throughout.
    Button stranger(&elsewhere);
    stranger.setCheckable(true);
    stranger.SetGroupName(QStringLiteral("ToolBar"));
    stranger.setChecked(true);
    int x = 0;
    // The map walks names in sorted order, so the buttons are laid out 40 pixels apart in
    // alphabetical order rather than stacked on one spot.
    for (auto &[name, button] : buttons) {
        button->move(x, 0);
        x += 40;
    }
    bar->show();

    const auto pressed = [&] {
        std::set<std::string> names;
        for (auto &[name, button] : buttons) {
            if (button->isChecked())
                names.insert(name);
        }
        return names;
    };
    struct Step {
        const char *Click;
        std::set<std::string> Pressed;
    };
    // Clicking a pressed group button releases it and leaves the whole group up. Online mode
    // toggles on its own, outside the group. Settings, not checkable, changes nothing.
    const Step steps[] = {
        {"Route planner", {"Route planner", "Online mode"}},
        {"Layers", {"Layers", "Online mode"}},
        {"Layers", {"Online mode"}}, // a pressed button released again: all three up
        {"Tracklogs", {"Tracklogs", "Online mode"}},
        {"Online mode", {"Tracklogs"}},
        {"Settings", {"Tracklogs"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Click);
        QTest::mouseClick(buttons[step.Click], Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(pressed(), step.Pressed);
    }
    // Pressing from code releases the group too, so Tracklogs goes up here.
    buttons["Route planner"]->setChecked(true);
    EXPECT_EQ(pressed(), (std::set<std::string>{"Route planner"})) << "pressed in code releases the group too";
    EXPECT_TRUE(stranger.isChecked()) << "a group is bound to one parent";
}

double RelativeLuminance(QColor colour)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double ContrastWithWhite(QColor colour)
{
    // White has luminance 1, so the ratio is 1.05 / (L + 0.05). The bar's grey gives 1.05 / 0.266
    // ≈ 3.95, which is below the 4.5 required of a pressed button; black would give 21.
    return 1.05 / (RelativeLuminance(colour) + 0.05);
}

// A pressed button's white caption needs a background it can be read on; a released one shows
// the bar's grey through.
TEST(KxBitmapSpeedButton, PressedCaptionStaysReadable)
{
    auto bar = GreyBar();
    auto *released = new Button(bar.get());
    auto *pressed = new Button(bar.get());
    for (Button *button : {released, pressed}) {
        button->setText(QStringLiteral("Layers"));
        button->SetImageAlign(Button::iaLeft);
        button->setCheckable(true);
        button->resize(button->sizeHint().width(), 28);
    }
    pressed->setChecked(true);
    // The 2-pixel gap keeps the two buttons' pixels apart in the grab.
    pressed->move(released->width() + 2, 0);
    bar->show();

    const QImage shot = bar->grab().toImage();
    // The sample point is 3 pixels in from the left edge, at half of the 28-pixel height, taken
    // from the grab of the whole bar.
    const auto background = [&](Button *button) { return shot.pixelColor(button->geometry().topLeft() + QPoint(3, 14)); };
    // An exact match with the bar's grey shows that a released button paints no background of its
    // own.
    EXPECT_EQ(background(released).rgb(), QColor(0x80, 0x80, 0x80).rgb());
    EXPECT_GE(ContrastWithWhite(background(pressed)), 4.5) << qPrintable(background(pressed).name());

    // The caption itself is drawn in white on the pressed button.
    bool white = false;
    const QRect caption = pressed->geometry().adjusted(28, 0, 0, 0);
    // Antialiasing tints most text pixels, so one exact-white pixel in the area right of the
    // picture column is enough. Both loops stop as soon as one is found.
    for (int y = caption.top(); y <= caption.bottom() && !white; ++y) {
        for (int x = caption.left(); x <= caption.right() && !white; ++x)
            white = shot.pixelColor(x, y) == Qt::white;
    }
    EXPECT_TRUE(white);
}

TEST(KxBitmapSpeedButton, NeverShowsTheSystemTooltip)
{
    auto bar = GreyBar();
    auto *button = new Button(bar.get());
    button->setToolTip(QStringLiteral("Layers"));
    bar->show();
    EXPECT_EQ(button->ToolTip(), QStringLiteral("Layers"));
    EXPECT_EQ(button->ToolTipPopup()->Text(), QStringLiteral("Layers")) << "the own popup carries the text";

    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    // The help event is sent straight to the button; it must not let the system tooltip appear.
    QApplication::sendEvent(button, &help);
    EXPECT_FALSE(QToolTip::isVisible());
    // The tooltip is hidden in any case, so a failure here does not leave a tooltip showing for
    // later tests.
    QToolTip::hideText();
}

} // namespace
