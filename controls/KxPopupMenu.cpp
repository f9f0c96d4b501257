#include "KxPopupMenu.h"

// However the menu is opened (by Popup, or by a widget that only knows it as a QMenu), its
// handler runs first: QMenu announces itself before it computes its size and shows.
TKxPopupMenu::TKxPopupMenu(QWidget *parent) : QMenu(parent)
{
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (OnPopup)
            OnPopup(this);
    });
}

void TKxPopupMenu::Popup(const QPoint &Position) { popup(Position); }
