#pragma once

#include "autosave/Autosave.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

// Offers the layers a program that did not close normally saved automatically: each with
// its name and the time of its last autosave. "Restore" opens them, "Discard" puts them
// aside; closing the dialog asks again at the next start.
class TFrmRecovery : public QDialog {
    Q_OBJECT
public:
    TFrmRecovery(const std::vector<TRecoveredLayer> &Layers, QWidget *Parent);

    TRecoveryChoice Choice() const { return FChoice; }
    // One line of the list: "Name (saved 2026-12-14 09:41)".
    static QString LayerLine(const TRecoveredLayer &Layer);

    QListWidget *LstLayers = nullptr;
    QPushButton *BtnRestore = nullptr;
    QPushButton *BtnDiscard = nullptr;

private:
    TRecoveryChoice FChoice = TRecoveryChoice::Later;
};

// Shows the dialog and returns the user's choice.
TRecoveryChoice AskRecovery(const std::vector<TRecoveredLayer> &Layers, QWidget *Parent);
