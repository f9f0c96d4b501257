#pragma once

#include "SeedLayer.h"
#include "SeedTileSet.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What a download is asked to do: layers, area and zooms.
struct TSeedRequest {
    std::vector<TSeedLayer> Layers;
    TSeedArea Area;
    int From = 0;
    int To = 0;

    // The same layers, area and zooms give the same key, whoever asks: a job left
    // unfinished is found again by it.
    QString Key() const;
};

// A download for offline use and what of it is done. It lives in a file of its own
// (JobFolder/<key>.json) from its start until it finishes, so a download cut short by
// Cancel, the end of the program, a crash or a lost network can be resumed.
class TSeedJob {
public:
    struct TItem {
        int Layer = 0;
        TSeedTile Tile;
    };

    // The job for Request, or none with the reason in Why: a layer from the OpenStreetMap
    // Foundation's servers, more tiles than SeedRules::MaxTiles, or nothing to download.
    static std::optional<TSeedJob> Create(TSeedRequest Request, const QString &JobFolder, QString *Why = nullptr);
    // The job kept in Path; none when the file is missing or cannot be read.
    static std::optional<TSeedJob> Load(const QString &Path);
    // The files of the jobs left unfinished in JobFolder.
    static QStringList UnfinishedJobs(const QString &JobFolder);
    static QString JobFolderIn(const QString &CacheFolder);

    const TSeedRequest &Request() const { return FRequest; }
    const std::vector<TItem> &Items() const { return FItems; }
    std::int64_t Total() const { return static_cast<std::int64_t>(FItems.size()); }
    bool IsDone(std::int64_t Index) const { return FDone[static_cast<std::size_t>(Index)]; }
    std::int64_t DoneCount() const { return FDoneCount; }
    void MarkStored(std::int64_t Index, std::int64_t Bytes);
    void MarkFresh(std::int64_t Index);

    // Since the job began, across resumptions.
    std::int64_t Stored() const { return FStored; }
    std::int64_t Fresh() const { return FFresh; }
    std::int64_t Bytes() const { return FBytes; }

    QString FilePath() const { return FPath; }
    // Writes the job's file atomically; false when it cannot be written.
    bool Save() const;
    void Remove() const;

private:
    static std::optional<TSeedJob> Build(TSeedRequest Request, QString *Why);
    void MarkDone(std::int64_t Index);

    TSeedRequest FRequest;
    std::vector<TItem> FItems;
    std::vector<bool> FDone;
    std::int64_t FDoneCount = 0;
    std::int64_t FStored = 0;
    std::int64_t FFresh = 0;
    std::int64_t FBytes = 0;
    QString FPath;
};
