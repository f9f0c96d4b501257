#include "LoopbackServer.h"

#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

LoopbackServer::LoopbackServer()
{
    // Without TCP_NODELAY every reused keep-alive request stalls about 40 ms (Nagle).
    FServer.set_tcp_nodelay(true);
    FServer.set_keep_alive_max_count(1000);
    // The library listens with a backlog of 5: eight clients connecting at once overflow it
    // and one of them waits a second for its SYN to be sent again. Note the socket here
    // and widen the backlog once it listens.
    FServer.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        FSocket = sock;
    });
}

LoopbackServer::~LoopbackServer()
{
    FServer.stop();
    if (FThread.joinable())
        FThread.join();
}

void LoopbackServer::Start()
{
    FPort = FServer.bind_to_any_port("127.0.0.1");
    if (FPort <= 0)
        throw std::runtime_error("cannot bind a loopback port");
    if (FSocket >= 0)
        ::listen(FSocket, 512);
    FThread = std::thread([this] { FServer.listen_after_bind(); });
    while (!FServer.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::Url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(FPort) + path;
}
