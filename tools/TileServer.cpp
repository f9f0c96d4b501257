// A tile server on 127.0.0.1 for demos and screenshots: every tile shows its own z/x/y.
// Point the tile hosts at it (settings section "Hosts": OsmTiles and ProjectTiles =
// "localhost:<port>") and the whole catalogue is served from here.
//   torvix-tile-server [--port N] [--delay-ms D]
#include "TileRenderer.h"

#include <QGuiApplication>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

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

    httplib::Server server;
    server.Get(".*", [delayMs](const httplib::Request &request, httplib::Response &response) {
        const auto address = ParseTilePath(QString::fromStdString(request.path));
        if (!address) {
            response.status = 404;
            return;
        }
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const TRenderedTile tile = RenderTile(*address);
        response.set_content(tile.Body.constData(), static_cast<std::size_t>(tile.Body.size()), tile.ContentType.constData());
    });
    std::printf("Serving tiles on http://127.0.0.1:%d (hosts: localhost:%d)\n", port, port);
    std::fflush(stdout);
    return server.listen("127.0.0.1", port) ? 0 : 1;
}
