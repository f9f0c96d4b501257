#pragma once

#include <QListWidget>

class TKxPopupMenu;

// A list whose right button picks the item under the pointer and opens PopupMenu on release,
// without the left button's way of extending or toggling a multiple selection.
class TKxListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TKxListBox(QWidget *parent = nullptr);

    // Opened at the pointer when the right button comes up; not owned, may be null.
    TKxPopupMenu *PopupMenu = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
