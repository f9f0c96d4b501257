#pragma once

#include <QPixmap>
#include <QTimer>
#include <QToolButton>

class TToolTipPopup;

// The tool bar's button: a picture beside (or above, below, behind) a bold underlined caption,
// white on the bar's grey. Buttons of one parent that share a group name release each other
// but may all be up. Its tooltip is its own popup, shown after the pointer has rested on the
// button for a while, and at once while a neighbour has just shown one.
class TKxBitmapSpeedButton : public QToolButton {
    Q_OBJECT
public:
    enum TImageAlign { iaTop, iaLeft, iaRight, iaBottom, iaCenter };
    enum TImageType { itBitmap, itStyleLookup };

    explicit TKxBitmapSpeedButton(QWidget *parent = nullptr);

    TImageAlign ImageAlign() const { return FImageAlign; }
    void SetImageAlign(TImageAlign Align);
    bool TextVisible() const { return FTextVisible; }
    void SetTextVisible(bool Visible);
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType Type);
    QPixmap Bitmap() const { return FBitmap; }
    void SetBitmap(const QPixmap &Bitmap);
    // With itStyleLookup, the name of one of the program's pictures ("BtnLayers", ...).
    QString ImageStyleLookup() const { return FImageStyleLookup; }
    void SetImageStyleLookup(const QString &Name);
    qreal ImageWidth() const { return FImageWidth; }
    qreal ImageHeight() const { return FImageHeight; }
    qreal ImagePadding() const { return FImagePadding; }
    void SetImageWidth(qreal Width);
    void SetImageHeight(qreal Height);
    void SetImagePadding(qreal Padding);

    // The tooltip text; QWidget::setToolTip sets the same text, and the system tooltip is
    // never shown for this button.
    QString ToolTip() const { return toolTip(); }
    void SetToolTip(const QString &Text) { setToolTip(Text); }
    bool ShowingToolTip() const { return FShowingToolTip; }
    void SetShowingToolTip(bool Showing) { FShowingToolTip = Showing; }

    QString GroupName() const { return FGroupName; }
    void SetGroupName(const QString &Name);

    // The part of the button the picture is laid out in: the picture's size plus the padding
    // on both sides across the whole button for iaLeft/iaRight (width) and iaTop/iaBottom
    // (height); the whole button for iaCenter.
    QRectF ImageArea() const;
    // The picture shown: Bitmap, or the named resource picture.
    QPixmap Picture() const;

    TToolTipPopup *ToolTipPopup() const { return FToolTipPopup; }
    // Both delays, open to the test suite so it need not wait two seconds per step.
    QTimer &ToolTipTimer() { return FToolTipTimer; }
    QTimer &NoToolTipTimer() { return FNoToolTipTimer; }

    static constexpr int ToolTipDelayMs = 2000;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void PictureChanged();
    void ReleaseGroupPeers();
    bool AnyPeerShowingToolTip() const;
    void OpenToolTip();
    void ToolTipTimerFired();
    void NoToolTipTimerFired();
    QRectF TextArea() const;
    QSize TextSize() const;

    TImageAlign FImageAlign = iaCenter;
    bool FTextVisible = true;
    TImageType FImageType = itBitmap;
    QPixmap FBitmap;
    QString FImageStyleLookup;
    qreal FImageWidth = 24;
    qreal FImageHeight = 24;
    qreal FImagePadding = 2;
    bool FShowingToolTip = false;
    bool FPointerOver = false;
    QString FGroupName;
    QTimer FToolTipTimer;
    QTimer FNoToolTipTimer;
    TToolTipPopup *FToolTipPopup = nullptr;
};
