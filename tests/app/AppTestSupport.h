#pragma once

#include "FirstStart.h"
#include "SecretStore.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>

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

// Every test starts from empty settings, as after the first start (the download manager
// already offered): a window's first paint would otherwise open it modally.
inline void ClearSettings()
{
    SettingsAsAfterFirstStart();
}

// Every file below the private settings folder, so a test can tell that a secret never
// reached any of them.
inline QByteArray AllSettingsFiles()
{
    QByteArray all;
    QDirIterator it(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}
