// Tiles per second fetched through the tile pool into an empty cache, against curl fetching
// the same URLs from the same host over as many connections as the pool may use per host. Prints "name: value unit" lines, the ratio last.
#include "BenchSmoke.h"
#include "MbTilesStore.h"
#include "PoolManager.h"
#include "TileLoading.h"
#include "TileManager.h"
#include "TilePoolTask.h"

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
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

namespace {
const int TileCount = BenchSize(2000, 50);
constexpr int Workers = 8;

// A PNG of about the size of a real tile: the workers keep only answers that decode as
// images, so random bytes would measure failed fetches.
std::string Payload()
{
    QImage image(256, 256, QImage::Format_RGB32);
    std::mt19937 random(42);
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

QString TileUrl(int port, int i) { return QStringLiteral("http://127.0.0.1:%1/t/16/%2/%3.png").arg(port).arg(35000 + i % 50).arg(22000 + i / 50); }

double FetchThroughPool(int port, const QString &cacheFile)
{
    TPoolManager::RegisterSingletonOnDemandProc<TTileManager>([](TPoolManager &pool) {
        pool.SetConcurrentWorkersCount(Workers);
        pool.SetSpareWorkersCount(Workers);
    });
    const auto store = TMbTilesStore::OpenCache(cacheFile);
    int done = 0, loaded = 0;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < TileCount; ++i) {
        auto task = std::make_unique<TTilePoolTask>(nullptr);
        task->SetPriority(2);
        task->FURL = TileUrl(port, i);
        task->X = 35000 + i % 50;
        task->Y = 22000 + i / 50;
        task->Z = 16;
        task->MbTilesDatabase = store;
        task->CacheRefreshAfterDays = 3;
        task->SetOnDone([&](TPoolTask &t) {
            ++done;
            loaded += static_cast<TTilePoolTask &>(t).LoadedState == TMapTileLoadedState::mtlsOnline;
            if (done == TileCount)
                loop.quit();
        });
        TilePool().AddTask(std::move(task));
    }
    if (done < TileCount)
        loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    TPoolManager::TerminateSingletonInstances(true);
    if (loaded != TileCount) {
        // A figure of fetches that failed measures nothing.
        std::fprintf(stderr, "only %d of %d tiles loaded\n", loaded, TileCount);
        std::exit(1);
    }
    return TileCount / seconds;
}

double FetchWithCurl(int port, const QTemporaryDir &dir)
{
    const QString config = dir.filePath(QStringLiteral("urls.txt"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    for (int i = 0; i < TileCount; ++i)
        file.write(QStringLiteral("url = \"%1\"\noutput = \"/dev/null\"\n").arg(TileUrl(port, i)).toUtf8());
    file.close();
    const std::string command = "curl -s --parallel --parallel-max " + std::to_string(MaxConnectionsPerHost.load()) + " -K '"
        + config.toStdString() + "'";
    QElapsedTimer clock;
    clock.start();
    if (std::system(command.c_str()) != 0)
        return 0;
    return TileCount / (clock.nsecsElapsed() / 1e9);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::string payload = Payload();
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(100000);
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // The library listens with a backlog of 5; eight clients connecting at once would see a
    // dropped SYN and a second's wait, which measures the test server, not the client.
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
    const double ours = FetchThroughPool(port, dir.filePath(QStringLiteral("cache.mbtiles")));
    const double curl = FetchWithCurl(port, dir);
    server.stop();
    listener.join();

    std::printf("tile_pool_fetch: %.0f tiles/s\n", ours);
    std::printf("curl_parallel_fetch: %.0f tiles/s\n", curl);
    std::printf("ratio: %.2f\n", curl > 0 ? ours / curl : 0.0);
    return 0;
}
