#include "KxFormatGpx.h"

#include "AtomicSave.h"
#include "VectorSink.h"
#include "WriterSupport.h"
#include "WrittenPosition.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

constexpr qint64 MsPerDay = 86400000;
// 0001-01-01 and the day after 9999-12-31: the four-digit years of the file format.
constexpr double FirstDay = -693593.0;
constexpr double DayAfterLast = 2958466.0;

const QDate &DateTimeEpoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// Smaller magnitudes would need more than 15 significant digits' worth of decimals.
constexpr double SmallestWithAllDigits = 0.00001;
constexpr int MostDecimals = 20;

// Up to 15 significant digits, "." as decimal separator, no trailing zeros and never an
// exponent: coordinates and elevations are XML Schema decimals, which have none, so 1E-6
// would not validate. Below 0.00001 the value is rounded to 20 decimals.
QByteArray PlainDecimal(double Value)
{
    if (Value == 0 || !std::isfinite(Value))
        return QByteArrayLiteral("0");
    if (std::fabs(Value) < SmallestWithAllDigits) {
        QByteArray fixed = QByteArray::number(Value, 'f', MostDecimals);
        while (fixed.endsWith('0'))
            fixed.chop(1);
        if (fixed.endsWith('.'))
            fixed.chop(1);
        return fixed == "-0" ? QByteArrayLiteral("0") : fixed;
    }
    // "-d.dddddddddddddde±x": the digits without their point, and where the point goes.
    // Qt rounds a tie up, as the general format of the rest of the program does.
    const QByteArray scientific = QByteArray::number(Value, 'e', 14);
    const std::string_view text(scientific.constData(), static_cast<std::size_t>(scientific.size()));
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    QByteArray digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.')
            digits.append(c);
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    QByteArray out;
    if (negative)
        out.append('-');
    if (exponent < 0) {
        out.append("0.").append(QByteArray(-exponent - 1, '0')).append(digits);
        return out;
    }
    const qsizetype integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return out.append(digits).append(QByteArray(integerDigits - digits.size(), '0'));
    return out.append(digits.left(integerDigits)).append('.').append(digits.mid(integerDigits));
}

// ` lat="..." lon="..."` then the optional children in the schema's order and the closing tag.
void AppendPoint(QByteArray &Out, const char *Element, const TMapPointRecord &Point, const QString &Name)
{
    Out.append('<').append(Element);
    Out.append(" lat=\"").append(PlainDecimal(WrittenLatitude(Point.LonLat.Y)));
    Out.append("\" lon=\"").append(PlainDecimal(WrittenLongitude(Point.LonLat.X))).append("\">");
    if (HasWrittenElevation(Point))
        Out.append("<ele>").append(PlainDecimal(Point.Ele)).append("</ele>");
    const QString time = Point.Time != 0 ? TKxFormatGpx::DateTimeToIsoText(Point.Time) : QString();
    if (!time.isEmpty())
        Out.append("<time>").append(time.toLatin1()).append("Z</time>");
    if (const QByteArray name = EscapeXmlText(Name); !name.isEmpty())
        Out.append("<name>").append(name).append("</name>");
    Out.append("</").append(Element).append(">\r\n");
}

} // namespace

QString TKxFormatGpx::DateTimeToIsoText(double Value)
{
    if (!(Value > FirstDay - 1 && Value < DayAfterLast))
        return QString();
    const double whole = std::trunc(Value);
    qint64 days = static_cast<qint64>(whole);
    qint64 ms = std::llround(std::fabs(Value - whole) * MsPerDay);
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        days += Value < 0 ? -1 : 1;
    }
    if (days < FirstDay || days >= DayAfterLast)
        return QString();
    const QDate date = DateTimeEpoch().addDays(days);
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QByteArray FormatGPX(const TVectorSink &Layer)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(128 + 100 * (Layer.Markers().size() + Layer.Vectors().size())));
    out.append("<?xml version=\"1.0\" encoding=\"utf-8\"?><gpx creator=\"mTorvix\" version=\"1.1\""
               " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\""
               " xmlns=\"http://www.topografix.com/GPX/1/1\""
               " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n");
    // A point without a finite position has no place to be written; it is left out, and
    // the track break it carried moves to the next point that is written.
    for (const auto &marker : Layer.Markers()) {
        if (!HasPosition(*marker))
            continue;
        out.append(' ');
        AppendPoint(out, "wpt", *marker, marker->Name);
    }
    out.append("  <trk>\r\n    <trkseg>\r\n");
    bool segmentHasPoints = false;
    bool breakPending = false;
    for (const auto &vector : Layer.Vectors()) {
        breakPending = breakPending || (vector->EndOfTrack && !HasPosition(*vector));
        if (!HasPosition(*vector))
            continue;
        if (breakPending && segmentHasPoints) {
            out.append("    </trkseg>\r\n  </trk>\r\n  <trk>\r\n    <trkseg>\r\n");
            segmentHasPoints = false;
        }
        out.append("     ");
        AppendPoint(out, "trkpt", *vector, QString());
        segmentHasPoints = true;
        breakPending = vector->EndOfTrack;
    }
    out.append("    </trkseg>\r\n  </trk>\r\n</gpx>\r\n");
    return out;
}

void SaveGPX(const TVectorSink &Layer, const QString &FileName)
{
    SaveFileAtomically(FileName, FormatGPX(Layer));
}
