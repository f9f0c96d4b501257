/*
 * Exercises THttpSession, a reusable client that fetches into a caller's QByteArray and returns a
 * THttpResult. It runs against loopback servers whose handlers record what arrived. The tests
 * cover connection reuse, redirect limits, the user agent, keeping POST and GET apart, progress
 * and aborts, and idle timeouts. They also cover undecoded Content-Encoding, header lookup after
 * redirects, and refusal of non-HTTP URLs. Handlers run on server threads, so what they record is
 * guarded by a mutex and read only after the requests have returned.
 */
#include "ContentDecoding.h"
#include "HttpSession.h"

#include "LoopbackServer.h"
#include "TestCompression.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

QString Url(const LoopbackServer &server, const std::string &path)
{
    return QString::fromStdString(server.Url(path));
}

TEST(HttpSession, ReusesOneConnectionForSeveralRequests)
{
    LoopbackServer server;
    std::mutex mutex;
    std::set<int> clientPorts;
    int requests = 0;
    server.Server().Get("/tile", [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(mutex);
        // Each new connection comes from a new client port, so one port across five requests shows
        // the session kept a single connection.
        clientPorts.insert(req.remote_port);
        ++requests;
        res.set_content("tile", "image/png");
    });
    server.Start();

    THttpSession session;
    QByteArray body;
    for (int i = 0; i < 5; ++i) {
        const THttpResult result = session.Get(Url(server, "/tile"), body);
        ASSERT_TRUE(result.Received) << result.Error.toStdString();
        EXPECT_EQ(body, "tile");
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(requests, 5);
    EXPECT_EQ(clientPorts.size(), 1u);
}

// Each /hop/N redirects to /hop/N-1 until /hop/0 answers, so N is the number of redirects.
TEST(HttpSession, FollowsUpToFifteenRedirects)
{
    LoopbackServer server;
    server.Server().Get(R"(/hop/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
        // matches[1] is the number captured by the route pattern.
        const int left = std::stoi(req.matches[1]);
        if (left == 0)
            res.set_content("arrived", "text/plain");
        else
            res.set_redirect("/hop/" + std::to_string(left - 1), left % 2 ? 302 : 301);
    });
    server.Server().Get("/loop", [](const httplib::Request &, httplib::Response &res) {
        // Redirects to itself forever, so only the redirect limit can stop it.
        res.set_redirect("/loop");
    });
    server.Start();

    THttpSession session;
    QByteArray body;
    const THttpResult fifteen = session.Get(Url(server, "/hop/15"), body);
    EXPECT_TRUE(fifteen.Received) << fifteen.Error.toStdString();
    EXPECT_EQ(fifteen.StatusCode, 200);
    EXPECT_EQ(body, "arrived");

    // Sixteen redirects is one too many, so the session reports no received response.
    EXPECT_FALSE(session.Get(Url(server, "/hop/16"), body).Received);
    EXPECT_FALSE(session.Get(Url(server, "/loop"), body).Received);
}

TEST(HttpSession, SendsTheUserAgentOnlyWhenOneIsSet)
{
    LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> seen;
    server.Server().Get("/ua", [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(mutex);
        seen.push_back(req.has_header("User-Agent") ? req.get_header_value("User-Agent") : "<none>");
        res.set_content("ok", "text/plain");
    });
    server.Start();

    THttpSession session;
    QByteArray body;
    for (const char *agent : {"", "Torvix", "", "Mozilla/4.0 (compatible;)"}) {
        // An empty agent must send no User-Agent header at all, even right after a non-empty one.
        session.SetUserAgent(QString::fromUtf8(agent));
        ASSERT_TRUE(session.Get(Url(server, "/ua"), body).Received);
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<std::string>{"<none>", "Torvix", "<none>", "Mozilla/4.0 (compatible;)"}));
}

// A GET after a POST on the same connection must not inherit the body or its headers.
TEST(HttpSession, PostThenGetOnOneSessionKeepsTheirOwnRequests)
{
    LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> seen;
    auto record = [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(mutex);
        // Large bodies are logged by size, so the 2 MiB body shows as 2097152 bytes.
        const std::string content = req.body.size() > 100 ? std::to_string(req.body.size()) + " bytes" : req.body;
        // A GET carries no Content-Type, so its line has two spaces in a row. An Expect header
        // would add " expect", and none of the expected lines has it.
        seen.push_back(req.method + " " + req.get_header_value("Content-Type") + " [" + content + "]" +
                       (req.has_header("Expect") ? " expect" : ""));
        res.set_content("done", "text/plain");
    };
    server.Server().Post("/r", record);
    server.Server().Get("/r", record);
    server.Start();

    THttpSession session;
    QByteArray body;
    // Over libcurl's threshold for asking "100 Continue" first, which proxies may never answer.
    const QByteArray big(2 * 1024 * 1024, 'x');
    ASSERT_TRUE(session.Post(Url(server, "/r"), "a=1", "text/plain", body).Received);
    ASSERT_TRUE(session.Get(Url(server, "/r"), body).Received);
    ASSERT_TRUE(session.Post(Url(server, "/r"), big, "application/octet-stream", body).Received);
    // This body-less POST comes after the 2 MiB one, so it shows no leftover body bytes are sent.
    ASSERT_TRUE(session.Post(Url(server, "/r"), {}, "text/plain", body).Received);
    EXPECT_EQ(body, "done");

    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "POST text/plain [a=1]");
    EXPECT_EQ(seen[1], "GET  []");
    EXPECT_EQ(seen[2], "POST application/octet-stream [2097152 bytes]");
    EXPECT_EQ(seen[3], "POST text/plain []");
}

