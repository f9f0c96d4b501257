// Any bytes: the reader fills the layer or fails with its error, never anything worse; and
// the document cut into tiny chunks reads exactly as it reads in one piece.
#include "ChunkedScan.h"
#include "KxError.h"
#include "KxFormatGpx.h"
#include "MemorySink.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool SameRecord(const TMapPointRecord &A, const TMapPointRecord &B)
{
    // Compared bit for bit: a NaN elevation is still the same elevation.
    return std::memcmp(&A.LonLat, &B.LonLat, sizeof A.LonLat) == 0 && std::memcmp(&A.Ele, &B.Ele, sizeof A.Ele) == 0
        && std::memcmp(&A.Time, &B.Time, sizeof A.Time) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    MemorySink whole;
    MemorySink chunked;
    ParseGPX(bytes, whole, TChunking{size + 1, false});
    ParseGPX(bytes, chunked, TChunking{3, false});
    if (whole.markers.size() != chunked.markers.size() || whole.vectors.size() != chunked.vectors.size())
        __builtin_trap();
    for (std::size_t i = 0; i < whole.markers.size(); ++i)
        if (!SameRecord(*whole.markers[i], *chunked.markers[i]) || whole.markers[i]->Name != chunked.markers[i]->Name)
            __builtin_trap();
    for (std::size_t i = 0; i < whole.vectors.size(); ++i)
        if (!SameRecord(*whole.vectors[i], *chunked.vectors[i]) || whole.vectors[i]->EndOfTrack != chunked.vectors[i]->EndOfTrack)
            __builtin_trap();
    return 0;
}
