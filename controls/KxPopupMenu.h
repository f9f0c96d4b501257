#pragma once

#include <QMenu>

#include <functional>

// A context menu whose handler runs before it shows, so the captions and enabled states
// it sets are right the moment the menu opens.
class TKxPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TKxPopupMenu(QWidget *parent = nullptr);

    // Runs OnPopup, then opens the menu at Position (screen coordinates) without waiting;
    // opened any other way (QMenu::popup, exec) it runs OnPopup first too.
    void Popup(const QPoint &Position);

    std::function<void(TKxPopupMenu *)> OnPopup;
};
