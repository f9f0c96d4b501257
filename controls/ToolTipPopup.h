#pragma once

#include <QWidget>

class QPropertyAnimation;

// A small frameless window with one line of text that fades in above its owner, centred on
// it; the program's buttons use it in place of the system tooltip.
class TToolTipPopup : public QWidget {
    Q_OBJECT
public:
    explicit TToolTipPopup(QWidget *Owner);

    QString Text() const { return FText; }
    // Sizes the window to the text; an open popup keeps its place centred on the owner.
    void SetText(const QString &Text);

    // Opens with the opacity rising from 0 to 1 over FadeMs; nothing happens when the text is
    // empty or the popup is already open.
    void Popup();
    // Stops the fade and hides.
    void ClosePopup();
    bool IsOpen() const { return isVisible(); }

    static constexpr int FadeMs = 200;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PlaceAboveOwner();

    QString FText;
    QPropertyAnimation *FFade = nullptr;
};
