/*
 * Lists and reads elevation tiles from plain files, or from several sources chained as one.
 * THgtFileSource keeps the chosen paths. It lists each path by its file name and size, with -1
 * when the path is not a regular file, and reads one whole file into a reused buffer.
 * TCombinedTileSource joins its parts' lists and records where each part starts, so List() must
 * run before Read(): until then every part's First stays 0 and every index goes to the last part.
 */
#include "ElevationTileSource.h"

#include "KxError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

THgtFileSource::THgtFileSource(QStringList Files) : FFiles(std::move(Files)) {}

std::vector<TElevationTileEntry> THgtFileSource::List()
{
    // Checked before anything is reserved, so an oversized selection fails without allocating.
    if (static_cast<std::size_t>(FFiles.size()) > MaxEntries)
        throw EKxError(QCoreApplication::translate("ElevationGrid", "More than %1 files chosen.").arg(MaxEntries));
    std::vector<TElevationTileEntry> entries;
    entries.reserve(FFiles.size());
    for (const QString &file : FFiles) {
        const QFileInfo info(file);
        // Only regular files count: a pipe or a device would report no size, or block a read.
        entries.push_back({info.fileName(), info.fileName(), info.isFile() ? info.size() : -1});
    }
    return entries;
}

void THgtFileSource::Read(std::size_t Index, std::vector<char> &Bytes)
{
    const QString &name = FFiles.at(static_cast<qsizetype>(Index));
    const QFileInfo info(name);
    QFile file(name);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw EKxError(QCoreApplication::translate("ElevationGrid", "cannot be opened"));
    const qint64 size = file.size();
    // The size reported by List() is not used here; the file's current size decides. A negative
    // size leaves the buffer empty and fails on the next line.
    Bytes.resize(static_cast<std::size_t>(std::max<qint64>(size, 0)));
    if (size < 0 || file.read(Bytes.data(), size) != size)
        throw EKxError(QCoreApplication::translate("ElevationGrid", "cannot be read"));
}

void TCombinedTileSource::Add(std::unique_ptr<TElevationTileSource> Source)
{
    FParts.push_back({std::move(Source), 0});
}

std::vector<TElevationTileEntry> TCombinedTileSource::List()
{
    std::vector<TElevationTileEntry> all;
    for (TPart &part : FParts) {
        // Recorded before the part lists. With parts of 3 and 2 entries, First is 0 and 3, and
        // combined entry 4 reads index 1 of the second part.
        part.First = all.size();
        std::vector<TElevationTileEntry> entries = part.Source->List();
        // The running total is checked per part, so the joined list stays within MaxEntries even
        // when each part alone would.
        if (all.size() + entries.size() > MaxEntries)
            throw EKxError(QCoreApplication::translate("ElevationGrid", "More than %1 tiles listed.").arg(MaxEntries));
        std::move(entries.begin(), entries.end(), std::back_inserter(all));
    }
    return all;
}

void TCombinedTileSource::Read(std::size_t Index, std::vector<char> &Bytes)
{
    // Parts are listed in order, so the entry belongs to the last part starting at or before it.
    auto part = std::find_if(FParts.rbegin(), FParts.rend(), [&](const TPart &p) { return p.First <= Index; });
    if (part == FParts.rend())
        throw EKxError(QCoreApplication::translate("ElevationGrid", "no such tile"));
    // Subtracting First turns the combined index back into the part's own index, which is passed
    // on unchanged.
    part->Source->Read(Index - part->First, Bytes);
}
