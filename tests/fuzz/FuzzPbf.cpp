// Any bytes: the reader fills the layer or fails with its error, never anything worse.
#include "KxFormatPBF.h"
#include "KxError.h"
#include "MemorySink.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    MemorySink layer;
    try {
        ParsePBF(bytes, layer);
    } catch (const EKxError &) {
    }
    return 0;
}
