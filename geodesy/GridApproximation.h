#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// A transformation sampled on a grid over an area and interpolated between the samples
// (bicubic, Catmull-Rom), as GDAL's approximate transformer does for warping: a million
// points then cost a few thousand exact transformations. Projections are smooth, so with
// cells of a sixty-fourth of the area the interpolation stays within millimetres. Where
// PROJ switches from one datum shift to another, each shift has a grid of its own, and a
// cell whose corners take different shifts is left to the exact transformation. Build
// checks every cell at its centre against the exact transformation: a cell that fails (a
// system's edge) is left to it too, and an area where most fail (the antimeridian, a
// pole) is refused.
class TGridApproximation {
public:
    // Exact transforms arrays in place (X/Y to longitude/latitude, NaN where it cannot).
    using TExact = std::function<void(double *X, double *Y, std::size_t Count)>;
    // PROJ may take one of several ways (datum shifts for parts of a country) point by
    // point. Which tells for each point the way Exact takes there (an index, -1 for none);
    // Way transforms arrays in place by one way, smooth across the whole area.
    struct TWays {
        std::function<void(const double *X, const double *Y, std::size_t Count, int *Ways)> Which;
        std::function<void(int Way, double *X, double *Y, std::size_t Count)> Way;
    };

    // False when the grid cannot be trusted over the area; it then holds nothing.
    bool Build(const TExact &Exact, const TWays &Ways, double MinX, double MinY, double MaxX, double MaxY);

    // X/Y to longitude/latitude when the point lies in a cell the grid holds; false, and
    // the point unchanged, otherwise.
    bool Apply(double &X, double &Y) const;

private:
    bool Sample(const TExact &Exact, const TWays &Ways);
    void Interpolate(int Way, int Column, int Row, double Fx, double Fy, double &X, double &Y) const;

    double FMinX = 1, FMaxX = 0, FMinY = 1, FMaxY = 0; // empty until built
    double FOriginX = 0, FOriginY = 0, FCell = 0;
    int FColumns = 0, FRows = 0; // cells
    int FStride = 0; // nodes a row, with a margin node each side
    std::vector<std::vector<double>> FLon, FLat; // per way, the nodes row by row
    std::vector<int> FCellWay; // per cell, row by row: the way its points take, -1 for exact
};
