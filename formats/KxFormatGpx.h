#pragma once

#include "KxFormatFastXML.h"

#include <QByteArray>
#include <QString>

class TVectorSink;
struct TChunking;

// The scanner under the name of its GPX use.
class TKxFormatGpx : public TKxFormatFastXML {
public:
    // An ISO 8601 date and time ("2013-05-12T10:20:30Z", "20130512 102030") as days since
    // 1899-12-30 in UTC: a time with an offset ("+02:00") is moved to UTC, one without a
    // zone is taken as UTC, fractions of a second are dropped. 0 for text without a valid
    // date; a valid date with a bad time gives the date alone.
    static double IsoTextToDateTime(std::string_view Text);
    // "YYYY-MM-DDThh:mm:ss" of a date-time value, without zone; empty outside the years
    // 1 to 9999.
    static QString DateTimeToIsoText(double Value);
};

// Fills Layer with the waypoints (markers), route and track points of a GPX 1.0 or 1.1
// document; malformed input is read as far as it makes sense and never raises.
void ParseGPX(const QByteArray &Data, TVectorSink &Layer);
// The same with the document cut as given (large documents are read on two threads).
void ParseGPX(const QByteArray &Data, TVectorSink &Layer, const TChunking &Chunking);

// The GPX document of Layer's markers and tracks, as SaveGPX writes it.
QByteArray FormatGPX(const TVectorSink &Layer);

// Writes Layer as GPX 1.1 that validates against the GPX 1.1 schema (times in UTC, points
// without a finite position left out), replacing FileName only once the whole file is
// written.
// Raises EKxError when the file cannot be written.
void SaveGPX(const TVectorSink &Layer, const QString &FileName);
