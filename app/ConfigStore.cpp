#include "ConfigStore.h"

#include <QFile>

#include <optional>

namespace {
// The text that stands for Name in Section of an INI settings file, as written there.
std::optional<QString> WrittenText(const QString &FileName, const QString &Section, const QString &Name)
{
    QFile file(FileName);
    if (FileName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString header = QLatin1Char('[') + Section + QLatin1Char(']');
    bool inSection = false;
    std::optional<QString> text;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(header, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inSection && equals > 0 && line.left(equals).trimmed() == Name)
            text = line.mid(equals + 1).trimmed(); // the last one wins, as when the file is read
    }
    return text;
}
} // namespace

TConfigStore::TConfigStore() : FSettings(std::make_unique<QSettings>()) {}

TConfigStore::TConfigStore(std::unique_ptr<QSettings> Settings) : FSettings(std::move(Settings)) {}

QString TConfigStore::Key(const QString &Section, const QString &Name)
{
    return Section + QLatin1Char('/') + Name;
}

QString TConfigStore::ReadString(const QString &Section, const QString &Name, const QString &Default) const
{
    const QVariant value = FSettings->value(Key(Section, Name));
    if (!value.isValid())
        return Default;
    // The file format reads an unquoted text with commas as a list of texts, and a list
    // has no text of its own. Nothing of ours writes lists: such a value was edited by
    // hand and is meant as it stands.
    if (value.typeId() == QMetaType::QStringList) {
        if (FSettings->format() == QSettings::IniFormat || FSettings->format() == QSettings::NativeFormat)
            if (const std::optional<QString> text = WrittenText(FSettings->fileName(), Section, Name))
                return *text;
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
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

bool TConfigStore::Sync()
{
    FSettings->sync();
    return FSettings->status() == QSettings::NoError;
}

QString TConfigStore::FileName() const
{
    return FSettings->fileName();
}
