#include "FileBytes.h"

#include <QCoreApplication>

#include "KxError.h"

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#include <sys/stat.h>
#endif

TFileBytes::TFileBytes(const QString &FileName) : FFile(FileName)
{
    if (!FFile.open(QIODevice::ReadOnly))
        throw EKxError(QCoreApplication::translate("FileReaders", "The file cannot be opened (%1).").arg(FFile.errorString()));
    if (Map())
        return;
    FData = FFile.readAll();
    if (FFile.error() != QFileDevice::NoError)
        throw EKxError(QCoreApplication::translate("FileReaders", "The file cannot be read (%1).").arg(FFile.errorString()));
}

TFileBytes::~TFileBytes()
{
    FData = QByteArray();
    // No page of the range may count as ours once it is unmapped.
    FWatch.reset();
#if defined(Q_OS_UNIX)
    if (FMapping != nullptr)
        munmap(FMapping, FMappingSize);
#endif
}

bool TFileBytes::Map()
{
#if !defined(Q_OS_UNIX)
    // Elsewhere Qt maps the file; the mapping ends when the file closes. The system
    // refuses to shorten a file while it is mapped there.
    const qint64 size = FFile.size();
    uchar *mapping = size > 0 ? FFile.map(0, size) : nullptr;
    if (mapping == nullptr)
        return false;
    FMappingSize = static_cast<std::size_t>(size);
    FData = QByteArray::fromRawData(reinterpret_cast<const char *>(mapping), static_cast<qsizetype>(size));
    return true;
#else
    const int fd = FFile.handle();
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
        return false;
    const auto size = static_cast<std::size_t>(info.st_size);
    // Populating the whole mapping at once costs less than a fault per page later.
#if defined(MAP_POPULATE)
    constexpr int flags = MAP_PRIVATE | MAP_POPULATE;
#else
    constexpr int flags = MAP_PRIVATE;
#endif
    void *mapping = mmap(nullptr, size, PROT_READ, flags, fd, 0);
    if (mapping == MAP_FAILED)
        return false;
    FWatch.emplace(mapping, size);
    if (!FWatch->Active()) {
        // A mapping nobody watches could end the program; the copy is slower but safe.
        FWatch.reset();
        munmap(mapping, size);
        return false;
    }
    FMapping = mapping;
    FMappingSize = size;
    FData = QByteArray::fromRawData(static_cast<const char *>(mapping), static_cast<qsizetype>(size));
    return true;
#endif
}

qint64 TFileBytes::CurrentSize() const
{
#if defined(Q_OS_UNIX)
    struct stat info {};
    return fstat(FFile.handle(), &info) == 0 ? static_cast<qint64>(info.st_size) : -1;
#else
    return FFile.size();
#endif
}

bool TFileBytes::Changed() const
{
    // A copy in memory is what the file held when it was read, whatever came after.
    if (FMappingSize == 0)
        return false;
    if (FWatch.has_value() && FWatch->Faulted())
        return true;
    // Cut within the last page, a file faults nowhere: its lost tail just reads as zeros.
    return CurrentSize() < static_cast<qint64>(FMappingSize);
}

EKxError TFileBytes::ChangedError() const
{
    return EKxError(QCoreApplication::translate("FileReaders", "The file changed or could not be read while loading."));
}
