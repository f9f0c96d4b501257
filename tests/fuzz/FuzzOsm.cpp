// Any bytes: the reader fills the layer or fails with its error, never anything worse; and
// the document cut into tiny chunks reads exactly as it reads in one piece.
#include "ChunkedScan.h"
#include "KxError.h"
#include "KxFormatOSM.h"
#include "MemorySink.h"
#include "UserMessages.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool Parse(const QByteArray &Bytes, MemorySink &Layer, std::size_t ChunkSize)
{
    try {
        ParseOSM(Bytes, Layer, TChunking{ChunkSize, false});
        return true;
    } catch (const EKxError &) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Declarations of unknown encodings are told to the user; here they would flood the log.
    SetUserMessageHandler([](TUserMessageKind, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    MemorySink whole;
    MemorySink chunked;
    if (Parse(bytes, whole, size + 1) != Parse(bytes, chunked, 3) || whole.vectors.size() != chunked.vectors.size())
        __builtin_trap();
    for (std::size_t i = 0; i < whole.vectors.size(); ++i)
        if (std::memcmp(&whole.vectors[i]->LonLat, &chunked.vectors[i]->LonLat, sizeof(TPointF)) != 0
            || whole.vectors[i]->EndOfTrack != chunked.vectors[i]->EndOfTrack)
            __builtin_trap();
    return 0;
}
