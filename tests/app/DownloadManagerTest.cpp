/*
 * Drives the download manager dialog against a local HTTP server that serves one elevation grid
 * path, and checks what the dialog shows, what it installs and what it leaves on disk. The
 * fixture's handler runs on the server's own thread. It reads the status, body and slow flag that
 * each test sets before clicking; status and body are guarded by the mutex, and every hit is
 * counted in requests. Each test points the elevation folder into a fresh temporary directory, so
 * a grid file is in place only when PutOldFile writes one. A second fixture checks that the main
 * window offers the dialog on the first start only.
 */
#include "AppTestSupport.h"
#include "ConfigStore.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "HTTPManager.h"
#include "KxClickableLabel.h"
#include "KxStyledWidgets.h"
#include "LoadConfig.h"
#include "LoopbackServer.h"
#include "MessageCapture.h"
#include "dialogs/FrmDownloadManager.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// A whole grid of 2 x 2 cells near 48 N 17 E.
std::string SmallGrid()
{
    // The 20 header bytes plus four 16-bit samples make 28 bytes; cutting the grid to 24 bytes, as
    // one failure case does, keeps the header but only two of the samples.
    std::string bytes(20 + 8, '\0');
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    p[0] = 1;
    qToLittleEndian<quint16>(1200, p + 1);
    // Left is 17 * 1200 = 20400 and Right is one more, 20401; Top 57601 sits one above Bottom
    // 57600, so each span is a single step.
    qToLittleEndian<qint32>(17 * 1200, p + 3);     // Left
    qToLittleEndian<qint32>(48 * 1200 + 1, p + 7); // Top
    qToLittleEndian<qint32>(17 * 1200 + 1, p + 11); // Right
    qToLittleEndian<qint32>(48 * 1200, p + 15);    // Bottom
    p[19] = 1;
    // The samples 100 to 103 go little-endian at offsets 20, 22, 24 and 26.
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<qint16>(static_cast<qint16>(100 + i), p + 20 + 2 * i);
    return bytes;
}

QByteArray ReadAll(const QString &File)
{
    QFile file(File);
    // A file that cannot be opened yields a marker text rather than an empty array, so it can
    // never match an expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class DownloadManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        // The handler runs on the server's thread, which is why requests is atomic and status and
        // body are read under the lock.
        server.Server().Get("/Torvix/ele/slovakia.ele", [this](const httplib::Request &, httplib::Response &res) {
            ++requests;
            std::lock_guard lock(mutex);
            res.status = status;
            if (slow) {
                // Sent in pieces with pauses, so a close can come in the middle.
                const std::size_t total = 4 << 20;
                res.set_content_provider(total, "application/octet-stream",
                                         [this](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                                             // Returning false ends the transfer, so setting stop
                                             // releases a server thread that is still streaming.
                                             if (stop)
                                                 return false;
                                             const std::string piece(std::min<std::size_t>(length, 64 << 10), 'x');
                                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                             (void)offset;
                                             return sink.write(piece.data(), piece.size());
                                         });
            } else {
                res.set_content(body, "application/octet-stream");
            }
        });
        server.Start();
        HTTPPool().SetConcurrentWorkersCount(1);
        // The grid goes into the temporary directory, so every test starts with no file in place
        // and none touches a real installation.
        AppConfig().ElevationFolder = folder.path() + QStringLiteral("/ele");
        AppConfig().Hosts.ProjectDownloads = QString::fromStdString(server.Url(""));
    }
    void TearDown() override
    {
        // Set before the pools are torn down, so a slow body still being sent stops at its next
        // piece.
        stop = true;
        TPoolManager::TerminateSingletonInstances(true);
    }

    QString Target() const { return AppConfig().ElevationFolder + QStringLiteral("/slovakia.ele"); }
    QStringList FilesInFolder() const { return QDir(AppConfig().ElevationFolder).entryList(QDir::Files); }
    void PutOldFile()
    {
        QDir().mkpath(AppConfig().ElevationFolder);
        QFile file(Target());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old grid");
    }
    // Shown as the user sees it, with the box ticked even when a file is in place, so a
    // failed download can be seen to keep that file.
    void ShowAndDownload(TFrmDownloadManager &Dialog)
    {
        Dialog.show();
        // The box is enabled by hand because the dialog disables it while a file is already in
        // place, as the first test shows.
        Dialog.ChbEleSK->setEnabled(true);
        Dialog.ChbEleSK->setChecked(true);
        QTest::mouseClick(Dialog.BtnDownload, Qt::LeftButton);
    }

    LoopbackServer server;
    QTemporaryDir folder;
    std::mutex mutex;
    int status = 200;
    std::string body = SmallGrid();
    bool slow = false;
    std::atomic<bool> stop{false};
    std::atomic<int> requests{0};
};

