/*
 * Tests the one-shot transfer functions HttpGetStream, HttpPostForm and HttpGetText against a
 * loopback server. It checks how they write into a caller's QIODevice or string list, what they
 * leave untouched on failure, which headers they send, and whether they work from several threads.
 * The last test routes requests through a recording forward proxy set process-wide with
 * SetHttpProxySettings. TearDown clears those settings so no later test inherits them.
 */
#include "HttpProxySettings.h"
#include "HttpTransfer.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A loopback port that nothing listens on: bound once by us, then closed again.
int UnusedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves port 0, so bind picks any free loopback port and getsockname reads
    // back which one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("cannot find a free port");
    // Closing releases the port, so a later connection to it is refused.
    close(fd);
    return ntohs(address.sin_port);
}

std::string HeaderOrNone(const httplib::Request &req, const char *name)
{
    // Lets a handler tell an absent header apart from an empty one.
    return req.has_header(name) ? req.get_header_value(name) : "<none>";
}

class HttpTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        httplib::Server &server = FServer.Server();
        server.Get("/tile", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("ABCD", "image/png");
        });
        server.Get("/missing", [](const httplib::Request &, httplib::Response &res) {
            res.status = 404;
            res.set_content("<h1>not here</h1>", "text/html");
        });
        server.Get("/empty", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("", "text/plain");
        });
        server.Get("/agent", [](const httplib::Request &req, httplib::Response &res) {
            res.set_content(HeaderOrNone(req, "User-Agent"), "text/plain");
        });
        server.Post("/search", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(FMutex);
            FPosted.push_back(req.get_header_value("Content-Type") + " [" + req.body + "]");
            // Answering 201 rather than 200 shows that the status out-parameter reports what the
            // server actually sent.
            res.status = 201;
            res.set_content("posted", "text/plain");
        });
        FServer.Start();
    }
    void TearDown() override { ClearHttpProxySettings(); }

    QString Url(const std::string &path) const { return QString::fromStdString(FServer.Url(path)); }

    LoopbackServer FServer;
    std::mutex FMutex;
    // Filled by the /search handler on a server thread, hence guarded by FMutex.
    std::vector<std::string> FPosted;
};

TEST_F(HttpTransfer, GetStreamDeliversTheBodyWhateverTheStatus)
{
    const struct {
        const char *path;
        QByteArray body;
        int status;
    } cases[] = {
        {"/tile", "ABCD", 200},
        {"/missing", "<h1>not here</h1>", 404},
        {"/empty", "", 200},
    };
    for (const auto &c : cases) {
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadWrite);
        int status = 0;
        // Also returns true for a 404: the status goes to the optional out-parameter and the error
        // page is delivered as the body.
        EXPECT_TRUE(HttpGetStream(Url(c.path), stream, "Torvix", &status)) << c.path;
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_EQ(bytes, c.body) << c.path;
    }
}

TEST_F(HttpTransfer, GetStreamWritesOverTheStreamFromItsStartWithoutTruncating)
{
    QByteArray bytes = "0123456789";
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    // Position 7 is ignored and writing starts at 0. The 4 bytes overwrite the start, giving
    // ABCD456789, and the position ends after them.
    stream.seek(7);
    ASSERT_TRUE(HttpGetStream(Url("/tile"), stream, "Torvix"));
    EXPECT_EQ(bytes, "ABCD456789");
    EXPECT_EQ(stream.pos(), 4);

    stream.seek(9);
    // An empty body writes nothing but still moves the position back to 0.
    ASSERT_TRUE(HttpGetStream(Url("/empty"), stream, "Torvix"));
    EXPECT_EQ(bytes, "ABCD456789");
    EXPECT_EQ(stream.pos(), 0);
}

