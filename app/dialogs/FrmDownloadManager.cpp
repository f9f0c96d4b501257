/*
 * Runs the dialog that downloads the elevation grid. FormShow sets the check box from whether the
 * grid file already exists, and BtnDownloadClick starts a TFileDownload whose callbacks move the
 * progress bar and report the outcome. A 300 ms timer closes the dialog once a download has been
 * installed. The dialog owns the download object, and done() cancels it whichever way the dialog
 * is closed.
 */
#include "FrmDownloadManager.h"

#include "FileDownload.h"
#include "KxClickableLabel.h"
#include "KxFormatElevation.h"
#include "KxStyledWidgets.h"
#include "LoadConfig.h"
#include "ServiceRequest.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>

#include <limits>

namespace {
// The form is laid out in fixed pixels for this client size, and widgets are placed relative to
// it.
constexpr int ClientWidth = 400;
constexpr int ClientHeight = 180;
constexpr QRgb InfoGreen = 0xFF008000;
constexpr int DownloadPriority = 3;
// Both the target path and the download address end in this name.
const QString GridFileName = QStringLiteral("slovakia.ele");
} // namespace

TFrmDownloadManager::TFrmDownloadManager(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FDownload(std::make_unique<TFileDownload>())
{
    setWindowTitle(tr("Download manager"));
    setFixedSize(ClientWidth, ClientHeight);

    LblOfflineData = new QLabel(tr("Offline data"), this);
    LblOfflineData->setGeometry(8, 8, 200, 17);
    QFont bold = LblOfflineData->font();
    bold.setBold(true);
    LblOfflineData->setFont(bold);
    ChbEleSK = new QCheckBox(tr("Elevation matrix Slovakia (98.3 MB)"), this);
    ChbEleSK->setGeometry(8, 32, 240, 19);
    LblEleSk = new TKxClickableLabel(tr("Downloaded, click here for info"), this);
    LblEleSk->AutoOpen = false;
    LblEleSk->setGeometry(200, 33, ClientWidth - 208, 17);
    LblEleSk->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette green = LblEleSk->palette();
    green.setColor(QPalette::WindowText, QColor::fromRgba(InfoGreen));
    LblEleSk->setPalette(green);
    LblNote = new QLabel(tr("Please contact us for other countries..."), this);
    LblNote->setGeometry(8, 58, ClientWidth - 16, 17);
    Label1 = new QLabel(tr("This form is accessible later via program settings."), this);
    Label1->setGeometry(8, 80, ClientWidth - 16, 17);
    PrbMain = new QProgressBar(this);
    PrbMain->setGeometry(8, 108, ClientWidth - 16, 17);
    PrbMain->setTextVisible(false);
    PrbMain->hide();
    BtnDownload = new TKxButton(tr("Download"), this);
    BtnDownload->setGeometry(ClientWidth - 170, ClientHeight - 33, 78, 25);
    BtnDownload->setDefault(true);
    BtnCancel = new TKxButton(tr("Close"), this);
    BtnCancel->setGeometry(ClientWidth - 86, ClientHeight - 33, 78, 25);
    BtnCancel->setAutoDefault(false);
    TimAutoClose = new QTimer(this);
    TimAutoClose->setInterval(AutoCloseMs);

    connect(BtnDownload, &QPushButton::clicked, this, &TFrmDownloadManager::BtnDownloadClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(LblEleSk, &TKxClickableLabel::OpenURL, this, &TFrmDownloadManager::LblEleSkClick);
    connect(TimAutoClose, &QTimer::timeout, this, &TFrmDownloadManager::TimAutoCloseTimer);
}

TFrmDownloadManager::~TFrmDownloadManager() = default;

QString TFrmDownloadManager::TargetFile()
{
    return AppConfig().ElevationFolder + QDir::separator() + GridFileName;
}

QString TFrmDownloadManager::SourceUrl()
{
    return ServiceBase(AppConfig().Hosts.ProjectDownloads, false) + QStringLiteral("/Torvix/ele/") + GridFileName;
}

void TFrmDownloadManager::showEvent(QShowEvent *event)
{
    // Only shows asked for by the program reset the form; a spontaneous show, such as the window
    // coming back from minimized, keeps a download's progress on screen.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFrmDownloadManager::FormShow()
{
    FFinished = false;
    BtnDownload->setEnabled(true);
    PrbMain->hide();
    PrbMain->setRange(0, 100);
    PrbMain->setValue(0);
    const bool present = QFileInfo::exists(TargetFile());
    // A grid already in place cannot be chosen again: the box is cleared and disabled, and the
    // green label offers its path instead.
    ChbEleSK->setChecked(!present);
    ChbEleSK->setEnabled(!present);
    LblEleSk->setVisible(present);
}

void TFrmDownloadManager::BtnDownloadClick()
{
    BtnDownload->setEnabled(false);
    PrbMain->show();
    // With the box unchecked nothing is downloaded and FFinished stays false, so the timer started
    // below never closes the dialog.
    if (ChbEleSK->isChecked()) {
        TFileDownload::TEvents events;
        events.Progress = [this](std::int64_t Received, std::int64_t Total) {
            // A bar counts in int: very large files are shown in kilobytes.
            const int shift = Total > std::numeric_limits<int>::max() ? 10 : 0;
            // For example, a total of 3,000,000,000 bytes exceeds INT_MAX, so both values are
            // shifted by 10 and the maximum becomes 2,929,687. The maximum is kept at 1 or more,
            // and Received is capped at Total.
            PrbMain->setMaximum(static_cast<int>(std::max<std::int64_t>(Total >> shift, 1)));
            PrbMain->setValue(static_cast<int>(std::min(Received, Total) >> shift));
        };
        events.Done = [this](const TDownloadResult &Result) { DownloadDone(Result); };
        events.Canceled = [] { ShowUserMessage(TUserMessageKind::Information, tr("Download canceled")); };
        // IsWholeGridFile is handed over as the check the downloaded file must pass before it
        // replaces the target.
        FDownload->Start(SourceUrl(), TargetFile(), &TKxFormatElevation::IsWholeGridFile, std::move(events),
                         DownloadPriority);
    }
    // The timer ticks every AutoCloseMs and accepts only once FFinished is set.
    TimAutoClose->start();
}

void TFrmDownloadManager::DownloadDone(const TDownloadResult &Result)
{
    if (Result.Outcome == TDownloadOutcome::Installed) {
        ShowUserMessage(TUserMessageKind::Information,
                        tr("Files downloaded and installed. Please restart application"));
        // The next tick of the timer, at most 300 ms later, accepts the dialog.
        FFinished = true;
        return;
    }
    // Nothing changed: the user may try again at once.
    BtnDownload->setEnabled(true);
    PrbMain->hide();
    // A server out of reach or refusing is a warning; a file that is no grid or cannot be
    // put in place is an error.
    ShowUserMessage(Result.Outcome == TDownloadOutcome::Failed ? TUserMessageKind::Warning : TUserMessageKind::Error,
                    FailureText(Result));
}

QString TFrmDownloadManager::FailureText(const TDownloadResult &Result)
{
    switch (Result.Outcome) {
    case TDownloadOutcome::Installed:
        break;
    case TDownloadOutcome::Failed:
        // A status of 0 means no HTTP answer came, so the message names the host instead of a
        // code.
        if (Result.Status == 0)
            return tr("The download server could not be reached (%1).").arg(ServiceHostName(SourceUrl()));
        return tr("The server answered with HTTP status %1.").arg(Result.Status);
    case TDownloadOutcome::Refused:
        return tr("The downloaded file is not an elevation grid. The file in place is kept.");
    case TDownloadOutcome::WriteFailed:
        // The writer's own text is shown unchanged.
        return Result.Detail;
    }
    // Installed reaches here and gives an empty text; DownloadDone never asks for it.
    return {};
}

void TFrmDownloadManager::LblEleSkClick()
{
    // The path is put on the clipboard and also shown, with native separators.
    const QString path = QDir::toNativeSeparators(TargetFile());
    QGuiApplication::clipboard()->setText(path);
    ShowUserMessage(TUserMessageKind::Information, path);
}

void TFrmDownloadManager::TimAutoCloseTimer()
{
    if (FFinished) {
        TimAutoClose->stop();
        accept();
    }
}

void TFrmDownloadManager::done(int Result)
{
    // However the window goes (Close, Escape, the title bar), a download under way goes too.
    TimAutoClose->stop();
    // Cancel is called even after a finished download or when none was started.
    FDownload->Cancel();
    QDialog::done(Result);
}