TEST_F(DownloadManager, AGridInPlaceIsOnlyReportedAndThePathGoesToTheClipboard)
{
    PutOldFile();
    MessageCapture messages;
    TFrmDownloadManager dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Download manager");
    EXPECT_FALSE(dialog.ChbEleSK->isChecked());
    EXPECT_FALSE(dialog.ChbEleSK->isEnabled());
    EXPECT_TRUE(dialog.LblEleSk->isVisible());
    EXPECT_FALSE(dialog.PrbMain->isVisible());

    // With the only grid already installed and its box unticked, the click starts nothing: no
    // request reaches the server and the bar stays at 0.
    QTest::mouseClick(dialog.BtnDownload, Qt::LeftButton);
    EXPECT_FALSE(dialog.BtnDownload->isEnabled());
    EXPECT_TRUE(dialog.PrbMain->isVisible());
    EXPECT_EQ(dialog.PrbMain->value(), 0);
    ProcessEventsFor(std::chrono::milliseconds(400));
    EXPECT_EQ(requests.load(), 0);
    EXPECT_TRUE(dialog.isVisible()) << "nothing finished, nothing closes";

    // Clicking the label reports the installed file's path with the platform's separators and puts
    // that same text on the clipboard.
    QTest::mouseClick(dialog.LblEleSk, Qt::LeftButton);
    const QString path = QDir::toNativeSeparators(Target());
    EXPECT_EQ(messages.Messages, QStringList{path});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path);

    // Shown again: the button is back, the bar hidden.
    dialog.hide();
    // The file is removed before the dialog shows again, and the box comes back ticked and enabled
    // with the label hidden, so the dialog reads the folder each time it is shown.
    QFile::remove(Target());
    dialog.show();
    EXPECT_TRUE(dialog.BtnDownload->isEnabled());
    EXPECT_FALSE(dialog.PrbMain->isVisible());
    EXPECT_TRUE(dialog.ChbEleSK->isChecked());
    EXPECT_TRUE(dialog.ChbEleSK->isEnabled());
    EXPECT_FALSE(dialog.LblEleSk->isVisible());
}

TEST_F(DownloadManager, AWholeGridIsInstalledAndTheWindowClosesItselfWithoutACancelMessage)
{
    MessageCapture messages;
    TFrmDownloadManager dialog;
    dialog.show();
    ASSERT_TRUE(dialog.ChbEleSK->isChecked());
    QTest::mouseClick(dialog.BtnDownload, Qt::LeftButton);
    // On success the dialog closes by itself; the wait fails the test if it never does.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(messages.Messages, QStringList{"Files downloaded and installed. Please restart application"});
    EXPECT_EQ(ReadAll(Target()), QByteArray::fromStdString(SmallGrid()));
    EXPECT_EQ(FilesInFolder(), QStringList{"slovakia.ele"}) << "no partial file left";
    ProcessEventsFor(std::chrono::milliseconds(200));
    // Exactly one message means the close that follows success adds no cancel message.
    EXPECT_EQ(messages.Messages.size(), 1) << "closing after success cancels nothing";
}

