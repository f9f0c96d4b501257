/*
 * Runs the elevation-grid build from the service dialog. BtnProcessKVElevationClick gets the files
 * through OpdMain, plans the grid on the GUI thread, asks for a file name in the elevation folder,
 * and builds on FWorker. The worker posts its log lines and its end back to the GUI thread. There
 * BuildDone joins the thread, loads the grid into FGrid and records it in the settings. A joinable
 * FWorker is the busy state; the destructor cancels through FCancel and joins.
 */
#include "FrmServiceMenu.h"

#include "ConfigStore.h"
#include "ElevationGridBuilder.h"
#include "KxError.h"
#include "KxFormatElevation.h"
#include "LoadConfig.h"
#include "SqliteTileSource.h"
#include "StartupGrid.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {
// Each SQLite file is a source of its own; everything else is taken for ".hgt" files.
std::unique_ptr<TElevationTileSource> TileSources(const QStringList &Files)
{
    auto sources = std::make_unique<TCombinedTileSource>();
    QStringList tileFiles;
    for (const QString &file : Files) {
        if (TSqliteTileSource::LooksLikeDatabase(file))
            sources->Add(std::make_unique<TSqliteTileSource>(file));
        else
            tileFiles << file;
    }
    // When every file is a database, no THgtFileSource is added.
    if (!tileFiles.isEmpty())
        sources->Add(std::make_unique<THgtFileSource>(tileFiles));
    return sources;
}

QString GridFileName(const QString &Chosen)
{
    // For example, " n46e007 " becomes "n46e007.ele", and "grid.ELE" is kept as it is. An empty
    // answer stays empty, so a cancel is still seen.
    QString name = Chosen.trimmed();
    if (!name.isEmpty() && !name.endsWith(QLatin1String(".ele"), Qt::CaseInsensitive))
        name += QLatin1String(".ele");
    return name;
}

bool NamesAFolder(const QString &Name)
{
    // Both the forward slash and the native separator count, so "sub/grid.ele" is refused on every
    // system.
    return Name.contains(QLatin1Char('/')) || Name.contains(QDir::separator());
}
} // namespace

TFrmServiceMenu::TFrmServiceMenu(TKxFormatElevation &Grid, QWidget *Parent) : QDialog(Parent), FGrid(Grid)
{
    setWindowTitle(tr("Service menu"));
    setModal(true);
    setFixedSize(349, 384);

    BtnProcessKVElevation = new QPushButton(tr("Process SQlite KV elevation"), this);
    BtnProcessKVElevation->setGeometry(8, 8, 169, 22);
    connect(BtnProcessKVElevation, &QPushButton::clicked, this, &TFrmServiceMenu::BtnProcessKVElevationClick);

    MemLog = new QPlainTextEdit(this);
    MemLog->setGeometry(8, 40, 337, 338);
    MemLog->setReadOnly(true);

    // OpdMain, SdgGrid and AskReplace are public function members. They default to real dialogs
    // and can be replaced before a click.
    OpdMain = [this] { return QFileDialog::getOpenFileNames(this); };
    // A name, not a file dialog: the grid can only serve from the elevation folder, and a
    // dialog that let the user pick another folder would ask about the wrong file.
    SdgGrid = [this](const QString &Folder, const QString &DefaultName) {
        return QInputDialog::getText(this, tr("Save the grid"),
                                     tr("File name in the elevation folder %1:")
                                         .arg(QDir::toNativeSeparators(Folder)),
                                     QLineEdit::Normal, DefaultName);
    };
    // The folder argument is not used in the question.
    AskReplace = [this](const QString &, const QString &Name) {
        return QMessageBox::question(this, tr("Save the grid"),
                                     tr("%1 already exists in the elevation folder. Replace it?").arg(Name))
            == QMessageBox::Yes;
    };
}

TFrmServiceMenu::~TFrmServiceMenu()
{
    // The worker passes &FCancel to BuildElevationGrid, so setting it ends a running build before
    // the join.
    FCancel = true;
    if (FWorker.joinable())
        FWorker.join();
}

