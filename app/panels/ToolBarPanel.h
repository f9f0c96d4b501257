#pragma once

#include "SidePanel.h"

class QAbstractButton;

// A side panel opened by a button of the top bar: shown, it presses its button; closed, it
// releases it, so the button always tells whether the panel is open. Until a panel's own
// content exists it shows its title alone.
class TToolBarPanel : public TSidePanel {
    Q_OBJECT
public:
    TToolBarPanel(const QString &Title, QAbstractButton *Button, QWidget *parent = nullptr);
    void PanelShown() override;
    void PanelClosed() override;

private:
    QAbstractButton *FButton;
};
