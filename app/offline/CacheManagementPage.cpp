/*
 * Lists the tile caches of one folder with their size and tile count, and empties the selected
 * one. Reload rebuilds the table from the folder's files; EmptySelected asks through Confirm,
 * empties the file, reports a failure through Tell and reloads. Confirm and Tell default to
 * message boxes and can be replaced.
 */
#include "CacheManagementPage.h"

#include "CacheStats.h"
#include "MessageBoxes.h"
#include "SeedRules.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Each name item keeps its full file path under this role, so emptying uses the stored path
// instead of rebuilding it from the shown name.
constexpr int PathRole = Qt::UserRole + 1;
}

TCacheManagementPage::TCacheManagementPage(const QString &CacheFolder, QWidget *Parent)
    : QWidget(Parent), FFolder(CacheFolder)
{
    Confirm = [](const QString &Question) {
        // No is the default button, so pressing Enter keeps the cache.
        return PlainMessageBox(QMessageBox::Question, Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    };
    Tell = [](const QString &Text) { PlainMessageBox(QMessageBox::Warning, Text); };
    auto *layout = new QVBoxLayout(this);
    auto *folder = new QLabel(QDir::toNativeSeparators(CacheFolder), this);
    folder->setTextFormat(Qt::PlainText);
    folder->setWordWrap(true);
    layout->addWidget(folder);
    TblCaches = new QTableWidget(0, 3, this);
    TblCaches->setHorizontalHeaderLabels({tr("Cache"), tr("Size"), tr("Tiles")});
    TblCaches->setSelectionBehavior(QAbstractItemView::SelectRows);
    TblCaches->setSelectionMode(QAbstractItemView::SingleSelection);
    TblCaches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TblCaches->verticalHeader()->hide();
    TblCaches->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(TblCaches);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnEmpty = new QPushButton(tr("Empty cache"), this);
    buttons->addWidget(BtnEmpty);
    layout->addLayout(buttons);
    connect(BtnEmpty, &QPushButton::clicked, this, &TCacheManagementPage::EmptySelected);
    connect(TblCaches, &QTableWidget::itemSelectionChanged, this,
            [this] { BtnEmpty->setEnabled(!TblCaches->selectedItems().isEmpty()); });
    Reload();
}

void TCacheManagementPage::Reload()
{
    // Clearing the rows also drops the selection, so the button state is set again at the end.
    TblCaches->setRowCount(0);
    const QLocale locale;
    const QDir dir(FFolder);
    // Only files matching "*.mbtiles", sorted by name; a file for which ReadCacheStats gives
    // nothing is left out.
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.mbtiles")}, QDir::Files, QDir::Name)) {
        const auto stats = ReadCacheStats(file.filePath());
        if (!stats)
            continue; // not one of our caches
        const int row = TblCaches->rowCount();
        TblCaches->insertRow(row);
        // completeBaseName drops only the last suffix: "osm.v2.mbtiles" is listed as "osm.v2".
        auto *name = new QTableWidgetItem(file.completeBaseName());
        name->setData(PathRole, file.filePath());
        TblCaches->setItem(row, 0, name);
        auto *size = new QTableWidgetItem(SeedRules::FormatBytes(stats->FileBytes));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TblCaches->setItem(row, 1, size);
        // The tile count uses the locale's digit grouping, so 12345 reads "12,345" in an English
        // locale.
        auto *tiles = new QTableWidgetItem(locale.toString(static_cast<qlonglong>(stats->Tiles)));
        tiles->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TblCaches->setItem(row, 2, tiles);
    }
    BtnEmpty->setEnabled(!TblCaches->selectedItems().isEmpty());
}

void TCacheManagementPage::EmptySelected()
{
    const QList<QTableWidgetItem *> selected = TblCaches->selectedItems();
    if (selected.isEmpty())
        return;
    // With single selection every selected item lies in one row; the path is taken from column 0
    // whichever cell was clicked.
    const QTableWidgetItem *name = TblCaches->item(selected.first()->row(), 0);
    const QString path = name->data(PathRole).toString();
    const QString cache = name->text();
    if (!Confirm(tr("Remove every tile of the cache %1? Its tiles are then fetched again when the map needs them.")
                     .arg(cache)))
        return;
    QString why;
    // Reload runs after a failure too, so the table shows what the file holds now.
    if (!EmptyCache(path, &why))
        Tell(why);
    Reload();
}
