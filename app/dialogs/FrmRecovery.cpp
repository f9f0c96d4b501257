/*
 * Shows a modal list of the recovered layers and records which button was pressed. Both buttons
 * set FChoice and then call accept, so the dialog's result code cannot tell them apart; callers
 * read Choice instead. Closing the dialog any other way leaves FChoice at Later. AskRecovery wraps
 * the dialog in a blocking exec.
 */
#include "FrmRecovery.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmRecovery::TFrmRecovery(const std::vector<TRecoveredLayer> &Layers, QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(tr("Recover unsaved work"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("Torvix did not close normally. These layers had changes that were not saved. "
                               "They were saved automatically:"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    LstLayers = new QListWidget(this);
    // The list is for reading only, so no item can be selected.
    LstLayers->setSelectionMode(QAbstractItemView::NoSelection);
    for (const TRecoveredLayer &layer : Layers)
        LstLayers->addItem(LayerLine(layer)); // list items show plain text
    layout->addWidget(LstLayers);
    auto *buttons = new QDialogButtonBox(this);
    BtnRestore = buttons->addButton(tr("Restore"), QDialogButtonBox::AcceptRole);
    BtnDiscard = buttons->addButton(tr("Discard"), QDialogButtonBox::DestructiveRole);
    BtnRestore->setDefault(true);
    connect(BtnRestore, &QPushButton::clicked, this, [this] {
        FChoice = TRecoveryChoice::Restore;
        accept();
    });
    connect(BtnDiscard, &QPushButton::clicked, this, [this] {
        FChoice = TRecoveryChoice::Discard;
        accept();
    });
    layout->addWidget(buttons);
    resize(440, 280);
}

QString TFrmRecovery::LayerLine(const TRecoveredLayer &Layer)
{
    // A valid time is converted to local time before formatting; an invalid one shows as "unknown
    // time".
    const QString time = Layer.Saved.isValid() ? Layer.Saved.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                               : tr("unknown time");
    return tr("%1 (saved %2)").arg(Layer.Name, time);
}

TRecoveryChoice AskRecovery(const std::vector<TRecoveredLayer> &Layers, QWidget *Parent)
{
    TFrmRecovery dialog(Layers, Parent);
    dialog.exec();
    // exec blocks until the dialog closes. Escape or the window's close button leaves the choice
    // at Later.
    return dialog.Choice();
}
