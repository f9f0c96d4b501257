#pragma once

#include "TileValidators.h"

#include <QByteArray>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// Tiles on their way into a cache file. One thread writes them in batches: everything that
// arrived while the previous batch was being written goes into the next transaction, so
// eight workers fetching at once cost one commit per batch instead of one per tile.
// Until a tile is written, Find answers for it.
class TTileWriteQueue {
public:
    struct TKey {
        int Z = 0;
        int X = 0;
        std::int64_t Row = 0;
        friend bool operator==(const TKey &, const TKey &) = default;
    };
    struct TTile {
        QByteArray Data;
        std::int64_t ModifiedUnix = 0;
        TTileValidators Validators;
    };
    using TBatch = std::vector<std::pair<TKey, TTile>>;
    using TWriteBatch = std::function<void(const TBatch &Batch)>;

    explicit TTileWriteQueue(TWriteBatch Write);
    // Writes what is still queued before it returns.
    ~TTileWriteQueue();
    TTileWriteQueue(const TTileWriteQueue &) = delete;
    TTileWriteQueue &operator=(const TTileWriteQueue &) = delete;

    // A later tile with the same key replaces an earlier one still waiting.
    void Put(const TKey &Key, TTile Tile);
    std::optional<TTile> Find(const TKey &Key) const;
    // Returns once every tile put before the call has been written.
    void Flush();

private:
    struct TKeyHash {
        std::size_t operator()(const TKey &k) const noexcept
        {
            return std::hash<std::int64_t>()(k.Row * 1000003 + k.X * 64 + k.Z);
        }
    };
    using TTiles = std::unordered_map<TKey, TTile, TKeyHash>;

    void Run();

    const TWriteBatch FWrite;
    mutable std::mutex FLock;
    std::condition_variable FChanged;
    TTiles FWaiting; // not yet taken by the writer
    TTiles FWriting; // in the batch being written
    std::uint64_t FPutCount = 0;
    std::uint64_t FWrittenCount = 0;
    bool FStopping = false;
    std::thread FWriter; // started last, so it sees everything above built
};
