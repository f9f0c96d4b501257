// A tile server on 127.0.0.1 for demos and screenshots: every tile shows its own z/x/y.
// Point the tile hosts at it (settings section "Hosts": OsmTiles and ProjectTiles =
// "localhost:<port>") and the whole catalogue is served from here.
//   torvix-tile-server [--port N] [--delay-ms D]
#include "LocalTileServer.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {
volatile std::sig_atomic_t Stop = 0;
}

int main(int argc, char **argv)
{
    int port = 8080;
    int delayMs = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--port") == 0)
            port = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--delay-ms") == 0)
            delayMs = std::atoi(argv[i + 1]);
    }
    // Text rendering needs a font database; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    TLocalTileServer server(RenderedTileSource(), std::chrono::milliseconds(delayMs));
    if (!server.Start(port)) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("Serving tiles on http://127.0.0.1:%d (hosts: localhost:%d)\n", port, port);
    std::fflush(stdout);
    std::signal(SIGINT, [](int) { Stop = 1; });
    std::signal(SIGTERM, [](int) { Stop = 1; });
    while (!Stop)
        pause();
    return 0;
}
