// A tile server on 127.0.0.1 for demos and screenshots: every tile shows its own z/x/y.
// Point the tile hosts at it (settings section "Hosts": OsmTiles and ProjectTiles =
// "localhost:<port>") and the whole catalogue is served from here.
//   torvix-tile-server [--port N] [--delay-ms D] [--help]
#include "LocalTileServer.h"

#include <QGuiApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {
volatile std::sig_atomic_t Stop = 0;

const char Usage[] = "usage: torvix-tile-server [--port N] [--delay-ms D] [--help]\n"
                     "Serves synthetic map tiles on 127.0.0.1 until interrupted.\n"
                     "  --port N       the port to listen on (default 8080)\n"
                     "  --delay-ms D   wait D milliseconds before each answer (default 0)\n"
                     "  --help         print this text and exit\n";

// A whole number in [Low, High], or nothing.
std::optional<int> Number(const char *Text, int Low, int High)
{
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(Text, &end, 10);
    if (errno != 0 || end == Text || *end != '\0' || value < Low || value > High)
        return std::nullopt;
    return static_cast<int>(value);
}
} // namespace

int main(int argc, char **argv)
{
    int port = 8080;
    int delayMs = 0;
    for (int i = 1; i < argc; ++i) {
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (help) {
            std::fputs(Usage, stdout);
            return 0;
        }
        const bool isPort = std::strcmp(argv[i], "--port") == 0;
        const bool isDelay = std::strcmp(argv[i], "--delay-ms") == 0;
        const std::optional<int> value =
            (isPort || isDelay) && i + 1 < argc ? Number(argv[i + 1], 0, isPort ? 65535 : 600000) : std::nullopt;
        if (!value) {
            std::fprintf(stderr, "torvix-tile-server: %s %s\n",
                         isPort || isDelay ? "a number is missing or out of range after" : "unknown argument", argv[i]);
            std::fputs(Usage, stderr);
            return 2;
        }
        (isPort ? port : delayMs) = *value;
        ++i;
    }
    // Text rendering needs a font database; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    TLocalTileServer server(RenderedTileSource(), std::chrono::milliseconds(delayMs));
    if (!server.Start(port)) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    port = server.Port(); // the one chosen when 0 asked for any
    std::printf("Serving tiles on http://127.0.0.1:%d (hosts: localhost:%d)\n", port, port);
    std::fflush(stdout);
    std::signal(SIGINT, [](int) { Stop = 1; });
    std::signal(SIGTERM, [](int) { Stop = 1; });
    while (!Stop)
        pause();
    return 0;
}
