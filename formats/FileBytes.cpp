#include "FileBytes.h"

#include "KxError.h"

#include <sys/mman.h>
#include <sys/stat.h>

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
    if (FMapping != nullptr)
        munmap(FMapping, FMappingSize);
}

bool TFileBytes::Map()
{
    const int fd = FFile.handle();
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
        return false;
    const auto size = static_cast<std::size_t>(info.st_size);
    // Populating the whole mapping at once costs less than a fault per page later.
    void *mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapping == MAP_FAILED)
        return false;
    FMapping = mapping;
    FMappingSize = size;
    FData = QByteArray::fromRawData(static_cast<const char *>(mapping), static_cast<qsizetype>(size));
    return true;
}
