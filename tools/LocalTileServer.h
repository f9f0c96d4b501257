#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// A tile server on 127.0.0.1 sized for a map's tile workers: each worker keeps a connection
// to each "$Switch" host alias, so a handful of server threads would be held by idle
// connections while other requests wait for them.
class TLocalTileServer {
public:
    // Path -> body and content type; false answers 404.
    using TTileSource = std::function<bool(const std::string &Path, std::string &Body, std::string &ContentType)>;

    TLocalTileServer(TTileSource Source, std::chrono::milliseconds Delay = std::chrono::milliseconds(0));
    ~TLocalTileServer();
    TLocalTileServer(const TLocalTileServer &) = delete;
    TLocalTileServer &operator=(const TLocalTileServer &) = delete;

    // Port 0 picks a free one; returns false when it cannot listen.
    bool Start(int Port = 0);
    int Port() const { return FPort; }

private:
    httplib::Server FServer;
    std::thread FThread;
    int FPort = 0;
    int FListeningSocket = -1;
};

// Tiles that show their own address (see TileRenderer.h).
TLocalTileServer::TTileSource RenderedTileSource();
