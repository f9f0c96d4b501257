/*
 * Runs a loopback HTTP server for tile tests. A catch-all route hands each request to Serve. Serve
 * logs the request and its connection under FLock, asks the test's chooser for an Answer, then
 * sends that answer either whole or one byte at a time. The accessors read the logged state under
 * the same lock, so a test may call them while requests are still in flight.
 */
#include "TileTestServer.h"

#include <thread>

TileTestServer::TileTestServer(Chooser Choose) : FChoose(std::move(Choose))
{
    // The pattern .* matches every path, so every GET reaches Serve and the chooser alone decides
    // each answer.
    FServer.Server().Get(".*", [this](const httplib::Request &req, httplib::Response &res) { Serve(req, res); });
    FServer.Start();
}

TileTestServer::~TileTestServer()
{
    // The destructor body runs before any member is destroyed, so trickling providers see the flag
    // and stop before FServer goes down.
    const std::lock_guard lock(FLock);
    FStopping = true; // ends trickles early
}

void TileTestServer::Serve(const httplib::Request &req, httplib::Response &res)
{
    {
        const std::lock_guard lock(FLock);
        // get_header_value gives an empty string for an absent header, so a request without
        // validators records empty fields.
        FRequests.push_back({req.path, req.get_header_value("If-None-Match"), req.get_header_value("If-Modified-Since"),
                             req.get_header_value("User-Agent")});
        // Requests that reuse a kept-alive connection repeat the same address and port pair, so
        // the set's size counts connections, not requests.
        FConnections.emplace(req.remote_addr, req.remote_port);
        // Counts the requests inside Serve. If a second one arrives while the first is here,
        // FAtOnce becomes 2, and FMostAtOnce keeps 2 after both leave.
        FMostAtOnce = std::max(FMostAtOnce, ++FAtOnce);
    }
    // The answer is chosen and delayed outside the lock, so concurrent requests really overlap
    // here.
    const Answer answer = FChoose(req.path);
    std::this_thread::sleep_for(answer.Delay);
    res.status = answer.Status;
    for (const auto &[name, value] : answer.Headers)
        res.set_header(name, value);
    if (answer.Trickle.count() > 0) {
        // The provider runs after Serve returns, so the body is copied into the lambda instead of
        // being referenced.
        const std::string body = answer.Body.toStdString();
        res.set_content_provider(body.size(), answer.ContentType,
                                 [this, body, pause = answer.Trickle](size_t offset, size_t, httplib::DataSink &sink) {
                                     {
                                         const std::lock_guard lock(FLock);
                                         if (FStopping)
                                             return false;
                                     }
                                     std::this_thread::sleep_for(pause);
                                     // Each call sends only the byte at offset, so an n-byte body
                                     // takes n calls and about n pauses.
                                     return sink.write(body.data() + offset, 1);
                                 });
    } else {
        res.set_content(answer.Body.toStdString(), answer.ContentType);
    }
    const std::lock_guard lock(FLock);
    --FAtOnce;
}

std::vector<TileTestServer::Seen> TileTestServer::Requests() const
{
    const std::lock_guard lock(FLock);
    return FRequests;
}

int TileTestServer::RequestCount(const std::string &Path) const
{
    const std::lock_guard lock(FLock);
    return static_cast<int>(std::count_if(FRequests.begin(), FRequests.end(), [&](const Seen &s) { return s.Path == Path; }));
}

int TileTestServer::Connections() const
{
    const std::lock_guard lock(FLock);
    return static_cast<int>(FConnections.size());
}

int TileTestServer::MostAtOnce() const
{
    const std::lock_guard lock(FLock);
    return FMostAtOnce;
}
