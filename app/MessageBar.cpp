/*
 * Keeps a list of owner-tagged messages and shows the newest as a coloured strip centred near the
 * top of its parent. Show, Hide, CloseShown and CloseAll change the list and then call Refresh.
 * Refresh restyles the bar, wraps the text with WrapMessageText into TLinesLabel's Lines, sizes
 * and places the widgets, and shows or hides the bar. PlainToolTip puts the whole text in the
 * tooltip, and the filter on the parent keeps the bar centred.
 */
#include "MessageBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int NoticeKind = 2;
constexpr int LineHeight = 17; // the label's height for one line
constexpr int Padding = 4;     // above and below the label, together
constexpr int CloseSize = 16;
constexpr int CloseMargin = 4;

QString Css(QRgb Colour) { return QColor::fromRgba(Colour).name(QColor::HexRgb); }
} // namespace

QStringList WrapMessageText(const QString &Text, const QFont &Font, int Width, int MaxLines)
{
    QString text = Text;
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator); // a server's line breaks are kept
    QTextLayout layout(text, Font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(Width);
        // This is reached on line number MaxLines (the third, with 3). Everything from its start,
        // with breaks turned to spaces, is elided into this one line, so no line past MaxLines is
        // made; elidedText keeps the text whole when it fits.
        if (lines.size() + 1 == MaxLines) {
            QString rest = text.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            lines << QFontMetrics(Font).elidedText(rest.trimmed(), Qt::ElideRight, Width);
            break;
        }
        // trimmed drops the space that a break between words leaves at a line's end.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Holds the whole text, as QLabel does, but shows it in the lines it is given: QLabel breaks
// only between words and cuts off what does not fit without a sign.
class TMessageBar::TLinesLabel : public QLabel {
public:
    using QLabel::QLabel;
    QStringList Lines;

protected:
    // Lines, not the QLabel text, are drawn: the block is centred vertically, each line
    // horizontally, one lineSpacing apart.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        const int lineHeight = fontMetrics().lineSpacing();
        const int top = (height() - lineHeight * static_cast<int>(Lines.size())) / 2;
        for (int i = 0; i < Lines.size(); ++i)
            painter.drawText(QRect(0, top + i * lineHeight, width(), lineHeight), Qt::AlignCenter, Lines[i]);
    }
};

QString PlainToolTip(const QString &Text)
{
    if (Text.isEmpty())
        return {};
    // Wrapping the escaped text in a paragraph makes the tooltip rich text that shows as written,
    // with pre-wrap keeping line breaks and runs of spaces; an empty text clears the tooltip.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(Text.toHtmlEscaped());
}

TMessageBar::TMessageBar(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("MessageBar"));
    setAttribute(Qt::WA_StyledBackground);
    // FLabel and FLines are one object: FLabel serves the QLabel calls and FLines holds the Lines.
    FLines = new TLinesLabel(this);
    FLabel = FLines;
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->setAlignment(Qt::AlignCenter);
    QFont bold = FLabel->font();
    bold.setBold(true);
    FLabel->setFont(bold);
    FClose = new QToolButton(this);
    FClose->setText(QStringLiteral("\u00D7"));
    FClose->setAutoRaise(true);
    FClose->setCursor(Qt::PointingHandCursor);
    FClose->setFocusPolicy(Qt::NoFocus);
    connect(FClose, &QToolButton::clicked, this, &TMessageBar::CloseShown);
    if (Parent)
        Parent->installEventFilter(this); // centred again whenever the parent's size changes
    hide();
}

void TMessageBar::Show(TOwner Owner, const QString &Text, int Kind, std::function<void()> OnCancel)
{
    // Taking the owner's old message first keeps at most one message per owner and makes the new
    // one the newest: with [A, B], Show(A) leaves [B, A].
    Take(Owner);
    FMessages.push_back({Owner, Text, Kind, std::move(OnCancel)});
    Refresh();
}

void TMessageBar::Hide(TOwner Owner)
{
    // Refreshes only when the owner had a message, so hiding an absent owner changes nothing.
    if (Take(Owner))
        Refresh();
}

