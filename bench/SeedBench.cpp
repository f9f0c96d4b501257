// A download for offline use of 2,000 tiles from a local server into an empty cache, with
// MaxConnectionsPerHost 2, against curl fetching the same URLs into files over two parallel
// connections. Prints "name: value" lines, seed_vs_curl last (curl's time / ours).
#include "BenchSmoke.h"
#include "MapGeometry.h"
#include "PoolManager.h"
#include "SeedRunner.h"
#include "TileLoading.h"

#include <httplib.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <sys/socket.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace {
const int Columns = 50;
const int Rows = BenchSize(40, 1);

// A PNG of about a real tile's size: only answers that decode as images are stored.
std::string Payload()
{
    QImage image(256, 256, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < 256; y += 4)
        for (int x = 0; x < 256; x += 4) {
            const QRgb colour = random() | 0xFF000000u;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    image.setPixel(x + dx, y + dy, colour);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TSeedJob MakeJob(int port, const QTemporaryDir &dir)
{
    TSeedLayer layer;
    layer.Name = QStringLiteral("Bench");
    layer.UrlTemplate = QStringLiteral("http://127.0.0.1:%1/t/$Zoom/$X/$Y.png").arg(port);
    layer.CachePath = dir.filePath(QStringLiteral("seed.mbtiles"));
    TSeedArea area;
    // Inside the tile borders, so exactly Columns x Rows tiles.
    area.West = TileXToLon(35000, 16) + 1e-6;
    area.East = TileXToLon(35000 + Columns, 16) - 1e-6;
    area.North = TileYToLat(22000, 16) - 1e-6;
    area.South = TileYToLat(22000 + Rows, 16) + 1e-6;
    auto job = TSeedJob::Create({{layer}, area, 16, 16}, dir.filePath(QStringLiteral("jobs")));
    if (!job)
        std::exit(1);
    return std::move(*job);
}

double SeedSeconds(TSeedJob job, std::int64_t &stored)
{
    TSeedRunner runner(std::move(job), 3);
    QEventLoop loop;
    runner.OnProgress = [&] {
        if (runner.State() != TSeedRunner::TState::Running)
            loop.quit();
    };
    QElapsedTimer clock;
    clock.start();
    runner.Start();
    if (runner.State() == TSeedRunner::TState::Running)
        loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    stored = runner.Job().Stored();
    runner.OnProgress = nullptr;
    return seconds;
}

double CurlSeconds(const TSeedJob &job, const QTemporaryDir &dir)
{
    const QString config = dir.filePath(QStringLiteral("urls.txt"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    int i = 0;
    for (const TSeedJob::TItem &item : job.Items()) {
        const QString url = job.Spec().Layers[0].TileUrl(item.Tile.X, item.Tile.Y, item.Tile.Z);
        file.write(QStringLiteral("url = \"%1\"\noutput = \"%2\"\n")
                       .arg(url, dir.filePath(QStringLiteral("curl-%1.png").arg(i++)))
                       .toUtf8());
    }
    file.close();
    const std::string command =
        "curl -s --no-progress-meter --parallel --parallel-max 2 -K '" + config.toStdString() + "' 2>/dev/null";
    QElapsedTimer clock;
    clock.start();
    if (std::system(command.c_str()) != 0)
        return 0;
    return clock.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MaxConnectionsPerHost = 2;
    const std::string payload = Payload();
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(100000);
    server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    socket_t listening = -1;
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    server.Get(R"(/t/(\d+)/(\d+)/(\d+)\.png)",
               [&payload](const httplib::Request &, httplib::Response &res) { res.set_content(payload, "image/png"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (listening >= 0)
        ::listen(listening, 512);
    std::thread listener([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        QThread::msleep(1);

    QTemporaryDir dir;
    TSeedJob job = MakeJob(port, dir);
    const auto tiles = job.Total();
    std::int64_t stored = 0;
    const double ours = SeedSeconds(MakeJob(port, dir), stored);
    TPoolManager::TerminateSingletonInstances(true);
    const double curl = CurlSeconds(job, dir);
    server.stop();
    listener.join();
    if (stored != tiles) {
        std::fprintf(stderr, "only %lld of %lld tiles stored\n", static_cast<long long>(stored), static_cast<long long>(tiles));
        return 1;
    }
    std::printf("seed_tiles: %lld\n", static_cast<long long>(tiles));
    std::printf("seed_time: %.3f s\n", ours);
    std::printf("curl_time: %.3f s\n", curl);
    std::printf("seed_vs_curl: %.2f\n", ours > 0 && curl > 0 ? curl / ours : 0.0);
    return 0;
}
