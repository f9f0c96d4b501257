#pragma once

#include <httplib.h>

#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 with a free port, running on its own thread for the life
// of the object. Register handlers on Server() before calling Start().
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    httplib::Server &Server() { return FServer; }
    void Start();
    int Port() const { return FPort; }
    // "http://127.0.0.1:<port>" + path
    std::string Url(const std::string &path) const;

private:
    httplib::Server FServer;
    std::thread FThread;
    int FPort = -1;
    socket_t FSocket = -1;
};
