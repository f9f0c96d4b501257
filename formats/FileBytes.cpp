#include "FileBytes.h"

#include "KxError.h"

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#include <sys/stat.h>
#endif

TFileBytes::TFileBytes(const QString &FileName) : FFile(FileName)
{
    if (!FFile.open(QIODevice::ReadOnly))
        throw EKxError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, FFile.errorString()));
    if (Map())
        return;
    FData = FFile.readAll();
    if (FFile.error() != QFileDevice::NoError)
        throw EKxError(QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, FFile.errorString()));
}

TFileBytes::~TFileBytes()
{
    FData = QByteArray();
#if defined(Q_OS_UNIX)
    if (FMapping != nullptr)
        munmap(FMapping, FMappingSize);
#endif
}

bool TFileBytes::Map()
{
#if !defined(Q_OS_UNIX)
    // Elsewhere Qt maps the file; the mapping ends when the file closes.
    const qint64 size = FFile.size();
    uchar *mapping = size > 0 ? FFile.map(0, size) : nullptr;
    if (mapping == nullptr)
        return false;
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
    FMapping = mapping;
    FMappingSize = size;
    FData = QByteArray::fromRawData(static_cast<const char *>(mapping), static_cast<qsizetype>(size));
    return true;
#endif
}
