/*
 * Builds and evaluates a bicubic grid that stands in for an exact transformation over a rectangle.
 * Build tries grids of 64, 128 and then 256 cells along the longer side. For each size, Sample
 * transforms every node, including one margin node beyond each edge, by each way the area holds.
 * It then checks every cell's centre against Exact and marks the cells that pass. Apply finds a
 * point's cell and, when the cell is marked, interpolates the sixteen nodes around it through
 * Interpolate, reading the fields that Build left.
 */
#include "GridApproximation.h"

#include <algorithm>
#include <cmath>

namespace {

// Well below what a 32-bit map position holds (a few 1e-6°).
constexpr double Tolerance = 5e-8;
// Build tries 64, 128, then 256 cells along the longer side; for a side of 100 km by 50 km, 64
// gives cells of 1562.5 m, 64 columns by 32 rows.
constexpr int FirstCells = 64;
constexpr int MostCells = 256;

// These are the Catmull-Rom weights for the four nodes around a fraction T of a cell. They sum to
// 1 and give (0, 1, 0, 0) at T = 0 and (0, 0, 1, 0) at T = 1, so the surface passes through the
// nodes. At T = 0.5 they are (-0.0625, 0.5625, 0.5625, -0.0625).
void Weights(double T, double W[4])
{
    const double t2 = T * T;
    const double t3 = t2 * T;
    W[0] = 0.5 * (-t3 + 2 * t2 - T);
    W[1] = 0.5 * (3 * t3 - 5 * t2 + 2);
    W[2] = 0.5 * (-3 * t3 + 4 * t2 + T);
    W[3] = 0.5 * (t3 - t2);
}

} // namespace

bool TGridApproximation::Build(const TExact &Exact, const TWays &Ways, double MinX, double MinY, double MaxX, double MaxY)
{
    // The area needs extent in at least one direction and finite bounds; otherwise Build returns
    // before any field is touched.
    if (!(MinX < MaxX || MinY < MaxY) || !std::isfinite(MinX) || !std::isfinite(MaxX) || !std::isfinite(MinY)
        || !std::isfinite(MaxY))
        return false;
    FOriginX = MinX;
    FOriginY = MinY;
    const double width = MaxX - MinX;
    const double height = MaxY - MinY;
    for (int cells = FirstCells; cells <= MostCells; cells *= 2) {
        // Cells are square and sized by the longer side, so the shorter side gets fewer of them,
        // at least one.
        FCell = std::max(width, height) / cells;
        FColumns = std::max(1, static_cast<int>(std::ceil(width / FCell)));
        FRows = std::max(1, static_cast<int>(std::ceil(height / FCell)));
        if (Sample(Exact, Ways)) {
            FMinX = MinX;
            FMaxX = MaxX;
            FMinY = MinY;
            FMaxY = MaxY;
            return true;
        }
    }
    FLon.clear();
    FLat.clear();
    FCellWay.clear();
    return false;
}

