/*
 * Gives each thread its own PROJ context and a cache of transformations to WGS 84
 * longitude/latitude, keyed by definition text. ToWgs84 looks the definition up through the
 * thread's TThreadProj. On a miss, CreateCrs reads it, IsWgs84Degrees decides whether it needs no
 * transformation, and otherwise PROJ builds one normalised to longitude first. Failures are cached
 * like successes, so a failed definition is not read again until the cache is emptied. SystemName
 * and EsriWkt read the definition afresh on each call.
 */
#include "ProjContext.h"

#include <proj.h>

#include <cmath>
#include <unordered_map>

namespace {

// A file's .prj may name anything; a thread keeps only so many ways before starting afresh.
constexpr std::size_t CacheLimit = 64;

struct TPjDeleter {
    void operator()(PJ *P) const { proj_destroy(P); }
};
using TPj = std::unique_ptr<PJ, TPjDeleter>;

// An entry has three states: a Way with an empty Error needs transforming; no Way and no Error is
// WGS 84 degrees itself; no Way with an Error is a definition that failed.
struct TCachedWay {
    std::shared_ptr<PJ> Way; // null for a system that needs none (WGS 84 itself)
    std::string Error; // why there is no way, when PROJ found none
};

class TThreadProj {
public:
    TThreadProj() : FContext(proj_context_create())
    {
        proj_context_set_enable_network(FContext, 0);
        proj_log_level(FContext, PJ_LOG_NONE);
    }
    ~TThreadProj()
    {
        FWays.clear(); // before their context
        proj_context_destroy(FContext);
    }
    TThreadProj(const TThreadProj &) = delete;
    TThreadProj &operator=(const TThreadProj &) = delete;

    PJ_CONTEXT *Context() const { return FContext; }
    // A miss inserts an empty entry for ToWgs84 to fill, first dropping every entry when 64 are
    // held, so a thread never keeps more than 64. The returned reference survives later inserts,
    // since unordered_map keeps element references through rehashing, but it does not survive a
    // later clear.
    TCachedWay &Way(const std::string &Definition, bool &Known)
    {
        auto found = FWays.find(Definition);
        Known = found != FWays.end();
        if (Known)
            return found->second;
        if (FWays.size() >= CacheLimit)
            FWays.clear();
        return FWays[Definition];
    }

    std::string Reason() const
    {
        const int code = proj_context_errno(FContext);
        const char *text = code != 0 ? proj_context_errno_string(FContext, code) : nullptr;
        return text != nullptr ? std::string(text) : std::string("PROJ cannot read the definition");
    }

private:
    PJ_CONTEXT *FContext;
    std::unordered_map<std::string, TCachedWay> FWays;
};

TThreadProj &ThisThread()
{
    thread_local TThreadProj proj;
    return proj;
}

// A geographic system in degrees on the WGS 84 datum (EPSG 4326 and 4979, OGC CRS84, an ESRI
// GCS_WGS_1984) holds longitude/latitude as the map does: it needs no transformation.
bool IsWgs84Degrees(PJ_CONTEXT *Ctx, PJ *Crs)
{
    TPj own;
    PJ *crs = Crs;
    // A bound system wraps another with its own way to WGS 84. The wrapped source holds the
    // coordinates, so it is the one judged, and own keeps it alive until return.
    if (proj_get_type(crs) == PJ_TYPE_BOUND_CRS) {
        own.reset(proj_get_source_crs(Ctx, crs));
        crs = own.get();
    }
    if (crs == nullptr)
        return false;
    const PJ_TYPE type = proj_get_type(crs);
    if (type != PJ_TYPE_GEOGRAPHIC_2D_CRS && type != PJ_TYPE_GEOGRAPHIC_3D_CRS)
        return false;
    const TPj datum(proj_crs_get_datum_forced(Ctx, crs));
    if (!datum)
        return false;
    const char *code = proj_get_id_code(datum.get(), 0);
    const std::string name = proj_get_name(datum.get()) ? proj_get_name(datum.get()) : "";
    const bool wgs84 = (code != nullptr && std::string(code) == "6326") || name == "World Geodetic System 1984"
        || name == "World Geodetic System 1984 ensemble" || name == "WGS_1984" || name == "D_WGS_1984";
    if (!wgs84)
        return false;
    const TPj meridian(proj_get_prime_meridian(Ctx, crs));
    double meridianLongitude = 0;
    // A prime meridian off longitude 0 would shift every longitude, so such a system is refused;
    // one whose meridian cannot be read is refused too.
    if (!meridian || !proj_prime_meridian_get_parameters(Ctx, meridian.get(), &meridianLongitude, nullptr, nullptr)
        || meridianLongitude != 0)
        return false;
    const TPj cs(proj_crs_get_coordinate_system(Ctx, crs));
    if (!cs)
        return false;
    // Each of the first two axes must be in degrees, with a unit factor to radians of π/180 (about
    // 0.0174533). Grads, with a factor of π/200, fail here.
    for (int axis = 0; axis < 2; ++axis) {
        double factor = 0;
        if (!proj_cs_get_axis_info(Ctx, cs.get(), axis, nullptr, nullptr, nullptr, &factor, nullptr, nullptr, nullptr)
            || std::fabs(factor - M_PI / 180) > 1e-12)
            return false;
    }
    return true;
}

// Codes of authorities are looked up in proj.db; anything else must be WKT. A PROJ string or
// pipeline from a file is never run: it could name grid files to open.
bool IsAuthorityName(const std::string &Definition)
{
    // rfind(prefix, 0) == 0 tests for a prefix: "EPSG:5514" is an authority name, while
    // "PROJCS[..." goes to the WKT reader.
    for (const char *prefix : {"EPSG:", "urn:ogc:def:crs:", "OGC:", "ESRI:", "http://www.opengis.net/def/crs/"})
        if (Definition.rfind(prefix, 0) == 0)
            return true;
    return false;
}

TPj CreateCrs(PJ_CONTEXT *Ctx, const std::string &Definition, std::string &Error)
{
    if (IsAuthorityName(Definition))
        return TPj(proj_create(Ctx, Definition.c_str()));
    PROJ_STRING_LIST grammar = nullptr;
    TPj crs(proj_create_from_wkt(Ctx, Definition.c_str(), nullptr, nullptr, &grammar));
    if (!crs && grammar != nullptr && grammar[0] != nullptr)
        Error = grammar[0];
    proj_string_list_destroy(grammar);
    return crs;
}

} // namespace

