// The map menu's first entries: undo and redo of the user's edits, named by the step.
#include "MapContextMenu.h"

#include "KxDisplayMaps.h"
#include "KxPopupMenu.h"

#include <QAction>

// Call this while PmnMap is still empty, so that these become its first entries, followed by a
// separator; aboutToShow then recaptions them each time the menu opens.
void TMapContextMenu::CreateUndoItems()
{
    MniUndo = PmnMap->addAction(tr("Undo"));
    connect(MniUndo, &QAction::triggered, this, &TMapContextMenu::Undo);
    MniRedo = PmnMap->addAction(tr("Redo"));
    connect(MniRedo, &QAction::triggered, this, &TMapContextMenu::Redo);
    PmnMap->addSeparator();
    connect(PmnMap, &QMenu::aboutToShow, this, &TMapContextMenu::UpdateUndoItems);
}

// When the history can undo, the caption names the step as "Undo %1" with UndoWhat(); otherwise it
// reads plain "Undo" and is disabled, and redo works the same way.
void TMapContextMenu::UpdateUndoItems()
{
    const TEditHistory &history = FMap.History;
    MniUndo->setText(history.CanUndo() ? tr("Undo %1").arg(history.UndoWhat()) : tr("Undo"));
    MniUndo->setEnabled(history.CanUndo());
    MniRedo->setText(history.CanRedo() ? tr("Redo %1").arg(history.RedoWhat()) : tr("Redo"));
    MniRedo->setEnabled(history.CanRedo());
}

void TMapContextMenu::Undo() { FMap.History.Undo(); }

void TMapContextMenu::Redo() { FMap.History.Redo(); }
