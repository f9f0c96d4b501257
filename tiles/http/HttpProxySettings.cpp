/*
 * Keeps one process-wide proxy setting behind a reader-writer lock: readers share the lock and
 * copy the whole set, writers replace it whole.
 */
#include "HttpProxySettings.h"

#include <mutex>
#include <shared_mutex>

namespace {
std::shared_mutex settingsMutex;
THttpProxySettings currentSettings;
} // namespace

THttpProxySettings HttpProxySettings()
{
    std::shared_lock lock(settingsMutex);
    return currentSettings;
}

void SetHttpProxySettings(const THttpProxySettings &Settings)
{
    std::unique_lock lock(settingsMutex);
    currentSettings = Settings;
}

void ClearHttpProxySettings()
{
    SetHttpProxySettings({});
}
