/*
 * Converts arrays of coordinates in place between a system given by a definition and WGS84 through
 * PROJ. The constructor gets the transformation from ProjThread; Run makes each PROJ call, turns
 * every unplaced point into NaN and records why when none is placed. ApproximateOver can build a
 * grid approximation over a box, after which ToWgs84 tries the grid for each point first and sends
 * only the rest to PROJ; FromWgs84 always goes through PROJ.
 */
#include "CrsTransform.h"

#include "GridApproximation.h"
#include "KxError.h"
#include "ProjContext.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

TCrsTransform::TCrsTransform(const std::string &Definition)
{
    std::string error;
    bool wgs84 = false;
    // FWay keeps ownership and FToWgs84 is its raw handle for the PROJ calls; an error message
    // from ProjThread makes the constructor throw.
    FWay = ProjThread::ToWgs84(Definition, error, wgs84);
    FToWgs84 = FWay.get();
    if (!error.empty())
        throw EKxError(QString::fromStdString(error));
}

std::size_t TCrsTransform::ToWgs84(double *X, double *Y, std::size_t Count) const
{
    if (!FGrid)
        return Run(PJ_FWD, X, Y, Count);
    // Points the grid cannot take are gathered with their indices, sent to PROJ in one batch and
    // written back in place: of 5 points the grid places 3, PROJ places 1 of the other 2, and 4 is
    // returned.
    std::vector<std::size_t> rest;
    std::vector<double> restX;
    std::vector<double> restY;
    for (std::size_t i = 0; i < Count; ++i) {
        if (FGrid->Apply(X[i], Y[i]))
            continue;
        rest.push_back(i);
        restX.push_back(X[i]);
        restY.push_back(Y[i]);
    }
    if (rest.empty())
        return Count;
    const std::size_t placed = Count - rest.size() + Run(PJ_FWD, restX.data(), restY.data(), rest.size());
    for (std::size_t k = 0; k < rest.size(); ++k) {
        X[rest[k]] = restX[k];
        Y[rest[k]] = restY[k];
    }
    return placed;
}

bool TCrsTransform::ApproximateOver(double MinX, double MinY, double MaxX, double MaxY)
{
    // Without a transformation no grid is built and ToWgs84 keeps calling Run.
    if (FToWgs84 == nullptr)
        return false;
    auto grid = std::make_shared<TGridApproximation>();
    // The grid's reference: a batch through PROJ exactly as ToWgs84 would do it without a grid.
    const auto exact = [this](double *X, double *Y, std::size_t Count) { Run(PJ_FWD, X, Y, Count); };
    // The ways PROJ takes, told apart by name; a sample grid point each, never a file's point.
    std::vector<std::pair<std::string, PJ *>> ways;
    TGridApproximation::TWays access;
    // Which way each point takes: the way whose results match PROJ's own for it. A point
    // that no known way matches names a new one (PROJ says which it took there), so only a
    // handful of points go through PROJ singly.
    access.Which = [this, &ways](const double *X, const double *Y, std::size_t Count, int *Way) {
        // PROJ's own results for the sample batch, against which each learned way is compared
        // within 1e-9.
        std::vector<double> exactX(X, X + Count);
        std::vector<double> exactY(Y, Y + Count);
        Run(PJ_FWD, exactX.data(), exactY.data(), Count);
        std::fill(Way, Way + Count, -1);
        std::vector<double> wayX(Count);
        std::vector<double> wayY(Count);
        auto match = [&](std::size_t K) {
            std::copy(X, X + Count, wayX.begin());
            std::copy(Y, Y + Count, wayY.begin());
            proj_trans_generic(ways[K].second, PJ_FWD, wayX.data(), sizeof(double), Count, wayY.data(), sizeof(double),
                               Count, nullptr, 0, 0, nullptr, 0, 0);
            for (std::size_t i = 0; i < Count; ++i)
                if (Way[i] < 0 && std::fabs(wayX[i] - exactX[i]) < 1e-9 && std::fabs(wayY[i] - exactY[i]) < 1e-9)
                    Way[i] = static_cast<int>(K);
        };
        // For the first point that no known way matches and PROJ could place, one proj_trans call
        // tells which operation PROJ used; it is learned and matched against the whole batch, up
        // to 16 ways.
        for (std::size_t next = 0; next < Count; ++next) {
            if (Way[next] >= 0 || !std::isfinite(exactX[next]) || ways.size() >= 16)
                continue;
            PJ_COORD coord = proj_trans(FToWgs84, PJ_FWD, proj_coord(X[next], Y[next], 0, 0));
            PJ *used = std::isfinite(coord.xy.x) ? proj_trans_get_last_used_operation(FToWgs84) : nullptr;
            if (used == nullptr)
                break;
            ways.emplace_back(proj_get_name(used) != nullptr ? proj_get_name(used) : "", used);
            match(ways.size() - 1);
            // A way that does not reproduce PROJ's result even at the point it was learned from
            // ends the search for this batch; unmatched points keep -1.
            if (Way[next] < 0) // the way PROJ named gives other results: nothing to lean on
                break;
        }
    };
    access.Way = [&ways](int Way, double *X, double *Y, std::size_t Count) {
        proj_trans_generic(ways[static_cast<std::size_t>(Way)].second, PJ_FWD, X, sizeof(double), Count, Y,
                           sizeof(double), Count, nullptr, 0, 0, nullptr, 0, 0);
    };
    const bool built = grid->Build(exact, access, MinX, MinY, MaxX, MaxY);
    // Each learned operation handle is destroyed here, after Build returns, whether or not it
    // built.
    for (const auto &way : ways)
        proj_destroy(way.second);
    if (!built)
        return false;
    // The grid is kept only when built; from then on ToWgs84 consults it first.
    FGrid = std::move(grid);
    return true;
}

