#pragma once

#include <QString>

#include <cstddef>
#include <memory>
#include <string>

class TGridApproximation;

struct PJconsts;

// A way between a coordinate system and WGS 84 longitude/latitude. Positions pass in whole
// arrays, never one call per point. An object serves the thread that made it only (its
// PROJ objects belong to that thread's context); make one per file read.
class TCrsTransform {
public:
    // Definition: OGC or ESRI WKT (a .prj file's text), "EPSG:5514",
    // "urn:ogc:def:crs:EPSG::5514", a PROJ string. Throws EKxError with PROJ's reason when
    // PROJ cannot read it or finds no way to WGS 84.
    explicit TCrsTransform(const std::string &Definition);

    // Longitude and latitude in degrees on WGS 84 already: the arrays need nothing.
    bool IsWgs84() const { return FToWgs84 == nullptr; }

    // In place, X/Y in the system's units (easting, northing whatever the system's own
    // axis order) to longitude/latitude. A point that cannot be placed becomes NaN.
    // Returns how many points were placed.
    std::size_t ToWgs84(double *X, double *Y, std::size_t Count) const;
    // The other way: longitude/latitude to the system's easting/northing.
    std::size_t FromWgs84(double *X, double *Y, std::size_t Count) const;

    // From now on, points within the area (in the system's units) are interpolated in a
    // grid of exactly transformed samples instead of each going through PROJ: within
    // millimetres, and some thirty times faster for systems such as Krovak. Worth it from
    // some ten thousand points on. False, and every point stays exact, where the grid cannot
    // be trusted.
    bool ApproximateOver(double MinX, double MinY, double MaxX, double MaxY);

    // PROJ's reason for the last array of which no point could be placed.
    const QString &FailureReason() const { return FFailure; }

private:
    std::size_t Run(int Direction, double *X, double *Y, std::size_t Count) const;

    std::shared_ptr<PJconsts> FWay; // null for WGS 84 itself
    PJconsts *FToWgs84 = nullptr; // FWay's
    std::shared_ptr<const TGridApproximation> FGrid;
    mutable QString FFailure;
};

// The name PROJ gives a system known by its EPSG code ("S-JTSK / Krovak East North"), empty
// for a code it does not know; Projected tells whether it is a projected system.
QString EpsgSystemName(int Code, bool *Projected = nullptr);

// The system of an EPSG code as a .prj file holds it (ESRI's WKT); empty for an unknown code.
std::string EsriWkt(int Code);
