#include "LocalTileServer.h"

#include "TileRenderer.h"

#include <QString>

#include <sys/socket.h>

namespace {
constexpr int ServerThreads = 64;
constexpr int Backlog = 512;
} // namespace

TLocalTileServer::TLocalTileServer(TTileSource Source, std::chrono::milliseconds Delay)
{
    // Without TCP_NODELAY every reused keep-alive request stalls about 40 ms (Nagle).
    FServer.set_tcp_nodelay(true);
    FServer.set_keep_alive_max_count(100000);
    FServer.new_task_queue = [] { return new httplib::ThreadPool(ServerThreads); };
    // The library listens with a backlog of 5: clients connecting at once would lose SYNs
    // and wait a second each. Note the socket and widen the backlog once it listens.
    FServer.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        FListeningSocket = sock;
    });
    FServer.Get(".*", [Source = std::move(Source), Delay](const httplib::Request &request, httplib::Response &response) {
        std::string body;
        std::string contentType;
        if (!Source(request.path, body, contentType)) {
            response.status = 404;
            return;
        }
        if (Delay.count() > 0)
            std::this_thread::sleep_for(Delay);
        response.set_content(body, contentType);
    });
}

TLocalTileServer::~TLocalTileServer()
{
    FServer.stop();
    if (FThread.joinable())
        FThread.join();
}

bool TLocalTileServer::Start(int Port)
{
    // An explicit port that cannot be bound becomes -1, which the check below rejects like a
    // failed pick of any port.
    FPort = Port == 0 ? FServer.bind_to_any_port("127.0.0.1") : (FServer.bind_to_port("127.0.0.1", Port) ? Port : -1);
    if (FPort <= 0)
        return false;
    // Listening again on a socket that already listens only resizes its queue.
    if (FListeningSocket >= 0)
        ::listen(FListeningSocket, Backlog);
    FThread = std::thread([this] { FServer.listen_after_bind(); });
    // Start returns only once the loop accepts, so a client may connect right away.
    while (!FServer.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

TLocalTileServer::TTileSource RenderedTileSource()
{
    return [](const std::string &path, std::string &body, std::string &contentType) {
        const auto address = ParseTilePath(QString::fromStdString(path));
        if (!address)
            return false;
        const TRenderedTile tile = RenderTile(*address);
        body = tile.Body.toStdString();
        contentType = tile.ContentType.toStdString();
        return true;
    };
}
