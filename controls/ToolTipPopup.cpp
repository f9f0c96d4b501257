/*
 * A tooltip-type window that is frameless, lets input pass through and takes no focus. Popup sizes
 * it to the text, places it, shows it at zero opacity, then animates windowOpacity up to 1.
 * SetText resizes the window and, when it is open, places it again.
 */
#include "ToolTipPopup.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>

namespace {
constexpr QMargins InnerMargins(6, 3, 6, 3);
}

TToolTipPopup::TToolTipPopup(QWidget *Owner)
    : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    FFade = new QPropertyAnimation(this, "windowOpacity", this);
    FFade->setDuration(FadeMs);
    FFade->setStartValue(0.0);
    FFade->setEndValue(1.0);
    FFade->setEasingCurve(QEasingCurve::Linear);
}

void TToolTipPopup::SetText(const QString &Text)
{
    FText = Text;
    resize(sizeHint());
    if (IsOpen())
        PlaceAboveOwner();
    update();
}

QSize TToolTipPopup::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, FText);
    return text.grownBy(InnerMargins);
}

void TToolTipPopup::Popup()
{
    if (FText.isEmpty() || IsOpen())
        return;
    FFade->stop();
    // Starting at zero keeps the first frame from flashing at full opacity before the fade begins.
    setWindowOpacity(0.0);
    resize(sizeHint());
    PlaceAboveOwner();
    show();
    FFade->start();
}

void TToolTipPopup::ClosePopup()
{
    FFade->stop();
    hide();
}

void TToolTipPopup::PlaceAboveOwner()
{
    const QWidget *owner = parentWidget();
    if (!owner)
        return;
    const QPoint topCentre = owner->mapToGlobal(QPoint(owner->width() / 2, 0));
    // An owner 80 wide with its top-left at (100,500) and a 60x20 popup give (110,480).
    QPoint position(topCentre.x() - width() / 2, topCentre.y() - height());
    // A button at the very top of the screen (a full-screen window's bar) has no room above:
    // the popup goes below it rather than off the screen.
    const QScreen *screen = owner->screen();
    if (screen && position.y() < screen->geometry().top())
        position.setY(topCentre.y() + owner->height());
    move(position);
}

void TToolTipPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::ToolTipText));
    // Shrinking by one keeps the right and bottom edges of the outline inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect().marginsRemoved(InnerMargins), Qt::AlignCenter | Qt::TextSingleLine, FText);
}
