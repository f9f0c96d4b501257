#pragma once

#include <QByteArray>

#include <cstdint>

class TVectorSink;

// Fills Layer from a KMZ archive: its "doc.kml", else the first .kml entry at its root,
// else the first .kml entry anywhere, read as KML (ParseKML). No other entry is read, so
// network links to the others are never followed. Raises EKxError for a damaged archive,
// one without a .kml entry, and one whose KML unpacks to more than KmzUnpackLimit allows
// (a zip bomb), which is refused before that much memory is taken.
void ParseKMZ(const QByteArray &Data, TVectorSink &Layer);

// The most bytes the KML entry of an archive may unpack to: a hundred times its packed
// size (KML text packs about ten to one), at least 64 MiB, at most 1 GiB.
std::uint64_t KmzUnpackLimit(std::uint64_t PackedSize);