bool TGridApproximation::Sample(const TExact &Exact, const TWays &Ways)
{
    FStride = FColumns + 3;
    const int nodeRows = FRows + 3;
    const std::size_t nodes = static_cast<std::size_t>(FStride) * nodeRows;
    std::vector<double> nodeX(nodes);
    std::vector<double> nodeY(nodes);
    for (int r = 0; r < nodeRows; ++r)
        for (int c = 0; c < FStride; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * FStride + c;
            // Node column c lies c - 1 cells from the origin: index 0 is the margin west of the
            // area, FColumns + 1 the east edge, FColumns + 2 the margin beyond it; rows likewise.
            nodeX[i] = FOriginX + (c - 1) * FCell;
            nodeY[i] = FOriginY + (r - 1) * FCell;
        }
    std::vector<int> nodeWay(nodes, -1);
    Ways.Which(nodeX.data(), nodeY.data(), nodes, nodeWay.data());
    // Ways are numbered from 0, so the highest index plus one is their count, and 0 when no node
    // has a way.
    const int ways = 1 + *std::max_element(nodeWay.begin(), nodeWay.end());
    if (ways <= 0)
        return false;
    // Each way starts from a copy of the node positions and is transformed in place, so every
    // way's grid shares one layout.
    FLon.assign(static_cast<std::size_t>(ways), nodeX);
    FLat.assign(static_cast<std::size_t>(ways), nodeY);
    for (int way = 0; way < ways; ++way) {
        Ways.Way(way, FLon[way].data(), FLat[way].data(), nodes);
        const auto [lonMin, lonMax] = std::minmax_element(FLon[way].begin(), FLon[way].end());
        // Longitudes across the antimeridian: no smooth surface. (A node PROJ cannot place
        // spoils only the cells around it, which the check below finds.)
        if (*lonMax - *lonMin > 180)
            return false;
    }
    // The centres of the cells, where the interpolation strays most.
    std::vector<double> x;
    std::vector<double> y;
    x.reserve(static_cast<std::size_t>(FColumns) * FRows);
    y.reserve(x.capacity());
    for (int r = 0; r < FRows; ++r)
        for (int c = 0; c < FColumns; ++c) {
            x.push_back(FOriginX + (c + 0.5) * FCell);
            y.push_back(FOriginY + (r + 0.5) * FCell);
        }
    std::vector<double> lon = x;
    std::vector<double> lat = y;
    Exact(lon.data(), lat.data(), lon.size());
    FCellWay.assign(x.size(), -1);
    std::size_t good = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int c = static_cast<int>(i % FColumns);
        const int r = static_cast<int>(i / FColumns);
        const std::size_t corner = static_cast<std::size_t>(r + 1) * FStride + c + 1;
        const int way = nodeWay[corner];
        if (way < 0 || nodeWay[corner + 1] != way || nodeWay[corner + FStride] != way
            || nodeWay[corner + FStride + 1] != way)
            continue;
        double px = 0;
        double py = 0;
        Interpolate(way, c, r, 0.5, 0.5, px, py);
        // Longitude differences shrink towards the poles, so they are scaled by cos(latitude) to
        // compare as ground distance. 5e-8° of latitude is about 5.6 mm.
        const double scale = std::cos(lat[i] * M_PI / 180);
        // NaN compares false: a cell near a node PROJ cannot place fails too.
        if (std::fabs(py - lat[i]) <= Tolerance && std::fabs(px - lon[i]) * scale <= Tolerance) {
            FCellWay[i] = way;
            ++good;
        }
    }
    // A grid that holds less than most of the area costs more than it saves.
    return good * 4 >= x.size() * 3;
}

bool TGridApproximation::Apply(double &X, double &Y) const
{
    if (!(X >= FMinX && X <= FMaxX && Y >= FMinY && Y <= FMaxY))
        return false;
    const double fx = (X - FOriginX) / FCell;
    const double fy = (Y - FOriginY) / FCell;
    // Clamping puts a point on the east or north edge, where floor gives FColumns or FRows, into
    // the last cell with a fraction of 1. There the weights return that edge node exactly.
    const int c = std::clamp(static_cast<int>(std::floor(fx)), 0, FColumns - 1);
    const int r = std::clamp(static_cast<int>(std::floor(fy)), 0, FRows - 1);
    const int way = FCellWay[static_cast<std::size_t>(r) * FColumns + c];
    if (way < 0)
        return false;
    double x = X;
    double y = Y;
    Interpolate(way, c, r, fx - c, fy - r, x, y);
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    X = x;
    Y = y;
    return true;
}

void TGridApproximation::Interpolate(int Way, int c, int r, double Fx, double Fy, double &X, double &Y) const
{
    const std::vector<double> &nodeLon = FLon[static_cast<std::size_t>(Way)];
    const std::vector<double> &nodeLat = FLat[static_cast<std::size_t>(Way)];
    double wx[4];
    double wy[4];
    Weights(Fx, wx);
    Weights(Fy, wy);
    double lon = 0;
    double lat = 0;
    // Node (c - 1 + a, r - 1 + b) sits at index (r + b) * stride + c + a with the margin.
    for (int b = 0; b < 4; ++b) {
        const std::size_t row = static_cast<std::size_t>(r + b) * FStride + c;
        double rowLon = 0;
        double rowLat = 0;
        for (int a = 0; a < 4; ++a) {
            rowLon += wx[a] * nodeLon[row + a];
            rowLat += wx[a] * nodeLat[row + a];
        }
        lon += wy[b] * rowLon;
        lat += wy[b] * rowLat;
    }
    X = lon;
    Y = lat;
}
