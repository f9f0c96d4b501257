/*
 * A window showing a running download's progress. Show reads the runner's counts and state at each
 * report and updates the bar, labels and buttons. Rate and time left come from samples kept for
 * about five seconds in FSamples, timed by FClock from construction. The buttons only call
 * OnPause, OnResume and OnCancel as the owner sets them.
 */
#include "OfflineProgress.h"

#include "SeedRules.h"
#include "SeedRunner.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Samples older than this are dropped, though at least two are always kept.
constexpr qint64 RateWindowMs = 5000;

QString Duration(double Seconds)
{
    // Rounds to whole seconds: 3725.4 gives 3725, shown as 1:02:05; 75 gives 1:15.
    const auto total = static_cast<qint64>(Seconds + 0.5);
    if (total >= 3600)
        return QStringLiteral("%1:%2:%3").arg(total / 3600).arg(total / 60 % 60, 2, 10, QLatin1Char('0')).arg(total % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

TOfflineProgress::TOfflineProgress(QWidget *Parent) : QWidget(Parent, Qt::Window)
{
    setWindowTitle(tr("Download for offline use"));
    // Closing hides the window instead of deleting it, so Show and show can bring it back for the
    // next download.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    Bar = new QProgressBar(this);
    layout->addWidget(Bar);
    auto *figures = new QFormLayout;
    LblTiles = new QLabel(this);
    LblBytes = new QLabel(this);
    LblRate = new QLabel(this);
    LblLeft = new QLabel(this);
    figures->addRow(tr("Tiles:"), LblTiles);
    figures->addRow(tr("Received:"), LblBytes);
    figures->addRow(tr("Rate:"), LblRate);
    figures->addRow(tr("Time left:"), LblLeft);
    layout->addLayout(figures);
    LblState = new QLabel(this);
    LblState->setTextFormat(Qt::PlainText);
    LblState->setWordWrap(true);
    layout->addWidget(LblState);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnPause = new QPushButton(tr("Pause"), this);
    BtnResume = new QPushButton(tr("Resume"), this);
    BtnCancel = new QPushButton(tr("Cancel"), this);
    BtnClose = new QPushButton(tr("Close"), this);
    for (QPushButton *button : {BtnPause, BtnResume, BtnCancel, BtnClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnPause, &QPushButton::clicked, this, [this] {
        if (OnPause)
            OnPause();
    });
    connect(BtnResume, &QPushButton::clicked, this, [this] {
        if (OnResume)
            OnResume();
    });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        if (OnCancel)
            OnCancel();
    });
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    // A minimum width of about 48 average characters of the window's font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    FClock.start();
}

void TOfflineProgress::Show(const TSeedRunner &Runner)
{
    const TSeedJob &job = Runner.Job();
    const std::int64_t handled = Runner.Handled();
    const QLocale locale;
    Bar->setRange(0, static_cast<int>(job.Total()));
    Bar->setValue(static_cast<int>(handled));
    LblTiles->setText(tr("%1 of %2").arg(locale.toString(static_cast<qlonglong>(handled)),
                                         locale.toString(static_cast<qlonglong>(job.Total()))));
    LblBytes->setText(SeedRules::FormatBytes(job.Bytes()));

    const qint64 now = FClock.elapsed();
    FSamples.push_back({now, handled, job.Bytes()});
    // Drops the oldest sample while it lies more than 5 s back and more than two remain; samples
    // at 0, 2, 4 and 6 s with now at 6 s leave 2, 4 and 6.
    while (FSamples.size() > 2 && now - FSamples.front().Ms > RateWindowMs)
        FSamples.pop_front();
    const TSample &first = FSamples.front();
    const double seconds = (now - first.Ms) / 1000.0;
    const bool running = Runner.State() == TSeedRunner::TState::Running;
    // Needs a running job, over 0.2 s of samples and at least one new tile: 120 tiles in 4 s gives
    // 30 tiles/s, and 900 tiles left then show 0:30; otherwise the labels keep their last text.
    if (running && seconds > 0.2 && handled > first.Tiles) {
        const double tilesPerSecond = (handled - first.Tiles) / seconds;
        LblRate->setText(tr("%1/s, %2 tiles/s")
                             .arg(SeedRules::FormatBytes(static_cast<std::int64_t>((job.Bytes() - first.Bytes) / seconds)))
                             .arg(tilesPerSecond, 0, 'f', 1));
        LblLeft->setText(Duration((job.Total() - handled) / tilesPerSecond));
    } else if (!running) {
        LblRate->setText(QStringLiteral("-"));
        LblLeft->setText(QStringLiteral("-"));
        FSamples.clear();
    }

    const bool ended = Runner.State() == TSeedRunner::TState::Finished || Runner.State() == TSeedRunner::TState::Cancelled
        || Runner.State() == TSeedRunner::TState::Failed;
    // Pause shows only while running, Resume only while paused, Close only once ended, and Cancel
    // until then.
    BtnPause->setVisible(running);
    BtnResume->setVisible(Runner.State() == TSeedRunner::TState::Paused);
    BtnCancel->setVisible(!ended);
    BtnClose->setVisible(ended);
    switch (Runner.State()) {
    case TSeedRunner::TState::Finished:
        LblState->setText(Runner.Summary());
        break;
    case TSeedRunner::TState::Cancelled:
        LblState->setText(tr("Cancelled. The download can be resumed at the next start.") + u'\n' + Runner.Summary());
        break;
    case TSeedRunner::TState::Failed:
        LblState->setText(Runner.Reason());
        break;
    case TSeedRunner::TState::Paused:
        // A pause with a reason shows that reason instead of the plain word.
        LblState->setText(Runner.Reason().isEmpty() ? tr("Paused.") : Runner.Reason());
        break;
    case TSeedRunner::TState::Running:
        LblState->clear();
        break;
    }
}
