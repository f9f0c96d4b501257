// Any bytes as KML, or as a KMZ archive when they start as a zip file does: the reader
// fills the layer or fails with its error, never anything worse; what it read is on the
// globe and reads back alike once written as KML.
#include "FuzzReaderChecks.h"
#include "KxError.h"
#include "KxFormatKML.h"
#include "KxFormatKMZ.h"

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
        if (bytes.startsWith("PK"))
            ParseKMZ(bytes, layer);
        else
            ParseKML(bytes, layer);
    } catch (const EKxError &) {
        return 0;
    }
    CheckRecords(layer);
    CheckRoundTrip(layer, FormatKML, [](const QByteArray &Data, TVectorSink &Back) { ParseKML(Data, Back); });
    return 0;
}
