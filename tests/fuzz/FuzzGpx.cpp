// Any bytes: the reader fills the layer or fails with its error, never anything worse; the
// document cut into tiny chunks reads exactly as it reads in one piece; every number read
// is finite, and the layer can be written back.
#include "ChunkedScan.h"
#include "KxError.h"
#include "KxFormatGpx.h"
#include "MemorySink.h"
#include "UserMessages.h"

#include <cmath>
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

bool Finite(const TMapPointRecord &A)
{
    return std::isfinite(A.LonLat.X) && std::isfinite(A.LonLat.Y) && std::isfinite(A.Ele) && std::isfinite(A.Time);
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
    for (const auto &marker : whole.markers)
        if (!Finite(*marker))
            __builtin_trap();
    for (const auto &vector : whole.vectors)
        if (!Finite(*vector))
            __builtin_trap();
    FormatGPX(whole);
    return 0;
}
