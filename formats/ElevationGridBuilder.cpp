/*
 * Turns a list of SRTM tiles into one elevation grid file in three stages. PlanElevationGrid
 * checks the listed names and sizes and finds the bounding box. BuildElevationGrid reads each
 * planned tile into a grid held whole in memory, fills voids per tile only after every tile is
 * placed, and sets what is still void to 0. WriteGrid then writes the header and the little-endian
 * heights through QSaveFile, so the target appears only on commit. Every failure is logged, not
 * thrown, and Cancel is polled before each tile read and before each 16 MB write.
 */
#include "ElevationGridBuilder.h"

#include "ElevationVoidFill.h"
#include "KxError.h"
#include "KxFormatElevation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <new>

namespace {
constexpr int SkipLinesLogged = 100; // a folder of thousands of stray files must not flood the log
constexpr int TileCells = 1200;      // grid cells per tile side, one more sample for the shared edge

// Counts every skipped entry but passes only the first SkipLinesLogged lines to the log; the
// destructor adds one line with the rest of the count. Callers scope it in a block so that summary
// lands before their following log lines. FLog is held by reference, so the logger must outlive
// it.
class TSkipLog {
public:
    explicit TSkipLog(const TGridLog &Log) : FLog(Log) {}
    void operator()(const QString &Line)
    {
        if (++FCount <= SkipLinesLogged)
            FLog(Line);
    }
    ~TSkipLog()
    {
        if (FCount > SkipLinesLogged)
            FLog(QStringLiteral("... and %1 more entries skipped").arg(FCount - SkipLinesLogged));
    }

private:
    const TGridLog &FLog;
    int FCount = 0;
};

// A negative byte count is this code's sign of an entry that is not a file; any other size
// reaching here matched neither tile resolution.
QString SizeSkip(const QString &Name, std::int64_t Bytes)
{
    if (Bytes < 0)
        return QCoreApplication::translate("ElevationGrid", "Skipped %1: not a file").arg(Name);
    return QCoreApplication::translate("ElevationGrid", "Skipped %1: %2 bytes is the size of no tile").arg(Name).arg(Bytes);
}

// Mebibytes to one decimal, e.g. 1073741824 bytes gives "1024.0".
QString Megabytes(std::int64_t Bytes)
{
    return QString::number(static_cast<double>(Bytes) / (1024.0 * 1024.0), 'f', 1);
}

// A null flag means the build cannot be cancelled; a relaxed load is enough because the flag is
// only polled.
bool Cancelled(const std::atomic<bool> *Cancel)
{
    return Cancel != nullptr && Cancel->load(std::memory_order_relaxed);
}

// Copies a tile's samples onto the grid: every Step-th sample of every Step-th row, rows
// from north to south. A void never replaces a height a neighbour gave to a shared edge.
// Returns the number of voids the tile has at grid points.
std::int64_t PlaceTile(const char *Bytes, int Samples, std::int16_t *NorthWest, std::ptrdiff_t Stride)
{
    // Step is 1 for a 1201-sample tile ((1201-1)/1200) and 3 for 3601 samples (3600/1200), so 1201
    // x 1201 samples are taken either way.
    const int step = (Samples - 1) / TileCells;
    std::int64_t voids = 0;
    for (int r = 0; r <= TileCells; ++r) {
        const auto *source = reinterpret_cast<const unsigned char *>(Bytes) + std::ptrdiff_t{2} * step * r * Samples;
        // Grid rows run south to north, so moving south one tile row moves down one grid row.
        std::int16_t *target = NorthWest - r * Stride;
        for (int c = 0; c <= TileCells; ++c) {
            const unsigned char *s = source + std::ptrdiff_t{2} * step * c;
            // Tile samples are big-endian 16-bit, high byte first.
            const auto height = static_cast<std::int16_t>((s[0] << 8) | s[1]);
            const bool isVoid = height == THgtTile::Void;
            voids += isVoid;
            // Keeps what the grid already holds when the tile has a void, so a neighbour's height
            // on the shared edge row or column survives.
            target[c] = isVoid ? target[c] : height;
        }
    }
    return voids;
}

QByteArray Header(const TElevationGridPlan &Plan)
{
    // Bytes not set below stay zero.
    QByteArray header(TKxFormatElevation::HeaderSize, '\0');
    auto *p = reinterpret_cast<uchar *>(header.data());
    p[0] = 1; // version
    qToLittleEndian<std::uint16_t>(TKxFormatElevation::CellsPerDegree, p + 1);
    qToLittleEndian<std::int32_t>(Plan.Left(), p + 3);
    qToLittleEndian<std::int32_t>(Plan.Top(), p + 7); // Top precedes Right on disk
    qToLittleEndian<std::int32_t>(Plan.Right(), p + 11);
    qToLittleEndian<std::int32_t>(Plan.Bottom(), p + 15);
    p[19] = 1; // metres
    return header;
}

// Writes at once or not at all: without a commit QSaveFile drops its temporary file.
bool WriteGrid(const TElevationGridPlan &Plan, std::vector<std::int16_t> &Grid, const QString &OutputFile,
               const TGridLog &Log, const std::atomic<bool> *Cancel)
{
    // Converts in place on big-endian hosts, which is why Grid is taken by non-const reference;
    // the grid is not used after writing.
    if constexpr (std::endian::native != std::endian::little)
        for (std::int16_t &height : Grid)
            height = qToLittleEndian(height);
    QSaveFile file(OutputFile);
    if (!file.open(QIODevice::WriteOnly)) {
        Log(QCoreApplication::translate("ElevationGrid", "Cannot write %1: %2").arg(OutputFile, file.errorString()));
        return false;
    }
    // If the header write fails, the loop does not run and commit is skipped below, so the
    // temporary file is discarded.
    bool written = file.write(Header(Plan)) == TKxFormatElevation::HeaderSize;
    const char *data = reinterpret_cast<const char *>(Grid.data());
    const std::int64_t total = static_cast<std::int64_t>(Grid.size()) * 2;
    constexpr std::int64_t chunk = std::int64_t{16} << 20;
    // Cancel is checked before each 16 MB chunk; cancelWriting drops the temporary file and leaves
    // any earlier target untouched.
    for (std::int64_t done = 0; written && done < total; done += chunk) {
        if (Cancelled(Cancel)) {
            file.cancelWriting();
            Log(QCoreApplication::translate("ElevationGrid", "Cancelled; nothing was written."));
            return false;
        }
        const std::int64_t size = std::min(chunk, total - done);
        written = file.write(data + done, size) == size;
    }
    if (!written || !file.commit()) {
        Log(QCoreApplication::translate("ElevationGrid", "Cannot write %1: %2").arg(OutputFile, file.errorString()));
        return false;
    }
    return true;
}
} // namespace

