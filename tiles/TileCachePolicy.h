#pragma once

#include "MbTilesStore.h"
#include "TileValidators.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <functional>

// How long a tile from a server may be shown without asking the server again, and how to
// ask. A server's Cache-Control max-age (less the Age of the answer) or its Expires (as a
// span from its Date) gives the tile's expiry. "no-cache" and "no-store" make it stale at
// once: the tile is still kept and shown, since the cache is what lets the map work
// offline, but every later look asks the server first whether it changed. An Expires that
// cannot be read counts as already past. A tile with no expiry is fresh for the layer's
// refresh period (CacheRefreshAfterDays) from when it was written.
namespace TileCachePolicy {

using THeaderLookup = std::function<QByteArray(QByteArrayView Name)>;

TTileValidators FromResponse(const THeaderLookup &Header, std::int64_t NowUnix);

// The validators after a 304: what the answer says wins; validators it leaves out stay,
// and without a new lifetime the old one is granted again from now.
TTileValidators Renewed(const TMbTilesStore::THit &Cached, const TTileValidators &Answer, std::int64_t NowUnix);

bool IsFresh(const TMbTilesStore::THit &Cached, int RefreshAfterDays, std::int64_t NowUnix);

// If-None-Match / If-Modified-Since lines for the cached tile; none when it has no validators.
QList<QByteArray> ConditionalHeaders(const TTileValidators &Validators);

} // namespace TileCachePolicy
