#pragma once

#include "VectorSink.h"

#include <QByteArray>

// Reads OpenStreetMap PBF data into a vector layer the way the OSM XML reader does: every
// way becomes one track through its nodes' positions; nodes as such, tags and relations are
// not kept. The lists are cleared first; records added before a failure stay.
// Failures are EKxError: a damaged or truncated file, an unsupported compression or
// required feature, or a node id met twice ("Duplicates not allowed").
void ParsePBF(const QByteArray &Data, TVectorSink &Layer);