TEST(HttpSession, ReportsProgressOfBothDirectionsWithTheirTotals)
{
    LoopbackServer server;
    server.Server().Post("/upload", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(std::string(100000, 'r'), "application/octet-stream");
    });
    server.Start();

    struct TReport {
        std::int64_t done = -1;
        std::int64_t total = -1;
        int count = 0;
    } sent, received;
    THttpSession session;
    session.SetProgress([&](THttpDirection direction, std::int64_t done, std::int64_t total) {
        TReport &report = direction == THttpDirection::Send ? sent : received;
        // Reports for each direction must never decrease.
        EXPECT_GE(done, report.done) << "counts never go back";
        // Keeps the latest values, which must equal the totals once the transfer ends.
        report = {done, total, report.count + 1};
        // Returning true lets the transfer continue.
        return true;
    });
    QByteArray body;
    ASSERT_TRUE(session.Post(Url(server, "/upload"), QByteArray(50000, 's'), "application/octet-stream", body)
                    .Received);
    EXPECT_EQ(body.size(), 100000);
    EXPECT_GT(sent.count, 0);
    EXPECT_EQ(sent.done, 50000);
    EXPECT_EQ(sent.total, 50000);
    EXPECT_EQ(received.done, 100000);
    EXPECT_EQ(received.total, 100000);
}

// The server trickles a long body until the client goes away (or about 5 s pass).
void ServeSlowBody(httplib::Server &server)
{
    server.Get("/slow", [](const httplib::Request &, httplib::Response &res) {
        res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink &sink) {
            // The offset counts bytes already sent, so the body ends after 250 chunks of 1 KiB at
            // 20 ms each.
            if (offset >= 250 * 1024) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(20ms);
            const std::string chunk(1024, 'b');
            return sink.write(chunk.data(), chunk.size()); // false once the client is gone
        });
    });
}

TEST(HttpSession, ProgressCallbackBreaksOffASlowTransfer)
{
    LoopbackServer server;
    ServeSlowBody(server.Server());
    server.Server().Get("/after", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("fine", "text/plain");
    });
    server.Start();

    THttpSession session;
    // Returning false once 3 KiB have arrived asks the session to break off. At 1 KiB per 20 ms,
    // that happens within roughly 60 ms.
    session.SetProgress([](THttpDirection, std::int64_t done, std::int64_t) { return done < 3 * 1024; });
    QByteArray body;
    const auto start = Clock::now();
    const THttpResult result = session.Get(Url(server, "/slow"), body);
    // This is far under the 5 s the full body would take.
    EXPECT_LT(Clock::now() - start, 2000ms);
    EXPECT_FALSE(result.Received);
    // Aborted marks a stop requested by the callback, as opposed to a failed transfer.
    EXPECT_TRUE(result.Aborted);
    EXPECT_LT(body.size(), 10 * 1024);

    // An empty callback removes the limit before the session is reused.
    session.SetProgress({});
    const THttpResult after = session.Get(Url(server, "/after"), body);
    EXPECT_TRUE(after.Received) << "the session stays usable";
    EXPECT_FALSE(after.Aborted);
    EXPECT_EQ(body, "fine");
}

TEST(HttpSession, GivesUpWhenTheServerGoesQuiet)
{
    LoopbackServer server;
    std::atomic<bool> release{false};
    server.Server().Get("/stall", [&](const httplib::Request &, httplib::Response &res) {
        auto provide = [&](size_t offset, size_t, httplib::DataSink &sink) {
            if (offset == 0)
                return sink.write("0123456789", 10);
            // Silence after the first bytes, bounded so the server can always shut down.
            for (int i = 0; i < 500 && !release; ++i)
                std::this_thread::sleep_for(10ms);
            // Returning false ends the response instead of sending the remaining bytes.
            return false;
        };
        // Declares 1000 bytes but sends only 10, so the client waits for the rest while nothing
        // arrives. Without release, that wait lasts at most 500 × 10 ms.
        res.set_content_provider(1000, "application/octet-stream", provide);
    });
    server.Start();

    THttpSession session;
    // Any 300 ms with no data arriving ends the transfer.
    session.SetIdleTimeout(300ms);
    QByteArray body;
    const auto start = Clock::now();
    const THttpResult result = session.Get(Url(server, "/stall"), body);
    const auto elapsed = Clock::now() - start;
    // Released right after Get returns, so the stalled handler can exit.
    release = true;
    EXPECT_FALSE(result.Received);
    // A timeout is a failure, not an abort, so Aborted stays false.
    EXPECT_FALSE(result.Aborted);
    EXPECT_GE(elapsed, 300ms);
    EXPECT_LT(elapsed, 3000ms);
}