std::int64_t TElevationGridPlan::FileBytes() const
{
    // E.g. one tile from West 16 to East 17 and South 47 to North 48: 1201 x 1201 cells,
    // HeaderSize + 2,884,802 bytes.
    return Empty() ? 0 : TKxFormatElevation::HeaderSize + 2 * Width() * Height();
}

QString TElevationGridPlan::DefaultFileName() const
{
    const QString southWest = THgtTile{South, West}.Name();
    // North and East are exclusive edges, so the north-eastern tile's corner is one degree below
    // them.
    const QString northEast = THgtTile{North - 1, East - 1}.Name();
    return (southWest == northEast ? southWest : southWest + QLatin1Char('-') + northEast) + QStringLiteral(".ele");
}

TElevationGridPlan PlanElevationGrid(const std::vector<TElevationTileEntry> &Entries, const TGridLog &Log)
{
    TElevationGridPlan plan;
    // One flag per whole-degree tile, indexed by latitude from -90 and longitude from -180, to
    // catch a tile listed twice.
    std::vector<bool> listed(180 * 360, false);
    {
        TSkipLog skip(Log);
        for (std::size_t i = 0; i < Entries.size(); ++i) {
            const TElevationTileEntry &entry = Entries[i];
            const std::optional<THgtTile> tile = THgtTile::FromName(entry.TileName);
            if (!tile) {
                skip(QCoreApplication::translate("ElevationGrid", "Skipped %1: not a tile name").arg(entry.Name));
                continue;
            }
            const int samples = THgtTile::SamplesForSize(entry.Bytes);
            if (samples == 0) {
                skip(SizeSkip(entry.Name, entry.Bytes));
                continue;
            }
            // E.g. Lat 47, Lon 16: (137 * 360) + 196 = 49516.
            const std::size_t slot = static_cast<std::size_t>((tile->Lat + 90) * 360 + tile->Lon + 180);
            if (listed[slot]) {
                skip(QCoreApplication::translate("ElevationGrid", "Skipped %1: tile %2 is already listed").arg(entry.Name, tile->Name()));
                continue;
            }
            listed[slot] = true;
            plan.Tiles.push_back({i, entry.Name, *tile, samples});
        }
    }
    if (plan.Empty()) {
        Log(QCoreApplication::translate("ElevationGrid", "No tile to build a grid from."));
        return plan;
    }
    // Sentinels outside any latitude or longitude; the plan is non-empty here, so the loop
    // replaces them.
    plan.South = plan.West = 1000;
    plan.North = plan.East = -1000;
    for (const TPlannedTile &planned : plan.Tiles) {
        plan.South = std::min(plan.South, planned.Tile.Lat);
        plan.West = std::min(plan.West, planned.Tile.Lon);
        plan.North = std::max(plan.North, planned.Tile.Lat + 1);
        plan.East = std::max(plan.East, planned.Tile.Lon + 1);
    }
    // A too large plan is still returned with its tiles and bounds; BuildElevationGrid refuses it.
    if (plan.TooLarge())
        Log(QCoreApplication::translate("ElevationGrid", "The tiles span %1 x %2 degrees: a grid of %3 MB is more than the %4 MB allowed; nothing is built.")
                .arg(plan.East - plan.West)
                .arg(plan.North - plan.South)
                .arg(Megabytes(plan.FileBytes()), Megabytes(TElevationGridPlan::MaxFileBytes)));
    return plan;
}

