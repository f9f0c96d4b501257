#pragma once

#include <QLabel>

// A blue, underlined label that opens its text (a web address) in the default browser when
// clicked, and tells its owner.
class TKxClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit TKxClickableLabel(const QString &Text = {}, QWidget *parent = nullptr);

    // Whether a click opens the text; on at creation. Labels that stand for a command
    // turn it off and act on OpenURL alone.
    bool AutoOpen = true;

signals:
    void OpenURL();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
