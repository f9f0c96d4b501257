// Tile cache hits per second: eight workers sharing one store connection, as the tile
// pool uses it, against one thread running a prepared look-up in a loop. Also compares
// the insert cost of the cache's write-ahead log with SQLite's default rollback journal.
// Prints "name: value unit" lines; the last one is "ratio: X" (eight threads over one).
#include "BenchSmoke.h"
#include "MbTilesStore.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int Tiles = BenchSize(3000, 100);
constexpr int TileBytes = 20 * 1024;
constexpr int Zoom = 14;
constexpr int Columns = 64;
constexpr int Workers = 8;
const auto Phase = BenchSize(std::chrono::milliseconds(1000), std::chrono::milliseconds(20));
const int Rounds = BenchSize(3, 1);

struct TileKey {
    int x, y;
};

TileKey KeyOf(int i)
{
    return {8000 + i % Columns, 5000 + i / Columns};
}

QByteArray TileBytesFor(int i)
{
    QByteArray bytes(TileBytes, '\0');
    std::mt19937 random(i);
    for (char &b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

void Print(const char *name, double value, const char *unit)
{
    std::printf("%s: %.0f %s\n", name, value, unit);
    std::fflush(stdout);
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs body(random, thread index) on `threads` threads until the phase ends; answers
// calls per second.
double Rate(int threads, const std::function<bool(std::mt19937 &, int)> &body)
{
    std::atomic<bool> stop = false;
    std::atomic<long long> calls = 0;
    std::atomic<long long> misses = 0;
    std::vector<std::thread> running;
    const Clock::time_point start = Clock::now();
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            std::mt19937 random(1000 + t);
            long long own = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                if (!body(random, t))
                    ++misses;
                ++own;
            }
            calls += own;
        });
    std::this_thread::sleep_for(Phase);
    stop = true;
    for (std::thread &thread : running)
        thread.join();
    if (misses > 0)
        std::fprintf(stderr, "unexpected misses: %lld\n", misses.load());
    return static_cast<double>(calls) / Seconds(Clock::now() - start);
}

sqlite3 *OpenRaw(const QString &path)
{
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    return db;
}

constexpr const char *LookupSql = "SELECT tile_data, julianday() - julianday(modified) FROM tiles "
                                  "WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3";

bool RawLookup(sqlite3_stmt *statement, std::mt19937 &random)
{
    const TileKey key = KeyOf(static_cast<int>(random() % Tiles));
    sqlite3_bind_int(statement, 1, Zoom);
    sqlite3_bind_int(statement, 2, key.x);
    sqlite3_bind_int64(statement, 3, *TMbTilesStore::TileRow(Zoom, key.y));
    bool hit = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const QByteArray data(static_cast<const char *>(sqlite3_column_blob(statement, 0)),
                              sqlite3_column_bytes(statement, 0));
        hit = !data.isEmpty();
    }
    sqlite3_reset(statement);
    return hit;
}

double InsertRate(const std::function<void(int)> &insert, int count, const std::function<void()> &settle = {})
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i)
        insert(i);
    if (settle)
        settle(); // the cache writes in the background: count until the rows are in the file
    return count / Seconds(Clock::now() - start);
}

double RollbackJournalInsertRate(const QString &path, const QByteArray &bytes)
{
    sqlite3 *db = OpenRaw(path);
    sqlite3_exec(db,
                 "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob, "
                 "modified datetime, PRIMARY KEY(zoom_level, tile_column, tile_row))",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data, modified) "
                       "VALUES (?1, ?2, ?3, ?4, CURRENT_TIMESTAMP)",
                       -1, &insert, nullptr);
    const double rate = InsertRate(
        [&](int i) {
            sqlite3_bind_int(insert, 1, Zoom);
            sqlite3_bind_int(insert, 2, i);
            sqlite3_bind_int(insert, 3, 0);
            sqlite3_bind_blob(insert, 4, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        },
        200);
    sqlite3_finalize(insert);
    sqlite3_close_v2(db);
    return rate;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mbtiles"));
    std::vector<QByteArray> bytes;
    for (int i = 0; i < Tiles; ++i)
        bytes.push_back(TileBytesFor(i));

    const auto store = TMbTilesStore::OpenCache(path);
    const auto save = [&](int i) { store->SaveTile(Zoom, KeyOf(i).x, KeyOf(i).y, bytes[i]); };
    Print("inserts_wal_normal", InsertRate(save, Tiles, [&] { store->Flush(); }), "tiles/s");
    const QString rollbackPath = dir.filePath(QStringLiteral("rollback.mbtiles"));
    Print("inserts_rollback_full", RollbackJournalInsertRate(rollbackPath, bytes[0]), "tiles/s");

    for (int i = 0; i < Tiles; ++i) // warm the operating system's file cache
        store->LoadTile(Zoom, KeyOf(i).x, KeyOf(i).y);

    sqlite3 *raw = OpenRaw(path);
    sqlite3_stmt *prepared = nullptr;
    sqlite3_prepare_v2(raw, LookupSql, -1, &prepared, nullptr);
    const auto rawLookup = [&](std::mt19937 &random, int) { return RawLookup(prepared, random); };
    const auto storeLookup = [&](std::mt19937 &random, int) {
        const TileKey key = KeyOf(static_cast<int>(random() % Tiles));
        return store->LoadTile(Zoom, key.x, key.y).has_value();
    };
    // The alternative design: every call prepares its own statement on the shared connection.
    const auto preparePerCall = [&](std::mt19937 &random, int) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(raw, LookupSql, -1, &statement, nullptr);
        const bool hit = RawLookup(statement, random);
        sqlite3_finalize(statement);
        return hit;
    };
    // What the store's statement pool at best comes to: a statement of each thread's own,
    // with no pool to ask.
    std::vector<sqlite3_stmt *> perThread(Workers, nullptr);
    for (sqlite3_stmt *&statement : perThread)
        sqlite3_prepare_v3(raw, LookupSql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    const auto statementPerThread = [&](std::mt19937 &random, int thread) {
        return RawLookup(perThread[thread], random);
    };

    // Other work on the machine only ever slows a phase down: the best of several
    // interleaved rounds is the figure least disturbed by it.
    double single = 0, singleStore = 0, perCall = 0, perThreadRate = 0, eight = 0;
    for (int round = 0; round < Rounds; ++round) {
        single = std::max(single, Rate(1, rawLookup));
        singleStore = std::max(singleStore, Rate(1, storeLookup));
        perCall = std::max(perCall, Rate(Workers, preparePerCall));
        perThreadRate = std::max(perThreadRate, Rate(Workers, statementPerThread));
        eight = std::max(eight, Rate(Workers, storeLookup));
    }
    for (sqlite3_stmt *statement : perThread)
        sqlite3_finalize(statement);
    sqlite3_finalize(prepared);
    sqlite3_close_v2(raw);

    Print("single_thread_prepared", single, "hits/s");
    Print("single_thread_store", singleStore, "hits/s");
    Print("eight_threads_prepare_per_call", perCall, "hits/s");
    Print("eight_threads_statement_per_thread", perThreadRate, "hits/s");
    Print("eight_threads_store", eight, "hits/s");
    std::printf("ratio: %.2f\n", eight / single);
    return 0;
}
