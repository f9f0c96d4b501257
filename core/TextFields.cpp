/*
 * Finds delimited fields by counting delimiter characters, one field per delimiter, without
 * building a list.
 */
#include "TextFields.h"

namespace {
bool IsDelimiter(QChar c, QStringView delimiters) { return delimiters.contains(c); }
} // namespace

QString ExtractField(int N, QStringView Text, QStringView Delimiters)
{
    const qsizetype len = Text.size();
    qsizetype i = 0;
    int field = 1;
    for (;;) {
        // Each delimiter passed starts a new field. In "a,,b" with N = 2, both commas raise field
        // to 3 before 'b', so the check below returns empty.
        while (i < len && IsDelimiter(Text[i], Delimiters)) {
            ++field;
            ++i;
        }
        if (field == N) {
            const qsizetype start = i;
            while (i < len && !IsDelimiter(Text[i], Delimiters))
                ++i;
            return Text.mid(start, i - start).toString();
        }
        // When i reaches len, the text ended before field N began.
        if (field > N || i == len)
            return {};
        while (i < len && !IsDelimiter(Text[i], Delimiters))
            ++i;
    }
}

int FieldCount(QStringView Text, QStringView Delimiters)
{
    if (Text.isEmpty())
        return 0;
    int count = 1;
    for (QChar c : Text)
        if (IsDelimiter(c, Delimiters))
            ++count;
    return count;
}
