#include "TracklogsPanel.h"

#include "KxListBox.h"
#include "LoadConfig.h"
#include "TracklogFolders.h"
#include "UserMessages.h"

#include <QAbstractButton>
#include <QDir>

#include <algorithm>
#include <exception>

namespace {
// Sorts every folder entry before any file name.
QString SortKey(const QString &Text)
{
    return Text.startsWith(QLatin1Char('[')) ? QString(QChar(30)) : Text.toUpper();
}
} // namespace

TFraTracklogs::TFraTracklogs(QAbstractButton *Button, TOpenFiles OpenFiles, TOpenSettings OpenSettings,
                             QWidget *parent)
    : TSidePanel(parent)
    , FButton(Button)
    , FOpenFiles(std::move(OpenFiles))
    , FOpenSettings(std::move(OpenSettings))
{
    resize(ListWidth, ListTop + ListHeight);
    LsbTracklogs = new TKxListBox(this);
    LsbTracklogs->setGeometry(0, ListTop, ListWidth, ListHeight);
    LsbTracklogs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(LsbTracklogs, &QListWidget::itemDoubleClicked, this, [this] { LsbTracklogsDblClick(); });
}

// The list keeps its place below the panel's top row and follows every side of the panel.
void TFraTracklogs::resizeEvent(QResizeEvent *event)
{
    TSidePanel::resizeEvent(event);
    LsbTracklogs->setGeometry(0, ListTop, width(), std::max(0, height() - ListTop));
}

void TFraTracklogs::PanelShown()
{
    if (FCurrentFolder.isEmpty()) {
        if (AppConfig().UserTracklogsFolder.trimmed().isEmpty()) {
            ShowUserMessage(TUserMessageKind::Information,
                            tr("Your tracklog folder is not set! Please change it in Settings."));
            if (FOpenSettings)
                FOpenSettings();
        }
        // Still none (the settings were cancelled): the panel lists nothing rather than some
        // folder the user never chose, and asks again the next time it is shown.
        FCurrentFolder = AppConfig().UserTracklogsFolder.trimmed();
    }
    FButton->setChecked(true);
    if (FCurrentFolder.isEmpty())
        LsbTracklogs->clear();
    else
        ListFolder(FCurrentFolder);
}

void TFraTracklogs::PanelClosed() { FButton->setChecked(false); }

void TFraTracklogs::ListFolder(const QString &Folder)
{
    FCurrentFolder = WithoutTrailingDelimiter(Folder);
    LsbTracklogs->clear();
    LsbTracklogs->addItems(TracklogFolderItems(FCurrentFolder, AppConfig().UserTracklogsFolder));
    LsbTracklogs->clearSelection();
    LsbTracklogs->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
}

void TFraTracklogs::LsbTracklogsDblClick()
{
    const QListWidgetItem *focused = LsbTracklogs->currentItem();
    if (!focused)
        return;
    const QString text = focused->text();
    if (text.startsWith(QLatin1Char('['))) {
        ListFolder(TracklogFolderTarget(FCurrentFolder, text));
        return;
    }
    if (!FOpenFiles)
        return;
    // The layers panel reports what it cannot open; anything that still escapes reaches the
    // user here instead of ending the program inside an event handler.
    try {
        FOpenFiles({FCurrentFolder + QDir::separator() + text});
    } catch (const std::exception &error) {
        ShowUserMessage(TUserMessageKind::Error, QString::fromUtf8(error.what()));
    }
}

bool TFraTracklogs::LsbTracklogsCompare(const QString &Left, const QString &Right)
{
    return SortKey(Left) < SortKey(Right);
}

QStringList TFraTracklogs::ItemTexts() const
{
    QStringList texts;
    for (int i = 0; i < LsbTracklogs->count(); ++i)
        texts << LsbTracklogs->item(i)->text();
    return texts;
}
