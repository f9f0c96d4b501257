#include "StartupGrid.h"

#include "KxError.h"
#include "KxFormatElevation.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {
QString LoadingError(const QString &FileName)
{
    return QCoreApplication::translate("StartupGrid", "Error loading elevation grid file %1").arg(FileName);
}

// The grid is read whole into memory: a file larger than the machine's memory cannot be
// held, and trying would only end in swapping or in the allocator giving up.
bool FitsInMemory(qint64 Size)
{
#if defined(Q_OS_UNIX)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return Size <= static_cast<qint64>(pages) * pageSize;
#endif
    return true;
}
} // namespace

std::optional<QString> GridLoadFailure(const QString &FileName, const std::function<void()> &Load)
{
    try {
        Load();
        return std::nullopt;
    } catch (const EKxError &error) {
        return error.Message();
    } catch (...) {
        return LoadingError(FileName);
    }
}

std::optional<QString> LoadStartupGrid(TKxFormatElevation &Grid, const QString &FileName)
{
    return GridLoadFailure(FileName, [&] {
        const QFileInfo file(FileName);
        // Only a regular file: opening a pipe would wait for a writer that never comes.
        if (!file.isFile() || !FitsInMemory(file.size()))
            throw EKxError(LoadingError(FileName));
        Grid.LoadFromFile(FileName);
    });
}
