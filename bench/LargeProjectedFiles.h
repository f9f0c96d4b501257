#pragma once

#include <QString>

// The same points twice as shapefiles, for measuring what reprojection costs:
// large-degrees.shp in WGS 84 degrees (no .prj) and large-krovak.shp with its .prj in
// S-JTSK / Krovak East North (EPSG:5514), polylines of 1000 points over Czechia and
// Slovakia. Count points in all; false when a file cannot be written.
bool WriteLargeProjectedShapefiles(const QString &Folder, int Count);
