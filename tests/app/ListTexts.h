#pragma once

#include <QListWidget>
#include <QStringList>

// The texts of a list's items, top to bottom.
inline QStringList ListedItems(const QListWidget &List)
{
    QStringList texts;
    for (int i = 0; i < List.count(); ++i)
        texts << List.item(i)->text();
    return texts;
}
