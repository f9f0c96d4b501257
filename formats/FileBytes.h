#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>

// The whole content of a file as one byte array for the readers. A regular file is mapped
// read-only: copying a large file into fresh memory costs far more than the parse itself
// on these machines. Anything that cannot be mapped (an empty file, a pipe, a resource) is
// read into memory instead. Data() is valid while this object lives.
class TFileBytes {
public:
    // Throws EKxError when the file cannot be opened or read.
    explicit TFileBytes(const QString &FileName);
    ~TFileBytes();
    TFileBytes(const TFileBytes &) = delete;
    TFileBytes &operator=(const TFileBytes &) = delete;

    const QByteArray &Data() const { return FData; }

private:
    bool Map();

    QFile FFile;
    void *FMapping = nullptr;
    std::size_t FMappingSize = 0;
    QByteArray FData;
};