TEST(HttpSession, LeavesContentEncodingToTheCaller)
{
    const QByteArray plain = QByteArray("<Capabilities/>\n").repeated(100);
    const struct {
        const char *path;
        const char *encoding;
        QByteArray body;
    } cases[] = {
        {"/gzip", "gzip", Compress(plain, TTestWrapper::Gzip)},
        {"/deflate", "deflate", Compress(plain, TTestWrapper::Zlib)},
        {"/raw", "deflate", Compress(plain, TTestWrapper::RawDeflate)},
        {"/plain", "", plain},
    };
    LoopbackServer server;
    for (const auto &c : cases) {
        server.Server().Get(c.path, [&c](const httplib::Request &req, httplib::Response &res) {
            // The session must not advertise encodings it will not decode.
            EXPECT_FALSE(req.has_header("Accept-Encoding"));
            if (*c.encoding)
                res.set_header("Content-Encoding", c.encoding);
            res.set_content(c.body.toStdString(), "text/xml");
        });
    }
    server.Server().Get("/broken", [](const httplib::Request &, httplib::Response &res) {
        res.set_header("Content-Encoding", "deflate");
        res.set_content("\x78\x9c this is no deflate stream", "text/xml");
    });
    server.Start();

    THttpSession session;
    QByteArray body;
    for (const auto &c : cases) {
        const THttpResult result = session.Get(Url(server, c.path), body);
        ASSERT_TRUE(result.Received) << c.path;
        EXPECT_EQ(result.ContentEncoding, c.encoding) << c.path;
        EXPECT_EQ(body, c.body) << c.path << ": delivered as sent";
        // The raw deflate case carries the same deflate label as the zlib case, so the decoder
        // must accept both forms under that name.
        EXPECT_EQ(DecodeContentEncoding(body, result.ContentEncoding), plain) << c.path;
    }
    const THttpResult broken = session.Get(Url(server, "/broken"), body);
    // The transfer itself succeeds; only decoding the bad stream fails.
    ASSERT_TRUE(broken.Received);
    // Header lookup ignores case: the server sent the name as Content-Encoding.
    EXPECT_EQ(session.ResponseHeader("content-encoding"), "deflate");
    EXPECT_FALSE(DecodeContentEncoding(body, broken.ContentEncoding).has_value());
}

TEST(HttpSession, HeadersDescribeTheFinalResponseOfARedirect)
{
    LoopbackServer server;
    server.Server().Get("/moved", [](const httplib::Request &, httplib::Response &res) {
        res.set_header("X-Hop", "first");
        res.set_header("Content-Encoding", "gzip");
        res.set_redirect("/here");
    });
    server.Server().Get("/here", [](const httplib::Request &, httplib::Response &res) {
        res.set_header("X-Hop", "  final  ");
        res.status = 404;
        res.set_content("no tile here", "text/plain");
    });
    server.Start();

    THttpSession session;
    QByteArray body;
    const THttpResult result = session.Get(Url(server, "/moved"), body);
    ASSERT_TRUE(result.Received);
    EXPECT_EQ(result.StatusCode, 404);
    EXPECT_EQ(body, "no tile here");
    // Content-Encoding gzip came only on the redirect, so the final response reports none.
    EXPECT_EQ(result.ContentEncoding, "");
    // The final response's value was sent padded with spaces and comes back trimmed.
    EXPECT_EQ(session.ResponseHeader("x-hop"), "final");
    EXPECT_EQ(session.ResponseHeader("X-Missing"), "");
}

TEST(HttpSession, RefusesWhatIsNotAnHttpUrl)
{
    THttpSession session;
    QByteArray body;
    for (const char *url : {"", "not a url", "/relative/path", "file:///etc/passwd", "ftp://127.0.0.1/x",
                            "http://"}) {
        // None of these gives an http URL with a host. The session must refuse each one and say
        // why in Error.
        const THttpResult result = session.Get(QString::fromUtf8(url), body);
        EXPECT_FALSE(result.Received) << url;
        EXPECT_FALSE(result.Error.isEmpty()) << url;
    }
}

} // namespace
