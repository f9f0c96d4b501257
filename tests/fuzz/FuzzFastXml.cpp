// Any bytes: the scanner walks tags, attributes and texts to the end without reading past it.
#include "KxFormatFastXML.h"

#include <cstddef>
#include <cstdint>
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
    return 0;
}
