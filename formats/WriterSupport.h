#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class TMapVectorRecord;
class TVectorSink;

// What the KML, GeoJSON and GPX writers share: text in their escapes, numbers in their
// forms, and the tracks of a layer as they are written.

// Text as UTF-8 XML character data: markup characters escaped, and the characters XML 1.0
// cannot hold at all (even escaped) left out.
QByteArray EscapeXmlText(const QString &Text);
// A JSON string, quotes included: quote, backslash and control characters escaped.
void AppendJsonString(QByteArray &Out, const QString &Text);
// Degrees with at most 7 decimals (about 1 cm), finer than the 32-bit values the records
// keep, without trailing zeros.
void AppendDegrees(QByteArray &Out, double Degrees);
// The shortest decimal that reads back as the same 32-bit value, never with an exponent.
void AppendFloat(QByteArray &Out, float Value);
// "YYYY-MM-DDThh:mm:ssZ" of a record's time; empty for none or for one outside the years
// 1 to 9999.
QByteArray UtcTimeText(double Time);

// The layer's tracks as the writers write them: points without a finite position left
// out, a break they carried moved to the next point kept; no empty track.
std::vector<std::vector<const TMapVectorRecord *>> WrittenTracks(const TVectorSink &Layer);
