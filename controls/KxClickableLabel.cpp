/*
 * Shows the label in blue, underlined, with a hand cursor. A left-button release inside it opens
 * its text as an address when AutoOpen is set, and emits OpenURL in either case.
 */
#include "KxClickableLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace {
constexpr QRgb LinkBlue = 0xFF0000FF;
}

TKxClickableLabel::TKxClickableLabel(const QString &Text, QWidget *parent) : QLabel(Text, parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(LinkBlue));
    setPalette(palette);
    QFont font = this->font();
    font.setUnderline(true);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
}

void TKxClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A press dragged out and released elsewhere counts as no click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (AutoOpen)
        QDesktopServices::openUrl(QUrl::fromUserInput(text()));
    emit OpenURL();
}
