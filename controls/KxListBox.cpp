#include "KxListBox.h"

#include "KxPopupMenu.h"

#include <QMouseEvent>

TKxListBox::TKxListBox(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("listboxStyle"));
    // Every right button event comes here, and no context menu event reaches the parent.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TKxListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    QListWidgetItem *item = itemAt(event->position().toPoint());
    if (!item || item == currentItem())
        return;
    // An item that belongs to the selection keeps it, so the menu can act on all of them;
    // any other item becomes the selection on its own.
    const auto command = item->isSelected() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect;
    setCurrentItem(item, command);
}

void TKxListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton && PopupMenu)
        PopupMenu->Popup(viewport()->mapToGlobal(event->position().toPoint()));
}