void TFrmServiceMenu::showEvent(QShowEvent *Event)
{
    // The dialog is centred on the screen it is on each time it is shown; without a screen it
    // keeps its position.
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
    QDialog::showEvent(Event);
}

void TFrmServiceMenu::Log(const QString &Line)
{
    MemLog->appendPlainText(Line);
}

void TFrmServiceMenu::BtnProcessKVElevationClick()
{
    // Only one build runs at a time.
    if (Busy())
        return;
    const QStringList files = OpdMain();
    if (files.isEmpty())
        return;

    auto log = [this](const QString &Line) { Log(Line); };
    // A shared_ptr, because the worker copies it and keeps the source alive after this function
    // returns.
    std::shared_ptr<TElevationTileSource> source = TileSources(files);
    TElevationGridPlan plan;
    try {
        // An EKxError from planning is logged and ends the click before anything is asked or
        // written.
        plan = PlanElevationGrid(source->List(), log);
    } catch (const EKxError &error) {
        Log(error.Message());
        return;
    }
    if (plan.Empty() || plan.TooLarge())
        return; // the plan said why

    const QString folder = AppConfig().ElevationFolder;
    // mkpath also succeeds when the folder already exists; an empty folder setting is refused.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        Log(tr("The elevation folder %1 cannot be created.").arg(folder));
        return;
    }
    const QString name = GridFileName(SdgGrid(folder, plan.DefaultFileName()));
    if (name.isEmpty())
        return;
    if (NamesAFolder(name)) {
        Log(tr("%1: give a file name only; the grid is kept in the elevation folder.").arg(name));
        return;
    }
    const QString output = QDir(folder).filePath(name);
    // If AskReplace is unset, an existing file is never replaced.
    if (QFileInfo::exists(output) && !(AskReplace && AskReplace(folder, name)))
        return;

    // The button stays disabled until BuildDone.
    BtnProcessKVElevation->setEnabled(false);
    FCancel = false;
    FWorker = std::thread([this, source, plan = std::move(plan), output] {
        // Lines reach the log through the event loop: the dialog is the main thread's.
        auto post = [this](const QString &Line) {
            QMetaObject::invokeMethod(this, [this, Line] { Log(Line); }, Qt::QueuedConnection);
        };
        bool written = false;
        try {
            // The cancel flag lets the destructor stop the build.
            written = BuildElevationGrid(plan, *source, output, post, &FCancel).Written;
        } catch (const std::exception &) {
            post(tr("The grid could not be built."));
        }
        // BuildDone is always posted, on success, failure or exception, so the thread is joined
        // and the button comes back.
        QMetaObject::invokeMethod(this, [this, written, output] { BuildDone(written, output); }, Qt::QueuedConnection);
    });
}

void TFrmServiceMenu::BuildDone(bool Written, const QString &FileName)
{
    // Posting BuildDone is the worker's last act, so this join returns at once; afterwards Busy is
    // false.
    FWorker.join();
    BtnProcessKVElevation->setEnabled(true);
    if (!Written)
        return;
    // When loading fails, the message is logged. The file stays in the folder, but it is not
    // recorded as the grid.
    if (const std::optional<QString> failure = GridLoadFailure(FileName, [&] { FGrid.LoadFromFile(FileName); })) {
        Log(*failure);
        return;
    }
    const QString name = QFileInfo(FileName).fileName();
    TConfigStore config;
    // The name goes both to the settings file and to AppConfig, so the running program agrees
    // without reloading.
    config.WriteString(QStringLiteral("Options"), QStringLiteral("ElevationGrid"), name);
    AppConfig().ElevationGrid = name;
    // If Sync fails, the grid is used for this session only.
    if (config.Sync())
        Log(tr("%1 is the elevation grid now and at every start.").arg(name));
    else
        Log(tr("%1 is the elevation grid now; the settings could not be saved to %2, so the next start "
                           "does not know it.")
                .arg(name, QDir::toNativeSeparators(config.FileName())));
}