// A failure says what happened and leaves the button on for another try.
TEST_F(DownloadManager, AFailedOrRefusedDownloadKeepsTheFileInPlace)
{
    // Failures split by kind: an HTTP status other than 200 is a warning, while a 200 whose body
    // is not a grid is an error.
    const QString notAGrid = QStringLiteral("The downloaded file is not an elevation grid. The file in place is kept.");
    const struct {
        const char *Name;
        int Status;
        std::string Body;
        QString Message;
        TUserMessageKind Kind;
    } cases[] = {
        {"not found", 404, "no such file", "The server answered with HTTP status 404.", TUserMessageKind::Warning},
        {"server error", 500, "", "The server answered with HTTP status 500.", TUserMessageKind::Warning},
        {"a web page", 200, "<html>maintenance</html>", notAGrid, TUserMessageKind::Error},
        {"a truncated grid", 200, SmallGrid().substr(0, 24), notAGrid, TUserMessageKind::Error},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The old file is rewritten each round, so every case starts with the same file to
        // protect.
        PutOldFile();
        {
            std::lock_guard lock(mutex);
            status = c.Status;
            body = c.Body;
        }
        MessageCapture messages;
        TFrmDownloadManager dialog;
        ShowAndDownload(dialog);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !messages.Messages.isEmpty(); }));
        EXPECT_EQ(messages.Messages, QStringList{c.Message});
        EXPECT_EQ(messages.Kinds, std::vector<TUserMessageKind>{c.Kind});
        EXPECT_EQ(ReadAll(Target()), "old grid");
        EXPECT_EQ(FilesInFolder(), QStringList{"slovakia.ele"});
        EXPECT_TRUE(dialog.BtnDownload->isEnabled()) << "on again for another try";
        EXPECT_FALSE(dialog.PrbMain->isVisible());
        // Twice the auto-close delay passes and the window is still open, so only a success starts
        // the auto-close.
        ProcessEventsFor(std::chrono::milliseconds(2 * TFrmDownloadManager::AutoCloseMs));
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(DownloadManager, AnUnreachableServerIsNamedAndTheDownloadCanBeTriedAgain)
{
    // The test expects nothing to listen on loopback port 1, so the connection fails; the message
    // names the host and port as configured.
    AppConfig().Hosts.ProjectDownloads = QStringLiteral("http://127.0.0.1:1");
    MessageCapture messages;
    TFrmDownloadManager dialog;
    ShowAndDownload(dialog);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !messages.Messages.isEmpty(); }));
    EXPECT_EQ(messages.Messages, QStringList{"The download server could not be reached (127.0.0.1:1)."});
    EXPECT_EQ(messages.Kinds, std::vector<TUserMessageKind>{TUserMessageKind::Warning});
    EXPECT_TRUE(FilesInFolder().isEmpty());

    // Back online: the same window downloads the grid.
    AppConfig().Hosts.ProjectDownloads = QString::fromStdString(server.Url(""));
    ASSERT_TRUE(dialog.BtnDownload->isEnabled());
    QTest::mouseClick(dialog.BtnDownload, Qt::LeftButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(ReadAll(Target()), QByteArray::fromStdString(SmallGrid()));
}

TEST_F(DownloadManager, ClosingMidWayCancelsAndLeavesNoPartialFile)
{
    PutOldFile();
    // The handler now streams 4 MiB slowly, leaving time to close the dialog in the middle of the
    // transfer.
    slow = true;
    MessageCapture messages;
    TFrmDownloadManager dialog;
    ShowAndDownload(dialog);
    // The bar follows the transfer.
    ASSERT_TRUE(ProcessEventsUntil([&] { return dialog.PrbMain->value() > 0; }));
    // The bar's maximum is the response's full length, 4 << 20 = 4194304 bytes.
    EXPECT_EQ(dialog.PrbMain->maximum(), 4 << 20);
    EXPECT_TRUE(QFile::exists(Target() + ".part")) << "the body goes to disk as it arrives";
    // Rejecting stands for the user closing the dialog; it cancels the running transfer and
    // reports that.
    dialog.reject();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !messages.Messages.isEmpty(); }));
    EXPECT_EQ(messages.Messages, QStringList{"Download canceled"});
    // The worker gives up at its next report and removes what it wrote.
    ASSERT_TRUE(ProcessEventsUntil([&] { return FilesInFolder() == QStringList{"slovakia.ele"}; }));
    EXPECT_EQ(ReadAll(Target()), "old grid");
}

class DownloadManagerOffer : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
    MemorySecretStore Secrets;
};

TEST_F(DownloadManagerOffer, TheFirstStartOffersItOnceAndWritesThatDown)
{
    // Removing the key makes the run look like a fresh installation.
    QSettings().remove(QLatin1String(StartupOfferKey)); // a fresh installation
    // The first window offers the dialog and the second does not; both leave the key at "0".
    for (const bool expected : {true, false}) {
        TFrmMain window(&Secrets);
        // The hook records requests instead of opening windows, so the offer can be checked
        // without a dialog appearing.
        window.Settings = std::make_unique<TSettingsHook>(); // records instead of opening
        window.show();
        ASSERT_TRUE(ProcessEventsUntil([&] { return !window.FirstPaint; }));
        EXPECT_EQ(window.Settings->Requests.contains("download manager"), expected);
        EXPECT_EQ(QSettings().value(QLatin1String(StartupOfferKey)).toString(), "0");
        window.close();
    }
}

} // namespace