std::size_t TCrsTransform::FromWgs84(double *X, double *Y, std::size_t Count) const
{
    return Run(PJ_INV, X, Y, Count);
}

std::size_t TCrsTransform::Run(int Direction, double *X, double *Y, std::size_t Count) const
{
    // With no transformation, or nothing to convert, the coordinates stay as given and all count
    // as placed.
    if (FToWgs84 == nullptr || Count == 0)
        return Count;
    // The error state is cleared so the code read after the call belongs to this batch alone.
    proj_errno_reset(FToWgs84);
    proj_trans_generic(FToWgs84, static_cast<PJ_DIRECTION>(Direction), X, sizeof(double), Count, Y, sizeof(double),
                       Count, nullptr, 0, 0, nullptr, 0, 0);
    const int error = proj_errno(FToWgs84);
    // PROJ marks a point it cannot place with HUGE_VAL (an infinity); NaN is what readers skip.
    std::size_t placed = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        if (std::isfinite(X[i]) && std::isfinite(Y[i])) {
            ++placed;
            continue;
        }
        // Both coordinates become NaN even when only one is infinite, so a reader skips the point
        // whole.
        X[i] = Y[i] = std::numeric_limits<double>::quiet_NaN();
    }
    // FFailure is set only when no point at all is placed; a batch placed in part leaves it as it
    // was.
    if (placed == 0) {
        const char *reason = error != 0 ? proj_errno_string(error) : nullptr;
        FFailure = reason != nullptr ? QString::fromUtf8(reason) : QStringLiteral("no point could be placed");
    }
    return placed;
}

QString EpsgSystemName(int Code, bool *Projected)
{
    bool projected = false;
    // A code of 0 or below gives an empty name and Projected false without asking ProjThread.
    const std::string name = Code > 0 ? ProjThread::SystemName("EPSG:" + std::to_string(Code), projected) : "";
    if (Projected != nullptr)
        *Projected = projected;
    return QString::fromStdString(name);
}

std::string EsriWkt(int Code)
{
    return ProjThread::EsriWkt("EPSG:" + std::to_string(Code));
}
