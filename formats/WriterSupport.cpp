/*
 * Helpers the text writers share: XML and JSON escaping of strings, fixed-point forms of degrees
 * and floats, ISO times, and the grouping of a layer's vectors into tracks. Each text helper works
 * on UTF-8 bytes.
 */
#include "WriterSupport.h"

#include "KxFormatGpx.h"
#include "VectorSink.h"
#include "WrittenPosition.h"

#include <charconv>
#include <cmath>

namespace {

// Whether an XML 1.0 document may hold this UTF-16 unit alone; the others may not be in
// it at all, even escaped. Surrogates count only in pairs.
bool IsXmlChar(char16_t Code)
{
    // Below 0x20 only tab, LF and CR pass; above it, unpaired surrogates and U+FFFE/U+FFFF are
    // dropped.
    if (Code < 0x20)
        return Code == '\t' || Code == '\n' || Code == '\r';
    return !QChar::isSurrogate(Code) && Code != 0xFFFE && Code != 0xFFFF;
}

void AppendChars(QByteArray &Out, const char *Begin, const char *End)
{
    Out.append(Begin, static_cast<qsizetype>(End - Begin));
}

} // namespace

QByteArray EscapeXmlText(const QString &Text)
{
    if (Text.isEmpty())
        return {};
    QString kept;
    kept.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        // A high surrogate directly followed by a low one is kept as a pair and both are stepped
        // over; a surrogate of either kind standing alone fails IsXmlChar and is dropped.
        if (c.isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate()) {
            kept.append(c).append(Text[++i]);
        } else if (IsXmlChar(c.unicode()))
            kept.append(c);
    }
    QByteArray out;
    const QByteArray utf8 = kept.toUtf8();
    out.reserve(utf8.size());
    // Escaping bytes of UTF-8 is sound because the five markup characters are ASCII and every byte
    // of a multi-byte sequence is 0x80 or above; quotes are escaped too, so the result also fits
    // attribute values.
    for (char c : utf8) {
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"': out.append("&quot;"); break;
        case '\'': out.append("&apos;"); break;
        default: out.append(c);
        }
    }
    return out;
}

void AppendJsonString(QByteArray &Out, const QString &Text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    Out.append('"');
    // toUtf8 writes a lone surrogate as U+FFFD, so the string is always valid UTF-8.
    for (const char c : Text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            Out.append('\\').append(c);
        } else if (byte < 0x20) {
            Out.append("\\u00").append(Hex[byte >> 4]).append(Hex[byte & 0xF]);
        } else {
            Out.append(c);
        }
    }
    Out.append('"');
}

void AppendDegrees(QByteArray &Out, double Degrees)
{
    char text[32];
    // Always seven decimals, so a dot is always there to stop the trimming: 12.5 gives
    // "12.5000000", trimmed to "12.5"; 3.0 trims to "3." and then "3".
    const auto result = std::to_chars(text, text + sizeof text, Degrees, std::chars_format::fixed, 7);
    char *end = result.ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    // -0.00000001 gives "-0.0000000", trimmed to "-0", written as "0".
    if (end - text == 2 && text[0] == '-' && text[1] == '0')
        AppendChars(Out, text + 1, end); // -0.00000001 rounds to "-0"
    else
        AppendChars(Out, text, end);
}

void AppendFloat(QByteArray &Out, float Value)
{
    char text[64];
    // Non-finite values are written as 0; fixed without a precision gives the shortest form that
    // reads back, with no exponent.
    const auto result = std::to_chars(text, text + sizeof text, std::isfinite(Value) ? Value : 0.0f, std::chars_format::fixed);
    AppendChars(Out, text, result.ptr);
}

QByteArray UtcTimeText(double Time)
{
    // A time of 0 means the record has none.
    if (Time == 0)
        return {};
    const QString text = TKxFormatGpx::DateTimeToIsoText(Time);
    return text.isEmpty() ? QByteArray() : text.toLatin1() + 'Z';
}

std::vector<std::vector<const TMapVectorRecord *>> WrittenTracks(const TVectorSink &Layer)
{
    // The list starts with one empty track so the first kept point has a place to go.
    std::vector<std::vector<const TMapVectorRecord *>> tracks(1);
    bool breakPending = false;
    for (const auto &vector : Layer.Vectors()) {
        const bool kept = HasPosition(*vector);
        // A break on a dropped point stays pending: points A, B (end of track, no position), C
        // give tracks [A] and [C].
        breakPending = breakPending || (vector->EndOfTrack && !kept);
        if (!kept)
            continue;
        // The emptiness check keeps a break before the first kept point from opening an empty
        // track.
        if (breakPending && !tracks.back().empty())
            tracks.emplace_back();
        tracks.back().push_back(vector.get());
        breakPending = vector->EndOfTrack;
    }
    // Only the last track can be empty (it is the only one when no point is kept), so one pop
    // leaves no empty track.
    if (tracks.back().empty())
        tracks.pop_back();
    return tracks;
}
