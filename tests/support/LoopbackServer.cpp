#include "LoopbackServer.h"

#include <chrono>
#include <stdexcept>

LoopbackServer::LoopbackServer()
{
    // Without TCP_NODELAY every reused keep-alive request stalls about 40 ms (Nagle).
    FServer.set_tcp_nodelay(true);
    FServer.set_keep_alive_max_count(1000);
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
    FThread = std::thread([this] { FServer.listen_after_bind(); });
    while (!FServer.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::Url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(FPort) + path;
}
