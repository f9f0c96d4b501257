// The pieces of GPX reading, one thread each: the tag scan the reading thread does, the
// whole parse of a document too small for a second thread, and the date parsing the
// layer's thread does. torvix-load measures the whole road; these show where it goes.
#include "BenchSmoke.h"
#include "KxFormatGpx.h"
#include "MapVectorLayer.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Track points as GPS loggers write them, with varying digits; just under the size from
// which the reader starts a second thread.
QByteArray TrackDocument()
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n"
                     "<trk><name>bench</name><trkseg>\n";
    char line[160];
    const qsizetype size = BenchSize(4 << 20, 256 << 10);
    for (int i = 0; doc.size() < size - 200; ++i) {
        const int n = std::snprintf(line, sizeof line,
                                    "<trkpt lat=\"47.%07d\" lon=\"7.%07d\"><ele>%d.%02d</ele>"
                                    "<time>2012-11-07T%02d:%02d:%02dZ</time></trkpt>\n",
                                    static_cast<int>(i * 7919LL % 10000000), static_cast<int>(i * 104729LL % 10000000),
                                    100 + i % 900, i % 100,
                                    i / 3600 % 24, i / 60 % 60, i % 60);
        doc.append(line, n);
    }
    doc.append("</trkseg></trk></gpx>\n");
    return doc;
}

const QByteArray &Document()
{
    static const QByteArray doc = TrackDocument();
    return doc;
}

void BM_ScanGpxTags(benchmark::State &state)
{
    static constexpr std::string_view position[] = {"lon", "lat"};
    for (auto _ : state) {
        TKxFormatFastXML xml;
        xml.SetStream(Document());
        std::string_view tag;
        std::string_view values[2];
        while (xml.GetTag(tag)) {
            if (tag == "TRKPT")
                benchmark::DoNotOptimize(xml.GetAttrs(position, values, 2));
            else if (tag == "ELE" || tag == "TIME")
                benchmark::DoNotOptimize(xml.GetValue());
        }
    }
    state.SetBytesProcessed(state.iterations() * Document().size());
}
BENCHMARK(BM_ScanGpxTags)->Unit(benchmark::kMillisecond);

void BM_ParseGpxOneThread(benchmark::State &state)
{
    for (auto _ : state) {
        TMapVectorLayer layer(nullptr, QStringLiteral("bench"));
        ParseGPX(Document(), layer);
        benchmark::DoNotOptimize(layer.MapVectors.data());
    }
    state.SetBytesProcessed(state.iterations() * Document().size());
}
BENCHMARK(BM_ParseGpxOneThread)->Unit(benchmark::kMillisecond);

void BM_IsoTextToDateTime(benchmark::State &state)
{
    std::vector<std::string> texts;
    char text[32];
    for (int i = 0; i < 4096; ++i) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", 1990 + i % 40, 1 + i % 12, 1 + i % 28,
                      i % 24, i % 60, i % 59);
        texts.emplace_back(text);
    }
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(TKxFormatGpx::IsoTextToDateTime(texts[i++ & 4095]));
}
BENCHMARK(BM_IsoTextToDateTime);

} // namespace
