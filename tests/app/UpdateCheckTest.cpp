/*
 * Tests the update check in three stages: comparing version texts, building the request address,
 * and running the asynchronous check against a local HTTP server. The server's reply, its delay
 * and the Version and App parameters it receives are shared with the server thread under one
 * mutex. The user-facing dialogs are replaced by three lambdas that append "warning: ", "info: "
 * or "ask: " lines to shown, in order. URL handlers for https, http and file divert any address
 * the check opens into a UrlRecorder. Check starts one check and pumps events until
 * UpdateCheckUnderWay turns false, so every assertion sees a finished check.
 */
#include "AppTestSupport.h"
#include "UrlRecorder.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "HTTPManager.h"
#include "LoopbackServer.h"
#include "TileLoading.h"
#include "UpdateCommands.h"
#include "dialogs/FrmAbout.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <mutex>
#include <thread>

namespace {

TEST(VersionComparison, NumbersCompareOneByOneAndMalformedTextsCompareNot)
{
    // Order holds the expected sign, or nullopt when either text is not a version.
    const struct {
        const char *Left, *Right;
        std::optional<int> Order;
    } cases[] = {
        {"1.10", "1.9", 1},       {"1.9", "1.10", -1},      {"1.2.3.4", "1.2.3.4", 0}, {"1.2", "1.2.0.0", 0},
        {"2", "1.99.99.99", 1},   {"0.1.0.1", "0.1.0", 1},  {"", "1", std::nullopt},   {"1..2", "1.2", std::nullopt},
        {"1.x", "1", std::nullopt}, {"-1", "1", std::nullopt}, {"1.2a", "1.2", std::nullopt}, {"1", "v2", std::nullopt},
        {"1.+2", "1.2", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<int> order = CompareVersions(QString::fromLatin1(c.Left), QString::fromLatin1(c.Right));
        ASSERT_EQ(order.has_value(), c.Order.has_value()) << c.Left << " vs " << c.Right;
        if (order) {
            // Only the sign is checked, because CompareVersions may return any negative or
            // positive number.
            EXPECT_EQ(*order < 0 ? -1 : *order > 0 ? 1 : 0, *c.Order) << c.Left << " vs " << c.Right;
        }
    }
}

TEST(UpdateRequest, AHostWithoutSchemeIsReachedOverHttps)
{
    // A bare host gets https. A given scheme and port are kept without doubling the trailing
    // slash. The version is percent-encoded, so "1&2" becomes "1%262" and cannot start a parameter
    // of its own.
    EXPECT_EQ(UpdateRequestUrl(QStringLiteral("update.karvela.invalid"), QStringLiteral("0.1.0.0")),
              QStringLiteral("https://update.karvela.invalid/app/update?App=Torvix&Version=0.1.0.0"));
    EXPECT_EQ(UpdateRequestUrl(QStringLiteral("http://127.0.0.1:8/"), QStringLiteral("1&2")),
              QStringLiteral("http://127.0.0.1:8/app/update?App=Torvix&Version=1%262"));
}

// One reply of the fake service; by default, a 200 with a JSON type.
struct Answer {
    int Status = 200;
    std::string Body;
    std::string Type = "application/json";
};

// Builds the service's reply object from four strings pasted in unescaped, so callers pass only
// plain text.
std::string Json(const char *Status, const char *Current, const char *Latest, const char *Update)
{
    return std::string(R"({"status":")") + Status + R"(","current":")" + Current + R"(","latest":")" + Latest
        + R"(","update":")" + Update + R"("})";
}

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs on the server's thread. It records both query parameters under the mutex and sleeps
        // delayMs before answering, which keeps a check under way as long as a test needs.
        server.Server().Post("/app/update", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex);
            versions.push_back(req.get_param_value("Version"));
            apps.push_back(req.get_param_value("App"));
            if (delayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = answer.Status;
            res.set_content(answer.Body, answer.Type.c_str());
        });
        server.Start();
        // The HTTP pool is set to one concurrent and one spare worker; TearDown terminates the
        // pool's singletons.
        HTTPPool().SetConcurrentWorkersCount(1);
        HTTPPool().SetSpareWorkersCount(1);
        // Routes opening any address under these schemes to browser.Open, so no browser starts;
        // TearDown unsets all three handlers.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "Open");
    }
    void TearDown() override
    {
        for (const char *scheme : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        TPoolManager::TerminateSingletonInstances(true);
    }

    // The three lambdas are the warning, the information and the question, in that order. The
    // question records its text and returns Yes, which stands for the user's answer.
    TUpdateDialogs Recorder(bool Yes)
    {
        return {[this](const QString &text) { shown << QStringLiteral("warning: ") + text; },
                [this](const QString &text) { shown << QStringLiteral("info: ") + text; },
                [this, Yes](const QString &text) {
                    shown << QStringLiteral("ask: ") + text;
                    return Yes;
                }};
    }
    QString Host() const { return QString::fromStdString(server.Url("")); }
    void SetAnswer(Answer a)
    {
        std::lock_guard lock(mutex);
        answer = std::move(a);
    }
    // One check, waited for until it has had its say.
    void Check(bool Talkative, const QString &host, bool Yes = false)
    {
        CheckForUpdate(Talkative, host, QStringLiteral("0.1.0.0"), Recorder(Yes));
        ASSERT_TRUE(ProcessEventsUntil([&] { return !UpdateCheckUnderWay(); }));
    }
    // Counts the requests that reached the server.
    std::size_t Asked()
    {
        std::lock_guard lock(mutex);
        return versions.size();
    }

    LoopbackServer server;
    UrlRecorder browser;
    std::mutex mutex;
    Answer answer;
    // Read by the handler under the mutex; tests set it before starting a check.
    int delayMs = 0;
    std::vector<std::string> versions, apps;
    QStringList shown;
};

