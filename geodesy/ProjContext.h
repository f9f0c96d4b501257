#pragma once

#include <memory>
#include <string>

struct pj_ctx;
struct PJconsts;

// PROJ's objects belong to the context that made them, and a context serves one thread at a
// time; files load on several threads at once. So each thread has a context of its own,
// made on first use and ended with the thread, and keeps there the transformations it
// made, by the definition they came from: a second file in the same system costs no
// second look-up in proj.db.
namespace ProjThread {

// The calling thread's context; network access (grid downloads) is off.
pj_ctx *Context();

// A transformation from Definition to WGS 84 longitude/latitude (in that order), made once
// per thread; null when PROJ cannot read the definition or finds no way to WGS 84, Error
// then saying why. Shared with the thread's cache, which may let go of it meanwhile: use
// it on this thread only.
std::shared_ptr<PJconsts> ToWgs84(const std::string &Definition, std::string &Error, bool &IsWgs84);

// The name PROJ gives the system of Definition ("S-JTSK / Krovak East North"), and whether
// it is a projected system; empty when unknown.
std::string SystemName(const std::string &Definition, bool &Projected);

// Definition as ESRI's WKT, as .prj files hold it; empty when unknown.
std::string EsriWkt(const std::string &Definition);

} // namespace ProjThread