TGridBuildResult BuildElevationGrid(const TElevationGridPlan &Plan, TElevationTileSource &Source,
                                    const QString &OutputFile, const TGridLog &Log, const std::atomic<bool> *Cancel)
{
    QElapsedTimer timer;
    timer.start();
    TGridBuildResult result;
    if (Plan.Empty() || Plan.TooLarge())
        return result;

    std::vector<std::int16_t> grid;
    try {
        // Void marks cells no tile has set yet, which PlaceTile and the later fill rely on.
        grid.assign(static_cast<std::size_t>(Plan.Width() * Plan.Height()), THgtTile::Void);
    } catch (const std::bad_alloc &) {
        Log(QCoreApplication::translate("ElevationGrid", "Not enough memory for a grid of %1 MB; nothing was written.").arg(Megabytes(Plan.FileBytes())));
        return result;
    }
    const std::ptrdiff_t stride = Plan.Width();
    // Row 0 of the grid is its southern edge; a tile's block starts at its north-west sample.
    auto northWest = [&](const THgtTile &Tile) {
        // The tile's north edge is grid row (Lat + 1 - South) * 1200; with South 47 and Lat 48
        // that is row 2400, and the tile then covers rows 2400 down to 1200.
        return grid.data() + std::ptrdiff_t{Tile.Lat + 1 - Plan.South} * TileCells * stride
            + std::ptrdiff_t{Tile.Lon - Plan.West} * TileCells;
    };

    std::vector<const TPlannedTile *> placed;
    // Reused across tiles, so its memory grows to the largest tile once.
    std::vector<char> bytes;
    {
        TSkipLog skip(Log);
        for (const TPlannedTile &planned : Plan.Tiles) {
            if (Cancelled(Cancel)) {
                Log(QCoreApplication::translate("ElevationGrid", "Cancelled; nothing was written."));
                return result;
            }
            try {
                Source.Read(planned.Index, bytes);
            } catch (const EKxError &error) {
                skip(QCoreApplication::translate("ElevationGrid", "Skipped %1: %2").arg(planned.Name, error.Message()));
                continue;
            }
            // The listed size may not be what was read: the file changed, or a database holds
            // the name twice.
            const int samples = THgtTile::SamplesForSize(static_cast<std::int64_t>(bytes.size()));
            // Uses the size actually read, not the listed one, so PlaceTile never reads past the
            // data.
            if (samples == 0) {
                skip(SizeSkip(planned.Name, static_cast<std::int64_t>(bytes.size())));
                continue;
            }
            const std::int64_t voids = PlaceTile(bytes.data(), samples, northWest(planned.Tile), stride);
            result.TileBytes += static_cast<std::int64_t>(bytes.size());
            ++result.TilesRead;
            placed.push_back(&planned);
            const QString resolution = samples == THgtTile::Samples3 ? QCoreApplication::translate("ElevationGrid", "3 arc-seconds")
                                                                     : QCoreApplication::translate("ElevationGrid", "1 arc-second");
            Log(voids == 0 ? QCoreApplication::translate("ElevationGrid", "Read %1: %2").arg(planned.Name, resolution)
                           : QCoreApplication::translate("ElevationGrid", "Read %1: %2, %3 voids").arg(planned.Name, resolution).arg(voids));
        }
    }
    if (placed.empty()) {
        Log(QCoreApplication::translate("ElevationGrid", "No tile could be read; nothing was written."));
        return result;
    }

    // Filled after all tiles are placed, so that a void on a shared edge takes the neighbour's height.
    for (const TPlannedTile *planned : placed) {
        // The tile's south-west sample, where its 1201 x 1201 block starts, rows ascending
        // northwards.
        std::int16_t *block = northWest(planned->Tile) - TileCells * stride;
        const std::int64_t filled = FillElevationVoids(block, stride, TileCells + 1);
        result.VoidsFilled += filled;
        if (filled > 0)
            Log(QCoreApplication::translate("ElevationGrid", "%1: %2 voids filled").arg(planned->Tile.Name()).arg(filled));
        // The south-west sample is still void after the fill, which this code takes as the tile
        // having no valid height.
        if (block[0] == THgtTile::Void)
            Log(QCoreApplication::translate("ElevationGrid", "%1: no valid height; its heights are 0").arg(planned->Tile.Name()));
    }
    // Covers both box cells no tile reached and tiles the fill left void.
    std::replace(grid.begin(), grid.end(), THgtTile::Void, std::int16_t{0}); // missing tiles

    Log(QCoreApplication::translate("ElevationGrid", "Bounds: latitude %1 to %2, longitude %3 to %4")
            .arg(Plan.South)
            .arg(Plan.North)
            .arg(Plan.West)
            .arg(Plan.East));
    Log(QCoreApplication::translate("ElevationGrid", "Size: %1 x %2 cells, %3 MB").arg(Plan.Width()).arg(Plan.Height()).arg(Megabytes(Plan.FileBytes())));
    if (!WriteGrid(Plan, grid, OutputFile, Log, Cancel))
        return result;
    result.Written = true;
    // Set only on success; a failed write returns before this line.
    result.Milliseconds = timer.elapsed();
    Log(QCoreApplication::translate("ElevationGrid", "Wrote %1 in %2 ms").arg(OutputFile).arg(result.Milliseconds));
    return result;
}

TGridBuildResult BuildElevationGrid(TElevationTileSource &Source, const QString &OutputFile, const TGridLog &Log,
                                    const std::atomic<bool> *Cancel)
{
    std::vector<TElevationTileEntry> entries;
    try {
        // A listing failure ends the build with a default result, Written false.
        entries = Source.List();
    } catch (const EKxError &error) {
        Log(error.Message());
        return {};
    }
    return BuildElevationGrid(PlanElevationGrid(entries, Log), Source, OutputFile, Log, Cancel);
}
