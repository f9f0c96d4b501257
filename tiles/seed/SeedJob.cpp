/*
 * Turns a download request into a job of items, one per tile and layer, and keeps its progress in
 * a JSON file. Build expands and checks the request; Create and Load wrap it with the file's path.
 * The Mark methods set a done bit and counters per item, and Save writes the request with the bits
 * packed into base64, so Load can rebuild the same items and restore them.
 */
#include "SeedJob.h"

#include "SeedRules.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
QJsonObject AreaToJson(const TSeedArea &Area)
{
    QJsonObject area{{QStringLiteral("west"), Area.West},
                     {QStringLiteral("south"), Area.South},
                     {QStringLiteral("east"), Area.East},
                     {QStringLiteral("north"), Area.North}};
    // Track and corridor width are written only for a corridor; every area keeps its bounding box.
    if (Area.IsCorridor()) {
        QJsonArray track;
        for (const TLonLat &p : Area.Track)
            track.append(QJsonArray{p.Lon, p.Lat});
        area.insert(QStringLiteral("track"), track);
        area.insert(QStringLiteral("corridorKm"), Area.CorridorKm);
    }
    return area;
}

TSeedArea AreaFromJson(const QJsonObject &Object)
{
    TSeedArea area;
    area.West = Object.value(QStringLiteral("west")).toDouble();
    area.South = Object.value(QStringLiteral("south")).toDouble();
    area.East = Object.value(QStringLiteral("east")).toDouble();
    area.North = Object.value(QStringLiteral("north")).toDouble();
    for (const QJsonValue &point : Object.value(QStringLiteral("track")).toArray()) {
        const QJsonArray pair = point.toArray();
        area.Track.push_back({pair.at(0).toDouble(), pair.at(1).toDouble()});
    }
    // A file without corridorKm gets 2.
    area.CorridorKm = Object.value(QStringLiteral("corridorKm")).toDouble(2);
    return area;
}

QByteArray PackBits(const std::vector<bool> &Bits)
{
    // Bit i goes into byte i/8 at bit i%8: ten bits with bits 0 and 9 set give two bytes, 0x01 and
    // 0x02.
    QByteArray bytes((static_cast<qsizetype>(Bits.size()) + 7) / 8, '\0');
    for (std::size_t i = 0; i < Bits.size(); ++i)
        if (Bits[i])
            bytes[static_cast<qsizetype>(i / 8)] = static_cast<char>(bytes[static_cast<qsizetype>(i / 8)] | (1 << (i % 8)));
    return bytes.toBase64();
}
} // namespace

QString TSeedRequest::Key() const
{
    QJsonArray names;
    for (const TSeedLayer &layer : Layers)
        names.append(layer.Name);
    // Only the layers' names enter the key, with the area and zoom range; QJsonObject keeps its
    // keys sorted, so equal requests give the same compact text and hash.
    const QJsonObject key{{QStringLiteral("layers"), names},
                          {QStringLiteral("area"), AreaToJson(Area)},
                          {QStringLiteral("from"), From},
                          {QStringLiteral("to"), To}};
    const QByteArray hash =
        QCryptographicHash::hash(QJsonDocument(key).toJson(QJsonDocument::Compact), QCryptographicHash::Sha1);
    // The first 16 hex digits of the SHA-1, that is its first 8 bytes.
    return QString::fromLatin1(hash.toHex().left(16));
}

QString TSeedJob::JobFolderIn(const QString &CacheFolder)
{
    return QDir(CacheFolder).filePath(QStringLiteral("offline-jobs"));
}

std::optional<TSeedJob> TSeedJob::Build(TSeedRequest Request, QString *Why)
{
    const auto refuse = [Why](const QString &text) {
        if (Why)
            *Why = text;
        return std::nullopt;
    };
    for (const TSeedLayer &layer : Request.Layers)
        if (SeedRules::IsOsmFoundationTileUrl(layer.UrlTemplate))
            return refuse(SeedRules::OsmRefusalText(layer.Name));
    int deepest = -1;
    for (const TSeedLayer &layer : Request.Layers)
        deepest = std::max(deepest, std::min(layer.MaxZoom, Request.To));
    // The limit is one past MaxTiles, and a refusal here names that count.
    const auto tiles = SeedTiles(Request.Area, Request.From, deepest, SeedRules::MaxTiles + 1);
    if (!tiles)
        return refuse(SeedRules::TooManyTilesText(SeedRules::MaxTiles + 1));
    TSeedJob job;
    // Each tile gets one item per layer whose MaxZoom reaches it, in tile order and then layer
    // order; these indices are what the done bits refer to.
    for (const TSeedTile &tile : *tiles)
        for (int i = 0; i < static_cast<int>(Request.Layers.size()); ++i)
            if (tile.Z <= Request.Layers[static_cast<std::size_t>(i)].MaxZoom)
                job.FItems.push_back({i, tile});
    // Checked again, since items can outnumber tiles: 600 tiles in two layers make 1200 items.
    if (job.Total() > SeedRules::MaxTiles)
        return refuse(SeedRules::TooManyTilesText(job.Total()));
    if (job.FItems.empty())
        return refuse(QCoreApplication::translate("OfflineDownload", "There are no tiles to download."));
    job.FDone.assign(job.FItems.size(), false);
    // Moved only now, since the loops above read Request's layers.
    job.FRequest = std::move(Request);
    return job;
}