TEST_F(HttpTransfer, FailureLeavesListAndStreamUntouched)
{
    // Nothing listens on this port, so every call fails when it tries to connect.
    const QString refused = QStringLiteral("http://127.0.0.1:%1/tile").arg(UnusedPort());
    QByteArray bytes = "0123456789";
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    stream.seek(3);
    QStringList lines{"old"};
    int status = -7;

    EXPECT_FALSE(HttpGetStream(refused, stream, "Torvix", &status));
    EXPECT_FALSE(HttpPostForm(refused, "a=1", stream, "Torvix", &status));
    EXPECT_FALSE(HttpGetText(refused, lines, "Torvix", &status));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(stream.pos(), 3);
    EXPECT_EQ(lines, QStringList{"old"});
    // The status out-parameter is written only when a response arrives.
    EXPECT_EQ(status, -7);
}

TEST_F(HttpTransfer, GetStreamFailsWhenTheStreamCannotTakeTheBody)
{
    QByteArray bytes = "0123";
    QBuffer closed(&bytes);
    // The buffer was never opened, so the body has nowhere to go.
    EXPECT_FALSE(HttpGetStream(Url("/tile"), closed, "Torvix"));
    EXPECT_EQ(bytes, "0123");
}

TEST_F(HttpTransfer, GetTextDecodesByByteOrderMarkAndSplitsLines)
{
    const QString kosice = QString::fromUtf8("Košice");
    // A UTF-16 byte order mark selects UTF-16 of that byte order; a UTF-8 mark or no mark means
    // UTF-8. CR LF, a lone LF and a lone CR each end a line, so two CRs in a row give an empty
    // line. A final line break adds no empty line. The LE body takes 8 bytes, for the four UTF-16
    // units of a, CR, LF and the letter.
    const struct {
        const char *name;
        QByteArray body;
        QStringList lines;
    } cases[] = {
        {"no mark: UTF-8", QByteArray("first\r\n") + kosice.toUtf8() + "\nlast", {"first", kosice, "last"}},
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF") + kosice.toUtf8() + "\r\n", {kosice}},
        {"UTF-16 LE mark", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"a\r\nŽ"), 8),
         {"a", QString::fromUtf8("Ž")}},
        {"UTF-16 BE mark", QByteArray("\xFE\xFF\0x\0\n\0y", 8), {"x", "y"}},
        {"old Mac breaks and an empty line", "a\r\rb\n", {"a", "", "b"}},
        {"empty body", "", {}},
        {"invalid UTF-8", "ok\n\xC3(", {"ok", QString(QChar::ReplacementCharacter) + "("}},
    };
    // The bodies are copied into a vector that the handler captures, so it can serve case i at
    // /text/i.
    std::vector<QByteArray> bodies;
    for (const auto &c : cases)
        bodies.push_back(c.body);
    LoopbackServer server;
    server.Server().Get(R"(/text/(\d+))", [&bodies](const httplib::Request &req, httplib::Response &res) {
        const QByteArray &body = bodies.at(std::stoul(req.matches[1]));
        res.set_content(body.toStdString(), "text/plain");
    });
    server.Start();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The list starts non-empty to show that the result replaces it rather than being
        // appended.
        QStringList lines{"replaced"};
        const std::string url = server.Url("/text/" + std::to_string(i));
        ASSERT_TRUE(HttpGetText(QString::fromStdString(url), lines, "Torvix")) << cases[i].name;
        EXPECT_EQ(lines, cases[i].lines) << cases[i].name;
    }
}

TEST_F(HttpTransfer, PostFormSendsUtf8FormAndAppendsTheReplyAtThePosition)
{
    QByteArray bytes = "0123456789";
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    stream.seek(3);
    int status = 0;
    // The form goes out as UTF-8 under application/x-www-form-urlencoded, unescaped, just as
    // given.
    ASSERT_TRUE(HttpPostForm(Url("/search"), QString::fromUtf8("q=Košice&limit=5"), stream, "Torvix", &status));
    EXPECT_EQ(status, 201);
    // Unlike GetStream, the reply goes in at the current position 3. The word posted overwrites
    // bytes 3 to 8, leaving 012posted9 with the position at 9.
    EXPECT_EQ(bytes, "012posted9");
    EXPECT_EQ(stream.pos(), 9);

    std::lock_guard lock(FMutex);
    ASSERT_EQ(FPosted.size(), 1u);
    EXPECT_EQ(FPosted[0], "application/x-www-form-urlencoded [q=Košice&limit=5]");
}

