// torvix-seed: prepares an area or a corridor along a track for offline use, as the
// program's "Download for offline use..." does, with its settings and caches.
#include "KxDisplayMaps.h"
#include "KxError.h"
#include "LayerCatalogue.h"
#include "LoadConfig.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "OfflineLayers.h"
#include "PoolManager.h"
#include "SeedRules.h"
#include "SeedRunner.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <utility>

namespace {
// Set only by the signal handlers and cleared by the watch timer, which turns it into a cancel.
std::atomic<bool> Interrupted{false};

// Every message shares one translation context named after the tool.
QString Tr(const char *Text) { return QCoreApplication::translate("torvix-seed", Text); }

void Print(std::FILE *Stream, const QString &Text)
{
    // Flushed at once so each progress line shows while the download runs.
    std::fputs(Text.toLocal8Bit().constData(), Stream);
    std::fflush(Stream);
}

// Exit statuses: 0 done, 1 a wrong call or a failure, 2 refused by the server rules or
// limits, 3 stopped before the end (the job is kept: the same call resumes it).
int Fail(int Status, const QString &Text)
{
    Print(stderr, QStringLiteral("torvix-seed: ") + Text + u'\n');
    return Status;
}

std::optional<std::pair<int, int>> ParseZooms(const QString &Text)
{
    // "12" gives (12, 12) and "8-14" gives (8, 14); "-3" splits into an empty first part that
    // fails toInt, so no level can be negative, and none may exceed 30.
    const QStringList parts = Text.split(u'-');
    bool fromOk = false, toOk = false;
    const int from = parts.value(0).toInt(&fromOk);
    const int to = parts.size() == 1 ? from : parts.value(1).toInt(&toOk);
    if (!fromOk || (parts.size() == 2 && !toOk) || parts.size() > 2 || from < 0 || to > 30 || from > to)
        return std::nullopt;
    return std::pair{from, to};
}

std::optional<TSeedArea> ParseBox(const QString &Text)
{
    const QStringList parts = Text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // The C locale reads a decimal point whatever the system's language.
        v[i] = QLocale::c().toDouble(parts[i].trimmed(), &ok);
        if (!ok)
            return std::nullopt;
    }
    // Only South is ordered against North; West and East are taken in either order.
    if (std::abs(v[0]) > 180 || std::abs(v[2]) > 180 || std::abs(v[1]) > 90 || std::abs(v[3]) > 90 || v[1] > v[3])
        return std::nullopt;
    TSeedArea area;
    area.West = v[0];
    area.South = v[1];
    area.East = v[2];
    area.North = v[3];
    return area;
}

QString ProgressLine(const TSeedRunner &Runner, double Seconds)
{
    // An average over the whole run: 3,000,000 bytes after 6 s gives 500,000 bytes per second
    // before formatting. The leading carriage return and trailing spaces let each line overwrite
    // the last one on a terminal.
    const double rate = Seconds > 0 ? static_cast<double>(Runner.Job().Bytes()) / Seconds : 0;
    return QStringLiteral("\r%1 of %2 tiles, %3, %4/s   ")
        .arg(Runner.Handled())
        .arg(Runner.Job().Total())
        .arg(SeedRules::FormatBytes(Runner.Job().Bytes()), SeedRules::FormatBytes(static_cast<std::int64_t>(rate)));
}
} // namespace

