#pragma once

#include "SecretStore.h"

#include <QMap>
#include <QSettings>

// A secret store that lives in memory, so no test reaches the desktop's keyring.
class MemorySecretStore : public TSecretStore {
public:
    std::optional<QString> Read(const QString &Key) override
    {
        return FValues.contains(Key) ? std::optional<QString>(FValues.value(Key)) : std::nullopt;
    }
    bool Write(const QString &Key, const QString &Value) override
    {
        FValues.insert(Key, Value);
        return true;
    }
    bool Available() override { return true; }

private:
    QMap<QString, QString> FValues;
};

// Every test starts from empty settings.
inline void ClearSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}
