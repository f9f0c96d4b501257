// A download for offline use of 2,000 tiles from the local tile server into an empty cache,
// with MaxConnectionsPerHost 2, against curl fetching the same URLs into files over two
// parallel connections. The server's tiles (each showing its address) are drawn before
// the clocks start, so both clients are timed, not the drawing. Prints "name: value"
// lines, seed_vs_curl last (curl's time / ours).
#include "BenchSmoke.h"
#include "MapGeometry.h"
#include "PoolManager.h"
#include "SeedRunner.h"
#include "TileLoading.h"

#include "LocalTileServer.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <QUrl>

#include <unordered_map>

#include <cstdio>
#include <string>

namespace {
const int Columns = 50;
const int Rows = BenchSize(40, 1);

TSeedJob MakeJob(int port, const QTemporaryDir &dir)
{
    TSeedLayer layer;
    layer.Name = QStringLiteral("Bench");
    layer.UrlTemplate = QStringLiteral("http://127.0.0.1:%1/$Zoom/$X/$Y.png").arg(port);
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
        const QString url = job.Request().Layers[0].TileUrl(item.Tile.X, item.Tile.Y, item.Tile.Z);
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
    QGuiApplication app(argc, argv); // the tiles are drawn with fonts
    MaxConnectionsPerHost = 2;
    // Drawn once, before the clocks start; the paths are the same at any port.
    std::unordered_map<std::string, std::pair<std::string, std::string>> tiles;
    {
        QTemporaryDir scratch;
        const TSeedJob job = MakeJob(0, scratch);
        const TLocalTileServer::TTileSource render = RenderedTileSource();
        for (const TSeedJob::TItem &item : job.Items()) {
            const std::string path = QUrl(job.Request().Layers[0].TileUrl(item.Tile.X, item.Tile.Y, item.Tile.Z)).path().toStdString();
            std::string body, type;
            render(path, body, type);
            tiles[path] = {body, type};
        }
    }
    TLocalTileServer server([&tiles](const std::string &path, std::string &body, std::string &type) {
        const auto found = tiles.find(path);
        if (found == tiles.end())
            return false;
        body = found->second.first;
        type = found->second.second;
        return true;
    });
    if (!server.Start())
        return 1;
    const int port = server.Port();

    QTemporaryDir dir;
    TSeedJob job = MakeJob(port, dir);
    const auto total = job.Total();
    std::int64_t stored = 0;
    const double ours = SeedSeconds(MakeJob(port, dir), stored);
    TPoolManager::TerminateSingletonInstances(true);
    const double curl = CurlSeconds(job, dir);
    if (stored != total) {
        std::fprintf(stderr, "only %lld of %lld tiles stored\n", static_cast<long long>(stored), static_cast<long long>(total));
        return 1;
    }
    std::printf("seed_tiles: %lld\n", static_cast<long long>(total));
    std::printf("seed_time: %.3f s\n", ours);
    std::printf("curl_time: %.3f s\n", curl);
    std::printf("seed_vs_curl: %.2f\n", ours > 0 && curl > 0 ? curl / ours : 0.0);
    return 0;
}
