/*
 * Finds the autosave sets left by other processes, reads each set's index into a list of layer
 * files, and removes or moves aside sets once they are dealt with. FindLeftSets takes each set's
 * lock and hands it over inside the returned set, so the set stays claimed until RemoveSet or
 * DiscardSet releases it or the set is dropped.
 */
#include "AutosaveRecovery.h"

#include "AutosaveStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString DiscardedName = QStringLiteral("discarded");

// Only names of files inside the set are followed: the index is data from the disk.
std::vector<TRecoveredLayer> ReadIndex(const QDir &Set)
{
    std::vector<TRecoveredLayer> layers;
    QFile index(Set.filePath(QLatin1String(TAutosaveStore::IndexName)));
    if (!index.open(QIODevice::ReadOnly))
        return layers;
    // At most 1 MiB (1,048,576 bytes) is read; an unreadable or malformed index gives an empty
    // array, so the set counts as empty.
    const QJsonArray entries = QJsonDocument::fromJson(index.read(1 << 20)).object().value(QStringLiteral("layers")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // fileName() keeps only the last part of the path, so an entry such as "../other.gpx" is
        // looked for as "other.gpx" inside the set.
        const QString file = QFileInfo(entry.value(QStringLiteral("file")).toString()).fileName();
        if (file.isEmpty() || !file.endsWith(QStringLiteral(".gpx")) || !QFileInfo(Set.filePath(file)).isFile())
            continue;
        layers.push_back({Set.filePath(file), entry.value(QStringLiteral("name")).toString(),
                          entry.value(QStringLiteral("source")).toString(),
                          QDateTime::fromString(entry.value(QStringLiteral("saved")).toString(), Qt::ISODateWithMs)});
    }
    return layers;
}

void RemoveFolder(const QString &Folder, std::unique_ptr<QLockFile> &Lock)
{
    QDir folder(Folder);
    for (const QString &file : folder.entryList(QDir::Files | QDir::Hidden))
        if (file != QLatin1String(TAutosaveStore::LockName))
            folder.remove(file);
    // The lock is given up only after the other files are gone, so no other process takes a
    // half-removed set; rmdir then fails if anything is still inside.
    Lock.reset();
    QDir().rmdir(Folder);
}
} // namespace

std::vector<TRecoveredSet> FindLeftSets(const QString &Root, const QString &Own)
{
    std::vector<TRecoveredSet> sets;
    const QDir root(Root);
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(name);
        if (name == DiscardedName || QFileInfo(folder).absoluteFilePath() == QFileInfo(Own).absoluteFilePath())
            continue;
        auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QLatin1String(TAutosaveStore::LockName)));
        lock->setStaleLockTime(0); // a set is left only when its process is gone, however old
        if (!lock->tryLock(0))
            continue; // a running program's
        TRecoveredSet set{folder, ReadIndex(QDir(folder)), std::move(lock)};
        if (set.Layers.empty())
            RemoveSet(set);
        else
            sets.push_back(std::move(set));
    }
    return sets;
}

void RemoveSet(TRecoveredSet &Set) { RemoveFolder(Set.Folder, Set.Lock); }

void DiscardSet(TRecoveredSet &Set, const QString &Root)
{
    QDir discarded(QDir(Root).filePath(DiscardedName));
    discarded.mkpath(QStringLiteral("."));
    // Named by when it was discarded, so the names sort newest last.
    const QString target = discarded.filePath(
        QStringLiteral("%1-%2").arg(QDateTime::currentMSecsSinceEpoch(), 14, 10, QLatin1Char('0')).arg(QFileInfo(Set.Folder).fileName()));
    // The lock is released and its file deleted before the move, so the moved folder carries no
    // lock; if the rename fails, the set stays where it was, unlocked, and is found again at the
    // next start.
    Set.Lock.reset();
    QFile::remove(QDir(Set.Folder).filePath(QLatin1String(TAutosaveStore::LockName)));
    if (!QDir().rename(Set.Folder, target))
        return;
    const QStringList kept = discarded.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    // Names are sorted newest first, so with seven folders the entries at positions 5 and 6, the
    // two oldest, are deleted.
    for (int i = KeptDiscardedSets; i < kept.size(); ++i)
        QDir(discarded.filePath(kept[i])).removeRecursively();
}
