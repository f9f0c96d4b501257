#pragma once

#include <QByteArray>

class TVectorSink;

// Fills Layer from a Garmin Training Center (TCX) document: every Track of an activity's
// laps or of a course becomes one track of its Trackpoints that have a Position (time and
// altitude where given), every CoursePoint with a Position a marker named by its Name.
// Malformed XML is read as far as it makes sense and never raises; a document cut short
// keeps what was read and the user is told.
void ParseTCX(const QByteArray &Data, TVectorSink &Layer);