int main(int argc, char *argv[])
{
    // Nothing is shown: the map control only carries the program's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before any configuration is loaded; Qt derives default settings locations from these
    // names.
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("Torvix"));

    QCommandLineParser parser;
    parser.setApplicationDescription(Tr("Downloads map tiles of an area or along a track for offline use."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("layer"), Tr("A layer to download; may be given more than once."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("bbox"), Tr("The area in degrees."), QStringLiteral("WEST,SOUTH,EAST,NORTH")});
    parser.addOption({QStringLiteral("track"), Tr("Download along the tracks of this file."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("corridor"), Tr("The corridor's width along the track (default 2)."), QStringLiteral("KM"),
                      QStringLiteral("2")});
    parser.addOption({QStringLiteral("zoom"), Tr("The zoom levels."), QStringLiteral("FROM-TO")});
    parser.addOption({QStringLiteral("list-layers"), Tr("Prints the names of the layers that can be downloaded.")});
    parser.process(app);

    TKxDisplayMaps map;
    map.SetZoomRange(8, 18); // as the window's
    LoadConfig(map);
    CreateBaseLayers(map, AppConfig().Hosts);
    CreateOverlays(map, AppConfig().Hosts);
    // Only tile layers that CanSeed accepts are found; the first one in layer order with that name
    // wins.
    const auto findLayer = [&map](const QString &Name) -> const TMapTileLayer * {
        for (int i = 0; i < map.Layers.Count(); ++i) {
            const auto *layer = dynamic_cast<const TMapTileLayer *>(map.Layers[i]);
            if (layer && layer->Name == Name && CanSeed(*layer))
                return layer;
        }
        return nullptr;
    };

    if (parser.isSet(QStringLiteral("list-layers"))) {
        for (int i = 0; i < map.Layers.Count(); ++i) {
            const auto *layer = dynamic_cast<const TMapTileLayer *>(map.Layers[i]);
            // The listing also leaves out layers whose source URL IsOsmFoundationTileUrl picks
            // out, while findLayer does not check that.
            if (layer && CanSeed(*layer) && !SeedRules::IsOsmFoundationTileUrl(layer->SourceURL))
                Print(stdout, layer->Name + u'\n');
        }
        return 0;
    }

    TSeedRequest request;
    for (const QString &name : parser.values(QStringLiteral("layer"))) {
        const TMapTileLayer *layer = findLayer(name);
        if (!layer)
            return Fail(1, Tr("There is no layer named \"%1\". --list-layers prints the names.").arg(name));
        request.Layers.push_back(SeedLayerOf(*layer, map));
    }
    const auto zooms = ParseZooms(parser.value(QStringLiteral("zoom")));
    // Both or neither of --bbox and --track compare equal, so exactly one of them is required.
    if (request.Layers.empty() || !zooms || parser.isSet(QStringLiteral("bbox")) == parser.isSet(QStringLiteral("track")))
        return Fail(1, Tr("Give --layer, --zoom FROM-TO and either --bbox or --track. --help tells more."));
    request.From = zooms->first;
    request.To = zooms->second;
    if (parser.isSet(QStringLiteral("bbox"))) {
        const auto box = ParseBox(parser.value(QStringLiteral("bbox")));
        if (!box)
            return Fail(1, Tr("--bbox takes four numbers in degrees: WEST,SOUTH,EAST,NORTH."));
        request.Area = *box;
    } else {
        bool ok = false;
        request.Area.CorridorKm = QLocale::c().toDouble(parser.value(QStringLiteral("corridor")), &ok);
        // !(x > 0) also turns away NaN, which fails every comparison; the option's default of 2
        // passes.
        if (!ok || !(request.Area.CorridorKm > 0) || request.Area.CorridorKm > 100)
            return Fail(1, Tr("--corridor takes a width in kilometres, above 0 and at most 100."));
        // The layer is named after the file without its folder.
        TMapVectorLayer track(&map, QFileInfo(parser.value(QStringLiteral("track"))).fileName());
        try {
            const TVectorFileRead read = track.LoadFromFile(parser.value(QStringLiteral("track")));
            request.Area.Track = TrackPoints(track, std::nullopt);
            // A file with no track gets the reader's own explanation when it gave one.
            if (request.Area.Track.empty())
                return Fail(1, read.Nothing.isEmpty() ? Tr("The file has no track.") : read.Nothing);
        } catch (const EKxError &e) {
            return Fail(1, e.Message());
        }
    }

    // The same call finds the job it left unfinished.
    const QString folder = TSeedJob::JobFolderIn(map.CacheFolder);
    QString why;
    std::optional<TSeedJob> job = TSeedJob::Load(QDir(folder).filePath(request.Key() + QStringLiteral(".json")));
    const bool resumed = job.has_value();
    // Create runs only when no saved job exists; when it refuses, why carries the reason and the
    // exit status is 2.
    if (!job)
        job = TSeedJob::Create(request, folder, &why);
    if (!job)
        return Fail(2, why);
    if (resumed)
        Print(stderr, Tr("Resuming: %1 of %2 tiles were done.\n").arg(job->DoneCount()).arg(job->Total()));

    TSeedRunner runner(std::move(*job), map.CacheRefreshAfterDays);
    QElapsedTimer clock;
    clock.start();
    // Starts 1000 ms back so the first progress event prints a line at once: 0 - (-1000) is over
    // 500.
    qint64 lastLine = -1000;
    int status = 0;
    bool ended = false;
    // Only the first call passes the exchange and sets the exit status; later ones do nothing.
    const auto end = [&ended](int Status) {
        if (!std::exchange(ended, true))
            QCoreApplication::exit(Status);
    };
    runner.OnProgress = [&] {
        if (ended)
            return;
        // Lines are throttled to one per 500 ms of elapsed time.
        if (clock.elapsed() - lastLine >= 500) {
            lastLine = clock.elapsed();
            Print(stderr, ProgressLine(runner, clock.elapsed() / 1000.0));
        }
        switch (runner.State()) {
        case TSeedRunner::TState::Finished:
            // Finished prints one more line regardless of the throttle, so the final count always
            // shows, then ends the line.
            Print(stderr, ProgressLine(runner, clock.elapsed() / 1000.0) + u'\n');
            Print(stdout, runner.Summary() + u'\n');
            end(0);
            break;
        case TSeedRunner::TState::Cancelled:
            Print(stderr, u'\n' + Tr("Stopped. The same command resumes the download.") + u'\n');
            end(3);
            break;
        case TSeedRunner::TState::Paused:
            // A pause with a reason ends the run only after InFlight reaches 0; a pause without
            // one keeps the loop running.
            if (!runner.Reason().isEmpty() && runner.InFlight() == 0) {
                Print(stderr, u'\n' + runner.Reason() + u'\n');
                end(3);
            }
            break;
        case TSeedRunner::TState::Failed:
            Print(stderr, u'\n' + runner.Reason() + u'\n');
            end(1);
            break;
        case TSeedRunner::TState::Running:
            break;
        }
    };
    // The handlers only set a flag; the timer polls it every 100 ms and calls Cancel on the event
    // loop's thread instead of inside the handler.
    std::signal(SIGINT, [](int) { Interrupted = true; });
    std::signal(SIGTERM, [](int) { Interrupted = true; });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&runner] {
        if (Interrupted.exchange(false))
            runner.Cancel();
    });
    watch.start(100);
    if (runner.State() == TSeedRunner::TState::Failed)
        return Fail(1, runner.Reason());
    // Queued so Start runs inside exec: QCoreApplication::exit does nothing before the loop runs,
    // so an immediate end would be lost.
    QTimer::singleShot(0, [&runner] { runner.Start(); });
    status = QApplication::exec();
    watch.stop();
    // The callback captures clock and the flags, which are declared after runner and are destroyed
    // before it.
    runner.OnProgress = nullptr;
    TPoolManager::TerminateSingletonInstances(true);
    return status;
}
