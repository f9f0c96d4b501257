#pragma once

#include "LoopbackServer.h"

#include <QByteArray>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A tile server on 127.0.0.1 whose answers a test chooses per request, and which notes
// what clients asked and over how many connections.
class TileTestServer {
public:
    struct Answer {
        int Status = 200;
        QByteArray Body;
        std::string ContentType = "image/png";
        std::vector<std::pair<std::string, std::string>> Headers;
        std::chrono::milliseconds Delay{0}; // before answering
        // Sends the body one byte at a time with this pause between bytes.
        std::chrono::milliseconds Trickle{0};
    };
    struct Seen {
        std::string Path;
        std::string IfNoneMatch;
        std::string IfModifiedSince;
        std::string UserAgent;
    };
    using Chooser = std::function<Answer(const std::string &Path)>;

    explicit TileTestServer(Chooser Choose);
    ~TileTestServer();

    std::string Url(const std::string &Path) const { return FServer.Url(Path); }
    std::vector<Seen> Requests() const;
    int RequestCount(const std::string &Path) const;
    // Distinct client connections (address and port) that sent a request so far.
    int Connections() const;
    // The most requests that were being answered at the same time.
    int MostAtOnce() const;

private:
    void Serve(const httplib::Request &Request, httplib::Response &Response);

    Chooser FChoose;
    mutable std::mutex FLock;
    std::vector<Seen> FRequests;
    std::set<std::pair<std::string, int>> FConnections;
    int FAtOnce = 0;
    int FMostAtOnce = 0;
    bool FStopping = false;
    LoopbackServer FServer; // last: stops before the members its handlers use go
};
