#include "CrsTransform.h"

#include "KxError.h"
#include "ProjContext.h"

#include <proj.h>

#include <cmath>
#include <limits>

TCrsTransform::TCrsTransform(const std::string &Definition)
{
    std::string error;
    bool wgs84 = false;
    FToWgs84 = ProjThread::ToWgs84(Definition, error, wgs84);
    if (!error.empty())
        throw EKxError(QString::fromStdString(error));
}

std::size_t TCrsTransform::ToWgs84(double *X, double *Y, std::size_t Count) const { return Run(PJ_FWD, X, Y, Count); }

std::size_t TCrsTransform::FromWgs84(double *X, double *Y, std::size_t Count) const
{
    return Run(PJ_INV, X, Y, Count);
}

std::size_t TCrsTransform::Run(int Direction, double *X, double *Y, std::size_t Count) const
{
    if (FToWgs84 == nullptr || Count == 0)
        return Count;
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
        X[i] = Y[i] = std::numeric_limits<double>::quiet_NaN();
    }
    if (placed == 0) {
        const char *reason = error != 0 ? proj_errno_string(error) : nullptr;
        FFailure = reason != nullptr ? QString::fromUtf8(reason) : QStringLiteral("no point could be placed");
    }
    return placed;
}

QString EpsgSystemName(int Code, bool *Projected)
{
    bool projected = false;
    const std::string name = Code > 0 ? ProjThread::SystemName("EPSG:" + std::to_string(Code), projected) : "";
    if (Projected != nullptr)
        *Projected = projected;
    return QString::fromStdString(name);
}

std::string EsriWkt(int Code)
{
    return ProjThread::EsriWkt("EPSG:" + std::to_string(Code));
}
