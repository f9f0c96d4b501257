#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// What a tile server said about how long a tile may be used and how to ask whether it
// changed. Kept beside each cached tile the server described.
struct TTileValidators {
    // Seconds since 1970 UTC after which the tile must be asked for again; none when the
    // server gave no lifetime, and the layer's refresh period then decides.
    std::optional<std::int64_t> ExpiresUnix;
    QByteArray ETag;         // sent back as If-None-Match
    QByteArray LastModified; // sent back as If-Modified-Since

    bool Empty() const { return !ExpiresUnix && ETag.isEmpty() && LastModified.isEmpty(); }
    friend bool operator==(const TTileValidators &, const TTileValidators &) = default;
};
