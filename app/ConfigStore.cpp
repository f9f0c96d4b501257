#include "ConfigStore.h"

TConfigStore::TConfigStore() : FSettings(std::make_unique<QSettings>()) {}

TConfigStore::TConfigStore(std::unique_ptr<QSettings> Settings) : FSettings(std::move(Settings)) {}

QString TConfigStore::Key(const QString &Section, const QString &Name)
{
    return Section + QLatin1Char('/') + Name;
}

QString TConfigStore::ReadString(const QString &Section, const QString &Name, const QString &Default) const
{
    const QVariant value = FSettings->value(Key(Section, Name));
    return value.isValid() ? value.toString() : Default;
}

int TConfigStore::ReadInteger(const QString &Section, const QString &Name, int Default) const
{
    // The text formats keep no types, so a number written here comes back as text; text
    // that is not a decimal number is treated as if nothing were stored.
    const QVariant value = FSettings->value(Key(Section, Name));
    if (!value.isValid())
        return Default;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok, 10);
    return ok ? number : Default;
}

bool TConfigStore::ReadBool(const QString &Section, const QString &Name, bool Default) const
{
    return ReadInteger(Section, Name, Default ? 1 : 0) != 0;
}

void TConfigStore::WriteString(const QString &Section, const QString &Name, const QString &Value)
{
    FSettings->setValue(Key(Section, Name), Value);
}

void TConfigStore::WriteInteger(const QString &Section, const QString &Name, int Value)
{
    FSettings->setValue(Key(Section, Name), Value);
}

void TConfigStore::WriteBool(const QString &Section, const QString &Name, bool Value)
{
    FSettings->setValue(Key(Section, Name), Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TConfigStore::Contains(const QString &Section, const QString &Name) const
{
    return FSettings->contains(Key(Section, Name));
}

void TConfigStore::Remove(const QString &Section, const QString &Name)
{
    FSettings->remove(Key(Section, Name));
}

void TConfigStore::Sync()
{
    FSettings->sync();
}
