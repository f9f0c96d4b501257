/*
 * Keeps one failure record per tile URL behind a single mutex, so tile workers on several threads
 * can share it. A worker asks MayFetch before a request and reports Failed or Succeeded
 * afterwards; NextTry exposes the wait, and NoteOnlineMode clears timed waits when the program
 * comes back online.
 */
#include "TileFailures.h"

#include "TileLoading.h"

#include <algorithm>

bool TTileFailures::MayFetch(const QString &Url, TClock::time_point Now)
{
    const std::lock_guard lock(FLock);
    const auto found = FFailures.constFind(Url);
    // A URL with no record may always be fetched; a not-found record blocks it for good, and any
    // other failure blocks it until its NextTry.
    return found == FFailures.constEnd() || (!found->NotFound && Now >= found->NextTry);
}

void TTileFailures::Failed(const QString &Url, bool NotFound, TClock::time_point Now)
{
    const std::lock_guard lock(FLock);
    TFailure &failure = FFailures[Url];
    // Once a URL was not found it stays so, even if later failures are of another kind.
    failure.NotFound = failure.NotFound || NotFound;
    failure.Count = std::min(failure.Count + 1, 30);
    const std::int64_t first = TileFetchLimits().FirstRetryMs.load();
    const std::int64_t longest = TileFetchLimits().LongestRetryMs.load();
    std::int64_t wait = first;
    // Count 1 waits FirstRetryMs (30 s), 2 waits 60 s, 3 waits 120 s; at count 6 the doubling
    // reaches 960 s and is clamped to LongestRetryMs (600 s).
    for (int i = 1; i < failure.Count && wait < longest; ++i)
        wait *= 2;
    failure.NextTry = Now + std::chrono::milliseconds(std::min(wait, longest));
}

void TTileFailures::Succeeded(const QString &Url)
{
    const std::lock_guard lock(FLock);
    FFailures.remove(Url);
}

std::optional<TTileFailures::TClock::time_point> TTileFailures::NextTry(const QString &Url)
{
    const std::lock_guard lock(FLock);
    const auto found = FFailures.constFind(Url);
    if (found == FFailures.constEnd())
        return std::nullopt;
    return found->NotFound ? TClock::time_point::max() : found->NextTry;
}

void TTileFailures::NoteOnlineMode(bool Online)
{
    const std::lock_guard lock(FLock);
    if (Online && FWasOffline)
        FFailures.removeIf([](const auto &entry) { return !entry.value().NotFound; });
    FWasOffline = !Online;
}
