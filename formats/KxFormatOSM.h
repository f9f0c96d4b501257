#pragma once

#include "KxFormatFastXML.h"

#include <QByteArray>

class TVectorSink;
struct TChunking;

// The scanner under the name of its OpenStreetMap XML use.
class TKxFormatOSM : public TKxFormatFastXML {};

// Fills Layer with one track per way of an OpenStreetMap XML document, through the
// positions of the way's nodes; nodes, tags and relations are not kept. Only nodes that
// come before the way are found; references to others are skipped. Raises EKxError
// "Duplicates not allowed" when a node id occurs twice; the tracks read until then stay.
void ParseOSM(const QByteArray &Data, TVectorSink &Layer);
// The same with the document cut as given (large documents are read on two threads).
void ParseOSM(const QByteArray &Data, TVectorSink &Layer, const TChunking &Chunking);
