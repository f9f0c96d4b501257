// Any bytes as FIT: the reader fills the layer or fails with its error, never anything
// worse, and what it read is on the globe.
#include "FuzzReaderChecks.h"
#include "KxError.h"
#include "KxFormatFIT.h"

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
        ParseFIT(bytes, layer);
    } catch (const EKxError &) {
        return 0;
    }
    CheckRecords(layer);
    return 0;
}