void TMessageBar::CloseShown()
{
    if (FMessages.empty())
        return;
    // Moved out before Refresh, so its OnCancel still exists once the list has dropped it.
    const TMessage shown = std::move(FMessages.back());
    FMessages.pop_back();
    Refresh();
    // Last: the cancel may show or hide messages of its own.
    if (shown.OnCancel)
        shown.OnCancel();
}

void TMessageBar::CloseAll()
{
    // The list is emptied before any cancel runs, so messages that the cancels show or hide land
    // on the new list; the cancels run oldest first.
    const std::vector<TMessage> messages = std::exchange(FMessages, {});
    Refresh();
    for (const TMessage &message : messages)
        if (message.OnCancel)
            message.OnCancel();
}

bool TMessageBar::Holds(TOwner Owner) const
{
    return std::any_of(FMessages.begin(), FMessages.end(), [Owner](const TMessage &m) { return m.Owner == Owner; });
}

QString TMessageBar::ShownText() const
{
    return FMessages.empty() ? QString() : FMessages.back().Text;
}

QStringList TMessageBar::ShownLines() const
{
    // Lines stay in the label after the bar hides, so an empty list answers none.
    return FMessages.empty() ? QStringList() : FLines->Lines;
}

std::optional<TMessageBar::TMessage> TMessageBar::Take(TOwner Owner)
{
    const auto found =
        std::find_if(FMessages.begin(), FMessages.end(), [Owner](const TMessage &m) { return m.Owner == Owner; });
    if (found == FMessages.end())
        return std::nullopt;
    TMessage message = std::move(*found);
    FMessages.erase(found);
    return message;
}

void TMessageBar::Refresh()
{
    if (FMessages.empty()) {
        setToolTip(QString());
        hide();
        return;
    }
    const TMessage &shown = FMessages.back();
    const bool notice = shown.Kind == NoticeKind;
    const QString ink = notice ? QStringLiteral("black") : QStringLiteral("white");
    setStyleSheet(QStringLiteral("#MessageBar { background: %1; border-bottom-left-radius: 6px; "
                                 "border-bottom-right-radius: 6px; }")
                      .arg(Css(notice ? 0xFFFFA500 : 0xFFFF0000)));
    FLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ink));
    FClose->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; background: transparent; border: none; font-weight: bold; }").arg(ink));
    FClose->setToolTip(shown.OnCancel ? tr("Cancel") : tr("Close"));

    // The text keeps clear of the close button on both sides, so it stays centred.
    const int textWidth = BarWidth - 2 * (CloseSize + CloseMargin);
    // With BarWidth 401, textWidth is 401 - 2 * (16 + 4) = 361 pixels.
    FLines->Lines = WrapMessageText(shown.Text, FLabel->font(), textWidth, MaxLines);
    FLabel->setText(shown.Text);
    const int lineCount = std::max<int>(1, static_cast<int>(FLines->Lines.size()));
    // Never below LineHeight: with a line spacing of 16, one line gives max(17, 16) = 17 and a
    // 21-pixel bar; three lines give 48 and 52.
    const int labelHeight = std::max(LineHeight, lineCount * QFontMetrics(FLabel->font()).lineSpacing());
    resize(BarWidth, labelHeight + Padding);
    // The label starts after the button's room (x 20), and the button sits as far from the right
    // edge (x 381), centred vertically.
    FLabel->setGeometry(CloseSize + CloseMargin, Padding - 1, textWidth, labelHeight);
    FClose->setGeometry(BarWidth - CloseSize - CloseMargin, (height() - CloseSize) / 2, CloseSize, CloseSize);
    setToolTip(PlainToolTip(shown.Text));
    // The label covers most of the bar and takes its own tooltip, so it gets the same text.
    FLabel->setToolTip(toolTip());
    Place();
    show();
    raise();
    // Callers may keep the main thread busy afterwards: the bar shows the change now.
    repaint();
}

void TMessageBar::Place()
{
    if (QWidget *parent = parentWidget())
        move((parent->width() - width()) / 2, Top);
}

bool TMessageBar::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == parentWidget() && Event->type() == QEvent::Resize)
        Place();
    // The event is passed on, not consumed, so the parent still handles its resize.
    return QWidget::eventFilter(Watched, Event);
}