// Every reply is checked twice, first silent and then talkative. In these cases the silent check
// shows nothing, and the talkative one shows either "latest" or "failed".
TEST_F(UpdateCheck, EachAnswerIsSaidOnlyWhenTheUserAskedUnlessItOffersANewerVersion)
{
    const QString failed = QStringLiteral("warning: Error when checking new version. Please, try again later.");
    const QString latest = QStringLiteral("info: You are using the latest version of Torvix.");
    const struct {
        const char *Name;
        Answer Reply;
        QString Silent, Talkative; // what each mode shows; empty: nothing
    } cases[] = {
        {"same version", {200, Json("OK", "0.1.0.0", "0.1.0.0", "https://karvela.invalid/setup")}, {}, latest},
        {"equal by numbers", {200, Json("OK", "0.1.0.0", "0.1", "https://karvela.invalid/setup")}, {}, latest},
        {"older latest", {200, Json("OK", "1.10", "1.9", "https://karvela.invalid/setup")}, {}, latest},
        {"status error", {200, Json("Unknown app", "0.1.0.0", "0.2", "https://karvela.invalid/setup")}, {}, failed},
        {"html page", {200, "<html><body>Welcome</body></html>", "text/html"}, {}, failed},
        {"server error", {500, Json("OK", "0.1", "0.2", "https://karvela.invalid/setup")}, {}, failed},
        {"json array", {200, "[1,2]"}, {}, failed},
        {"malformed latest", {200, Json("OK", "0.1.0.0", "new!", "https://karvela.invalid/setup")}, {}, failed},
        {"a shared installer to open", {200, Json("OK", "0.1", "0.2", "file://karvela.invalid/share/update.exe")}, {}, failed},
        {"no update address", {200, Json("OK", "0.1", "0.2", "")}, {}, failed},
    };
    for (const auto &c : cases) {
        SetAnswer(c.Reply);
        for (const bool talkative : {false, true}) {
            shown.clear();
            Check(talkative, Host());
            const QString expected = talkative ? c.Talkative : c.Silent;
            EXPECT_EQ(shown, expected.isEmpty() ? QStringList{} : QStringList{expected}) << c.Name << " talkative " << talkative;
        }
    }
    // No case opens any address.
    EXPECT_TRUE(browser.Opened.isEmpty());
    std::lock_guard lock(mutex);
    // The first recorded request carries the version and the app name that Check sent.
    ASSERT_FALSE(versions.empty());
    EXPECT_EQ(versions.front(), "0.1.0.0");
    EXPECT_EQ(apps.front(), "Torvix");
}

TEST_F(UpdateCheck, ANewerVersionIsOfferedAndOnYesOnlyItsAddressIsOpened)
{
    // The offer names the latest version and is shown in both modes.
    const QString offer = QStringLiteral("ask: Found new version 1.10. Do you want to upgrade?");
    SetAnswer({200, Json("OK", "1.9", "1.10", "https://karvela.invalid/download/torvix-1.10")});
    for (const bool talkative : {false, true}) {
        shown.clear();
        Check(talkative, Host(), false);
        EXPECT_EQ(shown, QStringList{offer}) << talkative;
    }
    // Answering no opens nothing.
    EXPECT_TRUE(browser.Opened.isEmpty()) << "No touches nothing";

    shown.clear();
    // Answering yes opens the update address exactly, and nothing else.
    Check(false, Host(), true);
    EXPECT_EQ(shown, QStringList{offer});
    EXPECT_EQ(browser.Opened, QList<QUrl>{QUrl(QStringLiteral("https://karvela.invalid/download/torvix-1.10"))});
}