std::optional<TSeedJob> TSeedJob::Create(TSeedRequest Request, const QString &JobFolder, QString *Why)
{
    // Taken before Request is moved into Build.
    const QString key = Request.Key();
    auto job = Build(std::move(Request), Why);
    if (job)
        job->FPath = QDir(JobFolder).filePath(key + QStringLiteral(".json"));
    return job;
}

std::optional<TSeedJob> TSeedJob::Load(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 64 MiB are read; text that is no JSON object gives an empty object and no job.
    const QJsonObject root = QJsonDocument::fromJson(file.read(64 << 20)).object();
    if (root.isEmpty())
        return std::nullopt;
    TSeedRequest request;
    for (const QJsonValue &layer : root.value(QStringLiteral("layers")).toArray())
        request.Layers.push_back(TSeedLayer::FromJson(layer.toObject()));
    request.Area = AreaFromJson(root.value(QStringLiteral("area")).toObject());
    request.From = root.value(QStringLiteral("from")).toInt();
    request.To = root.value(QStringLiteral("to")).toInt();
    // The items are rebuilt from the saved request rather than stored; any refusal by Build makes
    // Load fail as well.
    auto job = Build(std::move(request), nullptr);
    if (!job)
        return std::nullopt;
    job->FPath = Path;
    const QByteArray bits = QByteArray::fromBase64(root.value(QStringLiteral("done")).toString().toLatin1());
    // A record that does not fit the tiles (written by another version) is no record.
    if (bits.size() == (job->Total() + 7) / 8) {
        for (std::int64_t i = 0; i < job->Total(); ++i)
            if (bits[static_cast<qsizetype>(i / 8)] & (1 << (i % 8)))
                job->MarkDone(i);
        // Negative stored values are raised to 0.
        job->FStored = std::max<std::int64_t>(0, root.value(QStringLiteral("stored")).toInteger());
        job->FFresh = std::max<std::int64_t>(0, root.value(QStringLiteral("fresh")).toInteger());
        job->FBytes = std::max<std::int64_t>(0, root.value(QStringLiteral("bytes")).toInteger());
    }
    return job;
}

QStringList TSeedJob::UnfinishedJobs(const QString &JobFolder)
{
    QStringList files;
    const QDir dir(JobFolder);
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

void TSeedJob::MarkDone(std::int64_t Index)
{
    // Out-of-range and already done indices are ignored, so FDoneCount counts each item once.
    if (Index < 0 || Index >= Total() || FDone[static_cast<std::size_t>(Index)])
        return;
    FDone[static_cast<std::size_t>(Index)] = true;
    ++FDoneCount;
}

void TSeedJob::MarkStored(std::int64_t Index, std::int64_t Bytes)
{
    // Counts only an item's first finish: MarkStored(5, 900) twice adds one tile and 900 bytes.
    if (Index >= 0 && Index < Total() && !IsDone(Index)) {
        ++FStored;
        FBytes += Bytes;
    }
    MarkDone(Index);
}

void TSeedJob::MarkFresh(std::int64_t Index)
{
    if (Index >= 0 && Index < Total() && !IsDone(Index))
        ++FFresh;
    MarkDone(Index);
}

bool TSeedJob::Save() const
{
    // A job without a path is never written; the folder is created as needed.
    if (FPath.isEmpty() || !QDir().mkpath(QFileInfo(FPath).absolutePath()))
        return false;
    QJsonArray layers;
    for (const TSeedLayer &layer : FRequest.Layers)
        layers.append(layer.ToJson());
    const QJsonObject root{{QStringLiteral("layers"), layers},
                           {QStringLiteral("area"), AreaToJson(FRequest.Area)},
                           {QStringLiteral("from"), FRequest.From},
                           {QStringLiteral("to"), FRequest.To},
                           {QStringLiteral("done"), QString::fromLatin1(PackBits(FDone))},
                           {QStringLiteral("stored"), qint64(FStored)},
                           {QStringLiteral("fresh"), qint64(FFresh)},
                           {QStringLiteral("bytes"), qint64(FBytes)}};
    // QSaveFile writes a temporary file and commit replaces the old one, so a crash mid-write
    // leaves the previous record in place.
    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return file.commit();
}

void TSeedJob::Remove() const
{
    if (!FPath.isEmpty())
        QFile::remove(FPath);
}
