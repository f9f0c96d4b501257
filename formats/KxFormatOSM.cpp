#include "KxFormatOSM.h"

#include <QCoreApplication>

#include "ChunkedScan.h"
#include "DeclaredEncoding.h"
#include "FloatRange.h"
#include "GeoTypes.h"
#include "KxError.h"
#include "NodeTable.h"
#include "VectorSink.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Real OSM XML spends more than this many bytes per node; a first guess at the table size
// that spares most regrowth without reserving much more than the file needs.
constexpr qsizetype BytesPerNodeGuess = 128;
// A way's node reference ("<nd ref=.../>") takes about 20 bytes, and the nodes it refers to
// take far more; room for this many track points is seldom outgrown.
constexpr qsizetype BytesPerTrackPointGuess = 64;

// A coordinate beyond the float range would become infinite on the map; it reads as 0,
// like a coordinate that is not a number.
float Coordinate(std::string_view Text)
{
    return NarrowToFloatOr(TKxFormatOSM::TextToFloat(Text, 0), 0.0f);
}

// A node counts only with all three; they are fetched in one pass over its attributes.
constexpr std::string_view NodeAttrs[] = {"id", "lon", "lat"};
constexpr std::uint32_t AllNodeAttrs = 7;
constexpr std::string_view RefAttr = "ref";


// What the reader keeps of a tag, in document order.
enum class TOsmEventKind : std::uint8_t { Node, Way, Ref };

struct TOsmEvent {
    std::int64_t Id = 0; // node id, or the referenced node's id
    TPointF Pos;         // nodes only
    TOsmEventKind Kind = TOsmEventKind::Way;
};

using TOsmEvents = std::vector<TOsmEvent>;

// The events of the tags that start in [Begin, End) of the document.
void ScanOsmChunk(const QByteArray &Data, std::size_t Begin, std::size_t End, TOsmEvents &Batch)
{
    TKxFormatOSM xml;
    xml.SetStream(Data);
    xml.SeekTo(Begin);
    std::string_view tag;
    while (xml.Position() < End && xml.GetTag(tag)) {
        if (tag == "NODE") {
            std::string_view values[3];
            if (xml.GetAttrs(NodeAttrs, values, 3) == AllNodeAttrs)
                Batch.push_back({TKxFormatOSM::TextToInt64(values[0], 0), {Coordinate(values[1]), Coordinate(values[2])},
                                 TOsmEventKind::Node});
        } else if (tag == "WAY") {
            Batch.push_back({0, {}, TOsmEventKind::Way});
        } else if (tag == "ND") {
            std::string_view ref;
            if (xml.GetAttrs(&RefAttr, &ref, 1) != 0)
                Batch.push_back({TKxFormatOSM::TextToInt64(ref, 0), {}, TOsmEventKind::Ref});
        }
    }
}

// Fills the layer from the events in document order, so a duplicate node stops the load
// exactly where a single pass over the tags would.
class TOsmLayerBuilder {
public:
    static constexpr std::size_t PrefetchDistance = 8;

    TOsmLayerBuilder(TVectorSink &Layer, std::size_t ExpectedNodes) : FLayer(Layer), FNodes(ExpectedNodes) {}

    void Apply(const TOsmEvents &Batch)
    {
        for (std::size_t i = 0; i < Batch.size(); ++i) {
            // Buckets lie anywhere in the table: asking early for the one of a node or
            // reference a few events on keeps several lookups in flight.
            if (i + PrefetchDistance < Batch.size() && Batch[i + PrefetchDistance].Kind != TOsmEventKind::Way)
                FNodes.Prefetch(Batch[i + PrefetchDistance].Id);
            const TOsmEvent &event = Batch[i];
            if (event.Kind == TOsmEventKind::Node) {
                if (!FNodes.Insert(event.Id, event.Pos))
                    throw EKxError(QCoreApplication::translate("FileReaders", "Duplicates not allowed"));
            } else if (event.Kind == TOsmEventKind::Way) {
                FLayer.VectorsEndPreviousTrack();
            } else if (const TPointF *pos = FNodes.Find(event.Id)) {
                FLayer.NewVector(pos->X, pos->Y, false);
            }
        }
    }

private:
    TVectorSink &FLayer;
    TNodeTable FNodes;
};

} // namespace

void ParseOSM(const QByteArray &Data, TVectorSink &Layer)
{
    ParseOSM(Data, Layer, ChunkingFor(static_cast<std::size_t>(Data.size())));
}

void ParseOSM(const QByteArray &Data, TVectorSink &Layer, const TChunking &Chunking)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    Layer.SetElevationProfile(false);
    Layer.SetOSMStyle(true);
    Layer.ReserveVectors(static_cast<std::size_t>(Data.size() / BytesPerTrackPointGuess));
    // No text of the document is kept, yet the user learns of an encoding that cannot be
    // decoded as with every XML file.
    if (const std::string encoding = DocumentEncoding(Data); !TDeclaredEncoding().Declare(encoding))
        Layer.NoteWarning(UnknownEncodingWarning(encoding));

    TOsmLayerBuilder builder(Layer, static_cast<std::size_t>(Data.size() / BytesPerNodeGuess));
    ScanChunksAndApply<TOsmEvents>(
        Data.constData(), static_cast<std::size_t>(Data.size()), Chunking,
        [&Data](std::size_t Begin, std::size_t End, TOsmEvents &Batch) { ScanOsmChunk(Data, Begin, End, Batch); },
        [&builder, &Layer](const TOsmEvents &Batch) {
            Layer.CheckStop();
            builder.Apply(Batch);
        });
    NoteXmlDocument(Data, Layer, "osm", QCoreApplication::translate("FileReaders", "an OpenStreetMap document"),
                    QCoreApplication::translate("FileReaders", "it has no ways, the only part of OpenStreetMap data shown"));
}