TEST_F(UpdateCheck, AnUnreachableServiceIsSilentAtStartUp)
{
    // The server goes out of scope before the check, so the test expects its address to be
    // unreachable.
    QString closed;
    {
        LoopbackServer gone;
        gone.Start();
        closed = QString::fromStdString(gone.Url(""));
    }
    Check(false, closed);
    EXPECT_TRUE(shown.isEmpty());
    Check(true, closed);
    EXPECT_EQ(shown, QStringList{QStringLiteral("warning: Error when checking new version. Please, try again later.")});
}

TEST_F(UpdateCheck, TheCallerNeverWaitsForTheService)
{
    // The server holds its reply for 1.5 s, yet CheckForUpdate must return within 500 ms with
    // nothing shown yet. The answer arrives later through the event loop.
    delayMs = 1500;
    SetAnswer({200, Json("OK", "0.1", "0.1", "https://karvela.invalid/setup")});
    QElapsedTimer timer;
    timer.start();
    CheckForUpdate(true, Host(), QStringLiteral("0.1.0.0"), Recorder(false));
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("info: You are using the latest version of Torvix.")});
}

// Clicks while a check is under way ask nothing new: the check under way answers once,
// and aloud when any of them asked aloud.
TEST_F(UpdateCheck, ClicksWhileACheckIsUnderWayJoinIt)
{
    // The 600 ms delay keeps the quiet start-up check under way while the three clicks arrive.
    delayMs = 600;
    SetAnswer({200, Json("OK", "0.1", "0.1", "https://karvela.invalid/setup")});
    CheckForUpdate(false, Host(), QStringLiteral("0.1.0.0"), Recorder(false)); // the quiet one at start-up
    for (int click = 0; click < 3; ++click)
        CheckForUpdate(true, Host(), QStringLiteral("0.1.0.0"), Recorder(false));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !shown.isEmpty(); }));
    // The extra 1.5 s makes sure no second answer turns up late; the one answer is aloud because a
    // click joined.
    ProcessEventsFor(std::chrono::milliseconds(1500));
    EXPECT_EQ(shown, QStringList{QStringLiteral("info: You are using the latest version of Torvix.")});
    EXPECT_EQ(Asked(), 1u);

    // Done: the next click asks again.
    delayMs = 0;
    Check(true, Host());
    EXPECT_EQ(Asked(), 2u);
    EXPECT_EQ(shown.size(), 2);
}

// Each pass writes the settings, starts a window and counts the update requests. Enabled, exactly
// one request must arrive; disabled, none may arrive within 500 ms.
TEST_F(UpdateCheck, TheMainWindowChecksAtStartUpOnlyWhenAskedTo)
{
    SetAnswer({200, Json("OK", "0.1", "0.1", "https://karvela.invalid/setup")});
    QTemporaryDir cache;
    for (const bool enabled : {false, true}) {
        ClearSettings();
        {
            QSettings settings;
            // Tile hosts point at the loopback server, which has a route only for the update
            // service.
            const QString tiles = QStringLiteral("localhost:%1").arg(server.Port());
            settings.setValue(QStringLiteral("Hosts/OsmTiles"), tiles);
            settings.setValue(QStringLiteral("Hosts/ProjectTiles"), tiles);
            settings.setValue(QStringLiteral("Hosts/UpdateService"), Host());
            settings.setValue(QStringLiteral("Folders/MapCache"), cache.path());
            settings.setValue(QStringLiteral("Options/CheckForUpdates"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
        }
        {
            // Cleared under the lock because the handler appends from the server's thread.
            std::lock_guard lock(mutex);
            versions.clear();
        }
        MemorySecretStore secrets;
        TFrmMain window(&secrets);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto requests = [&] {
            std::lock_guard lock(mutex);
            return versions.size();
        };
        if (enabled) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return requests() == 1; }));
            std::lock_guard lock(mutex);
            // The version sent is the one TFrmAbout::ReleaseText gives for the build's
            // TORVIX_VERSION.
            EXPECT_EQ(QString::fromStdString(versions.front()), TFrmAbout::ReleaseText(QStringLiteral(TORVIX_VERSION)));
        } else {
            ProcessEventsFor(std::chrono::milliseconds(500));
            EXPECT_EQ(requests(), 0u);
        }
        window.close();
    }
    // The last pass left checking enabled; clearing it here keeps it from later tests.
    ClearSettings();
}

} // namespace
