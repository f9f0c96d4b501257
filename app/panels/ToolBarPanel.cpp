#include "ToolBarPanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

TToolBarPanel::TToolBarPanel(const QString &Title, QAbstractButton *Button, QWidget *parent)
    : TSidePanel(parent)
    , FButton(Button)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 26, 6); // the close picture sits in the top right corner
    auto *title = new QLabel(Title, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addStretch();
}

// Setting the state does not click: the button's own handler does not run again.
void TToolBarPanel::PanelShown() { FButton->setChecked(true); }

void TToolBarPanel::PanelClosed() { FButton->setChecked(false); }
