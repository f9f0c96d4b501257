/*
 * Turns a tile server's response headers into the validators and expiry stored beside a tile, and
 * later uses those to judge freshness and to build conditional request lines. FromResponse handles
 * a fresh download, Renewed merges a 304 answer with the cached hit, IsFresh decides on each
 * cached look, and ConditionalHeaders serves the revalidating request. Every time is in Unix
 * seconds and given by the caller, so none of these functions reads a clock.
 */
#include "TileCachePolicy.h"

#include <QDateTime>
#include <QLocale>

#include <optional>

namespace {

std::optional<std::int64_t> HttpDateUnix(const QByteArray &text)
{
    // The form every current server sends: "Sun, 06 Nov 1994 08:49:37 GMT".
    const QString trimmed = QString::fromLatin1(text).trimmed();
    // RFC 2822 is tried first; the fallback parses with the C locale so English day and month
    // names read on any system locale, then treats the time as UTC.
    QDateTime date = QDateTime::fromString(trimmed, Qt::RFC2822Date);
    if (!date.isValid() && trimmed.endsWith(QLatin1String(" GMT"))) {
        date = QLocale::c().toDateTime(trimmed.chopped(4), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
        date.setTimeSpec(Qt::UTC);
    }
    if (!date.isValid())
        return std::nullopt;
    return date.toSecsSinceEpoch();
}

std::optional<std::int64_t> Seconds(QByteArrayView text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Text that is not a number, or a negative number, gives nothing.
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// A value that would break the request line it is sent back in is not kept.
QByteArray Validator(const QByteArray &value)
{
    // A value over 1024 bytes is dropped too, as is any value containing CR or LF.
    return value.contains('\r') || value.contains('\n') || value.size() > 1024 ? QByteArray() : value;
}

} // namespace

namespace TileCachePolicy {

TTileValidators FromResponse(const THeaderLookup &Header, std::int64_t NowUnix)
{
    TTileValidators result;
    result.ETag = Validator(Header("ETag"));
    result.LastModified = Validator(Header("Last-Modified"));

    std::optional<std::int64_t> maxAge;
    bool staleAtOnce = false;
    // Directives are trimmed and lowercased, so "No-Cache" counts; no-cache or no-store wins over
    // max-age whatever their order, and a later max-age replaces an earlier one.
    for (const QByteArray &part : Header("Cache-Control").split(',')) {
        const QByteArray directive = part.trimmed().toLower();
        if (directive == "no-cache" || directive == "no-store")
            staleAtOnce = true;
        else if (directive.startsWith("max-age="))
            maxAge = Seconds(QByteArrayView(directive).sliced(8)).value_or(0);
    }
    if (staleAtOnce) {
        result.ExpiresUnix = NowUnix;
        return result;
    }
    if (maxAge) {
        // A cache on the way may have held the answer for a while already.
        result.ExpiresUnix = NowUnix + std::max<std::int64_t>(0, *maxAge - Seconds(Header("Age")).value_or(0));
        return result;
    }
    const QByteArray expires = Header("Expires");
    // Without any lifetime header no expiry is set, and IsFresh falls back to the refresh period.
    if (expires.isEmpty())
        return result;
    const std::optional<std::int64_t> expiresAt = HttpDateUnix(expires);
    if (!expiresAt) {
        result.ExpiresUnix = NowUnix;
        return result;
    }
    // Measured against the server's own clock, so a wrong clock here does not matter.
    const std::int64_t serverNow = HttpDateUnix(Header("Date")).value_or(NowUnix);
    result.ExpiresUnix = NowUnix + std::max<std::int64_t>(0, *expiresAt - serverNow);
    return result;
}

TTileValidators Renewed(const TMbTilesStore::THit &Cached, const TTileValidators &Answer, std::int64_t NowUnix)
{
    TTileValidators result = Answer;
    // Each validator the 304 answer leaves empty is taken from the cached hit.
    if (result.ETag.isEmpty())
        result.ETag = Cached.Validators.ETag;
    if (result.LastModified.isEmpty())
        result.LastModified = Cached.Validators.LastModified;
    // Example: a tile written at 1000 that expired at 4600 had a lifetime of 3600; a 304 at 9000
    // without a lifetime gives 12600.
    if (!result.ExpiresUnix && Cached.Validators.ExpiresUnix && Cached.ModifiedUnix)
        result.ExpiresUnix = NowUnix + std::max<std::int64_t>(0, *Cached.Validators.ExpiresUnix - *Cached.ModifiedUnix);
    return result;
}

bool IsFresh(const TMbTilesStore::THit &Cached, int RefreshAfterDays, std::int64_t NowUnix)
{
    // An expiry decides alone, and only a time strictly before it is fresh, so an expiry equal to
    // the write time ("no-cache") is stale at once.
    if (Cached.Validators.ExpiresUnix)
        return NowUnix < *Cached.Validators.ExpiresUnix;
    // A row without a time (written by another program) is kept as it is.
    return !Cached.ModifiedUnix || NowUnix - *Cached.ModifiedUnix <= std::int64_t{RefreshAfterDays} * 86400;
}

QList<QByteArray> ConditionalHeaders(const TTileValidators &Validators)
{
    QList<QByteArray> lines;
    if (!Validators.ETag.isEmpty())
        lines << "If-None-Match: " + Validators.ETag;
    if (!Validators.LastModified.isEmpty())
        lines << "If-Modified-Since: " + Validators.LastModified;
    return lines;
}

} // namespace TileCachePolicy
