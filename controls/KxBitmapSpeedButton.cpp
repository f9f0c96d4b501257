/*
 * Draws a tool-bar button by hand: a picture placed by the alignment, an optional caption, a dark
 * fill when down or checked, and a light frame on hover. Each setter stores its value and calls
 * PictureChanged, so the layout asks sizeHint again and the button repaints. Checking a button
 * unchecks the direct siblings that share its group name. The tooltip is its own popup, not the
 * system one. Entering starts a delay timer, or opens the popup at once when a sibling's
 * ShowingToolTip flag is still set. Leaving closes the popup but keeps that flag until the second
 * timer clears it, so sliding along the bar shows tips without waiting.
 */
#include "KxBitmapSpeedButton.h"

#include "ResourcePictures.h"
#include "ToolTipPopup.h"

#include <QEnterEvent>
#include <QPainter>

#include <cmath>

namespace {
// Pressed, the white caption sits on a dark fill: on the bar's grey alone it would be hard to
// tell a pressed button from a released one, and a light fill would wash the caption out.
constexpr QRgb PressedFill = 0xFF404040;
constexpr QRgb PressedFrame = 0xFF202020;
constexpr QRgb HoverFrame = 0xFFC0C0C0;
constexpr qreal CornerRadius = 3;
constexpr int TextMargin = 4;
constexpr int InitialSize = 28;
} // namespace

TKxBitmapSpeedButton::TKxBitmapSpeedButton(QWidget *parent) : QToolButton(parent)
{
    // Only the starting size; once a layout takes over, sizeHint decides.
    resize(InitialSize, InitialSize);
    QFont font = this->font();
    font.setBold(true);
    font.setUnderline(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    setPalette(palette);

    FToolTipPopup = new TToolTipPopup(this);
    // Both timers fire once after the same delay; the test suite can shorten them through the
    // public accessors.
    for (QTimer *timer : {&FToolTipTimer, &FNoToolTipTimer}) {
        timer->setInterval(ToolTipDelayMs);
        timer->setSingleShot(true);
    }
    connect(&FToolTipTimer, &QTimer::timeout, this, &TKxBitmapSpeedButton::ToolTipTimerFired);
    connect(&FNoToolTipTimer, &QTimer::timeout, this, &TKxBitmapSpeedButton::NoToolTipTimerFired);
    // Only a button going down releases its peers; unchecking one leaves the rest alone, so a
    // group may have every button up.
    connect(this, &QAbstractButton::toggled, this, [this](bool pressed) {
        if (pressed)
            ReleaseGroupPeers();
    });
}

void TKxBitmapSpeedButton::SetImageAlign(TImageAlign Align)
{
    FImageAlign = Align;
    PictureChanged();
}

void TKxBitmapSpeedButton::SetTextVisible(bool Visible)
{
    FTextVisible = Visible;
    PictureChanged();
}

void TKxBitmapSpeedButton::SetImageType(TImageType Type)
{
    FImageType = Type;
    PictureChanged();
}

void TKxBitmapSpeedButton::SetBitmap(const QPixmap &Bitmap)
{
    FBitmap = Bitmap;
    PictureChanged();
}

void TKxBitmapSpeedButton::SetImageStyleLookup(const QString &Name)
{
    FImageStyleLookup = Name;
    PictureChanged();
}

void TKxBitmapSpeedButton::SetImageWidth(qreal Width)
{
    FImageWidth = Width;
    PictureChanged();
}

void TKxBitmapSpeedButton::SetImageHeight(qreal Height)
{
    FImageHeight = Height;
    PictureChanged();
}

void TKxBitmapSpeedButton::SetImagePadding(qreal Padding)
{
    FImagePadding = Padding;
    PictureChanged();
}

void TKxBitmapSpeedButton::PictureChanged()
{
    // Alignment, picture size, padding and caption visibility all change sizeHint, so the layout
    // must be told as well as the screen.
    updateGeometry();
    update();
}

QPixmap TKxBitmapSpeedButton::Picture() const
{
    // With itStyleLookup the picture is loaded again on each call; an unknown name gives a null
    // pixmap, which paintEvent skips.
    return FImageType == itBitmap ? FBitmap : ResourcePicture(FImageStyleLookup);
}

void TKxBitmapSpeedButton::SetGroupName(const QString &Name)
{
    FGroupName = Name;
    // A button that is already down when it joins a group pushes the other members of that group
    // up.
    if (isChecked())
        ReleaseGroupPeers();
}

void TKxBitmapSpeedButton::ReleaseGroupPeers()
{
    if (FGroupName.isEmpty() || !parentWidget())
        return;
    // Only direct children of the same parent count, so same-named buttons on another bar are
    // untouched.
    const auto peers = parentWidget()->findChildren<TKxBitmapSpeedButton *>(Qt::FindDirectChildrenOnly);
    for (TKxBitmapSpeedButton *peer : peers) {
        if (peer != this && peer->FGroupName == FGroupName)
            peer->setChecked(false);
    }
}

QRectF TKxBitmapSpeedButton::ImageArea() const
{
    const QRectF all = rect();
    // With the defaults, 24 plus 2 on each side gives a 28-pixel strip.
    const qreal areaWidth = FImageWidth + 2 * FImagePadding;
    const qreal areaHeight = FImageHeight + 2 * FImagePadding;
    switch (FImageAlign) {
    case iaLeft:
        return {all.left(), all.top(), areaWidth, all.height()};
    case iaRight:
        return {all.right() - areaWidth, all.top(), areaWidth, all.height()};
    case iaTop:
        return {all.left(), all.top(), all.width(), areaHeight};
    case iaBottom:
        return {all.left(), all.bottom() - areaHeight, all.width(), areaHeight};
    case iaCenter:
        break;
    }
    return all;
}

QRectF TKxBitmapSpeedButton::TextArea() const
{
    const QRectF all = rect();
    const QRectF image = ImageArea();
    switch (FImageAlign) {
    case iaLeft:
        // The caption gets whatever the picture strip leaves: a 60-wide button with iaLeft gives
        // text from x=28, 32 wide.
        return all.adjusted(image.width(), 0, 0, 0);
    case iaRight:
        return all.adjusted(0, 0, -image.width(), 0);
    case iaTop:
        return all.adjusted(0, image.height(), 0, 0);
    case iaBottom:
        return all.adjusted(0, 0, 0, -image.height());
    case iaCenter:
        break;
    }
    return all;
}

QSize TKxBitmapSpeedButton::TextSize() const
{
    if (!FTextVisible || text().isEmpty())
        return {0, 0};
    return fontMetrics().size(Qt::TextSingleLine, text());
}

QSize TKxBitmapSpeedButton::sizeHint() const
{
    const QSize text = TextSize();
    const int margin = text.isEmpty() ? 0 : TextMargin;
    const int areaWidth = int(std::ceil(FImageWidth + 2 * FImagePadding));
    const int areaHeight = int(std::ceil(FImageHeight + 2 * FImagePadding));
    switch (FImageAlign) {
    case iaLeft:
    case iaRight:
        // For iaLeft with defaults and a 40x14 caption: 28+40+4 = 72 wide, max(28,14) = 28 high.
        return {areaWidth + text.width() + margin, std::max(areaHeight, text.height())};
    case iaTop:
    case iaBottom:
        return {std::max(areaWidth, text.width() + 2 * margin), areaHeight + text.height()};
    case iaCenter:
        break;
    }
    // iaCenter draws the caption over the picture, so each dimension needs only the larger of the
    // two.
    return {std::max(areaWidth, text.width() + 2 * margin), std::max(areaHeight, text.height())};
}

QSize TKxBitmapSpeedButton::minimumSizeHint() const
{
    // Layouts may not shrink the button below its full content.
    return sizeHint();
}

bool TKxBitmapSpeedButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Returning true consumes the event, so the base class never opens the system tooltip.
        return true; // the own popup stands in for the system tooltip
    case QEvent::ToolTipChange:
        // Keeps the popup's text in step with setToolTip and SetToolTip.
        FToolTipPopup->SetText(toolTip());
        break;
    default:
        break;
    }
    return QToolButton::event(event);
}

