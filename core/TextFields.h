#pragma once

#include <QString>
#include <QStringView>

// Fields of a delimited list such as "a,b,c" or "mbtiles:map:12/5/7". Every delimiter
// character counts, so consecutive delimiters enclose empty fields.

// The N-th field (1-based), or the empty string. A field number that falls inside a run
// of several delimiters is never matched.
QString ExtractField(int N, QStringView Text, QStringView Delimiters);

// 0 for the empty string, otherwise 1 + the number of delimiter characters.
int FieldCount(QStringView Text, QStringView Delimiters);
