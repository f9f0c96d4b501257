// Any bytes: the scanner walks tags, attributes and texts to the end without reading past
// it, and sees exactly what the byte-at-a-time reference scanner sees.
#include "KxFormatFastXML.h"
#include "ScannerComparison.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TKxFormatFastXML scanner;
    scanner.SetStream(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    std::string_view tag;
    for (int tags = 0; tags < 100000 && scanner.GetTag(tag); ++tags) {
        (void)scanner.GetAttr("LAT");
        (void)scanner.GetAttrAsFloat("lon", 0);
        if (tags % 3 == 0)
            (void)scanner.GetValue();
    }
    // The first eight bytes also choose after which tags the text is read.
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, data, std::min<std::size_t>(size, sizeof pattern));
    const std::string difference =
        CompareScanners(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), pattern);
    if (!difference.empty()) {
        std::fprintf(stderr, "scanners differ: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