TEST_F(HttpTransfer, SendsTheUserAgentFromTheArgumentAndNoneWhenEmpty)
{
    for (const char *agent : {"Torvix", ""}) {
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadWrite);
        ASSERT_TRUE(HttpGetStream(Url("/agent"), stream, QString::fromUtf8(agent)));
        EXPECT_EQ(bytes, *agent ? agent : "<none>");
    }
}

TEST_F(HttpTransfer, RunsOnSeveralThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::atomic<int> delivered{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                QByteArray bytes;
                QBuffer stream(&bytes);
                stream.open(QIODevice::ReadWrite);
                if (HttpGetStream(Url("/tile"), stream, "Torvix") && bytes == "ABCD")
                    ++delivered;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // 4 threads × 5 requests each, and every one must deliver the 4-byte tile.
    EXPECT_EQ(delivered, 20);
}

// A forward proxy on loopback that answers every request itself and records how it came.
class RecordingProxy {
public:
    RecordingProxy()
    {
        FServer.Server().Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(FMutex);
            // A forward proxy receives the absolute URL as its request target, which the test
            // compares with the tile URL.
            FTargets.push_back(req.target);
            FAuthorizations.push_back(HeaderOrNone(req, "Proxy-Authorization"));
            res.set_content("via proxy", "image/png");
        });
        FServer.Start();
    }
    QString Port() const { return QString::number(FServer.Port()); }
    std::vector<std::string> Targets()
    {
        std::lock_guard lock(FMutex);
        return FTargets;
    }
    std::vector<std::string> Authorizations()
    {
        std::lock_guard lock(FMutex);
        return FAuthorizations;
    }

private:
    LoopbackServer FServer;
    std::mutex FMutex;
    std::vector<std::string> FTargets;
    std::vector<std::string> FAuthorizations;
};

TEST_F(HttpTransfer, GoesThroughTheProcessWideProxyWithBasicAuthentication)
{
    RecordingProxy proxy;
    const QString tileUrl = QStringLiteral("http://tiles.torvix.invalid/7/69/44.png");
    const QString password = QString::fromUtf8("s3cr:t ü");
    // Before any settings are made, the process connects directly.
    EXPECT_TRUE(HttpProxySettings().Direct()) << "direct until configured";

    // Proxy host, port, user and password; the proxy should receive Basic credentials built from
    // this user and password.
    SetHttpProxySettings({"127.0.0.1", proxy.Port(), "alice", password});
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    ASSERT_TRUE(HttpGetStream(tileUrl, stream, "Torvix"));
    EXPECT_EQ(bytes, "via proxy");

    // Without a user, no credentials are sent, even though a password is set.
    SetHttpProxySettings({"127.0.0.1", proxy.Port(), "", "ignored without a user"});
    ASSERT_TRUE(HttpGetStream(tileUrl, stream, "Torvix"));

    // Back to a direct connection: the proxy sees nothing more.
    ClearHttpProxySettings();
    ASSERT_TRUE(HttpGetStream(Url("/tile"), stream, "Torvix"));
    // Each call writes from the stream's start without truncating. The direct tile's 4 bytes
    // overwrite the start of via proxy, leaving ABCDproxy.
    EXPECT_EQ(bytes, "ABCDproxy");

    // Basic credentials are the base64 of the user, a colon and the UTF-8 password.
    const std::string expectedAuth = "Basic " + QByteArray("alice:" + password.toUtf8()).toBase64().toStdString();
    EXPECT_EQ(proxy.Targets(), (std::vector<std::string>{tileUrl.toStdString(), tileUrl.toStdString()}));
    // Only the first proxied request carried credentials, and the direct request never reached the
    // proxy.
    EXPECT_EQ(proxy.Authorizations(), (std::vector<std::string>{expectedAuth, "<none>"}));
}

} // namespace
