#include "KxPopupMenu.h"

TKxPopupMenu::TKxPopupMenu(QWidget *parent) : QMenu(parent) {}

void TKxPopupMenu::Popup(const QPoint &Position)
{
    if (OnPopup)
        OnPopup(this);
    popup(Position);
}
