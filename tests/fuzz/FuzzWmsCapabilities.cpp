// Any bytes from a WMS server: the scan gives a layer or its error, never anything worse.
#include "WmsCapabilities.h"

#include "UserMessages.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SetUserMessageHandler([](TUserMessageKind, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)ReadWmsCapabilities(bytes);
    return 0;
}
