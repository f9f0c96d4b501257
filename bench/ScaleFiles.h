#pragma once

#include "BenchSmoke.h"

#include <QString>

// Inputs at the scale of the next users: a season of rides as many small GPX files, and a
// country's extract as one OSM PBF file. Both are synthetic and deterministic; the same
// arguments always give the same bytes.

// Files season-000.gpx ... in Folder, each one track of Points points with elevations and
// times, spread over one region as a season's rides are. False when a file cannot be written.
bool WriteSeasonGpx(const QString &Folder, int Files, int Points);

// An OSM PBF file of Nodes nodes (dense, zlib blobs of 8,000) and Ways ways of Nodes / Ways
// nodes each, over a small country. Ways come in a shuffled order, as in real extracts, so
// their nodes lie anywhere in the file. False when the file cannot be written.
bool WriteCountryPbf(const QString &Path, long long Nodes, long long Ways);

// How many files a season has: 500, or a few for a smoke run.
inline int SeasonFiles() { return SmokeRun() ? 20 : 500; }

// Both into OutputFolder, as season/ and country.osm.pbf, at full size (tiny for a smoke
// run); says on the standard output what was written.
bool WriteScaleFiles(const QString &OutputFolder);
