#pragma once

#include <QLabel>

// A picture from the program's resources that reacts to clicks.
class TKxImage : public QLabel {
    Q_OBJECT
public:
    explicit TKxImage(QWidget *parent = nullptr);

    QString BitmapFromResource() const { return FBitmapFromResource; }
    // Loads the named picture; the same name again, or an empty one, keeps the current picture.
    void SetBitmapFromResource(const QString &Name);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString FBitmapFromResource;
};
