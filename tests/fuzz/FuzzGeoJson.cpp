// Any bytes as GeoJSON: the reader fills the layer or fails with its error, never anything
// worse; what it read is on the globe and reads back alike once written as GeoJSON.
#include "FuzzReaderChecks.h"
#include "KxError.h"
#include "KxFormatGeoJSON.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SilenceUserMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    MemorySink layer;
    try {
        ParseGeoJSON(bytes, layer);
    } catch (const EKxError &) {
        return 0;
    }
    CheckRecords(layer);
    CheckRoundTrip(layer, FormatGeoJSON, [](const QByteArray &Data, TVectorSink &Back) { ParseGeoJSON(Data, Back); });
    return 0;
}
