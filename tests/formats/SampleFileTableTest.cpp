// Every shared sample file of the formats read since KML, GeoJSON, TCX and FIT came in,
// against the table of what each must give (expected-wave3.tsv beside the samples).
#include "KxError.h"
#include "MemorySink.h"
#include "MessageCapture.h"
#include "TestData.h"
#include "VectorFileReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

struct TCounts {
    std::size_t Markers = 0;
    std::size_t Points = 0;
    std::size_t Tracks = 0;
    friend bool operator==(const TCounts &, const TCounts &) = default;
};

std::string Text(const TCounts &C)
{
    return std::to_string(C.Markers) + "/" + std::to_string(C.Points) + "/" + std::to_string(C.Tracks);
}

// Where this reader departs from the table, and why.
struct TDeparture {
    const char *Kind;
    TCounts Counts;
};
const std::map<QString, TDeparture> Departures = {
    // Two of its four gx:coord are empty: times without a position, not points at 0,0.
    {QStringLiteral("kml/gpsbabel_opentracks.kml"), {"ok", {0, 2, 1}}},
};

const QStringList Folders = {QStringLiteral("kml/"), QStringLiteral("kmz/"), QStringLiteral("geojson/"),
                             QStringLiteral("tcx/"), QStringLiteral("fit/")};

TEST(SampleFileTable, EverySampleReadsAsTheTableSays)
{
    REQUIRE_TESTDATA(table, QStringLiteral("expected-wave3.tsv"));
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRegularExpression lenient(QStringLiteral("ok (\\d+)/(\\d+)/(\\d+)"));
    int checked = 0;
    for (const QString &line : lines.mid(1)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        ASSERT_GE(cells.size(), 5) << qPrintable(line);
        const QString relative = cells[0].section(QLatin1Char('/'), 2);
        if (std::none_of(Folders.begin(), Folders.end(), [&](const QString &f) { return relative.startsWith(f); }))
            continue;
        const QString path = TestDataPath(relative);
        ASSERT_FALSE(path.isEmpty()) << "listed but missing: " << qPrintable(relative);
        QString kind = cells[1];
        TCounts expected{cells[2].toULongLong(), cells[3].toULongLong(), cells[4].toULongLong()};
        if (const auto departure = Departures.find(relative); departure != Departures.end()) {
            kind = QString::fromLatin1(departure->second.Kind);
            expected = departure->second.Counts;
        }

        MemorySink sink;
        MessageCapture messages;
        QString error;
        try {
            ReadVectorFile(path, sink);
        } catch (const EKxError &e) {
            error = e.Message();
        }
        const TCounts got{sink.markers.size(), sink.vectors.size(), static_cast<std::size_t>(sink.TrackCount())};
        SCOPED_TRACE(qPrintable(relative + QStringLiteral(": ") + (error.isEmpty() ? QStringLiteral("ok") : error)));
        ++checked;
        if (kind == QLatin1String("ok")) {
            EXPECT_TRUE(error.isEmpty());
            EXPECT_EQ(Text(got), Text(expected));
        } else if (kind == QLatin1String("error")) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(Text(got), Text(expected));
        } else {
            // Either outcome the table allows: an error keeping the counts listed, or a read
            // that keeps them (or the counts the note gives a lenient read) and says what
            // was wrong.
            ASSERT_EQ(kind, QLatin1String("any"));
            const QRegularExpressionMatch note = lenient.match(cells.value(5));
            const TCounts lenientCounts = note.hasMatch()
                ? TCounts{note.captured(1).toULongLong(), note.captured(2).toULongLong(), note.captured(3).toULongLong()}
                : expected;
            if (error.isEmpty()) {
                EXPECT_TRUE(got == expected || got == lenientCounts) << Text(got);
                if (got == expected && expected != lenientCounts)
                    EXPECT_FALSE(messages.Messages.isEmpty()) << "a partial read must say so";
            } else {
                EXPECT_EQ(Text(got), Text(expected));
            }
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