bool TKxBitmapSpeedButton::AnyPeerShowingToolTip() const
{
    // A set flag answers at once; without a parent there are no siblings to ask.
    if (FShowingToolTip || !parentWidget())
        return FShowingToolTip;
    const auto peers = parentWidget()->findChildren<TKxBitmapSpeedButton *>(Qt::FindDirectChildrenOnly);
    return std::any_of(peers.begin(), peers.end(), [](const TKxBitmapSpeedButton *peer) {
        return peer->FShowingToolTip;
    });
}

void TKxBitmapSpeedButton::OpenToolTip()
{
    FToolTipPopup->Popup();
    FShowingToolTip = true;
}

void TKxBitmapSpeedButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    FPointerOver = true;
    FNoToolTipTimer.stop();
    // The pointer came from a sibling whose tip is open or was shown within the last delay.
    if (AnyPeerShowingToolTip())
        OpenToolTip();
    else
        FToolTipTimer.start();
    update();
}

void TKxBitmapSpeedButton::ToolTipTimerFired()
{
    // The pointer may have left before the timeout; then nothing opens.
    if (FPointerOver)
        OpenToolTip();
}

void TKxBitmapSpeedButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    FPointerOver = false;
    FToolTipTimer.stop();
    // ShowingToolTip stays set after this, so a sibling entered within the delay opens its tip at
    // once.
    FToolTipPopup->ClosePopup();
    FNoToolTipTimer.start();
    update();
}

void TKxBitmapSpeedButton::NoToolTipTimerFired()
{
    // If the pointer came back and the popup is open again, the flag stays set.
    if (!FToolTipPopup->IsOpen())
        FShowingToolTip = false;
}

void TKxBitmapSpeedButton::hideEvent(QHideEvent *event)
{
    // A hidden button gets no leave: its popup must not stay behind on the screen.
    FPointerOver = false;
    FToolTipTimer.stop();
    FToolTipPopup->ClosePopup();
    QToolButton::hideEvent(event);
}

void TKxBitmapSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A half-pixel inset puts the 1-pixel antialiased pen on pixel centres, keeping the frame
    // sharp and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A checked button looks exactly like one held down.
    if (isDown() || isChecked()) {
        p.setPen(QColor::fromRgba(PressedFrame));
        p.setBrush(QColor::fromRgba(PressedFill));
        p.drawRoundedRect(frame, CornerRadius, CornerRadius);
    } else if (FPointerOver && isEnabled()) {
        p.setPen(QColor::fromRgba(HoverFrame));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, CornerRadius, CornerRadius);
    }
    if (!isEnabled())
        p.setOpacity(0.5);

    const QPixmap picture = Picture();
    if (!picture.isNull()) {
        // A 48x32 picture in the default 24x24 becomes 24x16, centred in ImageArea.
        QSizeF fitted = QSizeF(picture.size()).scaled(FImageWidth, FImageHeight, Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(ImageArea().center());
        p.drawPixmap(target, picture, QRectF(picture.rect()));
    }
    if (FTextVisible && !text().isEmpty()) {
        p.setPen(palette().color(QPalette::ButtonText));
        // For iaCenter, TextArea is the whole button, so the caption lies over the picture.
        p.drawText(TextArea(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}