namespace ProjThread {

PJ_CONTEXT *Context() { return ThisThread().Context(); }

std::shared_ptr<PJ> ToWgs84(const std::string &Definition, std::string &Error, bool &IsWgs84)
{
    TThreadProj &proj = ThisThread();
    bool known = false;
    TCachedWay &way = proj.Way(Definition, known);
    if (!known) {
        PJ_CONTEXT *ctx = proj.Context();
        std::string grammar;
        const TPj source(CreateCrs(ctx, Definition, grammar));
        // Text that reads but is no CRS gets its own message. Text that does not read takes the
        // first WKT grammar message if there is one, else PROJ's error text.
        if (!source || !proj_is_crs(source.get())) {
            way.Error = source ? std::string("it names no coordinate system")
                               : !grammar.empty() ? grammar : proj.Reason();
        } else if (!IsWgs84Degrees(ctx, source.get())) {
            // EPSG:4326 puts latitude first; the normalisation below turns the output round to
            // longitude, latitude.
            const TPj target(proj_create(ctx, "EPSG:4326"));
            // PROJ's own choice, point by point, among the ways proj-data allows: the one
            // other GIS programs make.
            const TPj raw(target ? proj_create_crs_to_crs_from_pj(ctx, source.get(), target.get(), nullptr, nullptr)
                                 : nullptr);
            // The normalised operation is a new object, owned from here by the cache entry; raw is
            // destroyed at the end of the block. A null from any step leaves Way empty, and Reason
            // gives the Error.
            if (PJ *normalized = raw ? proj_normalize_for_visualization(ctx, raw.get()) : nullptr)
                way.Way.reset(normalized, TPjDeleter());
            if (!way.Way)
                way.Error = proj.Reason();
        }
    }
    Error = way.Error;
    // This is true only in the WGS 84 degrees case; a failed definition also returns null, but
    // with Error set.
    IsWgs84 = Error.empty() && !way.Way;
    return way.Way;
}

std::string SystemName(const std::string &Definition, bool &Projected)
{
    std::string error;
    const TPj crs(CreateCrs(Context(), Definition, error));
    Projected = false;
    if (!crs || !proj_is_crs(crs.get()))
        return {};
    Projected = proj_get_type(crs.get()) == PJ_TYPE_PROJECTED_CRS;
    const char *name = proj_get_name(crs.get());
    return name != nullptr ? std::string(name) : std::string();
}

std::string EsriWkt(const std::string &Definition)
{
    std::string error;
    const TPj crs(CreateCrs(Context(), Definition, error));
    // The WKT text belongs to crs, so it is copied into the string before crs is destroyed.
    const char *wkt = crs ? proj_as_wkt(Context(), crs.get(), PJ_WKT1_ESRI, nullptr) : nullptr;
    return wkt != nullptr ? std::string(wkt) : std::string();
}

} // namespace ProjThread
