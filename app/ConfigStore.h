#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The program's settings, one group per section. Integers are stored as numbers and
// booleans as the texts "0" and "1"; every read names the value it falls back to when the
// entry is missing or unreadable.
class TConfigStore {
public:
    TConfigStore();
    explicit TConfigStore(std::unique_ptr<QSettings> Settings);

    QString ReadString(const QString &Section, const QString &Name, const QString &Default) const;
    int ReadInteger(const QString &Section, const QString &Name, int Default) const;
    bool ReadBool(const QString &Section, const QString &Name, bool Default) const;

    void WriteString(const QString &Section, const QString &Name, const QString &Value);
    void WriteInteger(const QString &Section, const QString &Name, int Value);
    void WriteBool(const QString &Section, const QString &Name, bool Value);

    bool Contains(const QString &Section, const QString &Name) const;
    void Remove(const QString &Section, const QString &Name);

    // Pushes pending writes to disk; QSettings otherwise does it on its own schedule.
    // False when the file could not be written (a read-only folder, a full disk): what was
    // written since is then not kept beyond this run.
    bool Sync();
    // Where the settings are kept, to name it when they cannot be written.
    QString FileName() const;

private:
    static QString Key(const QString &Section, const QString &Name);

    std::unique_ptr<QSettings> FSettings;
};
